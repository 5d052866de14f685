/*
 * Starts Chromium as a child process and speaks DevTools JSON with it over two pipes, one command
 * at a time. Call numbers a command, writes it and reads until the answer with that number comes;
 * whatever else arrives meanwhile goes to m_kept. A tab's Pump later takes those messages, oldest
 * first, then fresh ones from the pipe, and lets Watch turn them into the tab's load flag, pending
 * requests and problems. Navigate and WaitForFrames are loops over Pump. Tabs use the browser's
 * pipes, buffer and queue, so a tab must be gone before its browser.
 */
#include "tests/support/HeadlessBrowser.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; through it the browser inherits the environment of
// the test process.
extern char** environ;

namespace testsupport {

namespace {

// The longest a page may take to answer: far above what a page of a test
// needs, only so that a broken browser cannot hold the test for ever.
constexpr int kAnswerMs = 60000;

// A descriptor moved above the ones a child gets by number.
int High(int fd)
{
    // The copy takes the lowest free number from 10 up. Were the child's output end to sit on 3,
    // placing the input on 3 would overwrite it before it could be copied to 4.
    const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    ::close(fd);
    return high;
}

// A field that is missing or is no string reads as empty, so a problem's line is still built from
// the parts that did come.
QString Text(const QJsonValue& value)
{
    return value.toString();
}

// What one event of a page's session tells: its load, the requests under
// way, and what a user would not see.
void Watch(const QJsonObject& event, bool& loaded, QHash<QString, QString>& pending, QStringList& problems)
{
    // Fields that an event lacks read as empty strings or objects, so all three can be taken
    // before the kind of event is known.
    const QString method = event.value(QStringLiteral("method")).toString();
    const QJsonObject params = event.value(QStringLiteral("params")).toObject();
    const QString request = params.value(QStringLiteral("requestId")).toString();
    if (method == QLatin1String("Page.loadEventFired")) {
        loaded = true;
    } else if (method == QLatin1String("Network.requestWillBeSent")) {
        // A data: address carries its own content, so it is not waited for. A redirect reports the
        // same request id again: the insert then replaces the address, and a single finish still
        // clears the entry.
        const QString url = params.value(QStringLiteral("request")).toObject().value(QStringLiteral("url")).toString();
        if (!url.startsWith(QLatin1String("data:")))
            pending.insert(request, url);
    } else if (method == QLatin1String("Network.loadingFinished")) {
        pending.remove(request);
    } else if (method == QLatin1String("Network.loadingFailed")) {
        // The address must be taken from pending before the entry is removed, since the failure
        // event gives only the request's id and the error. A failed request also stops counting as
        // under way, or Navigate would go on waiting for it.
        problems << QStringLiteral("failed: ") + pending.value(request) + QLatin1Char(' ')
                + Text(params.value(QStringLiteral("errorText")));
        pending.remove(request);
    } else if (method == QLatin1String("Log.entryAdded")) {
        // Only entries of level error become problems; warnings and notices pass unreported.
        const QJsonObject entry = params.value(QStringLiteral("entry")).toObject();
        if (entry.value(QStringLiteral("level")).toString() == QLatin1String("error"))
            problems << QStringLiteral("console: ") + Text(entry.value(QStringLiteral("text"))) + QLatin1Char(' ')
                    + Text(entry.value(QStringLiteral("url")));
    } else if (method == QLatin1String("Runtime.consoleAPICalled")) {
        // A page's own console.error and failed console.assert calls come through this event.
        // Their arguments are written out as the compact JSON the protocol gives, since they may
        // be objects as well as text.
        const QString type = params.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("error") || type == QLatin1String("assert"))
            problems << QStringLiteral("console: ")
                    + QString::fromUtf8(
                        QJsonDocument(params.value(QStringLiteral("args")).toArray()).toJson(QJsonDocument::Compact));
    } else if (method == QLatin1String("Runtime.exceptionThrown")) {
        const QJsonObject details = params.value(QStringLiteral("exceptionDetails")).toObject();
        problems << QStringLiteral("exception: ") + Text(details.value(QStringLiteral("text"))) + QLatin1Char(' ')
                + Text(details.value(QStringLiteral("exception")).toObject().value(QStringLiteral("description")))
                + QLatin1Char(' ') + Text(details.value(QStringLiteral("url")));
    }
}

// Each frame of a frame tree (Page.getFrameTree) with its parent's id.
void ListFrames(const QJsonObject& tree, const QString& parent, QList<std::pair<QJsonObject, QString>>& frames)
{
    // A frame is listed before its children. The root is given an empty parent by the callers, and
    // that empty parent is how they tell the page itself from its frames.
    const QJsonObject frame = tree.value(QStringLiteral("frame")).toObject();
    frames.append({frame, parent});
    for (const QJsonValue& child : tree.value(QStringLiteral("childFrames")).toArray())
        ListFrames(child.toObject(), frame.value(QStringLiteral("id")).toString(), frames);
}

// A frame's key: its name, or its address's file name.
QString FrameKey(const QJsonObject& frame)
{
    const QString name = frame.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        return name;
    const QString url = frame.value(QStringLiteral("url")).toString();
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

HeadlessBrowser::HeadlessBrowser()
{
    // Each early return below leaves m_pid at -1 and the reason in m_why, so Available() is false
    // and the destructor skips the steps for a running browser.
    QString program = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("chromium-browser"));
    if (program.isEmpty()) {
        m_why = QStringLiteral("Chromium is not installed (deps.sh installs it)");
        return;
    }
    // One temporary folder serves the whole process and goes at its exit. The process id and the
    // object's address keep apart the profiles of browsers that live at the same time.
    static QTemporaryDir profiles;
    m_profile = profiles.path() + QStringLiteral("/profilo") + QString::number(::getpid()) + QLatin1Char('-')
        + QString::number(quintptr(this));
    QDir().mkpath(m_profile);

    int in[2];
    int out[2];
    // All four ends close on exec, so no other child process inherits them. The duplicates made on
    // 3 and 4 do not carry that flag, and they are what the browser keeps.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        m_why = QStringLiteral("no pipes");
        return;
    }
    const int childIn = High(in[0]);
    m_toBrowser = High(in[1]);
    m_fromBrowser = High(out[0]);
    const int childOut = High(out[1]);

