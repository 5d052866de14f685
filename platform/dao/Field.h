#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace platform::dao {

class Recordset;

// A column: its definition in a table, and, when it comes from a
// recordset's Fields, the value of that recordset's current record.
class Field
{
public:
    Field() = default;
    Field(QString name, int type);

    const QString& Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // dbInteger, dbLong, dbLongBinary, dbMemo (dbDouble for real columns made elsewhere).
    int Type() const { return m_type; }
    void setType(int type) { m_type = type; }
    // dbAutoIncrField for the key the database numbers.
    int Attributes() const { return m_attributes; }
    void setAttributes(int attributes) { m_attributes = attributes; }
    bool Required() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    // A text field refuses "" when this is false.
    bool AllowZeroLength() const { return m_allowZeroLength; }
    void setAllowZeroLength(bool allow) { m_allowZeroLength = allow; }
    // The value a new record starts with; invalid for none.
    const QVariant& DefaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QVariant& value) { m_defaultValue = value; }

    bool IsAutoIncrement() const;

    // Of a recordset's field: the value of the current record, or of the
    // record being edited or added; Null is an invalid QVariant. Integers come
    // as qlonglong, texts as QString, long binary values whole as QByteArray.
    QVariant Value() const;
    bool IsNull() const { return !Value().isValid(); }
    // Writes into the record being edited or added (the field object itself
    // does not change, hence const).
    void setValue(const QVariant& value) const;
    // The stored size in bytes of a text or long binary value; 0 for Null.
    qint64 FieldSize() const;

private:
    friend class Recordset;
    friend class TableDef;
    std::shared_ptr<Recordset> BoundRecordset() const;

    QString m_name;
    int m_type = 0;
    int m_attributes = 0;
    bool m_required = false;
    bool m_allowZeroLength = true;
    QVariant m_defaultValue;
    std::weak_ptr<Recordset> m_recordset;
    int m_index = -1;
};

} // namespace platform::dao
