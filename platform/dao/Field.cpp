/*
 * Passes reads and writes of a field's value to the recordset it came from, by column position;
 * the field keeps no value itself, so copies of it see the same current record.
 */
#include "platform/dao/Field.h"

#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"

namespace platform::dao {

Field::Field(QString name, int type)
    : m_name(std::move(name))
    , m_type(type)
{
}

bool Field::IsAutoIncrement() const
{
    return (m_attributes & dbAutoIncrField) != 0;
}

std::shared_ptr<Recordset> Field::BoundRecordset() const
{
    // Only a recordset's fields have values; a table's are definitions.
    if (m_index < 0)
        Raise(ErrorNumber::InvalidOperation, QStringLiteral("Field.Value"));
    // The weak pointer does not keep the recordset alive; the locked one returned here does, until
    // the caller's call on it has ended.
    std::shared_ptr<Recordset> recordset = m_recordset.lock();
    if (!recordset)
        Raise(ErrorNumber::ObjectClosed, QStringLiteral("Field.Value"));
    return recordset;
}

QVariant Field::Value() const
{
    return BoundRecordset()->Value(m_index);
}

void Field::setValue(const QVariant& value) const
{
    BoundRecordset()->setValue(m_index, value);
}

qint64 Field::FieldSize() const
{
    return BoundRecordset()->FieldSize(m_index);
}

} // namespace platform::dao
