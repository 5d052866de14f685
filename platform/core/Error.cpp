#include "platform/core/Error.h"

namespace platform {

Error::Error(int number, QString description, QString source)
    : m_number(number)
    , m_description(std::move(description))
    , m_source(std::move(source))
    , m_what(QStringLiteral("%1 (%2 in %3)").arg(m_number).arg(m_description, m_source).toUtf8())
{
}

} // namespace platform
