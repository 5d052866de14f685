/*
 * Checks what the viewer asks of its web view, with a recording view in place of the engine. SetUp
 * gives the form a factory for that view, moves viewer 0 onto the stage and shows it; the tests
 * then set a file or an address and read the outcome from Loads(), FileName() and the log lines. A
 * refused address or a missing file shows as an unchanged load count plus a log line. The last
 * test stands outside the fixture because it needs the form's default constructor, which throws
 * where the engine cannot start.
 */
#include "runtime/MxWinInternet.h"
#include "runtime/frmInternet.h"

#include "tests/runtime/ViewerTestSupport.h"

#include "common/UtilityDialogs.h"
#include "model/classFxBorder.h"
#include "platform/core/Error.h"
#include "platform/fx/FxPicture.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/RecordingWebView.h"
#include "platform/web/WebEngineCheck.h"

#include <QSignalSpy>
#include <QTest>

using runtime::MxWinInternet;
using runtime::frmInternet;
using platform::web::RecordingWebView;

namespace {

class MxWinInternetTest : public ViewerTest
{
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        m_form = std::make_unique<frmInternet>([](QWidget* parent) { return new RecordingWebView(parent); });
        m_viewer = m_form->mxwInternet(0);
        m_viewer->Reparent(&m_stage);
        m_viewer->setGeometry(0, 0, 300, 200);
        m_viewer->show();
        m_stage.show();
    }
    RecordingWebView& View() const { return *static_cast<RecordingWebView*>(m_viewer->webBrowser()); }
    QList<QUrl> Loads() const { return View().Loads(); }

    std::unique_ptr<frmInternet> m_form;
    QPointer<MxWinInternet> m_viewer;
};

} // namespace

TEST_F(MxWinInternetTest, FormHoldsHiddenViewersMovedByWidget)
{
    frmInternet form([](QWidget* parent) { return new RecordingWebView(parent); });
    MxWinInternet* first = form.mxwInternet(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(first->objectName(), QStringLiteral("mxwInternet(0)"));
    // The viewer at index 1 starts as a hidden child of the form, and Reparent moves it without
    // showing it.
    MxWinInternet* second = common::Utility::LoadControl(form.mxwInternet(), 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parentWidget(), &form);
    second->Reparent(&m_stage);
    EXPECT_EQ(second->parentWidget(), &m_stage);
    EXPECT_TRUE(second->isHidden());
}

TEST_F(MxWinInternetTest, LocalFilesLoadAlsoBesideTheDocumentsFolder)
{
    Write(QStringLiteral("doc/pagina.htm"), "<html>a</html>");
    Write(QStringLiteral("altro/accanto.htm"), "<html>b</html>");
    m_viewer->setFileName(Suite(QStringLiteral("doc\\pagina.htm")));
    ASSERT_EQ(Loads().size(), 1);
    EXPECT_EQ(Loads().last(), QUrl::fromLocalFile(Host(QStringLiteral("doc/pagina.htm"))));
    const QString sibling = Suite(QStringLiteral("doc\\..\\altro\\accanto.htm"));
    m_viewer->setFileName(sibling);
    ASSERT_EQ(Loads().size(), 2);
    // Both sides go through canonicalFilePath because the loaded address may still contain the
    // ".." that the expected path lacks.
    EXPECT_EQ(QFileInfo(Loads().last().toLocalFile()).canonicalFilePath(),
              QFileInfo(Host(QStringLiteral("altro/accanto.htm"))).canonicalFilePath());
    EXPECT_EQ(m_viewer->FileName(), sibling);

    const QString missing = Suite(QStringLiteral("doc\\manca.htm"));
    m_viewer->setFileName(missing);
    // The count stays at 2: the missing file is caught before the view is asked to load, and error
    // 53 goes to the log instead of leaving the setter as an exception.
    EXPECT_EQ(Loads().size(), 2);
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("MxWinInternet.FileName: Errore 53 (Impossibile trovare il file).")});
}

