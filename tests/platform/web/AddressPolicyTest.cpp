/*
 * Checks which addresses a web view may open and what happens when one is refused or the engine
 * cannot start. Text becomes an address through AddressFromText, CheckAddress gives the verdict,
 * and Navigate turns a refusal into a platform::Error. The views are recording ones that need no
 * engine; the only real engine view is made with a forced "cannot start" status. The file cases
 * run against a small temporary folder tree set up afresh for each test.
 */
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/EngineWebView.h"
#include "platform/web/RecordingWebView.h"
#include "platform/web/WebEngineCheck.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform::web;

namespace {

// Whether the web engine's library is mapped into this process.
bool EngineLoaded()
{
    // Linux lists a process's mapped files here. Where the file cannot be opened the answer is
    // false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}


// Gives each test an empty folder "doc" and a page "other/page.htm", so that a missing file, a
// folder and a path through a sibling can all be tried. The tree is deleted with m_dir.
class AddressPolicyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("doc")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("other")));
        QFile page(m_dir.filePath(QStringLiteral("other/page.htm")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
    }

    // Only builds the address; the file need not exist, and ".." stays for the check to resolve.
    QUrl Local(const QString& relative) const { return QUrl::fromLocalFile(m_dir.filePath(relative)); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(AddressPolicyTest, OnlyWebAddressesExistingFilesAndTheBlankPage)
{
    struct Case { const char* name; QUrl url; AddressVerdict verdict; };
    // A file address must name an existing file: a folder counts as missing, and one with a host,
    // as on a share, is refused outright. An http address needs a host, and of the about pages
    // only the blank one passes.
    const Case cases[] = {
        {"http", QUrl(QStringLiteral("http://example.com/a.htm")), AddressVerdict::Allowed},
        {"https, any case", QUrl(QStringLiteral("HTTPS://Example.com")), AddressVerdict::Allowed},
        {"blank page", QUrl(QStringLiteral("about:blank")), AddressVerdict::Allowed},
        {"existing file", Local(QStringLiteral("other/page.htm")), AddressVerdict::Allowed},
        {"through a sibling folder", Local(QStringLiteral("doc/../other/page.htm")), AddressVerdict::Allowed},
        {"missing file", Local(QStringLiteral("doc/none.htm")), AddressVerdict::MissingFile},
        {"a folder", Local(QStringLiteral("doc")), AddressVerdict::MissingFile},
        {"file on a share", QUrl(QStringLiteral("file://server/share/a.htm")), AddressVerdict::RefusedScheme},
        {"javascript", QUrl(QStringLiteral("javascript:alert(1)")), AddressVerdict::RefusedScheme},
        {"data", QUrl(QStringLiteral("data:text/html,<b>x</b>")), AddressVerdict::RefusedScheme},
        {"ftp", QUrl(QStringLiteral("ftp://example.com/")), AddressVerdict::RefusedScheme},
        {"other about page", QUrl(QStringLiteral("about:config")), AddressVerdict::RefusedScheme},
        {"http without host", QUrl(QStringLiteral("http:/a.htm")), AddressVerdict::RefusedScheme},
        {"empty", QUrl(), AddressVerdict::RefusedScheme},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAddress(c.url), c.verdict) << c.name;
}

TEST_F(AddressPolicyTest, SuitePathsBecomeFileAddresses)
{
    // The file on disk is "other/page.htm". The verdict Allowed shows that a suite path is found
    // with backslashes, ".." and different letter case.
    const QString suite = platform::SuitePath(m_dir.filePath(QStringLiteral("doc"))) + QStringLiteral("\\..\\OTHER\\Page.HTM");
    EXPECT_EQ(CheckAddress(AddressFromText(suite)), AddressVerdict::Allowed);
    EXPECT_EQ(AddressFromText(QStringLiteral(" http://example.com/x ")), QUrl(QStringLiteral("http://example.com/x")));
    // The text keeps its scheme and is not taken for a file name, so CheckAddress can refuse it
    // for what it is.
    EXPECT_EQ(AddressFromText(QStringLiteral("javascript:alert(1)")).scheme(), QStringLiteral("javascript"));
}

// A good page is loaded first, so that there is an address to lose. Each refused one must throw
// before the view's address, its list of loads or its LoadFinished signal is touched; the two
// loads counted are the page and the blank page.
TEST_F(AddressPolicyTest, RefusedAddressesChangeNothing)
{
    QWidget host;
    auto* view = new RecordingWebView(&host);
    QSignalSpy loads(view, &WebView::LoadFinished);
    view->Navigate(Local(QStringLiteral("other/page.htm")));
    struct Case { QUrl url; int number; };
    const Case cases[] = {
        {QUrl(QStringLiteral("javascript:document.title='x'")), WebError::RefusedAddress},
        {QUrl(QStringLiteral("data:text/html,x")), WebError::RefusedAddress},
        {Local(QStringLiteral("doc/none.htm")), WebError::FileNotFound},
    };
    for (const Case& c : cases) {
        try {
            view->Navigate(c.url);
            ADD_FAILURE() << c.url.toString().toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
    EXPECT_EQ(view->Url(), Local(QStringLiteral("other/page.htm")));
    view->NavigateBlank();
    EXPECT_EQ(view->Loads(), (QList<QUrl>{Local(QStringLiteral("other/page.htm")), BlankAddress()}));
    EXPECT_EQ(loads.size(), 2);
}

TEST_F(AddressPolicyTest, ReparentKeepsTheViewShownOrHidden)
{
    QWidget first;
    QWidget second;
    auto* view = new RecordingWebView(&first);
    view->Widget()->show();
    view->Reparent(&second);
    EXPECT_EQ(view->Widget()->parentWidget(), &second);
    // isHidden tells whether the widget itself was hidden. isVisible would be false in any case,
    // as the parent windows are not shown.
    EXPECT_FALSE(view->Widget()->isHidden());
    view->Widget()->hide();
    view->Reparent(&first);
    EXPECT_EQ(view->Widget()->parentWidget(), &first);
    EXPECT_TRUE(view->Widget()->isHidden());
    // The view goes with its widget.
    QPointer<WebView> guard(view);
    delete view->Widget();
    EXPECT_TRUE(guard.isNull());
}

TEST(EngineWebViewCheckTest, NoViewWhereTheEngineCannotStart)
{
    SetWebEngineStatusForTests(WebEngineStatus{false, QStringLiteral("nessun motore")});
    QWidget host;
    try {
        EngineWebView view(&host);
        ADD_FAILURE() << "a view was made";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), WebError::EngineMissing);
        EXPECT_EQ(e.description(), QStringLiteral("nessun motore"));
    }
    // The constructor threw, and it must leave no half-made child widget in the host.
    EXPECT_TRUE(host.children().isEmpty());
    // Drops the forced status, which would otherwise hold for later tests in this process.
    SetWebEngineStatusForTests(std::nullopt);
    // Nor was the engine loaded: a program that shows no page never loads it.
    EXPECT_FALSE(EngineLoaded());
}
