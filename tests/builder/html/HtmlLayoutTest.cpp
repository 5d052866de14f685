/*
 * Drives the export layout dialog through its modal call: a hook catches the dialog as it opens,
 * the test's own function fills and checks the form and clicks a closing button, and ShowDialog
 * then returns whether OK was chosen. What crossed from the form to the exporter is read from the
 * exporter after that. Message and colour boxes are scripted, so their answers are queued before
 * the action that raises them. The last test leaves the dialog out and tries the exporter's
 * setters alone.
 */
#include "builder/html/frmHtmlLayout.h"
#include "tests/support/Typing.h"

#include "builder/html/classOvd2Html.h"
#include "controls/MxCoolButton.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"
#include "tests/builder/BuilderTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace buildertest;

namespace {

// Control returns from Open once the dialog has closed, so every fill function ends with a click
// on OK or Cancel.
class HtmlLayoutTest : public BuilderTest
{
protected:
    // Opens the dialog for the exporter and lets the hook fill and close it.
    bool Open(const std::function<void(builder::frmHtmlLayout&)>& fill)
    {
        // Tells a test that ran from one whose dialog never came up: without it the expectations
        // inside fill could be skipped and the test would still pass.
        bool seen = false;
        platform::ModalHook hook([&](QDialog& dialog) {
            auto* form = qobject_cast<builder::frmHtmlLayout*>(&dialog);
            // The assertion leaves only this lambda, not Open; seen then stays false and the check
            // below fails as well.
            ASSERT_NE(form, nullptr);
            seen = true;
            fill(*form);
        });
        const bool ok = builder::frmHtmlLayout::ShowDialog(m_exporter, Suite(QStringLiteral("lav/Corso.ovd")));
        EXPECT_TRUE(seen);
        EXPECT_EQ(prompts().Unexpected(), QStringList());
        return ok;
    }

