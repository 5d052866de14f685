/*
 * Loads small pages through the real web engine and judges the result by the title the engine ends
 * up with. SetUp skips the test where CheckWebEngine says the engine cannot start; TearDown still
 * runs then, with m_form and m_viewer null. ShowFile waits for the end of a load, so titles are
 * read only after it.
 */
#include "runtime/MxWinInternet.h"
#include "runtime/frmInternet.h"

#include "tests/runtime/ViewerTestSupport.h"

#include "platform/web/EngineWebView.h"
#include "platform/web/WebEngineCheck.h"

#include <QSignalSpy>
#include <QTest>

using runtime::MxWinInternet;
using runtime::frmInternet;

namespace {

constexpr int kLoadWait = 20000;

// The viewers over the real engine, where it can start here.
class MxWinInternetEngineTest : public ViewerTest
{
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        const platform::web::WebEngineStatus& status = platform::web::CheckWebEngine();
        if (!status.available)
            GTEST_SKIP() << "Il motore web non può partire qui: " << status.reason.toStdString();
        m_form = std::make_unique<frmInternet>();
        m_viewer = m_form->mxwInternet(0);
        m_viewer->Reparent(&m_stage);
        m_viewer->setGeometry(0, 0, 400, 300);
        m_viewer->show();
        m_stage.show();
    }
    void TearDown() override
    {
        m_form.reset();
        ViewerTest::TearDown();
    }
    QString Title() const
    {
        return static_cast<platform::web::EngineWebView*>(m_viewer->webBrowser())->Title();
    }
    void ShowFile(const QString& file)
    {
        // The spy has to be connected before the load starts; wait then allows kLoadWait
        // milliseconds for the signal to come through the event loop.
        QSignalSpy finished(m_viewer->webBrowser(), &platform::web::WebView::LoadFinished);
        m_viewer->setFileName(file);
        ASSERT_TRUE(finished.wait(kLoadWait)) << file.toStdString();
    }

    std::unique_ptr<frmInternet> m_form;
    QPointer<MxWinInternet> m_viewer;
};

} // namespace

TEST_F(MxWinInternetEngineTest, LocalPagesShowAlsoFromASiblingFolderAndScriptsAreRefused)
{
    Write(QStringLiteral("doc/inizio.htm"), "<html><head><title>inizio</title></head><body>a</body></html>");
    Write(QStringLiteral("altro/accanto.htm"), "<html><head><title>accanto</title></head><body>b</body></html>");
    ShowFile(Suite(QStringLiteral("doc\\inizio.htm")));
    EXPECT_EQ(Title(), QStringLiteral("inizio"));
    // The path climbs out of doc, so the page lies outside the folder of the one shown before it.
    ShowFile(Suite(QStringLiteral("doc\\..\\altro\\accanto.htm")));
    EXPECT_EQ(Title(), QStringLiteral("accanto"));

    m_viewer->setURL(QStringLiteral("javascript:document.title='preso'"));
    QTest::qWait(0);
    // Had the script run, the title would now be "preso".
    EXPECT_EQ(Title(), QStringLiteral("accanto"));
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines().at(0).startsWith(QStringLiteral("MxWinInternet.URL: Errore 20101 (")));
}
