/*
 * Runs a private X screen for tests, with Xvfb as the server and openbox as its window manager if
 * asked for, and points command-line tools at it to move the mouse, type and look at windows. The
 * constructor does the starting: m_name holds the display's name once the screen is up, and stays
 * empty with the reason in m_why when it is not. Tool calls go through Run, where a null result
 * means failure and an empty one a success without output. GrabFromServer and Close speak to the
 * server through xcb instead.
 */
#include "tests/support/XDisplay.h"

#include <QElapsedTimer>
#include <QImage>
#include <QSysInfo>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Limits a tool call in Run, and again the wait after killing it, so a hung tool can take up to 30
// seconds.
constexpr int kToolTimeoutMs = 15000;
// The screen and its window manager come up within this, however loaded the
// machine: a test that finds no screen skips, so the bound is generous.
constexpr int kStartTimeoutMs = 120000;

} // namespace

XDisplay::XDisplay(const QSize& size, Manager manager) : m_size(size)
{
    QList<const char*> tools = {"Xvfb", "import", "xdotool"};
    if (manager == Manager::Openbox)
        tools << "openbox" << "xprop";
    // The first missing tool ends the constructor before any process starts, with m_name still
    // empty.
    for (const char* tool : tools) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_why = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
            return;
        }
    }
    // A screen that fails to come up (another run's server took its number
    // at the same moment, the window manager ended at its start) is started
    // again: a test that finds no screen skips, unseen in the suite's list.
    for (int attempt = 0; attempt < 3 && m_name.isEmpty(); ++attempt) {
        if (attempt > 0) {
            std::fprintf(stderr, "The virtual screen did not come up (%s): starting it again\n", qPrintable(m_why));
            // Both processes must have ended before Start runs again, because QProcess refuses to
            // start one that is still running. The message above comes first, as a new attempt may
            // overwrite m_why.
            Stop();
        }
        Start(size, manager);
    }
}

// Makes one attempt. A failure leaves m_name empty and the reason in m_why, which the
// constructor's loop takes as the sign to try again.
void XDisplay::Start(const QSize& size, Manager manager)
{
    // Xvfb picks a free display and writes its number on standard output.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    // The channels are separate so that warnings do not mix with the display number. A size of 800
    // by 600 asks for 800x600x24, and the depth of 24 is the one GrabFromServer can read.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(kStartTimeoutMs)) {
        m_why = QStringLiteral("Xvfb did not start");
        return;
    }
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // The number may arrive in pieces, and a lone 1 could be the start of 12, so it counts only
    // once its newline is there. The short waits let the loop notice a server that ended long
    // before the time is up.
    while (!number.contains('\n') && clock.elapsed() < kStartTimeoutMs) {
        if (m_server.state() != QProcess::Running)
            break;
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_why = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    // An answer of 99 gives ":99". It is set before StartManager, which needs it through
    // Environment to send openbox and xprop to this screen.
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    // Without its manager the screen counts as failed, although Xvfb still runs; the next
    // attempt's Stop, or the destructor, ends it.
    if (manager == Manager::Openbox && !StartManager())
        m_name.clear();
    m_managed = manager == Manager::Openbox && !m_name.isEmpty();
}

// Starts openbox with its own empty settings and waits until it manages the
// screen: it then names itself on the root window.
bool XDisplay::StartManager()
{
    m_manager.setProcessEnvironment(Environment(QProcessEnvironment::systemEnvironment()));
    // Merged so that the readAll below also returns what openbox wrote as errors.
    m_manager.setProcessChannelMode(QProcess::MergedChannels);
    m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_manager.waitForStarted(kStartTimeoutMs)) {
        m_why = QStringLiteral("openbox did not start");
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStartTimeoutMs) {
        const QByteArray root = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        // For a property that is not there xprop still prints a line, so the text is checked and
        // not just whether any came.
        if (root.contains("window id"))
            return true;
        // Serves as the pause between two looks, up to 100 ms, and cuts the wait short when
        // openbox has ended.
        if (m_manager.waitForFinished(100)) {
            m_why = QStringLiteral("openbox ended: ") + QString::fromLocal8Bit(m_manager.readAll());
            return false;
        }
    }
    m_why = QStringLiteral("openbox did not take the screen");
    return false;
}

XDisplay::~XDisplay()
{
    Stop();
}