    // The browser reads commands on descriptor 3 and writes on 4.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childIn, 3);
    posix_spawn_file_actions_adddup2(&actions, childOut, 4);
    // The browser's own output and error streams are discarded, which keeps its chatter out of the
    // test's output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QList<QByteArray> arguments{QFile::encodeName(program),
                                "--headless",
                                "--disable-gpu",
                                "--disable-quic",
                                "--no-first-run",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                "--disable-extensions",
                                "--mute-audio",
                                // As desktop browsers: no sound before a
                                // user's gesture.
                                "--autoplay-policy=document-user-activation-required",
                                "--window-size=1024,768",
                                "--remote-debugging-pipe",
                                "--user-data-dir=" + QFile::encodeName(m_profile)};
    // The superuser's browser runs without the sandbox, which refuses it.
    if (::geteuid() == 0)
        arguments.insert(1, "--no-sandbox");
    arguments << "about:blank";
    // These pointers lead into the byte arrays of arguments, so the list must be complete before
    // this loop and stay untouched until the spawn. The closing null marks the end of the list for
    // posix_spawn.
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // This process gives up the child's ends whether or not the spawn worked. With its own copy of
    // the writing end still open, Read would never see the end of file when the browser dies, and
    // would sit out its whole timeout instead.
    posix_spawn_file_actions_destroy(&actions);
    ::close(childIn);
    ::close(childOut);
    if (spawned != 0) {
        m_why = QStringLiteral("Chromium did not start");
        return;
    }
    m_pid = pid;
    // A successful spawn proves only that a process was created. This first exchange shows that it
    // reads and writes on the pipes.
    if (!Call(QStringLiteral("Browser.getVersion"))) {
        m_why = QStringLiteral("Chromium does not answer on its pipe");
        ::kill(pid_t(m_pid), SIGKILL);
        ::waitpid(pid_t(m_pid), nullptr, 0);
        // The process is already reaped here, so the destructor must not wait for it again.
        m_pid = -1;
    }
}

