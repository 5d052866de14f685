/*
 * Checks a field's bounds before handing out a pointer into the record.
 */
#include "model/FixedRecord.h"

namespace model {

const char* FixedRecord::At(int offset, int length) const
{
    // Ending exactly at the record's end is allowed.
    if (offset < 0 || length < 0 || offset + length > m_bytes.size())
        throw platform::Error(platform::ErrorNumber::BadRecordLength, QStringLiteral("Lunghezza di record errata"),
                              m_source);
    return m_bytes.constData() + offset;
}

} // namespace model
