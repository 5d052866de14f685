/*
 * Logs the one error that Run keeps, with standard exceptions first turned into a platform::Error.
 */
#include "editor/shell/PendingError.h"

#include "common/Utility.h"

namespace editor {

void PendingError::Checkpoint(const QString& label, bool clear)
{
    if (!m_error)
        return;
    common::Utility::ReportError(label + m_error->description(), true, &*m_error);
    if (clear)
        m_error.reset();
}

void PendingError::Keep(const std::exception& error)
{
    // This overwrites an error still pending, so the later of two failures is logged.
    m_error = platform::Error(platform::ErrorNumber::InvalidProcedureCall, QString::fromLocal8Bit(error.what()),
                              QStringLiteral("StartUp"));
}

} // namespace editor
