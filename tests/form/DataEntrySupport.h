#pragma once

#include "FormTestSupport.h"

#include <QString>

namespace form {
class MxForm;
} // namespace form

namespace mx3d {
class MxTextField;
} // namespace mx3d

namespace formtest {

// The designer in data entry: the form control's fields, the record
// counter, and the database read back with the sqlite3 program.
class DataEntryTest : public FormTest
{
protected:
    form::MxForm& Control() const;
    // The text field of column Field_n; null for none.
    mx3d::MxTextField* Text(int n) const;
    QString Counter() const;
    // The rows of a query as the sqlite3 program prints them, one a line,
    // columns between "|".
    QString Rows(const QString& database, const QString& sql) const;
    // The user types into a text field: a click first, as the form sees it.
    void Type(int n, const QString& text) const;
    // Clicks form button Id on the form control.
    void PressButton(int id) const;
    void Compile() const;
    // A new table form of one text field, in data entry.
    void TableFormInEntry(const QString& name);
};

} // namespace formtest
