/*
 * Runs a program on a screen of its own and lets a test watch and operate it. The program is told
 * through its environment to write a trace, one JSON object a line, and the methods here read that
 * file afresh at each look and replay it into the windows now shown. The waiting methods poll,
 * blocking the calling thread until a condition holds or the time is up. Keys, text and clicks
 * first pass WaitForFocus, so that no input is sent while the wrong window has the keyboard.
 * Changes to the environment must come before Start, which hands it to the process.
 */
#include "tests/support/ProgramScreen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace testsupport {

namespace {

constexpr int kPollMs = 100;

QRect RectOf(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    // The four numbers are x, y, width and height; an array of another length, or a missing value,
    // gives a null rectangle.
    return a.size() == 4 ? QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()) : QRect();
}

TracedWindow WindowOf(const QJsonObject& line)
{
    TracedWindow window;
    window.id = line.value(QStringLiteral("id")).toString();
    window.title = line.value(QStringLiteral("title")).toString();
    window.className = line.value(QStringLiteral("class")).toString();
    window.name = line.value(QStringLiteral("name")).toString();
    window.modal = line.value(QStringLiteral("modal")).toBool();
    window.active = line.value(QStringLiteral("active")).toBool();
    window.rect = RectOf(line.value(QStringLiteral("rect")));
    window.client = RectOf(line.value(QStringLiteral("client")));
    window.titleCut = line.value(QStringLiteral("titleCut")).toBool();
    for (const QJsonValue& value : line.value(QStringLiteral("items")).toArray()) {
        const QJsonObject o = value.toObject();
        TracedItem item;
        item.kind = o.value(QStringLiteral("kind")).toString();
        item.className = o.value(QStringLiteral("class")).toString();
        item.name = o.value(QStringLiteral("name")).toString();
        item.text = o.value(QStringLiteral("text")).toString();
        item.tip = o.value(QStringLiteral("tip")).toString();
        item.rect = RectOf(o.value(QStringLiteral("rect")));
        // An item whose line does not mention this counts as enabled, while the other flags count
        // as false when absent.
        item.enabled = o.value(QStringLiteral("enabled")).toBool(true);
        item.checked = o.value(QStringLiteral("checked")).toBool();
        item.icon = o.value(QStringLiteral("icon")).toBool();
        item.cut = o.value(QStringLiteral("cut")).toBool();
        item.scrolls = o.value(QStringLiteral("scrolls")).toBool();
        for (const QJsonValue& line : o.value(QStringLiteral("lines")).toArray())
            item.lines.append(line.toString());
        item.textRect = RectOf(o.value(QStringLiteral("textRect")));
        window.items.push_back(item);
    }
    return window;
}