HeadlessBrowser::~HeadlessBrowser()
{
    // The answer to the close command does not matter, as the browser may go before it sends one.
    // waitpid gives 0 while the child still runs, so the loop looks every 20 ms, and the time
    // allowed starts only after the command. The profile is removed last, when no browser writes
    // in it any more.
    if (m_pid > 0) {
        Call(QStringLiteral("Browser.close"));
        // It ends once it has closed; one that does not is stopped.
        QElapsedTimer clock;
        clock.start();
        while (::waitpid(pid_t(m_pid), nullptr, WNOHANG) == 0) {
            if (clock.elapsed() > kAnswerMs) {
                ::kill(pid_t(m_pid), SIGKILL);
                ::waitpid(pid_t(m_pid), nullptr, 0);
                break;
            }
            ::usleep(20000);
        }
    }
    if (m_toBrowser >= 0)
        ::close(m_toBrowser);
    if (m_fromBrowser >= 0)
        ::close(m_fromBrowser);
    if (!m_profile.isEmpty())
        QDir(m_profile).removeRecursively();
}

std::optional<QJsonObject> HeadlessBrowser::Read(int timeoutMs)
{
    // Messages end with a zero byte, and a read from the pipe may bring part of one or several at
    // once. With {"id":1}, a zero and {"met in the buffer, the first message is returned and {"met
    // waits for the rest of its text.
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\0');
        if (end >= 0) {
            const QByteArray message = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            return QJsonDocument::fromJson(message).object();
        }
        // The timeout holds for each wait, not for the whole message: it starts again after every
        // chunk and after a signal. No data in time, a closed pipe and an error all come back as
        // nothing.
        pollfd wait{m_fromBrowser, POLLIN, 0};
        const int ready = ::poll(&wait, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[65536];
        const ssize_t got = ::read(m_fromBrowser, chunk, sizeof chunk);
        if (got <= 0)
            return std::nullopt;
        m_buffer.append(chunk, got);
    }
}

std::optional<QJsonObject> HeadlessBrowser::Next(int timeoutMs)
{
    if (!m_kept.isEmpty())
        return m_kept.takeFirst();
    return Read(timeoutMs);
}

std::optional<QJsonObject> HeadlessBrowser::Call(const QString& method, const QJsonObject& params,
                                                 const QString& session)
{
    if (m_toBrowser < 0)
        return std::nullopt;
    // Numbers start at 1 and are never reused by this browser object, so an answer belongs to one
    // command only.
    QJsonObject message{{QStringLiteral("id"), ++m_id}, {QStringLiteral("method"), method},
                        {QStringLiteral("params"), params}};
    if (!session.isEmpty())
        message.insert(QStringLiteral("sessionId"), session);
    const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
    // A pipe may accept only part of a long command, so the rest is sent from where the last write
    // stopped.
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t put = ::write(m_toBrowser, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (put <= 0)
            return std::nullopt;
        sent += put;
    }
    const int id = m_id;
    for (;;) {
        const auto answer = Read(kAnswerMs);
        if (!answer)
            return std::nullopt;
        // Events have no id and read as 0, which matches no command. An answer that reports an
        // error has no result and gives an empty object, not nothing, so callers that need a field
        // must check that it is there.
        if (answer->value(QStringLiteral("id")).toInt() == id)
            return answer->value(QStringLiteral("result")).toObject();
        // The queue keeps the order of arrival. Without it, a load or a failed request reported
        // during a command would be lost to the tab.
        m_kept << *answer;
    }
}

HeadlessBrowser::Page HeadlessBrowser::Open(const QUrl& address, bool shot)
{
    Page page;
    // The tab lives until this method returns, and its destructor closes it then. Without a tab
    // the page comes back as not loaded, with no problems to explain it.
    const auto tab = OpenTab(address);
    if (!tab)
        return page;
    page.loaded = tab->m_loaded;
    page.problems = tab->m_problems;
    const QString session = tab->m_session;

    // Every text node of the page and its frames.
    if (const auto snapshot = Call(QStringLiteral("DOMSnapshot.captureSnapshot"),
                                   {{QStringLiteral("computedStyles"), QJsonArray()}}, session)) {
        // The snapshot stores each string once and describes nodes by parallel arrays of numbers.
        // With nodeType [1, 3] and nodeValue [-1, 7], the second node is a text (type 3) and its
        // content is strings[7]. An index outside the table reads as empty, and texts of blanks
        // alone are left out.
        const QJsonArray strings = snapshot->value(QStringLiteral("strings")).toArray();
        for (const QJsonValue& document : snapshot->value(QStringLiteral("documents")).toArray()) {
            const QJsonObject nodes = document.toObject().value(QStringLiteral("nodes")).toObject();
            const QJsonArray types = nodes.value(QStringLiteral("nodeType")).toArray();
            const QJsonArray values = nodes.value(QStringLiteral("nodeValue")).toArray();
            for (qsizetype i = 0; i < types.size() && i < values.size(); ++i) {
                if (types[i].toInt() != 3)
                    continue;
                const QString text = strings.at(values[i].toInt()).toString().trimmed();
                if (!text.isEmpty())
                    page.texts << text;
            }
        }
    }
    if (shot) {
        // The picture comes as PNG in base64; if the capture fails, the screenshot stays a null
        // image.
        if (const auto picture = Call(QStringLiteral("Page.captureScreenshot"),
                                      {{QStringLiteral("format"), QStringLiteral("png")}}, session))
            page.screenshot = QImage::fromData(
                QByteArray::fromBase64(picture->value(QStringLiteral("data")).toString().toLatin1()), "PNG");
    }
    return page;
}

