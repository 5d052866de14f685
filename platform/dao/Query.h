#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace platform::dao {

// What a recordset holds: the records of one table that meet every
// condition (joined by AND), in the order they were added. The layer turns
// it into SQL itself, so no text from a document or a reader ever becomes
// SQL.
class Query
{
public:
    struct Condition
    {
        enum Kind { Equal, Prefix };
        Kind kind;
        QString column;
        QVariant value;
    };

    explicit Query(QString table);

    const QString& Table() const { return m_table; }
    const std::vector<Condition>& Conditions() const { return m_conditions; }

    // Records whose column equals the value; texts are compared without
    // regard to case. A Null value matches nothing.
    Query& Equal(const QString& column, const QVariant& value);
    // Records whose column begins with the text, taken literally (no
    // wildcards), without regard to case.
    Query& Prefix(const QString& column, const QString& text);

private:
    QString m_table;
    std::vector<Condition> m_conditions;
};

} // namespace platform::dao