// Whether the process that showed the window still runs: a program that
// ended without hiding its windows (one that quits at once) leaves them in
// the trace. A window's id begins with its process's number.
bool ProcessRuns(const QString& windowId)
{
    bool ok = false;
    const qint64 pid = windowId.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    // Signal 0 sends nothing and only asks whether the process can be signalled. Numbers of 0 and
    // below are refused first, because kill takes them for groups of processes.
    if (!ok || pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    // "1234 (name) S ...": an ended child its parent has not yet reaped is Z.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // The process answered the signal just now, so without a readable status it counts as running.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The name may itself contain brackets, so the last one ends it; the state letter stands two
    // characters further on.
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

// The windows as a failure tells them: titles (or classes), the active and
// the modal ones marked.
QString Described(const QList<TracedWindow>& windows)
{
    QStringList parts;
    for (const TracedWindow& w : windows)
        parts << QStringLiteral("\"%1\"%2%3")
                     .arg(w.title.isEmpty() ? w.className : w.title,
                          w.active ? QStringLiteral(" (active)") : QString(),
                          w.modal ? QStringLiteral(" (modal)") : QString());
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

// "&Apri" and "Apri" name the same control.
QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

const TracedItem* TracedWindow::Find(const QString& kind, const QString& text) const
{
    // An empty kind matches any item, and the first match in traced order wins. The pointer leads
    // into this window's own list, so it holds only as long as this object stays alive and its
    // items unchanged.
    for (const TracedItem& item : items)
        if ((kind.isEmpty() || item.kind == kind) && (item.text == text || Plain(item.text) == Plain(text)))
            return &item;
    return nullptr;
}

const TracedItem* TracedWindow::Named(const QString& name) const
{
    for (const TracedItem& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

QStringList TracedWindow::Texts() const
{
    QStringList texts;
    for (const TracedItem& item : items)
        texts << item.text;
    return texts;
}

bool TracedWindow::Shows(const QString& part) const
{
    // The text is tried as traced and without its ampersands, so both "&Apri" and "Apri" are found
    // in a control captioned "&Apri".
    for (const TracedItem& item : items)
        if (item.text.contains(part) || Plain(item.text).contains(part))
            return true;
    return false;
}

bool TracedWindow::Framed() const
{
    // A frame whose extents are not yet known round the window may be
    // traced as a rectangle that does not hold the window.
    return rect != client && rect.contains(client);
}

bool TracedWindow::SizingBorder() const
{
    // Compares the frame's thickness at the bottom with that at the left: 8 pixels against 4 gives
    // true, equal thickness gives false.
    return rect.bottom() - client.bottom() > client.left() - rect.left();
}

WindowTest Titled(const QString& part)
{
    // The text is captured by value, so the test may outlive the argument.
    return [part](const TracedWindow& w) { return w.title.contains(part); };
}

WindowTest Showing(const QString& part)
{
    return [part](const TracedWindow& w) { return w.Shows(part); };
}

QByteArray WaitForFile(const QString& path, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            // An empty file counts as not written yet. The file is opened anew each round, so one
            // that appears late or is replaced is found.
            if (!bytes.isEmpty())
                return bytes;
        }
        if (clock.elapsed() > timeoutMs)
            return QByteArray();
        QThread::msleep(100);
    }
}

ProgramScreen::ProgramScreen(const QSize& size, XDisplay::Manager manager) : m_screen(size, manager)
{
    // With this variable set, the folder with the trace and the kept pictures remains after the
    // test.
    if (!qEnvironmentVariableIsEmpty("BREVANO_KEEP_SCREENS"))
        m_dir.setAutoRemove(false);
    m_trace = m_dir.filePath(QStringLiteral("screen-trace.jsonl"));
    m_environment = m_screen.Environment(QProcessEnvironment::systemEnvironment());
    m_environment.insert(QStringLiteral("BREVANO_WINDIR"), WinDir());
    m_environment.insert(QStringLiteral("HOME"), Home());
    m_environment.insert(QStringLiteral("TMPDIR"), m_temp.path());
    // These folders lie under the same home as those AddDesktopProgram fills, so the program finds
    // the entries written there and not the user's own.
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Folder(QStringLiteral("home/.config")));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), Folder(QStringLiteral("home/.local/share")));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), Folder(QStringLiteral("home/.cache")));
    m_environment.insert(QStringLiteral("BREVANO_AUDIO"), QStringLiteral("null"));
    m_environment.insert(QStringLiteral("BREVANO_SCREEN_TRACE"), m_trace);
    m_environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    // Without this variable the program does not register with the session manager of the desktop
    // the tests run on.
    m_environment.remove(QStringLiteral("SESSION_MANAGER"));
    // Errors and normal output arrive as one stream, which Output collects.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ProgramScreen::~ProgramScreen()
{
    // The process is ended here, while the folders and the screen it uses still exist; the members
    // are destroyed only after this body.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString ProgramScreen::Why() const
{
    return m_dir.isValid() && m_temp.isValid() ? m_screen.Why() : QStringLiteral("no temporary folder");
}

QString ProgramScreen::Folder(const QString& name) const
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(path);
    return path;
}

void ProgramScreen::HideTheMachinesPrograms()
{
    const QString system = Folder(QStringLiteral("system"));
    // The search path is about to shrink to this one folder, so the shared MIME types are linked
    // into it: file types stay known while the installed applications drop out of sight.
    QFile::link(QStringLiteral("/usr/share/mime"), system + QStringLiteral("/mime"));
    m_environment.insert(QStringLiteral("XDG_DATA_DIRS"), system);
    m_environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), system);
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                             "BROWSER", "TERMINAL"})
        m_environment.remove(QLatin1String(name));
}

