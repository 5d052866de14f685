#pragma once

#include "platform/shell/Opener.h"

#include <QHash>

#include <vector>

// An opener for tests: it records what would have been opened, started or
// printed, after the same checks as the desktop's, and answers as told.
// Creating one installs it; destroying it puts the one before back.
//
//   platform::shell::RecordingOpener desktop;
//   ... code under test ...
//   ASSERT_EQ(desktop.Calls().size(), 1u);
//   EXPECT_EQ(desktop.Calls()[0].target, "https://www.example.it");
namespace platform::shell {

class RecordingOpener : public Opener
{
public:
    enum class Kind { OpenUrl, Start, Run, Print };

    struct Call
    {
        Kind kind = Kind::OpenUrl;
        QString target;        // the address as text, or the host path of the program or file
        QStringList arguments; // Start and Run
        QString folder;        // Start and Run: the host working folder
    };

    RecordingOpener();
    ~RecordingOpener() override;
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    const std::vector<Call>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }

    // The answers; by default everything succeeds, Run gives 0 and a default
    // print queue is there.
    void setOpenSucceeds(bool succeeds) { m_openSucceeds = succeeds; }
    // Whether the desktop has a program for files, and a text editor (the
    // program "text-editor", started with the file).
    void setHasProgram(bool present) { m_hasProgram = present; }
    void setHasTextEditor(bool present) { m_hasTextEditor = present; }
    // The program the desktop has for files of a MIME type ("" for none, the
    // default): started with the file as its one argument.
    void setApplication(const QString& mimeType, const QString& program) { m_applications[mimeType] = program; }
    // How the handler of an opened address ends, told from the event loop
    // after the call; nullopt (the default): its end is never told.
    void setOpenOutcome(std::optional<bool> opened) { m_openOutcome = opened; }
    void setStartSucceeds(bool succeeds) { m_startSucceeds = succeeds; }
    // Whether a watched program ends at once with an error (told from the
    // event loop after the call).
    void setStartFailsAtOnce(bool fails) { m_startFailsAtOnce = fails; }
    void setRunResult(std::optional<int> exitCode) { m_runResult = exitCode; }
    void setPrintSucceeds(bool succeeds) { m_printSucceeds = succeeds; }
    void setDefaultPrintQueue(bool present) { m_defaultPrintQueue = present; }

    bool HasDefaultPrintQueue() override { return m_defaultPrintQueue; }

protected:
    bool HasProgram(const QString&) override { return m_hasProgram; }
    std::optional<QStringList> TextEditorCommand(const QString& hostFile) override;
    std::optional<QStringList> ApplicationCommand(const QString& mimeType, const QString& hostFile) override;
    bool OpenUrl(const QUrl& url, const OpenOutcome& outcome) override;
    bool Start(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder) override;
    bool StartAndWatch(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder,
                       const std::function<void()>& failed) override;
    std::optional<int> Run(const QString& hostProgram, const QStringList& arguments,
                           const QString& hostFolder) override;
    bool Print(const QString& hostFile) override;

private:
    Opener* m_previous;
    std::vector<Call> m_calls;
    bool m_openSucceeds = true;
    bool m_hasProgram = true;
    bool m_hasTextEditor = true;
    QHash<QString, QString> m_applications;
    std::optional<bool> m_openOutcome;
    bool m_startSucceeds = true;
    bool m_startFailsAtOnce = false;
    std::optional<int> m_runResult = 0;
    bool m_printSucceeds = true;
    bool m_defaultPrintQueue = true;
};

} // namespace platform::shell
