#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

// A virtual X screen of its own for a test that drives a program as a person
// would: Xvfb on a free display, with the small window manager openbox when
// asked (as every desktop has one), screenshots through ImageMagick's import,
// pointer and keys through xdotool. Every helper process has a time limit;
// the server and the window manager end with the object.
class XDisplay
{
public:
    enum class Manager { None, Openbox };

    explicit XDisplay(const QSize& size, Manager manager = Manager::None);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // False when a tool is missing or the server did not start; Why says which.
    bool Available() const { return !m_name.isEmpty(); }
    const QString& Why() const { return m_why; }
    // ":N"
    const QString& Name() const { return m_name; }
    QSize Size() const { return m_size; }
    // Whether a window manager runs on the screen (it gives the keyboard
    // focus to the windows it maps).
    bool Managed() const { return m_managed; }

    // The environment of a program shown on this screen: the given one with
    // DISPLAY and the xcb platform.
    QProcessEnvironment Environment(QProcessEnvironment base) const;

    // The whole screen; a null image when the grab failed.
    QImage Grab() const;
    bool Click(const QPoint& at) const;
    bool MoveTo(const QPoint& at) const;
    bool RightClick(const QPoint& at) const;
    bool DoubleClick(const QPoint& at) const;
    // Turns the mouse wheel over the place by notches: away from the user
    // (up) for a positive number, towards the user (down) for a negative.
    bool Wheel(const QPoint& at, int notches) const;
    // Presses the left button at one place, moves in steps to the other and
    // lets go there.
    bool Drag(const QPoint& from, const QPoint& to) const;
    // An X key name or combination: "Escape", "Return", "ctrl+s" ...
    bool Key(const QString& key) const;
    // Types the text as keys, as a person would.
    bool Type(const QString& text) const;

    struct Window
    {
        QString id;
        QString title;
        QRect rect; // the client area, in screen pixels
    };
    // The visible top-level windows with a title (their client areas).
    QList<Window> Windows() const;

    // What a window asks of the window manager: the buttons of its frame
    // (its motif hints) and whether it may be resized (its size hints).
    struct ManagerHints
    {
        bool minimise = true;
        bool maximise = true;
        bool resizable = true;
    };
    ManagerHints Hints(const QString& id) const;
    // What the window manager lets the user do with a window, as it says in
    // the window's _NET_WM_ALLOWED_ACTIONS: "CLOSE", "MINIMIZE", "RESIZE",
    // "MAXIMIZE_HORZ" ... (each action's name without its prefix).
    QStringList AllowedActions(const QString& id) const;
    // The window a window stands over, as its WM_TRANSIENT_FOR names it (an
    // id as Windows() gives them); "" when it names none.
    QString TransientFor(const QString& id) const;
    // What the window manager says of a window in its _NET_WM_STATE:
    // "HIDDEN" (set aside as an icon), "MAXIMIZED_VERT", "MAXIMIZED_HORZ" ...
    // (each state's name without its prefix).
    QStringList States(const QString& id) const;
    // Sets a window aside as an icon, as its frame's button does.
    bool Minimise(const QString& id) const;
    // Asks the window manager to close a window, as a task bar does also for
    // one set aside as an icon: the program is asked as by its close button.
    bool Close(const QString& id) const;

private:
    QImage GrabFromServer() const;
    // The atoms a window's property lists, each by its name after the
    // marker (names without it are left out).
    QStringList AtomNames(const QString& id, const QString& property, const QByteArray& marker) const;
    // Runs a tool with DISPLAY set; its standard output, or null on failure.
    QByteArray Run(const QString& program, const QStringList& arguments) const;

    // One start of the server and its window manager; m_name stays empty
    // and m_why says why when it fails.
    void Start(const QSize& size, Manager manager);
    // Ends the window manager and the server, where they run.
    void Stop();
    bool StartManager();

    QSize m_size;
    QProcess m_server;
    QProcess m_manager;
    QString m_name;
    QString m_why;
    bool m_managed = false;
};