bool ProgramScreen::AddDesktopProgram(const QString& name, const QByteArray& script, const QString& mimeType)
{
    const QString path = Folder(QStringLiteral("programs")) + QLatin1Char('/') + name;
    QFile program(path);
    if (!program.open(QIODevice::WriteOnly) || program.write("#!/bin/sh\n" + script) < 0)
        return false;
    // Closing writes the script out, and Linux refuses to execute a file that is still open for
    // writing.
    program.close();
    program.setPermissions(program.permissions() | QFile::ExeOwner);
    QFile entry(Folder(QStringLiteral("home/.local/share/applications")) + QLatin1Char('/') + name
                + QStringLiteral(".desktop"));
    // Opened for appending, so that several programs can be added; the section heading is written
    // only while the file is empty.
    QFile defaults(Folder(QStringLiteral("home/.config")) + QStringLiteral("/mimeapps.list"));
    if (!entry.open(QIODevice::WriteOnly) || !defaults.open(QIODevice::Append))
        return false;
    entry.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + path.toUtf8() + " %f\nMimeType="
                + mimeType.toUtf8() + ";\n");
    if (defaults.size() == 0)
        defaults.write("[Default Applications]\n");
    defaults.write(mimeType.toUtf8() + '=' + name.toUtf8() + ".desktop\n");
    return true;
}

bool ProgramScreen::Start(const QString& program, const QStringList& arguments)
{
    // A name with a slash is taken as a path; a bare name is looked for in the folder of the built
    // programs.
    const QString path = program.contains(QLatin1Char('/')) ? program
                                                            : QStringLiteral(BREVANO_BIN_DIR "/") + program;
    // This must precede the removal of the trace: it saves what earlier runs showed, which would
    // otherwise be lost with the file.
    m_driveForms = DriveFormsShown();
    // Without this the windows of an earlier run would be taken for those of the new one.
    QFile::remove(m_trace);
    m_output.clear();
    m_process.setProcessEnvironment(m_environment);
    m_process.setWorkingDirectory(m_startFolder.isEmpty() ? Home() : m_startFolder);
    m_process.start(path, arguments);
    return m_process.waitForStarted(20000);
}

QString ProgramScreen::Output()
{
    // Reading empties the process's buffer, so the text is added to what came before and each call
    // returns all of it since Start.
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}

bool ProgramScreen::WaitForEnd(int timeoutMs)
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    const bool ended = m_process.waitForFinished(timeoutMs);
    Output();
    return ended;
}

QString ProgramScreen::Situation()
{
    QString told;
    if (m_process.state() != QProcess::NotRunning)
        told = QStringLiteral("the program runs");
    else if (m_process.exitStatus() == QProcess::CrashExit)
        told = QStringLiteral("the program crashed");
    else
        told = QStringLiteral("the program ended with %1").arg(m_process.exitCode());
    told += QStringLiteral("; its windows: ") + Described(LiveWindows());
    const QString output = Output().trimmed();
    if (!output.isEmpty())
        told += QStringLiteral("; its output:\n") + output;
    return told;
}

