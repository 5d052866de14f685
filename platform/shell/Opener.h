#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QUrl;

// What the programs ask of the desktop: opening an address, or a file or
// folder with its program; starting a program, detached or waited for;
// printing a file of another kind. Programs start with an argument list and a
// working folder, never through a shell.
//
// The checks live here, the effects in a subclass: DesktopOpener does them,
// RecordingOpener (for tests) only records them. Code reaches the one in
// force through Desktop().
namespace platform::shell {

enum class OpenResult {
    Opened,    // handed to the desktop's handler
    NotFound,  // no such file or folder
    NoProgram, // nothing on the desktop opens it
    Refused,   // not an address of http, https, mailto or file
};

enum class PrintResult {
    Queued,         // the print queue took the file
    NotFound,       // no such file, or not a regular file
    NotPrintable,   // a kind the print queue does not print
    NoDefaultQueue, // no default print queue is set up
    Failed,         // the print command failed or is missing
};

// How the desktop's handler ended with what it was handed: true when it
// opened it, false when nothing on the desktop could (no browser for a page,
// no editor for a text). Called later, from the event loop, once the
// handler has ended; not at all while its end cannot be known.
using OpenOutcome = std::function<void(bool opened)>;

class Opener
{
public:
    virtual ~Opener();

    // Opens an http, https, mailto or file address with the desktop's
    // handler; any other scheme, and an address that does not parse, is
    // refused. A file address must name an existing file or folder for which
    // the desktop has a program. Opened only says that the handler took it:
    // `outcome` learns how it ended.
    OpenResult OpenAddress(const QUrl& address, const OpenOutcome& outcome = {});

    // Opens a file or folder (a suite path, relative ones against the current
    // folder) with the program the desktop has for it; as OpenAddress.
    // NoProgram when the desktop has none: nothing is handed on then.
    OpenResult OpenFile(const QString& suitePath, const OpenOutcome& outcome = {});

    // Opens a plain text with the desktop's text editor (the default program
    // for plain texts), started with the file whatever it holds: an empty
    // file is a plain text by its name alone. NoProgram when the desktop has
    // no text editor that runs, or it did not start.
    OpenResult EditText(const QString& suitePath);

    // The command (program as a host path, then its arguments) that opens a
    // host file with the desktop's program for files of the MIME type;
    // nullopt when the desktop has none that runs.
    std::optional<QStringList> ProgramFor(const QString& mimeType, const QString& hostFile);
    // Starts such a command detached in the host folder; false when it does
    // not start.
    bool StartCommand(const QStringList& command, const QString& hostFolder);

    // Starts a program detached, with the arguments as given (each one
    // argument, blanks and quotes included). The program is a suite path, or
    // a bare name looked up on PATH; the working folder a suite path, the
    // current folder when empty. False when it is missing or does not start.
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder = QString());

    // Starts a program as StartDetached does, and watches it for a moment
    // (kStartMoment): one that ends within it with an error (an exit code
    // other than 0, or a crash) did not start after all, which `failed`
    // learns, from the event loop. One still running then goes on on its
    // own, past the end of this program too. False when it is missing or
    // does not start at all.
    bool StartWatched(const QString& program, const QStringList& arguments, const std::function<void()>& failed,
                      const QString& workingFolder = QString());
    static constexpr int kStartMomentMs = 3000;

    // Starts a program likewise and waits until it ends, without a time
    // limit, while the windows keep painting but take no input. The program's
    // exit code (-1 when it crashed); nullopt when it did not start.
    std::optional<int> RunAndWait(const QString& program, const QStringList& arguments,
                                  const QString& workingFolder = QString());

    // Sends an existing regular file of a kind the print queue prints (PDF,
    // PostScript, plain text, common pictures: IsPrintableType) to the
    // default print queue.
    PrintResult PrintFile(const QString& suitePath);

    // True when a default print queue is set up.
    virtual bool HasDefaultPrintQueue() = 0;

protected:
    // Whether the desktop has a program for an existing host file or folder.
    virtual bool HasProgram(const QString& hostFile) = 0;
    // The command (program and arguments) that opens a host file in the
    // desktop's text editor; nullopt when there is none.
    virtual std::optional<QStringList> TextEditorCommand(const QString& hostFile) = 0;
    virtual std::optional<QStringList> ApplicationCommand(const QString& mimeType, const QString& hostFile) = 0;
    // The effects, with everything checked and mapped to host paths.
    virtual bool OpenUrl(const QUrl& url, const OpenOutcome& outcome) = 0;
    virtual bool Start(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder) = 0;
    virtual bool StartAndWatch(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder,
                               const std::function<void()>& failed) = 0;
    virtual std::optional<int> Run(const QString& hostProgram, const QStringList& arguments,
                                   const QString& hostFolder) = 0;
    virtual bool Print(const QString& hostFile) = 0;
};

// True for the kinds of file the print queue prints, by extension (any case):
// pdf, ps, eps, txt, png, jpg, jpeg, gif, tif, tiff, bmp, pnm, pbm, pgm, ppm.
bool IsPrintableType(const QString& path);

// The host file of a program: a bare name found on PATH, else the suite
// path's host file; "" when there is no such file.
QString FindProgram(const QString& program);

// The opener in force: the desktop's own unless another was installed.
Opener& Desktop();
// Installs an opener (not owned); nullptr puts the desktop's own back.
void SetDesktop(Opener* opener);

} // namespace platform::shell
