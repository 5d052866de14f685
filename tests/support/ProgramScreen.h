#pragma once

#include "tests/support/EventWait.h"
#include "tests/support/XDisplay.h"

#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// A whole program of the suite on a virtual screen with a window manager,
// driven from outside as a person would: the real pointer and keys through
// xdotool, what shows read from the screen (pixels) and from the windows'
// trace that the program writes when BREVANO_SCREEN_TRACE names a file
// (titles, texts, buttons, fields and their places on the screen; see
// platform/ui/ScreenTrace.h).
//
// Each object is one run from a fresh start: a private settings folder
// (BREVANO_WINDIR), a private home folder and temporary folder, no sound
// device. Waits end on the
// event they wait for; their time limits only keep a broken run from hanging.
//
// The window manager takes a moment to place a window it maps and to give
// it the keyboard focus, longer on a loaded machine; a key sent before then
// is lost and a click lands where the window was not yet. So every click
// and key waits first until the focus rests in the programs' windows
// (WaitForFocus), and a click on a control goes where the window shows it
// then.
//
//   testsupport::ProgramScreen screen;
//   if (!screen.Available()) GTEST_SKIP() << screen.Why().toStdString();
//   ASSERT_TRUE(screen.Start("Parcelon"));
//   auto box = screen.WaitForWindow(testsupport::Titled("Parcelon"));
//   ASSERT_TRUE(box); EXPECT_TRUE(screen.Click(*box, "button", "Avanti >"));
namespace testsupport {

// One control of a window as the trace last described it.
struct TracedItem
{
    QString kind; // label, button, field, group, tab, menuitem (of a menu or menu bar), listitem,
                  // treeitem (a row of a tree in sight), tablerow (a row of a table in sight: its
                  // cells' texts apart by tabs, checked when it shows selected), scrollbar (no
                  // text), control
    QString className;
    QString name;
    QString text;
    QString tip;
    QRect rect; // on the screen
    bool enabled = true;
    bool checked = false;
    bool icon = false;
    bool cut = false; // its text does not fit it
    bool scrolls = false; // a text box's line is longer than its room
    // A word-wrapped label's lines as laid out, and the part of it (on the
    // screen) that they take; empty for other items.
    QStringList lines;
    QRect textRect;
};

// One top-level window as the trace last described it.
struct TracedWindow
{
    QString id;
    QString title;
    QString className;
    QString name;
    bool modal = false;
    bool active = false;
    QRect rect;   // with the window manager's frame
    QRect client; // the window's own area
    bool titleCut = false; // a dialog too narrow for its title
    QList<TracedItem> items;

    // The first item of that kind whose text is the text (any kind when
    // kind is empty); null when there is none.
    const TracedItem* Find(const QString& kind, const QString& text) const;
    // The item with that object name; null when there is none.
    const TracedItem* Named(const QString& name) const;
    // Every text the window shows, in the order of its controls.
    QStringList Texts() const;
    // Whether some text of the window contains the part.
    bool Shows(const QString& part) const;
    // Whether the window manager's frame is known round the window.
    bool Framed() const;
    // Whether the frame carries a sizing border along the window's foot (a
    // window the user may size): its foot thicker than its sides.
    bool SizingBorder() const;
};

using WindowTest = std::function<bool(const TracedWindow&)>;

// A window whose title contains the part.
WindowTest Titled(const QString& part);
// A window that shows a text containing the part.
WindowTest Showing(const QString& part);

// Waits until a file a program writes exists and holds something; its
// bytes, or empty when it did not come.
QByteArray WaitForFile(const QString& path, int timeoutMs = kEventWaitMilliseconds);

class ProgramScreen
{
public:
    // A screen with the window manager unless told otherwise (a program's
    // own placing of its windows is seen without one).
    explicit ProgramScreen(const QSize& size = QSize(1024, 768),
                           XDisplay::Manager manager = XDisplay::Manager::Openbox);
    ~ProgramScreen();
    ProgramScreen(const ProgramScreen&) = delete;
    ProgramScreen& operator=(const ProgramScreen&) = delete;

    // False when the screen, its window manager or a tool is missing.
    bool Available() const { return m_screen.Available() && m_dir.isValid() && m_temp.isValid(); }
    QString Why() const;

    XDisplay& Screen() { return m_screen; }
    // A folder of this run's own (made when missing), and paths in it.
    QString Folder(const QString& name) const;
    QString WinDir() const { return Folder(QStringLiteral("windir")); }
    QString Home() const { return Folder(QStringLiteral("home")); }
    // The programs' temporary folder (TMPDIR).
    QString Temp() const { return m_temp.path(); }
    // The program's environment; change it before Start.
    QProcessEnvironment& Environment() { return m_environment; }

