#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/EngineWebView.h"
#include "platform/web/WebEngineCheck.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::web;

namespace {

constexpr int kLoadWait = 20000;

class EngineWebViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const WebEngineStatus& status = CheckWebEngine();
        if (!status.available)
            GTEST_SKIP() << "Il motore web non può partire qui: " << status.reason.toStdString();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("doc")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("other")));
        m_host.resize(400, 300);
        m_view = new EngineWebView(&m_host);
        m_view->Widget()->setGeometry(0, 0, 400, 300);
        m_host.show();
    }

    QString Write(const QString& relative, const QByteArray& html)
    {
        QFile file(m_dir.filePath(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
        return file.fileName();
    }

    // Navigates and waits until the page has loaded.
    void Show(const QUrl& url)
    {
        QSignalSpy finished(m_view, &WebView::LoadFinished);
        m_view->Navigate(url);
        ASSERT_TRUE(finished.wait(kLoadWait)) << url.toString().toStdString();
    }

    QString Title() const { return static_cast<EngineWebView*>(m_view.data())->Title(); }

    QTemporaryDir m_dir;
    QWidget m_host;
    QPointer<WebView> m_view;
};

} // namespace

TEST_F(EngineWebViewTest, LocalPagesLoadAlsoFromASiblingFolder)
{
    Write(QStringLiteral("doc/start.htm"), "<html><head><title>inizio</title></head><body>a</body></html>");
    Write(QStringLiteral("other/next.htm"), "<html><head><title>accanto</title></head><body>b</body></html>");
    const QString docFolder = platform::SuitePath(m_dir.filePath(QStringLiteral("doc")));
    Show(AddressFromText(docFolder + QStringLiteral("\\start.htm")));
    EXPECT_EQ(Title(), QStringLiteral("inizio"));
    Show(AddressFromText(docFolder + QStringLiteral("\\..\\other\\next.htm")));
    EXPECT_EQ(Title(), QStringLiteral("accanto"));
    Show(BlankAddress());
    EXPECT_EQ(m_view->Url(), BlankAddress());
}

TEST_F(EngineWebViewTest, JavascriptAddressIsRefused)
{
    Write(QStringLiteral("doc/start.htm"), "<html><head><title>inizio</title></head></html>");
    const QUrl start = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/start.htm")));
    Show(start);
    QSignalSpy started(m_view->Widget(), SIGNAL(loadStarted()));
    try {
        m_view->Navigate(QUrl(QStringLiteral("javascript:document.title='preso'")));
        ADD_FAILURE() << "refused address was taken";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), WebError::RefusedAddress);
    }
    QTest::qWait(0);
    EXPECT_EQ(started.size(), 0);
    EXPECT_EQ(Title(), QStringLiteral("inizio"));
    EXPECT_EQ(m_view->Url(), start);
}

TEST_F(EngineWebViewTest, PageRequestsOutsideThePolicyAreRefused)
{
    QSignalSpy refused(m_view, &WebView::Refused);
    const QUrl missing = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/missing.png")));
    Write(QStringLiteral("doc/start.htm"),
          "<html><body><img src=\"missing.png\">"
          "<script>window.onload = function() { setTimeout(function() { location.href = 'qrc:/x'; }, 0); };</script>"
          "</body></html>");
    Show(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/start.htm"))));
    while (refused.size() < 2 && refused.wait(kLoadWait)) {
    }
    QList<QUrl> urls;
    for (const QVariantList& signal : refused)
        urls << signal.at(0).toUrl();
    EXPECT_TRUE(urls.contains(missing));
    EXPECT_TRUE(urls.contains(QUrl(QStringLiteral("qrc:/x"))));
    EXPECT_EQ(m_view->Url(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/start.htm"))));
}

TEST_F(EngineWebViewTest, LoadErrorsComeBackWithTheirNumbers)
{
    QSignalSpy failed(m_view, &WebView::LoadFailed);
    m_view->Navigate(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    ASSERT_TRUE(failed.wait(kLoadWait));
    EXPECT_NE(failed.at(0).at(1).toInt(), 0);
    EXPECT_FALSE(failed.at(0).at(2).toString().isEmpty());
}

TEST_F(EngineWebViewTest, MouseThroughTheFocusProxyAndReparenting)
{
    Show(QUrl::fromLocalFile(Write(QStringLiteral("doc/start.htm"), "<html><body>x</body></html>")));
    QWidget* proxy = m_view->Widget()->focusProxy();
    ASSERT_NE(proxy, nullptr);
    QSignalSpy downs(m_view, &WebView::MouseDown);
    QSignalSpy ups(m_view, &WebView::MouseUp);
    QTest::mousePress(proxy, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(proxy, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs.at(0), (QVariantList{1, 1, 150.0, 300.0}));
    EXPECT_EQ(ups.size(), 1);

    m_view->setContextMenu(false);
    EXPECT_FALSE(m_view->ContextMenu());

    QWidget other;
    other.resize(400, 300);
    other.show();
    m_view->Reparent(&other);
    EXPECT_EQ(m_view->Widget()->parentWidget(), &other);
    EXPECT_TRUE(m_view->Widget()->isVisible());
    Show(BlankAddress());
    m_view->Reparent(&m_host); // back before other goes
}