// Ends openbox first, while its display still exists, then the server. Each gets five seconds to
// end by itself and is then killed, with five more to go. A process that was not started is
// skipped, so this also suits a half-finished start.
void XDisplay::Stop()
{
    if (m_manager.state() != QProcess::NotRunning) {
        m_manager.terminate();
        if (!m_manager.waitForFinished(5000)) {
            m_manager.kill();
            m_manager.waitForFinished(5000);
        }
    }
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

QProcessEnvironment XDisplay::Environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_name);
    // Replaces the offscreen platform that TestMain sets for the test program itself, with which a
    // Qt program started from here would not appear on this screen.
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Otherwise a program that prefers Wayland could open on the session the tests were started
    // from.
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return base;
}

// Waits for the tool to end and returns its standard output. The result is null when the tool did
// not start, ran out of time, crashed or gave a non-zero exit code, so callers need to test only
// isNull.
QByteArray XDisplay::Run(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(Environment(QProcessEnvironment::systemEnvironment()));
    tool.start(program, arguments);
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        tool.kill();
        // Lets the killed process end before its QProcess is destroyed.
        tool.waitForFinished(kToolTimeoutMs);
        return QByteArray();
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QByteArray();
    const QByteArray out = tool.readAllStandardOutput();
    // Output that was not written can read back as null, which callers would take for a failure;
    // QByteArray("") is empty but not null.
    return out.isNull() ? QByteArray("") : out;
}

// The root window's pixels read straight from the server, as a 24-bit
// screen keeps them (32 bits a pixel, in the machine's byte order); a null
// image for any other layout, which the caller then grabs through a tool.
QImage XDisplay::GrabFromServer() const
{
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the connection is released on both paths.
    xcb_connection_t* connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
    QImage image;
    if (!xcb_connection_has_error(connection)) {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        int bitsPerPixel = 0;
        // The server lists its pixel sizes by depth, so the root's depth has to be looked up. With
        // no match the 0 stays and the direct read is skipped.
        for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
            if (formats.data->depth == screen->root_depth)
                bitsPerPixel = formats.data->bits_per_pixel;
        // True when both orders are little-endian or both are not: Format_RGB32 takes each pixel
        // as one 32-bit number of this machine.
        const bool ownOrder = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST)
                              == (QSysInfo::ByteOrder == QSysInfo::LittleEndian);
        if (screen->root_depth == 24 && bitsPerPixel == 32 && ownOrder) {
            xcb_get_image_reply_t* reply = xcb_get_image_reply(
                connection,
                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, screen->width_in_pixels,
                              screen->height_in_pixels, ~0u),
                nullptr);
            const int width = screen->width_in_pixels, height = screen->height_in_pixels;
            // Keeps the image from reading past the reply: 800 by 600 needs 1920000 bytes.
            if (reply && xcb_get_image_data_length(reply) >= width * height * 4) {
                // The view only borrows the reply's memory, so the copy must be made before the
                // reply is freed.
                const QImage view(xcb_get_image_data(reply), width, height, width * 4, QImage::Format_RGB32);
                image = view.copy();
                // The server leaves the pad byte as it likes: opaque, as a grab through a tool reads.
                for (int y = 0; y < height; ++y) {
                    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                    for (int x = 0; x < width; ++x)
                        line[x] |= 0xff000000u;
                }
            }
            // A reply belongs to the caller and is freed with free, which also accepts the null of
            // a failed request.
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return image;
}

// Reads from the server where it can, else through import. Both ways give Format_RGB32, so a
// caller need not mind which one was used; the image is null when both fail.
QImage XDisplay::Grab() const
{
    if (QImage image = GrabFromServer(); !image.isNull())
        return image;
    const QByteArray png = Run(QStringLiteral("import"),
                               {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"),
                                QStringLiteral("png:-")});
    QImage image;
    if (png.isEmpty() || !image.loadFromData(png, "PNG"))
        return QImage();
    return image.convertToFormat(QImage::Format_RGB32);
}

// A move prints nothing, so success shows as Run's empty but non-null array.
bool XDisplay::MoveTo(const QPoint& at) const
{
    return !Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"),
                                            QString::number(at.x()), QString::number(at.y())})
                .isNull();
}

// No click is sent when the move failed, so it cannot land where the pointer happened to be. The
// other mouse actions move first for the same reason.
bool XDisplay::Click(const QPoint& at) const
{
    return MoveTo(at) && !Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")}).isNull();
}

bool XDisplay::RightClick(const QPoint& at) const
{
    return MoveTo(at) && !Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("3")}).isNull();
}

bool XDisplay::DoubleClick(const QPoint& at) const
{
    // One xdotool call makes both clicks, 80 ms apart; two calls would add the start of a process
    // to the gap and might pass for two single clicks.
    return MoveTo(at)
        && !Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")})
                .isNull();
}