QList<QJsonObject> ProgramScreen::TraceLines() const
{
    QList<QJsonObject> lines;
    QFile file(m_trace);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // The program may be writing while this reads, so a last line without its newline is left
        // for the next look.
        if (!line.endsWith('\n'))
            break; // a line still being written
        lines.push_back(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

QStringList ProgramScreen::DriveFormsShown() const
{
    // Starts from the texts saved by Start, then goes through every state in the trace and not
    // just the last, so a text shown for a moment counts too. Each text is listed once.
    QStringList found = m_driveForms;
    for (const QJsonObject& o : TraceLines()) {
        if (o.value(QStringLiteral("event")).toString() == QLatin1String("hide"))
            continue;
        const TracedWindow window = WindowOf(o);
        for (const QString& text : QStringList(window.title) + window.Texts()) {
            if ((text.contains(QStringLiteral("C:\\")) || text.contains(QStringLiteral("c:\\"))) && !found.contains(text))
                found << text;
        }
    }
    return found;
}

QList<TracedWindow> ProgramScreen::Windows()
{
    QList<QString> order;
    QHash<QString, TracedWindow> shown;
    for (const QJsonObject& o : TraceLines()) {
        const QString id = o.value(QStringLiteral("id")).toString();
        if (o.value(QStringLiteral("event")).toString() == QLatin1String("hide")) {
            shown.remove(id);
            order.removeAll(id);
            continue;
        }
        // A later line for a shown window replaces its content but keeps its place. After A, B and
        // a new line for A the order is A, B; if A is hidden and shown again it is B, A.
        if (!shown.contains(id))
            order.push_back(id);
        shown.insert(id, WindowOf(o));
    }
    QList<TracedWindow> windows;
    for (const QString& id : order)
        windows.push_back(shown.value(id));
    return windows;
}

std::optional<TracedWindow> ProgramScreen::WaitForWindow(const WindowTest& test, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The state is read before the trace. If the program has ended by then, the trace is
        // complete and this round is a sufficient last look; asked afterwards, lines written in
        // between could be missed.
        const bool ended = m_process.state() == QProcess::NotRunning;
        const QList<TracedWindow> windows = Windows();
        // Newest first, so that of several matching windows the one shown last is returned.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (test(*it))
                return *it;
        if (ended || clock.elapsed() > timeoutMs)
            return std::nullopt;
        QThread::msleep(kPollMs);
    }
}

std::optional<TracedWindow> ProgramScreen::WaitForWindowShown(const WindowTest& test, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const bool ended = m_process.state() == QProcess::NotRunning;
        // Goes through the whole trace from its beginning, so it also finds a window that has
        // since been hidden, or a state that has since changed, and returns it as it was on that
        // line.
        for (const QJsonObject& o : TraceLines()) {
            if (o.value(QStringLiteral("event")).toString() == QLatin1String("hide"))
                continue;
            const TracedWindow window = WindowOf(o);
            if (test(window))
                return window;
        }
        if (ended || clock.elapsed() > timeoutMs)
            return std::nullopt;
        QThread::msleep(kPollMs);
    }
}

std::optional<TracedWindow> ProgramScreen::Now(const TracedWindow& window)
{
    for (const TracedWindow& now : Windows())
        if (now.id == window.id)
            return now;
    return std::nullopt;
}

// Only a hide line takes a window out of this count: the end of the program does not, so a window
// it left in the trace is waited for until the time is up.
bool ProgramScreen::WaitForNoWindow(const WindowTest& test, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        bool any = false;
        for (const TracedWindow& w : Windows())
            any = any || test(w);
        if (!any)
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(kPollMs);
    }
}

QList<TracedWindow> ProgramScreen::LiveWindows()
{
    QList<TracedWindow> live;
    for (const TracedWindow& w : Windows())
        if (ProcessRuns(w.id))
            live.push_back(w);
    return live;
}

std::optional<TracedWindow> ProgramScreen::WaitForActive(const WindowTest& test, int timeoutMs)
{
    // Both conditions are put to the same state of one window, so a match that is not active keeps
    // the wait going.
    return WaitForWindow([&](const TracedWindow& w) { return w.active && test(w); }, timeoutMs);
}