TEST_F(MxWinInternetTest, AddressesOtherThanWebPagesAreRefusedAndLogged)
{
    struct
    {
        const char* typed;
        const char* loaded; // "" when refused
    } cases[] = {
        {"www.esempio.it/pagina", "http://www.esempio.it/pagina"},
        {"https://esempio.it", "https://esempio.it"},
        {"javascript:document.title='x'", ""},
        {"data:text/html,<b>x</b>", ""},
        {"file:///etc/passwd", ""},
    };
    int refused = 0;
    for (const auto& c : cases) {
        const qsizetype before = Loads().size();
        m_viewer->setURL(QString::fromUtf8(c.typed));
        if (*c.loaded) {
            ASSERT_EQ(Loads().size(), before + 1) << c.typed;
            EXPECT_EQ(Loads().last(), QUrl(QString::fromUtf8(c.loaded))) << c.typed;
        } else {
            EXPECT_EQ(Loads().size(), before) << c.typed;
            ++refused;
        }
    }
    EXPECT_EQ(m_viewer->FileName(), QString()) << "an address is not stored";
    const QStringList lines = LogLines();
    // Two addresses of the table load and three are refused, so refused is 3 and the log must hold
    // three lines, the javascript one first.
    ASSERT_EQ(lines.size(), refused);
    EXPECT_EQ(lines.at(0), QStringLiteral("MxWinInternet.URL: Errore 20101 (Indirizzo non ammesso: javascript:document.title='x')."));

    // A page that fails to load is logged for the member that asked.
    emit View().LoadFailed(QUrl(QStringLiteral("http://esempio.it")), -105, QStringLiteral("nome sconosciuto"));
    EXPECT_EQ(LogLines().last(), QStringLiteral("MxWinInternet.URL: Errore -105 (nome sconosciuto)."));
}

TEST_F(MxWinInternetTest, HidingShowsTheBlankPage)
{
    m_viewer->setControlVisible(false);
    EXPECT_TRUE(Loads().isEmpty()) << "a viewer without a file stays as it is";

    const QString page = Write(QStringLiteral("pagina.htm"), "<html>x</html>");
    m_viewer->setControlVisible(true);
    m_viewer->setFileName(page);
    // No blank.htm has been written to the system folder yet, so hiding falls back to BlankAddress
    // and clears the file name.
    m_viewer->setControlVisible(false);
    EXPECT_TRUE(m_viewer->isHidden());
    EXPECT_EQ(Loads().last(), platform::web::BlankAddress());
    EXPECT_EQ(m_viewer->FileName(), QString());

    const QString blank = platform::SystemFolder() + QStringLiteral("\\blank.htm");
    QFile file(platform::HostPath(blank));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    m_viewer->setControlVisible(true);
    m_viewer->setFileName(page);
    m_viewer->setControlVisible(false);
    EXPECT_EQ(m_viewer->FileName(), blank);
    EXPECT_EQ(Loads().last(), QUrl::fromLocalFile(platform::HostPath(blank)));
    // Left behind, the file would change what the first half of this test finds in the same system
    // folder.
    QFile::remove(platform::HostPath(blank));
}

TEST_F(MxWinInternetTest, PlayModeGivesThePageTheMouseEditModeTheViewer)
{
    model::classFxBorder border;
    border.Initialize();
    border.setBorderWidth(4);
    m_viewer->setFxBorder(border);
    // The frame takes 4 pixels on each side of the 300 x 200 viewer: 300 - 8 = 292 and 200 - 8 =
    // 192.
    EXPECT_EQ(View().Widget()->geometry(), QRect(4, 4, 292, 192));
    EXPECT_EQ(m_viewer->FramePicture()->BorderWidth(), 4);

    m_viewer->setPlayMode(false);
    EXPECT_FALSE(View().Widget()->isEnabled());
    QSignalSpy ups(m_viewer.data(), &MxWinInternet::MouseUp);
    QTest::mouseClick(View().Widget(), Qt::RightButton, {}, QPoint(10, 20));
    ASSERT_EQ(ups.size(), 1);
    // The viewer reports twips from its own corner, 15 to a pixel: x = (10 + 4) * 15 = 210 and y =
    // (20 + 4) * 15 = 360, the 4 being the frame.
    EXPECT_EQ(ups.at(0), (QVariantList{2, 0, 14.0 * 15, 24.0 * 15}));

    m_viewer->setPlayMode(true);
    EXPECT_TRUE(View().Widget()->isEnabled());
    EXPECT_FALSE(View().ContextMenu());
    // Presses on the page reach the viewer through the view.
    emit View().MouseDown(1, 0, 30, 45);
    QSignalSpy downs(m_viewer.data(), &MxWinInternet::MouseDown);
    emit View().MouseDown(1, 0, 30, 45);
    ASSERT_EQ(downs.size(), 1);
    // The view already reports twips, so only the frame is added, 4 * 15 = 60: 30 becomes 90 and
    // 45 becomes 105.
    EXPECT_EQ(downs.at(0), (QVariantList{1, 0, 30.0 + 60, 45.0 + 60}));
}

TEST(FrmInternetEngineTest, FormIsNotMadeWhereTheEngineCannotStart)
{
    platform::web::SetWebEngineStatusForTests(
        platform::web::WebEngineStatus{false, QStringLiteral("nessun motore in questa prova")});
    try {
        frmInternet form;
        ADD_FAILURE() << "made without an engine";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), platform::web::WebError::EngineMissing);
    }
    // Takes the forced status away again, since it would otherwise also hold for tests that run
    // later in this process.
    platform::web::SetWebEngineStatusForTests(std::nullopt);
}