    // The run's desktop knows no program of the machine (no default
    // applications, browser or terminal); the system's file types stay.
    // Call before Start.
    void HideTheMachinesPrograms();
    // A program of the run's desktop, the default one for the file type: a
    // shell script given the file's path as "$1". Call before Start.
    bool AddDesktopProgram(const QString& name, const QByteArray& script, const QString& mimeType);

    // Starts a program of the build's bin folder ("Orvanto", "OrvPlayer"
    // ...), or a program by its path, in the folder set here (the home
    // folder unless set), as a shell in that folder would.
    bool Start(const QString& program, const QStringList& arguments = {});
    void setStartFolder(const QString& folder) { m_startFolder = folder; }
    QProcess& Process() { return m_process; }
    // Everything the program wrote on its outputs so far.
    QString Output();
    bool Running() const { return m_process.state() != QProcess::NotRunning; }
    // Waits for the program to end; false when it is still running.
    bool WaitForEnd(int timeoutMs = kEventWaitMilliseconds);
    // For a failure: whether the program runs or how it ended, the windows
    // it shows (the active and the modal ones marked) and what it wrote on
    // its outputs.
    QString Situation();

    // The windows shown now, as their trace last described them.
    QList<TracedWindow> Windows();
    // Waits until a shown window passes the test (or the program ends).
    std::optional<TracedWindow> WaitForWindow(const WindowTest& test, int timeoutMs = kEventWaitMilliseconds);
    // Waits until a window as the trace described it at some moment passes
    // the test, also one that has gone since (a window that shows only
    // while the program is busy).
    std::optional<TracedWindow> WaitForWindowShown(const WindowTest& test, int timeoutMs = kEventWaitMilliseconds);
    // The window as the trace describes it now (where the window manager
    // has placed it since); none once it has gone.
    std::optional<TracedWindow> Now(const TracedWindow& window);
    // Waits until no shown window passes the test.
    bool WaitForNoWindow(const WindowTest& test, int timeoutMs = kEventWaitMilliseconds);

    // Waits until a shown window passes the test and holds the keyboard
    // focus.
    std::optional<TracedWindow> WaitForActive(const WindowTest& test, int timeoutMs = kEventWaitMilliseconds);
    // Waits until the keyboard focus rests in the windows of the screen's
    // programs: one of them is active and, while a modal window shows, it is
    // the newest modal window or one shown after it (a dialog that just
    // opened has the focus; one that just closed has given it back). With no window shown, or no
    // window manager to give the focus, there is nothing to wait for. When
    // the focus does not come the test fails, saying where it was and what
    // (the key, the click) waited for it.
    bool WaitForFocus(const QString& what = QString(), int timeoutMs = kEventWaitMilliseconds);

    // The real pointer on the centre of a control of the window, where the
    // window shows it now.
    bool Click(const TracedWindow& window, const QString& kind, const QString& text);
    bool Click(const QPoint& at);
    // Opens a menu of the active window by its access key ("i" for
    // "&Inserisci") and clicks its item once it is enabled. A key that comes
    // while the program is busy may open no menu: as a user would, it
    // closes whatever opened and presses the key again. False when no menu
    // showed the item.
    bool ChooseMenuItem(const QString& accessKey, const QString& item);
    bool Key(const QString& key);
    bool Type(const QString& text);

    // Every title and text of the windows the programs of this screen
    // showed so far that names a path in the suite's drive form ("C:\",
    // "c:\"): what a user reads shows paths as the system writes them.
    QStringList DriveFormsShown() const;

    QImage Grab() { return m_screen.Grab(); }
    // Grabs the screen until the test holds; the last grab (null on timeout).
    QImage WaitForScreen(const std::function<bool(const QImage&)>& test, int timeoutMs = kEventWaitMilliseconds);
    // Saves a picture of the screen into the run's folder (for a failure).
    QString Keep(const QString& name);

private:
    // The trace's whole lines so far, in order.
    QList<QJsonObject> TraceLines() const;
    // The shown windows of the programs still running.
    QList<TracedWindow> LiveWindows();

    QTemporaryDir m_dir;
    // The run's own temporary folder: what the programs leave there (notes,
    // private copies) is the run's own and goes with it.
    QTemporaryDir m_temp{QDir::tempPath() + QStringLiteral("/bps-XXXXXX")};
    XDisplay m_screen;
    QProcessEnvironment m_environment;
    QProcess m_process;
    QString m_output;
    QString m_trace;
    QString m_startFolder;
    // What DriveFormsShown found in the traces of programs started earlier.
    QStringList m_driveForms;
};

} // namespace testsupport
