#pragma once

#include <QString>

class QWidget;

namespace runtime {

class FormViewer;

// The database forms as the runtime reaches them: the form viewers of
// database windows and the database layer's switch of editable records. The
// database forms install theirs (RuntimeServices::databaseForms); a program
// without them gets NullDatabaseForms, which has no viewer and says that
// database windows are not available.
class DatabaseForms
{
public:
    virtual ~DatabaseForms() = default;

    // A new form viewer in the parent, hidden; null where there is none,
    // Unavailable() then saying why.
    virtual FormViewer* CreateFormViewer(QWidget* parent) = 0;
    virtual QString Unavailable() const = 0;
    // Records are opened editable while this is True, read-only while it is
    // False.
    virtual bool DbEditableQueries() const = 0;
    virtual void setDbEditableQueries(bool value) = 0;
};

class NullDatabaseForms : public DatabaseForms
{
public:
    FormViewer* CreateFormViewer(QWidget*) override { return nullptr; }
    QString Unavailable() const override
    {
        return QStringLiteral("le finestre database non sono disponibili in questo programma");
    }
    bool DbEditableQueries() const override { return m_editable; }
    void setDbEditableQueries(bool value) override { m_editable = value; }

private:
    bool m_editable = false;
};

} // namespace runtime