bool ProgramScreen::WaitForFocus(const QString& what, int timeoutMs)
{
    // Without a window manager there is no activation to wait for, so input goes ahead at once.
    if (!m_screen.Managed())
        return true;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The windows in the order they showed: the newest modal window
        // blocks those before it, not those it opened.
        const QList<TracedWindow> windows = LiveWindows();
        const TracedWindow* modal = nullptr;
        bool active = false;
        for (const TracedWindow& w : windows) {
            // Each modal window discards the activity seen before it. With the main window active
            // and a newer dialog not, the wait goes on; it ends when the dialog or a window shown
            // after it is active.
            if (w.modal) {
                modal = &w;
                active = false;
            }
            active = active || w.active;
        }
        // With no window of a live process there is nothing to wait for, which counts as success.
        if (windows.isEmpty() || active)
            return true;
        if (clock.elapsed() > timeoutMs) {
            QString told = QStringLiteral("the keyboard focus did not come to the programs' windows");
            if (!what.isEmpty())
                told += QStringLiteral(" for ") + what;
            told += QStringLiteral(" in %1 s; ").arg(timeoutMs / 1000);
            if (modal)
                told += QStringLiteral("neither the newest modal window, \"%1\", nor one it opened is active; ")
                            .arg(modal->title);
            // The failure is reported here, so callers need only pass the false on without sending
            // their input.
            ADD_FAILURE() << told.toStdString() << "the windows: " << Described(windows).toStdString();
            return false;
        }
        QThread::msleep(kPollMs);
    }
}

bool ProgramScreen::Click(const TracedWindow& window, const QString& kind, const QString& text)
{
    const TracedItem* item = window.Find(kind, text);
    // A control missing from the caller's copy of the window ends the call before any waiting.
    if (!item || !WaitForFocus(QStringLiteral("the click on \"%1\" in \"%2\"").arg(text, window.title)))
        return false;
    // Where the window shows the control now: the window manager may have
    // placed or moved the window since the caller saw it.
    QRect at = item->rect;
    // The current rectangle is preferred. If the control is no longer found, the old one moves
    // with the client area: from (100, 50) to (130, 70) shifts it by 30 and 20. If the window is
    // gone, the old place is used.
    if (const auto now = Now(window)) {
        const TracedItem* moved = now->Find(kind, text);
        at = moved ? moved->rect : at.translated(now->client.topLeft() - window.client.topLeft());
    }
    return m_screen.Click(at.center());
}

bool ProgramScreen::Click(const QPoint& at)
{
    // The order matters: when the focus does not come, the click is not sent.
    return WaitForFocus(QStringLiteral("the click at %1, %2").arg(at.x()).arg(at.y())) && m_screen.Click(at);
}

bool ProgramScreen::Key(const QString& key)
{
    return WaitForFocus(QStringLiteral("the key %1").arg(key)) && m_screen.Key(key);
}

bool ProgramScreen::Type(const QString& text)
{
    return WaitForFocus(QStringLiteral("the text \"%1\"").arg(text)) && m_screen.Type(text);
}

bool ProgramScreen::ChooseMenuItem(const QString& accessKey, const QString& item)
{
    const auto enabled = [&](const TracedWindow& w) {
        const TracedItem* entry = w.Find(QStringLiteral("menuitem"), item);
        return entry && entry->enabled;
    };
    std::optional<TracedWindow> menu;
    // Up to four tries, each waiting as long as 10 seconds for the entry to appear enabled. Escape
    // comes before each new try, so that a menu left open does not swallow the access key.
    for (int attempt = 0; attempt < 4 && !menu; ++attempt) {
        if ((attempt > 0 && !Key(QStringLiteral("Escape"))) || !Key(QStringLiteral("alt+") + accessKey))
            return false;
        menu = WaitForWindow(enabled, 10000);
    }
    return menu && Click(*menu, QStringLiteral("menuitem"), item);
}

QImage ProgramScreen::WaitForScreen(const std::function<bool(const QImage&)>& test, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QImage image = m_screen.Grab();
        // A grab that failed counts as not yet matching, so a null image returned from here means
        // that the time ran out.
        if (!image.isNull() && test(image))
            return image;
        if (clock.elapsed() > timeoutMs)
            return QImage();
        QThread::msleep(kPollMs);
    }
}

QString ProgramScreen::Keep(const QString& name)
{
    // The picture lies in the folder of this object, and so goes with it unless the constructor
    // was told to keep the folder.
    const QString path = m_dir.filePath(name.endsWith(QLatin1String(".png")) ? name : name + QStringLiteral(".png"));
    m_screen.Grab().save(path);
    return path;
}

} // namespace testsupport
