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

extern char** environ;

namespace testsupport {

namespace {

// The longest a page may take to answer: far above what a page of a test
// needs, only so that a broken browser cannot hold the test for ever.
constexpr int kAnswerMs = 60000;

// A descriptor moved above the ones a child gets by number.
int High(int fd)
{
    const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    ::close(fd);
    return high;
}

QString Text(const QJsonValue& value)
{
    return value.toString();
}

} // namespace

HeadlessBrowser::HeadlessBrowser()
{
    QString program = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("chromium-browser"));
    if (program.isEmpty()) {
        m_why = QStringLiteral("Chromium is not installed (deps.sh installs it)");
        return;
    }
    static QTemporaryDir profiles;
    m_profile = profiles.path() + QStringLiteral("/profilo") + QString::number(::getpid()) + QLatin1Char('-')
        + QString::number(quintptr(this));
    QDir().mkpath(m_profile);

    int in[2];
    int out[2];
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
                                "--window-size=1024,768",
                                "--remote-debugging-pipe",
                                "--user-data-dir=" + QFile::encodeName(m_profile)};
    // The superuser's browser runs without the sandbox, which refuses it.
    if (::geteuid() == 0)
        arguments.insert(1, "--no-sandbox");
    arguments << "about:blank";
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(childIn);
    ::close(childOut);
    if (spawned != 0) {
        m_why = QStringLiteral("Chromium did not start");
        return;
    }
    m_pid = pid;
    if (!Call(QStringLiteral("Browser.getVersion"))) {
        m_why = QStringLiteral("Chromium does not answer on its pipe");
        ::kill(pid_t(m_pid), SIGKILL);
        ::waitpid(pid_t(m_pid), nullptr, 0);
        m_pid = -1;
    }
}

HeadlessBrowser::~HeadlessBrowser()
{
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
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\0');
        if (end >= 0) {
            const QByteArray message = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            return QJsonDocument::fromJson(message).object();
        }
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
    QJsonObject message{{QStringLiteral("id"), ++m_id}, {QStringLiteral("method"), method},
                        {QStringLiteral("params"), params}};
    if (!session.isEmpty())
        message.insert(QStringLiteral("sessionId"), session);
    const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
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
        if (answer->value(QStringLiteral("id")).toInt() == id)
            return answer->value(QStringLiteral("result")).toObject();
        m_kept << *answer;
    }
}

HeadlessBrowser::Page HeadlessBrowser::Open(const QUrl& address, bool shot)
{
    Page page;
    const auto target = Call(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), QStringLiteral("about:blank")}});
    if (!target)
        return page;
    const QString targetId = target->value(QStringLiteral("targetId")).toString();
    const auto attached = Call(QStringLiteral("Target.attachToTarget"),
                               {{QStringLiteral("targetId"), targetId}, {QStringLiteral("flatten"), true}});
    if (!attached)
        return page;
    const QString session = attached->value(QStringLiteral("sessionId")).toString();
    for (const char* domain : {"Page.enable", "Network.enable", "Log.enable", "Runtime.enable"})
        Call(QLatin1String(domain), {}, session);
    m_kept.clear();
    Call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), address.toString()}}, session);

    // Until the page and its frames are loaded and every request they made
    // ended.
    QHash<QString, QString> pending;
    while (!page.loaded || !pending.isEmpty()) {
        const auto event = Next(kAnswerMs);
        if (!event)
            break;
        if (event->value(QStringLiteral("sessionId")).toString() != session)
            continue;
        const QString method = event->value(QStringLiteral("method")).toString();
        const QJsonObject params = event->value(QStringLiteral("params")).toObject();
        const QString request = params.value(QStringLiteral("requestId")).toString();
        if (method == QLatin1String("Page.loadEventFired")) {
            page.loaded = true;
        } else if (method == QLatin1String("Network.requestWillBeSent")) {
            const QString url = params.value(QStringLiteral("request")).toObject().value(QStringLiteral("url")).toString();
            if (!url.startsWith(QLatin1String("data:")))
                pending.insert(request, url);
        } else if (method == QLatin1String("Network.loadingFinished")) {
            pending.remove(request);
        } else if (method == QLatin1String("Network.loadingFailed")) {
            page.problems << QStringLiteral("failed: ") + pending.value(request) + QLatin1Char(' ')
                    + Text(params.value(QStringLiteral("errorText")));
            pending.remove(request);
        } else if (method == QLatin1String("Log.entryAdded")) {
            const QJsonObject entry = params.value(QStringLiteral("entry")).toObject();
            if (entry.value(QStringLiteral("level")).toString() == QLatin1String("error"))
                page.problems << QStringLiteral("console: ") + Text(entry.value(QStringLiteral("text"))) + QLatin1Char(' ')
                        + Text(entry.value(QStringLiteral("url")));
        } else if (method == QLatin1String("Runtime.consoleAPICalled")) {
            const QString type = params.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("error") || type == QLatin1String("assert"))
                page.problems << QStringLiteral("console: ")
                        + QString::fromUtf8(QJsonDocument(params.value(QStringLiteral("args")).toArray()).toJson(
                            QJsonDocument::Compact));
        } else if (method == QLatin1String("Runtime.exceptionThrown")) {
            const QJsonObject details = params.value(QStringLiteral("exceptionDetails")).toObject();
            page.problems << QStringLiteral("exception: ") + Text(details.value(QStringLiteral("text"))) + QLatin1Char(' ')
                    + Text(details.value(QStringLiteral("exception")).toObject().value(QStringLiteral("description")))
                    + QLatin1Char(' ') + Text(details.value(QStringLiteral("url")));
        }
    }

    // Every text node of the page and its frames.
    if (const auto snapshot = Call(QStringLiteral("DOMSnapshot.captureSnapshot"),
                                   {{QStringLiteral("computedStyles"), QJsonArray()}}, session)) {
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
        if (const auto picture = Call(QStringLiteral("Page.captureScreenshot"),
                                      {{QStringLiteral("format"), QStringLiteral("png")}}, session))
            page.screenshot = QImage::fromData(
                QByteArray::fromBase64(picture->value(QStringLiteral("data")).toString().toLatin1()), "PNG");
    }
    Call(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), targetId}});
    return page;
}

} // namespace testsupport
