/*
 * Stands in for the desktop under test: the effect methods append a Call to one list and return a
 * preset answer, so nothing is really opened, started or printed. The constructor makes the object
 * the opener in force, and the destructor hands that place back. Callbacks about how a handler or
 * program ended are queued on the event loop, so a test has to let events run before it sees them.
 */
#include "platform/shell/RecordingOpener.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

namespace platform::shell {

// The initializer reads Desktop() before the body installs this object; the other way round,
// m_previous would point to the recorder itself.
RecordingOpener::RecordingOpener()
    : m_previous(&Desktop())
{
    SetDesktop(this);
}

RecordingOpener::~RecordingOpener()
{
    // Steps back only while still in force, so an opener installed since then stays in place.
    if (&Desktop() == this)
        SetDesktop(m_previous);
}

std::optional<QStringList> RecordingOpener::TextEditorCommand(const QString& hostFile)
{
    if (!m_hasTextEditor)
        return std::nullopt;
    return QStringList{QStringLiteral("text-editor"), hostFile};
}

std::optional<QStringList> RecordingOpener::ApplicationCommand(const QString& mimeType, const QString& hostFile)
{
    // A type never set yields an empty string, so it counts as having no program, just like one
    // set to "".
    const QString program = m_applications.value(mimeType);
    if (program.isEmpty())
        return std::nullopt;
    return QStringList{program, hostFile};
}

bool RecordingOpener::OpenUrl(const QUrl& url, const OpenOutcome& outcome)
{
    m_calls.push_back({Kind::OpenUrl, url.toString(), {}, {}});
    // The outcome is copied into the lambda now, so a later setOpenOutcome does not change an
    // answer already queued.
    if (m_openSucceeds && m_openOutcome && outcome)
        QTimer::singleShot(0, QCoreApplication::instance(), [outcome, opened = *m_openOutcome] { outcome(opened); });
    return m_openSucceeds;
}

bool RecordingOpener::Start(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder)
{
    m_calls.push_back({Kind::Start, hostProgram, arguments, hostFolder});
    return m_startSucceeds;
}

bool RecordingOpener::StartAndWatch(const QString& hostProgram, const QStringList& arguments,
                                    const QString& hostFolder, const std::function<void()>& failed)
{
    // Going through Start records a watched program as Kind::Start, and setStartSucceeds governs
    // it too.
    if (!Start(hostProgram, arguments, hostFolder))
        return false;
    if (m_startFailsAtOnce && failed)
        QTimer::singleShot(0, QCoreApplication::instance(), failed);
    return true;
}

std::optional<int> RecordingOpener::Run(const QString& hostProgram, const QStringList& arguments,
                                        const QString& hostFolder)
{
    m_calls.push_back({Kind::Run, hostProgram, arguments, hostFolder});
    return m_runResult;
}

bool RecordingOpener::Print(const QString& hostFile)
{
    m_calls.push_back({Kind::Print, hostFile, {}, {}});
    return m_printSucceeds;
}

} // namespace platform::shell
