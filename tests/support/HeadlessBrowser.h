#pragma once

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// A real browser for tests: headless Chromium (installed by deps.sh), driven
// through its DevTools protocol on a pipe, with a profile folder of its own
// and no connection of its own to the network. It opens a page and tells
// what a user would not see: the requests that failed, the console's errors
// and the scripts' exceptions; and what the user sees: every text of the page
// and of its frames, and a picture of it.
//
//   testsupport::HeadlessBrowser browser;
//   if (!browser.Available()) GTEST_SKIP() << browser.Why().toStdString();
//   const auto page = browser.Open(QUrl::fromLocalFile(index), true);
//   EXPECT_TRUE(page.loaded); EXPECT_EQ(page.problems, QStringList());
//
// A tab kept open lets a test act as a reader does: it clicks with the
// mouse, reads the frames' addresses, runs a script in a frame and waits
// for what it promises. The browser asks for a user's gesture before a
// page plays sound, as desktop browsers do.
//
//   auto tab = browser.OpenTab(QUrl::fromLocalFile(index));
//   tab->Click(tab->Rect("colleg0001.htm", "a")->center());
//   tab->WaitForFrames([](const auto& frames) { return frames.value("nodo").endsWith("/nodo0002.htm"); });
namespace testsupport {

class HeadlessBrowser
{
public:
    HeadlessBrowser();
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    // False when Chromium is not installed or did not start.
    bool Available() const { return m_pid > 0; }
    QString Why() const { return m_why; }

    struct Page
    {
        bool loaded = false;
        // "failed: <address> <error>", "console: <text>", "exception: <text>".
        QStringList problems;
        // The texts of the page and its frames, as the browser laid them out.
        QStringList texts;
        QImage screenshot; // with shot only
    };
    // Opens the address in a new tab of a 1024 x 768 window, waits for its
    // load and for every request it started, and closes the tab.
    Page Open(const QUrl& address, bool shot = false);

    // A tab kept open until it goes.
    class Tab
    {
    public:
        ~Tab();
        Tab(const Tab&) = delete;
        Tab& operator=(const Tab&) = delete;

        // Loads the address in the tab and waits as Open does; false when
        // it did not load.
        bool Navigate(const QUrl& address);
        // The problems met since the tab opened (as Page::problems).
        const QStringList& Problems() const { return m_problems; }
        // The address of each frame by its name, the page's own under "";
        // a frame without a name under its address's file name.
        QHash<QString, QString> Frames();
        // The value of the expression evaluated in the frame (by its name or
        // its address's file name; "" for the page itself), a promise waited
        // for; nothing when the frame is missing or the script failed. In a
        // frame the script sees the document, not the page's own variables.
        std::optional<QJsonValue> Evaluate(const QString& expression, const QString& frame = QString());
        // Where the first element of the selector shows in the frame, in
        // the tab's pixels; nothing when it is not there.
        std::optional<QRectF> Rect(const QString& frame, const QString& selector);
        // Presses and releases the left button at the point, as a reader.
        bool Click(QPointF point);
        // Waits, event by event of the frames, until done says yes of their
        // addresses (Frames); false when the browser stopped answering.
        bool WaitForFrames(const std::function<bool(const QHash<QString, QString>&)>& done);

    private:
        friend class HeadlessBrowser;
        Tab(HeadlessBrowser& browser, QString target, QString session);
        // The next event that came for the tab, read (with wait, the next
        // to come); nothing when none came or the browser went.
        std::optional<QJsonObject> Pump(bool wait);
        QString FrameId(const QString& frame);

        HeadlessBrowser& m_browser;
        QString m_target;
        QString m_session;
        bool m_loaded = false;
        QHash<QString, QString> m_pending;
        QStringList m_problems;
    };
    std::unique_ptr<Tab> OpenTab(const QUrl& address);

private:
    // Sends a command (to the page's session when it is given) and waits for
    // its answer; events that come meanwhile are kept. Nothing when the
    // browser went or did not answer.
    std::optional<QJsonObject> Call(const QString& method, const QJsonObject& params = {},
                                    const QString& session = QString());
    // The next message of the browser, kept ones first.
    std::optional<QJsonObject> Next(int timeoutMs);
    std::optional<QJsonObject> Read(int timeoutMs);

    qint64 m_pid = -1;
    int m_toBrowser = -1;
    int m_fromBrowser = -1;
    int m_id = 0;
    QByteArray m_buffer;
    QList<QJsonObject> m_kept;
    QString m_why;
    QString m_profile;
};

} // namespace testsupport