std::unique_ptr<HeadlessBrowser::Tab> HeadlessBrowser::OpenTab(const QUrl& address)
{
    // The tab opens on a blank page so that its events can be switched on before the real address
    // loads. Loaded directly, the page could send its first requests and errors before anyone
    // listened.
    const auto target = Call(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), QStringLiteral("about:blank")}});
    if (!target)
        return nullptr;
    const QString targetId = target->value(QStringLiteral("targetId")).toString();
    // With flatten, the tab's messages travel on the same pipe, marked with a sessionId, and Pump
    // can sort them by it.
    const auto attached = Call(QStringLiteral("Target.attachToTarget"),
                               {{QStringLiteral("targetId"), targetId}, {QStringLiteral("flatten"), true}});
    if (!attached)
        return nullptr;
    // The constructor is private to Tab and its friend, so std::make_unique could not call it.
    std::unique_ptr<Tab> tab(new Tab(*this, targetId, attached->value(QStringLiteral("sessionId")).toString()));
    for (const char* domain : {"Page.enable", "Network.enable", "Log.enable", "Runtime.enable", "DOM.enable"})
        Call(QLatin1String(domain), {}, tab->m_session);
    tab->Navigate(address);
    return tab;
}

HeadlessBrowser::Tab::Tab(HeadlessBrowser& browser, QString target, QString session)
    : m_browser(browser)
    , m_target(std::move(target))
    , m_session(std::move(session))
{
}

HeadlessBrowser::Tab::~Tab()
{
    // The command goes to the browser, not to the tab's session, and it uses the reference to the
    // browser one last time.
    m_browser.Call(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), m_target}});
}

std::optional<QJsonObject> HeadlessBrowser::Tab::Pump(bool wait)
{
    for (;;) {
        // Kept events come first because they arrived before anything still in the pipe. Without
        // wait the pipe is not read at all, so only events already queued are seen.
        std::optional<QJsonObject> event;
        if (!m_browser.m_kept.isEmpty())
            event = m_browser.m_kept.takeFirst();
        else if (wait)
            event = m_browser.Read(kAnswerMs);
        if (!event)
            return std::nullopt;
        // Messages of another session, or of none, are taken off the queue and dropped, not put
        // back for another tab.
        if (event->value(QStringLiteral("sessionId")).toString() != m_session)
            continue;
        Watch(*event, m_loaded, m_pending, m_problems);
        return event;
    }
}

bool HeadlessBrowser::Tab::Navigate(const QUrl& address)
{
    // Events left from the earlier page are worked through first, so its problems are recorded and
    // its frame events cannot pass for those of the new page.
    while (Pump(false)) {
    }
    m_browser.Call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), address.toString()}}, m_session);
    // The page's load counts once it replaced the one before.
    bool committed = false;
    while (!committed || !m_loaded || !m_pending.isEmpty()) {
        const auto event = Pump(true);
        if (!event)
            break;
        const QJsonObject frame =
            event->value(QStringLiteral("params")).toObject().value(QStringLiteral("frame")).toObject();
        if (event->value(QStringLiteral("method")).toString() == QLatin1String("Page.frameNavigated")
            && !frame.contains(QStringLiteral("parentId"))) {
            // Pump may have set m_loaded from the old page's load event, so the flag is cleared
            // when the main frame, the one without a parentId, takes its new document. From there
            // the loop needs a load event and an empty m_pending, in whichever order they come.
            committed = true;
            m_loaded = false;
        }
    }
    return committed && m_loaded;
}