// The sign gives the direction and the size the count: 3 is three clicks of button 4, -2 two of
// button 5. Zero returns false without moving the pointer.
bool XDisplay::Wheel(const QPoint& at, int notches) const
{
    // The wheel's notches are the buttons 4 (away from the user) and 5.
    return notches != 0 && MoveTo(at)
        && !Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"),
                                            QString::number(std::abs(notches)), QStringLiteral("--delay"),
                                            QStringLiteral("50"), notches > 0 ? QStringLiteral("4") : QStringLiteral("5")})
                .isNull();
}

bool XDisplay::Drag(const QPoint& from, const QPoint& to) const
{
    const QString xdotool = QStringLiteral("xdotool");
    if (!MoveTo(from) || Run(xdotool, {QStringLiteral("mousedown"), QStringLiteral("1")}).isNull())
        return false;
    constexpr int kSteps = 4;
    bool moved = true;
    // From (0,0) to (100,40) the stops are (25,10), (50,20), (75,30) and (100,40). Multiplying
    // before dividing makes the last one exactly the target, and the stops between give the
    // program real movement to see as a drag.
    for (int step = 1; step <= kSteps && moved; ++step)
        moved = MoveTo(from + (to - from) * step / kSteps);
    // The release stands before moved in the condition so that it is sent even after a failed
    // move; else the button would stay down for whatever the test does next.
    return !Run(xdotool, {QStringLiteral("mouseup"), QStringLiteral("1")}).isNull() && moved;
}

// Takes xdotool's key names, alone or joined, such as Return or ctrl+s.
bool XDisplay::Key(const QString& key) const
{
    return !Run(QStringLiteral("xdotool"), {QStringLiteral("key"), key}).isNull();
}

// The text is passed as one argument without a shell, so blanks and quotes need no escaping. At 20
// ms a character, about 750 characters use up Run's whole time limit.
bool XDisplay::Type(const QString& text) const
{
    return !Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text})
                .isNull();
}

// Reads both properties in one call and works out what they let the manager offer. Without them,
// or when xprop fails, minimise and maximise keep their initial values and the window counts as
// resizable.
XDisplay::ManagerHints XDisplay::Hints(const QString& id) const
{
    ManagerHints hints;
    // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x26, 0x1e, 0x0, 0x0": flags,
    // functions, decorations. Without the flag of a field the manager gives
    // everything; with the "all" bit the other bits take away.
    const QByteArray text = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_MOTIF_WM_HINTS"),
                                                         QStringLiteral("WM_NORMAL_HINTS")});
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("_MOTIF_WM_HINTS") && line.contains('=')) {
            QList<uint> field;
            for (const QByteArray& part : line.mid(line.indexOf('=') + 1).split(','))
                field << part.trimmed().toUInt(nullptr, 16);
            if (field.size() < 3)
                continue;
            // The lowest bit of value is the "all" bit, which turns the meaning of the others
            // round. In the sample, 0x26 has neither "all" nor 8 or 16, and 0x1e neither "all" nor
            // 32 or 64, so both buttons come out false.
            const auto has = [&](uint flag, uint value, uint bit) {
                return !(field[0] & flag) || bool(value & 1) != bool(value & bit);
            };
            constexpr uint kFunctions = 1, kDecorations = 2;
            constexpr uint kFuncMinimise = 8, kFuncMaximise = 16, kDecorMinimise = 32, kDecorMaximise = 64;
            // Either field is enough to grant a button, so both must withhold it for the hint to
            // be false.
            hints.minimise = has(kFunctions, field[1], kFuncMinimise) || has(kDecorations, field[2], kDecorMinimise);
            hints.maximise = has(kFunctions, field[1], kFuncMaximise) || has(kDecorations, field[2], kDecorMaximise);
        }
    }
    // "program specified minimum size: 498 by 342", and the maximum.
    const auto size = [&](const QByteArray& which) {
        const int at = text.indexOf("specified " + which + " size: ");
        if (at < 0)
            return QSize();
        const QByteArray rest = text.mid(at).split('\n').first();
        const QList<QByteArray> words = rest.split(' ');
        // Counted from "specified", the sample's words 3 and 5 are 498 and 342.
        return words.size() >= 6 ? QSize(words[3].toInt(), words[5].toInt()) : QSize();
    };
    const QSize least = size("minimum"), most = size("maximum");
    // The size is fixed only when the minimum equals the maximum. A missing one is an invalid
    // QSize, so a window with just a minimum is still resizable.
    hints.resizable = !least.isValid() || least != most;
    return hints;
}

