/*
 * Builds the text of what() once, in the constructor, as bytes the error owns, so the pointer
 * handed out lasts as long as the error.
 */
#include "platform/core/Error.h"

namespace platform {

Error::Error(int number, QString description, QString source, QString detail)
    : m_number(number)
    , m_description(std::move(description))
    , m_source(std::move(source))
    , m_detail(std::move(detail))
{
    // Description and source are put in by one call, so a "%3" inside the description stays as it
    // is.
    QString what = QStringLiteral("%1 (%2 in %3)").arg(m_number).arg(m_description, m_source);
    if (!m_detail.isEmpty())
        what += QStringLiteral(" [") + m_detail + QLatin1Char(']');
    m_what = what.toUtf8();
}

} // namespace platform