QHash<QString, QString> HeadlessBrowser::Tab::Frames()
{
    QHash<QString, QString> addresses;
    const auto tree = m_browser.Call(QStringLiteral("Page.getFrameTree"), {}, m_session);
    if (!tree)
        return addresses;
    QList<std::pair<QJsonObject, QString>> frames;
    ListFrames(tree->value(QStringLiteral("frameTree")).toObject(), QString(), frames);
    // The page's own frame gets the empty key. When two frames share a key, the one later in the
    // tree replaces the earlier.
    for (const auto& [frame, parent] : frames) {
        // A frame that has no address yet is not one to find.
        const QString key = parent.isEmpty() ? QString() : FrameKey(frame);
        if (!parent.isEmpty() && key.isEmpty())
            continue;
        addresses.insert(key, frame.value(QStringLiteral("url")).toString());
    }
    return addresses;
}

std::optional<QJsonValue> HeadlessBrowser::Tab::Evaluate(const QString& expression, const QString& frame)
{
    // awaitPromise makes the answer wait until a promise settles, and returnByValue asks for the
    // value itself instead of a handle to an object in the browser.
    QJsonObject params{{QStringLiteral("expression"), expression}, {QStringLiteral("awaitPromise"), true},
                       {QStringLiteral("returnByValue"), true}};
    if (!frame.isEmpty()) {
        const QString id = FrameId(frame);
        if (id.isEmpty())
            return std::nullopt;
        // An isolated world shares the frame's document but has its own variables. Its context id
        // directs the script to that frame; without one it would run in the page.
        const auto world = m_browser.Call(QStringLiteral("Page.createIsolatedWorld"),
                                          {{QStringLiteral("frameId"), id}, {QStringLiteral("worldName"), QStringLiteral("prova")}},
                                          m_session);
        if (!world || !world->contains(QStringLiteral("executionContextId")))
            return std::nullopt;
        params.insert(QStringLiteral("contextId"), world->value(QStringLiteral("executionContextId")));
    }
    const auto answer = m_browser.Call(QStringLiteral("Runtime.evaluate"), params, m_session);
    // A thrown error and a rejected promise both bring exceptionDetails. A script that ends in
    // undefined is no failure: it gives an undefined QJsonValue, not nothing.
    if (!answer || !answer->contains(QStringLiteral("result")) || answer->contains(QStringLiteral("exceptionDetails")))
        return std::nullopt;
    return answer->value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

QString HeadlessBrowser::Tab::FrameId(const QString& frame)
{
    // The tree is asked for anew each time, since frames come and go. An empty name finds the
    // page, and among frames with the same key the first in the tree wins.
    const auto tree = m_browser.Call(QStringLiteral("Page.getFrameTree"), {}, m_session);
    if (!tree)
        return QString();
    QList<std::pair<QJsonObject, QString>> frames;
    ListFrames(tree->value(QStringLiteral("frameTree")).toObject(), QString(), frames);
    for (const auto& [each, parent] : frames)
        if ((frame.isEmpty() && parent.isEmpty()) || (!frame.isEmpty() && !parent.isEmpty() && FrameKey(each) == frame))
            return each.value(QStringLiteral("id")).toString();
    return QString();
}

// Measures the element inside its own frame, then adds the offset of each enclosing frame. The
// selector becomes a script string by writing it as a JSON array of one and cutting off the
// brackets: a[name="x"] turns into "a[name=\"x\"]", with its quotes escaped.
std::optional<QRectF> HeadlessBrowser::Tab::Rect(const QString& frame, const QString& selector)
{
    // The element's place in its frame.
    // Once the frame's document is read whole.
    const auto local = Evaluate(QStringLiteral("new Promise(function (parsed) {"
                                               "  if (document.readyState !== 'loading') parsed();"
                                               "  else addEventListener('DOMContentLoaded', parsed); }).then(function () {"
                                               "  var e = document.querySelector(%1); if (!e) return null;"
                                               "  var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })")
                                    .arg(QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact))
                                             .mid(1)
                                             .chopped(1)),
                                frame);
    // The script returns null when no element matches, which is no array and ends here too.
    if (!local || !local->isArray())
        return std::nullopt;
    const QJsonArray box = local->toArray();
    QRectF place(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    // Then each frame's place in the one it stands in, up to the page.
    const auto tree = m_browser.Call(QStringLiteral("Page.getFrameTree"), {}, m_session);
    if (!tree)
        return std::nullopt;
    QList<std::pair<QJsonObject, QString>> frames;
    ListFrames(tree->value(QStringLiteral("frameTree")).toObject(), QString(), frames);
    QHash<QString, QString> parents;
    for (const auto& [each, parent] : frames)
        parents.insert(each.value(QStringLiteral("id")).toString(), parent);
    // The walk goes from the frame to its parent until it reaches the page, whose parent is empty.
    // For an element of the page itself the loop does not run.
    for (QString id = frame.isEmpty() ? QString() : FrameId(frame); !id.isEmpty() && !parents.value(id).isEmpty();
         id = parents.value(id)) {
        // The element that holds a frame belongs to the parent's document, so it is resolved in a
        // world of the parent and measured there.
        const auto owner = m_browser.Call(QStringLiteral("DOM.getFrameOwner"), {{QStringLiteral("frameId"), id}}, m_session);
        const auto world = m_browser.Call(QStringLiteral("Page.createIsolatedWorld"),
                                          {{QStringLiteral("frameId"), parents.value(id)},
                                           {QStringLiteral("worldName"), QStringLiteral("prova")}},
                                          m_session);
        if (!owner || !world)
            return std::nullopt;
        const auto node = m_browser.Call(QStringLiteral("DOM.resolveNode"),
                                         {{QStringLiteral("backendNodeId"), owner->value(QStringLiteral("backendNodeId"))},
                                          {QStringLiteral("executionContextId"), world->value(QStringLiteral("executionContextId"))}},
                                         m_session);
        if (!node)
            return std::nullopt;
        const auto origin = m_browser.Call(
            QStringLiteral("Runtime.callFunctionOn"),
            {{QStringLiteral("objectId"), node->value(QStringLiteral("object")).toObject().value(QStringLiteral("objectId"))},
             {QStringLiteral("functionDeclaration"),
              QStringLiteral("function () { var r = this.getBoundingClientRect(); "
                             "return [r.left + this.clientLeft, r.top + this.clientTop]; }")},
             {QStringLiteral("returnByValue"), true}},
            m_session);
        // A failed script leaves an empty array here, so a partly summed position is never
        // returned.
        const QJsonArray at = origin ? origin->value(QStringLiteral("result")).toObject().value(QStringLiteral("value")).toArray()
                                     : QJsonArray();
        if (at.size() != 2)
            return std::nullopt;
        // getBoundingClientRect includes the border, and clientLeft and clientTop step past it to
        // where the frame's content begins. An element at (10, 20) in a frame placed at (200, 50)
        // with a 2 pixel border moves by (202, 52) to (212, 72); its size stays the same.
        place.translate(at[0].toDouble(), at[1].toDouble());
    }
    return place;
}

