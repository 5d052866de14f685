#include "form/MxForm.h"

#include "form/FormProgram.h"

#include "dbforms/FieldObject.h"
#include "dbforms/FormObject.h"
#include "dbforms/classDataBase.h"
#include "dbforms/classFrxDocument.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"

#include <algorithm>

namespace form {

namespace {

const QString kFieldPrefix = QStringLiteral("Field_");
const QString kListPrefix = QStringLiteral("Table_");

} // namespace

MxForm::MxForm(QWidget* parent)
    : dbforms::MxForm(parent)
{
}

bool MxForm::FRT_AddNewField(int n, int type)
{
    dbforms::classDataBase& database = *Database();
    const QString table = database.Table();
    const QString column = kFieldPrefix + QString::number(n);
    if (table.isEmpty())
        return false;
    database.AddColumn(table, column, type);
    const auto definition = database.GetTable(table);
    const bool added = definition && definition->Fields().Contains(column);
    if (IsGridVisible())
        DisplyGrid();
    return added;
}

bool MxForm::FRT_RemoveField(int n)
{
    ResetDatabase();
    dbforms::classDataBase& database = *Database();
    const QString listTable = kListPrefix + QString::number(n);
    const QString column = kFieldPrefix + QString::number(n);
    // The detail fields of a list go with it, once its table is gone.
    std::vector<int> details;
    if (const auto table = database.GetTable(listTable)) {
        for (const auto& field : table->Fields()) {
            const QString name = field.Name();
            const int at = name.indexOf(kFieldPrefix);
            if (at >= 0)
                details.push_back(name.mid(at + kFieldPrefix.size()).toInt());
        }
    }
    database.RemoveColumn(database.Table(), n);
    bool removed = true;
    if (database.GetTable(listTable)) {
        removed = false;
    } else if (const auto& connection = database.Connection(); connection && connection->IsOpen()) {
        for (const auto& table : connection->TableDefs())
            if (table.Fields().Contains(column))
                removed = false;
    }
    if (removed && !details.empty()) {
        const auto& document = Program().Document;
        for (int position = document ? int(document->Doc().size()) : 0; position >= 1; --position) {
            const auto& object = document->Doc()[size_t(position - 1)];
            const qint32 kind = dbforms::FormObject::ObjType(*object);
            const auto* field = dynamic_cast<const dbforms::FieldObject*>(object.get());
            if ((kind != 10 && kind != 11) || !field)
                continue;
            if (std::find(details.begin(), details.end(), int(field->IdNumber())) == details.end())
                continue;
            if (QWidget* control = GetObjViewer(object.get()))
                control->hide();
            document->RemoveObj(position);
        }
    }
    if (IsGridVisible())
        DisplyGrid();
    return removed;
}

} // namespace form
