#pragma once

#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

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