    // Built anew for each test, so the numbers expected below rest on its starting values, such as
    // 640 by 480 and quality 80.
    builder::classOvd2Html m_exporter;
};

TEST_F(HtmlLayoutTest, TheDialogShowsTheExporterAndTheDocumentNameAsTitle)
{
    Open([](builder::frmHtmlLayout& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Impostazioni esportazione"));
        // Asserted, not just expected, because the three page titles are read by index next.
        ASSERT_EQ(form.tabProperty->count(), 3);
        EXPECT_EQ(form.tabProperty->tabText(0), QStringLiteral("Generale"));
        EXPECT_EQ(form.tabProperty->tabText(1), QStringLiteral("Disposizione"));
        EXPECT_EQ(form.tabProperty->tabText(2), QStringLiteral("Colori"));
        // The title starts as the document's file name without folder and extension: lav/Corso.ovd
        // gives Corso.
        EXPECT_EQ(form.txtHtmlTitle->text(), QStringLiteral("Corso"));
        EXPECT_EQ(form.txtHtmlBackgWidth->text(), QStringLiteral("640"));
        EXPECT_EQ(form.vsbHtmlBackgHeight->Value(), 480);
        EXPECT_EQ(form.txtHtmlJpegQuality->text(), QStringLiteral("80"));
        EXPECT_TRUE(form.chkHtmlExportSound->isChecked());
        EXPECT_TRUE(form.mxcLayout1->Value());
        EXPECT_FALSE(form.mxcLayout2->Value());
        EXPECT_EQ(form.txtBluWidth->text(), QStringLiteral("30"));
        EXPECT_EQ(form.txtWhiteWidth->text(), QStringLiteral("50"));
        // Colours hold red in the lowest byte: 0x00C0FFFF is red FF, green FF, blue C0, a light
        // yellow.
        EXPECT_EQ(builder::frmHtmlLayout::LabelColor(form.lblTitleBackColor), 0x00C0FFFF);
        EXPECT_EQ(builder::frmHtmlLayout::LabelColor(form.lblLinkBackColor), 0x00C00000);
        // The renderers stand on another instance only.
        EXPECT_EQ(form.mxsSlide, nullptr);
        form.cmdCancel->click();
    });
}

TEST_F(HtmlLayoutTest, ANumberOutOfRangeIsRefusedAndTheOldValueStays)
{
    const bool ok = Open([this](builder::frmHtmlLayout& form) {
        // Queued first, because the box comes up while TypeAndLeave is still running.
        prompts().AnswerMessage(platform::MsgResult::Ok);
        testsupport::TypeAndLeave(form.txtHtmlBackgWidth, QStringLiteral("0"), form.txtHtmlBackgHeight);
        EXPECT_EQ(prompts().Messages(),
                  QStringList(QStringLiteral("Il valore deve essere compreso tra 1 e 10000.")));
        // The field and its bar show one value, so a refused 0 has to leave both at 640.
        EXPECT_EQ(form.txtHtmlBackgWidth->text(), QStringLiteral("640"));
        EXPECT_EQ(form.vsbHtmlBackgWidth->Value(), 640);

        // 85 is taken although the bar steps by ten; the bar then steps from it.
        testsupport::TypeAndLeave(form.txtHtmlJpegQuality, QStringLiteral("85"), form.txtHtmlBackgHeight);
        EXPECT_EQ(form.vsbHtmlJpegQuality->Value(), 85);
        // 85 plus the step of 10 gives 95; the bar does not fall back to a multiple of ten.
        form.vsbHtmlJpegQuality->setValue(form.vsbHtmlJpegQuality->Value() + form.vsbHtmlJpegQuality->SmallChange());
        EXPECT_EQ(form.txtHtmlJpegQuality->text(), QStringLiteral("95"));
        // Four digits only through the bar.
        form.vsbHtmlBackgHeight->setValue(1200);
        EXPECT_EQ(form.txtHtmlBackgHeight->text(), QStringLiteral("1200"));
        form.cmdOk->click();
    });
    EXPECT_TRUE(ok);
    // The refused 0 never reached the exporter; the other two carry the last positions of their
    // bars.
    EXPECT_EQ(m_exporter.BackgWidth(), 640);
    EXPECT_EQ(m_exporter.JPegQuality(), 95);
    EXPECT_EQ(m_exporter.BackgHeight(), 1200);
}

TEST_F(HtmlLayoutTest, PressingTheSecondLayoutReleasesTheFirstAndOkCopiesEveryValueBack)
{
    const bool ok = Open([this](builder::frmHtmlLayout& form) {
        // Shown and turned to the second page first, so that the button is visible and laid out
        // when the mouse click arrives.
        form.show();
        form.tabProperty->setCurrentIndex(1);
        platform::DoEvents();
        QTest::mouseClick(form.mxcLayout2, Qt::LeftButton, {}, QPoint(10, 10));
        platform::DoEvents();
        EXPECT_TRUE(form.mxcLayout2->Value());
        EXPECT_FALSE(form.mxcLayout1->Value());

        form.txtHtmlTitle->setText(QStringLiteral("Il mio corso"));
        form.vsbHtmlBackgWidth->setValue(800);
        form.vsbHtmlBackgHeight->setValue(600);
        form.vsbHtmlJpegQuality->setValue(60);
        form.chkHtmlExportSound->setChecked(false);
        form.chkHtmlExportMovie->setChecked(false);
        form.vsbBluWidth->setValue(25);
        form.vsbWhiteWidth->setValue(40);
        // A colour chosen counts at once, before OK.
        prompts().AnswerColor(0x00112233u);
        QTest::mouseClick(form.lblLinkVisitedColor, Qt::LeftButton);
        // Read while the dialog is still open, which proves the colour did not wait for OK.
        EXPECT_EQ(m_exporter.LinkVisitedColor(), 0x00112233);
        form.cmdOk->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_exporter.Layout(), 2);
    EXPECT_EQ(m_exporter.DocTitle(), QStringLiteral("Il mio corso"));
    EXPECT_EQ(m_exporter.BackgWidth(), 800);
    EXPECT_EQ(m_exporter.BackgHeight(), 600);
    EXPECT_EQ(m_exporter.JPegQuality(), 60);
    EXPECT_FALSE(m_exporter.ExportSound());
    EXPECT_FALSE(m_exporter.ExportMovie());
    // The form's names differ from the exporter's: vsbBluWidth feeds LinkFrameSize and
    // vsbWhiteWidth feeds TextFrameSize.
    EXPECT_EQ(m_exporter.LinkFrameSize(), 25);
    EXPECT_EQ(m_exporter.TextFrameSize(), 40);
    EXPECT_EQ(m_exporter.LinkVisitedColor(), 0x00112233);
    // A colour nobody touched comes through OK with its starting value.
    EXPECT_EQ(m_exporter.TitleBackColor(), 0x00C0FFFF);
}

TEST_F(HtmlLayoutTest, ACancelledDialogKeepsAColourChosenButNothingElse)
{
    const bool ok = Open([this](builder::frmHtmlLayout& form) {
        form.vsbBluWidth->setValue(80);
        prompts().AnswerColor(0x00445566u);
        QTest::mouseClick(form.lblTitleFontColor, Qt::LeftButton);
        form.cmdCancel->click();
    });
    EXPECT_FALSE(ok);
    // The 80 set on the bar is dropped with the form, so the starting 30 stands.
    EXPECT_EQ(m_exporter.LinkFrameSize(), 30);
    EXPECT_EQ(m_exporter.TitleFontColor(), 0x00445566);
}

// Values the exporter refuses are reported and leave the old value.
TEST_F(HtmlLayoutTest, TheExporterRefusesValuesOutOfRange)
{
    struct Case
    {
        std::function<void(builder::classOvd2Html&)> set;
        std::function<int(const builder::classOvd2Html&)> get;
        // The starting value of a new exporter, which a refused set must leave.
        int kept;
        const char* property;
    } const cases[] = {
        {[](auto& e) { e.setBackgWidth(0); }, [](const auto& e) { return e.BackgWidth(); }, 640, "BackgWidth"},
        {[](auto& e) { e.setBackgHeight(-1); }, [](const auto& e) { return e.BackgHeight(); }, 480, "BackgHeight"},
        {[](auto& e) { e.setJPegQuality(101); }, [](const auto& e) { return e.JPegQuality(); }, 80, "JPegQuality"},
        {[](auto& e) { e.setLayout(-1); }, [](const auto& e) { return e.Layout(); }, 1, "Layout"},
        {[](auto& e) { e.setLinkFrameSize(0); }, [](const auto& e) { return e.LinkFrameSize(); }, 30, "LinkFrameSize"},
        {[](auto& e) { e.setTextFrameSize(101); }, [](const auto& e) { return e.TextFrameSize(); }, 50, "TextFrameSize"},
        {[](auto& e) { e.setLinkBackColor(-1); }, [](const auto& e) { return e.LinkBackColor(); }, 0x00C00000,
         "LinkBackColor"},
    };
    for (const Case& c : cases) {
        // A new exporter for each case, so that kept can be the starting value whatever ran
        // before.
        builder::classOvd2Html exporter;
        prompts().AnswerMessage(platform::MsgResult::Ok);
        c.set(exporter);
        EXPECT_EQ(c.get(exporter), c.kept) << c.property;
        ASSERT_FALSE(prompts().Asked().empty());
        // The prompts gather over the whole loop, so the newest entry is the one this case raised.
        EXPECT_TRUE(prompts().Asked().back().text.contains(QStringLiteral("classOvd2Html.") + c.property
                                                           + QStringLiteral(": valore non corretto")))
            << prompts().Asked().back().text.toStdString();
    }
}

} // namespace