bool HeadlessBrowser::Tab::Click(QPointF point)
{
    // The pointer is moved there first, as a real mouse would be, and only the press and the
    // release name a button. True means the browser took all three events, not that something lay
    // under the point; what the click sets off is found by a later Pump.
    for (const char* type : {"mouseMoved", "mousePressed", "mouseReleased"}) {
        QJsonObject params{{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("x"), point.x()},
                           {QStringLiteral("y"), point.y()}};
        if (qstrcmp(type, "mouseMoved") != 0) {
            params.insert(QStringLiteral("button"), QStringLiteral("left"));
            params.insert(QStringLiteral("clickCount"), 1);
        }
        if (!m_browser.Call(QStringLiteral("Input.dispatchMouseEvent"), params, m_session))
            return false;
    }
    return true;
}

bool HeadlessBrowser::Tab::WaitForFrames(const std::function<bool(const QHash<QString, QString>&)>& done)
{
    static const QSet<QString> changes{QStringLiteral("Page.frameNavigated"), QStringLiteral("Page.frameStoppedLoading"),
                                       QStringLiteral("Page.loadEventFired"), QStringLiteral("Page.frameDetached")};
    // The frames may already be as wanted, with no further event to come, so they are checked
    // before any wait.
    if (done(Frames()))
        return true;
    for (;;) {
        const auto event = Pump(true);
        if (!event)
            return false;
        // Asking for the frames costs an exchange with the browser, so it is done only after
        // events that can change them. Events that arrive during that exchange are kept, and the
        // next Pump finds them.
        if (changes.contains(event->value(QStringLiteral("method")).toString()) && done(Frames()))
            return true;
    }
}

} // namespace testsupport
