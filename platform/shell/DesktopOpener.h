#pragma once

#include "platform/shell/Opener.h"

// The desktop's own opener: addresses, files and folders go to the desktop's
// handler ("xdg-open" on PATH, whose exit code tells whether anything opened
// them; QDesktopServices without it) when the desktop has a program for them
// (the default application of the file's type, or a web browser, as the
// handler tries them: DesktopPrograms.h). Programs start as processes with
// argument lists, and files print through the print queue's "lp" with the
// absolute path as its one argument. "lp" and "lpstat" are looked up on PATH.
namespace platform::shell {

class DesktopOpener : public Opener
{
public:
    // Asks "lpstat -d" whether a default print queue is set up.
    bool HasDefaultPrintQueue() override;

protected:
    bool HasProgram(const QString& hostFile) override;
    std::optional<QStringList> TextEditorCommand(const QString& hostFile) override;
    std::optional<QStringList> ApplicationCommand(const QString& mimeType, const QString& hostFile) override;
    bool OpenUrl(const QUrl& url, const OpenOutcome& outcome) override;
    bool Start(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder) override;
    bool StartAndWatch(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder,
                       const std::function<void()>& failed) override;
    std::optional<int> Run(const QString& hostProgram, const QStringList& arguments,
                           const QString& hostFolder) override;
    bool Print(const QString& hostFile) override;
};

} // namespace platform::shell