QStringList XDisplay::AllowedActions(const QString& id) const
{
    // "_NET_WM_ALLOWED_ACTIONS(ATOM) = _NET_WM_ACTION_MOVE, _NET_WM_ACTION_CLOSE"
    return AtomNames(id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), "_ACTION_");
}

// Returns what follows the marker in each listed atom: _NET_WM_ACTION_MOVE with "_ACTION_" gives
// MOVE. Parts without the marker are left out. The list is empty when Run fails or the property is
// not set, as there is no equals sign then.
QStringList XDisplay::AtomNames(const QString& id, const QString& property, const QByteArray& marker) const
{
    const QByteArray text = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, property});
    QStringList names;
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return names;
    for (const QByteArray& part : text.mid(equals + 1).split(',')) {
        const QByteArray name = part.trimmed();
        const qsizetype at = name.indexOf(marker);
        if (at >= 0)
            names << QString::fromLatin1(name.mid(at + marker.size()));
    }
    return names;
}

QString XDisplay::TransientFor(const QString& id) const
{
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x1a00007"
    const QByteArray text = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_TRANSIENT_FOR")});
    const qsizetype hash = text.indexOf('#');
    if (!text.startsWith("WM_TRANSIENT_FOR(WINDOW)") || hash < 0)
        return QString();
    bool ok = false;
    const qulonglong window = text.mid(hash + 1).trimmed().toULongLong(&ok, 16);
    // Given in decimal, as xdotool writes the ids in Windows, so that the two can be compared:
    // 0x1a00007 becomes 27262983. A zero window counts as no owner.
    return ok && window ? QString::number(window) : QString();
}

QStringList XDisplay::States(const QString& id) const
{
    // "_NET_WM_STATE(ATOM) = _NET_WM_STATE_HIDDEN, _NET_WM_STATE_MAXIMIZED_VERT"
    return AtomNames(id, QStringLiteral("_NET_WM_STATE"), "_NET_WM_STATE_");
}

// True means xdotool ran without error; whether the window is minimised has to be read from
// States.
bool XDisplay::Minimise(const QString& id) const
{
    return !Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), id}).isNull();
}

// Asks the window manager to close the window, so it needs a manager that handles the request.
// True means the message was sent, not that the window has gone, since its program may still ask
// or refuse.
bool XDisplay::Close(const QString& id) const
{
    bool number = false;
    // Reads decimal, as Windows gives it; an id written with 0x does not convert and nothing is
    // sent.
    const xcb_window_t window = id.toUInt(&number);
    xcb_connection_t* connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
    bool sent = number && !xcb_connection_has_error(connection);
    if (sent) {
        const char name[] = "_NET_CLOSE_WINDOW";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        sent = atom && screen;
        if (sent) {
            // Sent by a pager (source 2), as a task bar's "Chiudi" does.
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = atom->atom;
            event.data.data32[0] = XCB_CURRENT_TIME;
            event.data.data32[1] = 2;
            // The message names the window but goes to the root with these two masks, which is
            // where a window manager listens for such requests.
            xcb_send_event(connection, 0, screen->root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&event));
            // Requests wait in xcb's buffer, so without the flush the message would be lost when
            // the connection closes.
            sent = xcb_flush(connection) > 0;
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return sent;
}

// Lists the visible windows that have a name, since the pattern "." needs at least one character.
// A window that closes between the calls stays in the list with an empty title and a rectangle of
// zeros; a failed search gives an empty list.
QList<XDisplay::Window> XDisplay::Windows() const
{
    QList<Window> windows;
    const QByteArray ids = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--name"), QStringLiteral(".")});
    for (const QByteArray& id : ids.split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        Window window;
        window.id = QString::fromLatin1(id.trimmed());
        window.title = QString::fromUtf8(Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window.id})).trimmed();
        // "X=10\nY=20\nWIDTH=30\nHEIGHT=40\n..."
        const QByteArray shell = Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window.id});
        int x = 0, y = 0, w = 0, h = 0;
        for (const QByteArray& line : shell.split('\n')) {
            // Lines without an equals sign are skipped, and keys other than the four below are
            // ignored.
            const int eq = line.indexOf('=');
            if (eq < 0)
                continue;
            const QByteArray key = line.left(eq);
            const int value = line.mid(eq + 1).toInt();
            if (key == "X") x = value;
            else if (key == "Y") y = value;
            else if (key == "WIDTH") w = value;
            else if (key == "HEIGHT") h = value;
        }
        window.rect = QRect(x, y, w, h);
        windows.push_back(window);
    }
    return windows;
}
