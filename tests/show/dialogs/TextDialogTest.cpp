/*
 * Checks the text properties dialog for its three kinds of text: 5 normal, 6 rotated and 7 moving.
 * A test builds a text object, registers a handler that works the form's controls, and calls
 * ShowDialog, which returns once the handler has closed the form; the object is then compared with
 * what should have been stored. Choosing a movement mode plays a preview inside that very call, so
 * the fixture shortens the movement's pace, which is static state, and puts it back afterwards.
 */
#include "tests/show/dialogs/SlideDialogsTestSupport.h"

#include "model/classMovement.h"
#include "model/classMxObjText.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxRotText.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/ScrollBar.h"
#include "show/dialogs/frmTextProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>

using show::dialogs::frmTextProp;

namespace {

// Runs each test with a quick movement pace. The old pace is read by the member initialisers,
// which run before the constructor body changes it, so the destructor can restore it for whatever
// test follows in the same process.
class TextDialogTest : public slidedialogstest::SlideDialogsTest
{
protected:
    TextDialogTest()
    {
        model::classMovement::SetPace(1, 0);
    }
    ~TextDialogTest() override
    {
        model::classMovement::SetPace(m_step, m_empty);
    }

    // Builds a text with known settings, so that a test only sets what it is about. The colour
    // 0x0000FF is red, since the low byte is the red one; the shadow test looks for exactly that
    // colour. Back style 0 is the clear box, which lets a rotated text be animated without a
    // question.
    model::classMxObjText Text(int kind, const QString& text)
    {
        model::classMxObjText object(kind);
        object.Initialize();
        object.setText(text);
        object.setFontName(QStringLiteral("Arial"));
        object.setFontSize(20);
        object.setFontColor(0x0000FF);
        object.setBackStyle(0);
        object.setForeStyle(0);
        object.setDocPath(Folder());
        return object;
    }

private:
    int m_step = model::classMovement::StepMilliseconds();
    int m_empty = model::classMovement::EmptyPassMilliseconds();
};

// Pages 0 and 1 are common to all kinds, page 4 belongs to the rotated text, and pages 5 and 6 to
// the moving one. The kind also decides the caption, the help number and which preview control is
// in use.
TEST_F(TextDialogTest, LayoutByKind)
{
    struct Case
    {
        int kind;
        const char* caption;
        std::vector<int> pages;
        int help;
    };
    for (const Case& c : {Case{5, "Proprietà - Testo normale", {0, 1, 2, 3}, 300},
                          Case{6, "Proprietà - Testo ruotato", {0, 1, 2, 3, 4}, 310},
                          Case{7, "Proprietà - Testo in movimento", {0, 1, 5, 6}, 320}}) {
        model::classMxObjText object = Text(c.kind, QStringLiteral("Ciao"));
        OnDialog<frmTextProp>([&](frmTextProp& form) {
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(form.HelpContextID(), c.help);
            // A control inside the form must lead to the same help number as the form itself.
            EXPECT_EQ(platform::HelpContextOf(form.cboFont3D), c.help);
            // Needs the help pages to be present in the build folder, as the number is also the
            // name of the page.
            EXPECT_TRUE(QFile::exists(QStringLiteral(BREVANO_BUILD_DIR "/Help/Show/%1.html").arg(c.help)));
            for (int page = 0; page < 7; ++page)
                EXPECT_EQ(form.tabProperties->isTabVisible(page),
                          std::find(c.pages.begin(), c.pages.end(), page) != c.pages.end())
                    << c.kind << " page " << page;
            EXPECT_EQ(form.ctlPreview() == form.fxrPreview, c.kind == 6);
            // isHidden() tells whether the frame itself was hidden; isVisible() would also be
            // false for a frame on a tab that is not in front.
            EXPECT_EQ(!form.fraScale->isHidden(), c.kind != 7);
            EXPECT_EQ(!form.fraMovText->isHidden(), c.kind == 7);
            EXPECT_EQ(form.cboAlignmentY->isEnabled(), c.kind != 6);
            EXPECT_EQ(form.cboFont3D->count(), 8);
            form.cmdCancel->click();
        });
        object.ShowDialog();
    }
}

// Both ways out must discard the edits, including those to the movement, which belongs to a
// separate object reached through MoveEffect().
TEST_F(TextDialogTest, CancelAndTheCloseBoxLeaveTheTextAndItsMovement)
{
    for (const bool closeBox : {false, true}) {
        model::classMxObjText object = Text(7, QStringLiteral("Ciao"));
        object.MoveEffect().setMoveMode(3);
        OnDialog<frmTextProp>([closeBox](frmTextProp& form) {
            form.txtText[0]->setPlainText(QStringLiteral("Altro"));
            form.cboMovMode->setCurrentIndex(0);
            form.chkMovTrace->click();
            if (closeBox)
                form.close();
            else
                form.cmdCancel->click();
        });
        object.ShowDialog();
        EXPECT_FALSE(object.Modified());
        EXPECT_EQ(object.Text(), QStringLiteral("Ciao"));
        EXPECT_EQ(object.MoveEffect().MoveMode(), 3);
        EXPECT_FALSE(object.MoveEffect().TraceVisible());
    }
}

// One run of the language test. A text may hold several languages, each behind a tag such as [ITA]
// or [ING]; list entry 0 stands for text without a tag, 1 for Italian and 2 for [ING]. An empty
// typed string differs from nullptr: it empties the box, while nullptr leaves it alone.
struct LanguageCase
{
    const char* name;
    const char* text;
    int country;        // the object's language
    int shown;          // the language the list opens on
    int choose;         // -1: keep
    const char* typed;  // into the box in front, nullptr: nothing
    const char* stored;
};

// Joins the text fixture with the parameter, so each language case gets a fresh program and
// folder.
class LanguageTest : public TextDialogTest, public ::testing::WithParamInterface<LanguageCase>
{
};

// OK puts the text together again from the boxes, one for each language. In the third case only
// the [ING] box is retyped, and Hello becomes Hi while the Italian part stays as it was.
TEST_P(LanguageTest, TheWholeTextIsRebuiltFromTheBoxes)
{
    const LanguageCase& c = GetParam();
    model::classMxObjText object = Text(5, QString::fromUtf8(c.text));
    object.setCountry(c.country);
    OnDialog<frmTextProp>([&](frmTextProp& form) {
        EXPECT_EQ(form.cboCountry->currentIndex(), c.shown);
        EXPECT_EQ(form.cboCountry->itemText(1), QStringLiteral("1 - Italiano"));
        if (c.choose >= 0)
            form.cboCountry->setCurrentIndex(c.choose);
        // Read after the choice, because the box in front follows the list.
        const int front = form.cboCountry->currentIndex();
        EXPECT_TRUE(form.txtText[size_t(front)]->isVisibleTo(&form));
        // Tests the pointer and not the length, so that an empty string still clears the box.
        if (c.typed)
            form.txtText[size_t(front)]->setPlainText(QString::fromUtf8(c.typed));
        form.cmdOk->click();
    });
    object.ShowDialog();
    // Expected in all cases, even the last, where the stored text equals the one it started from.
    EXPECT_TRUE(object.Modified());
    EXPECT_EQ(object.Text(), QString::fromUtf8(c.stored));
}

// The names become the last part of the test names, so they must be unique and made of letters,
// digits or underscores. The second case shows untagged text gaining a tag just by choosing
// Italian, and the fourth shows a tag vanishing with its text.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageTest,
    ::testing::Values(LanguageCase{"UntaggedAsTyped", "Ciao", 0, 0, -1, "Ciao a tutti", "Ciao a tutti"},
                      LanguageCase{"UntaggedUnderItalian", "Ciao", 0, 0, 1, nullptr, "[ITA]Ciao"},
                      LanguageCase{"OpensOnTheObjectsLanguage", "[ITA]Ciao[ING]Hello", 2, 2, -1, "Hi",
                                   "[ITA]Ciao[ING]Hi"},
                      LanguageCase{"AnEmptiedLanguageLosesItsTag", "[ITA]Ciao[ING]Hello", 2, 2, -1, "", "[ITA]Ciao"},
                      LanguageCase{"AMissingLanguageOpensOnNone", "[ITA]Ciao", 3, 0, -1, nullptr, "[ITA]Ciao"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// The dialog shows a tenth of the stored offset and multiplies it back on OK. Halves go to the
// even number: 25 is shown as 2 and stored as 20, while 35 is shown as 4 and stored as 40. OK
// alone can therefore move a text whose offset is not a multiple of ten. The last case is the
// lower end of the range.
TEST_F(TextDialogTest, OffsetsGoInStepsOfTen)
{
    struct Case
    {
        int stored;
        int shown;
        int back;
    };
    for (const Case& c : {Case{25, 2, 20}, Case{35, 4, 40}, Case{-25, -2, -20}, Case{-10000, -1000, -10000}}) {
        model::classMxObjText object = Text(5, QStringLiteral("Ciao"));
        object.setTextX(c.stored);
        object.setTextY(c.stored);
        OnDialog<frmTextProp>([&](frmTextProp& form) {
            EXPECT_EQ(form.txtTextX->text(), QString::number(c.shown));
            EXPECT_EQ(form.vsbTextY->Value(), c.shown);
            form.cmdOk->click();
        });
        object.ShowDialog();
        EXPECT_EQ(object.TextX(), c.back) << c.stored;
        EXPECT_EQ(object.TextY(), c.back);
    }
}

// For normal text the horizontal entries 0, 2 and 1 stand for 0, 3 and 6, and the vertical entry
// is added: horizontal 2 with vertical 1 gives 4. Rotated text has codes for the horizontal choice
// only, where entries 0, 1 and 2 give 1, 2 and 0.
TEST_F(TextDialogTest, AlignmentCodes)
{
    struct Case
    {
        int kind;
        int horizontal;
        int vertical;
        int code;
    };
    for (const Case& c : {Case{5, 0, 0, 0}, Case{5, 0, 2, 2}, Case{5, 2, 1, 4}, Case{5, 1, 0, 6}, Case{5, 1, 2, 8},
                          Case{6, 0, -1, 1}, Case{6, 1, -1, 2}, Case{6, 2, -1, 0}}) {
        model::classMxObjText object = Text(c.kind, QStringLiteral("Ciao"));
        OnDialog<frmTextProp>([&](frmTextProp& form) {
            if (c.kind == 6) {
                EXPECT_EQ(form.cboAlignmentY->currentIndex(), 1) << "a rotating text is centred vertically";
            }
            form.cboAlignmentX->setCurrentIndex(c.horizontal);
            // -1 leaves the vertical list alone, as it is disabled for rotated text.
            if (c.vertical >= 0)
                form.cboAlignmentY->setCurrentIndex(c.vertical);
            form.cmdOk->click();
        });
        object.ShowDialog();
        EXPECT_EQ(object.Alignment(), c.code) << c.kind << " " << c.horizontal << " " << c.vertical;
    }
    // Codes shown by the lists as they open.
    model::classMxObjText right = Text(5, QStringLiteral("Ciao"));
    // The way back: 5 is 3 plus 2, so both lists open on entry 2.
    right.setAlignment(5);
    OnDialog<frmTextProp>([](frmTextProp& form) {
        EXPECT_EQ(form.cboAlignmentX->currentIndex(), 2);
        EXPECT_EQ(form.cboAlignmentY->currentIndex(), 2);
        form.cmdCancel->click();
    });
    right.ShowDialog();
}

// The form has two controls for one stored value: the fixed angle and the start of the animation.
// Both open on 30 and are then set apart, to 45 and 60, so the stored figure shows which of them
// the chosen mode took. The stop angle must survive either way.
TEST_F(TextDialogTest, RotationStartComesFromTheChosenMode)
{
    for (const bool animated : {false, true}) {
        model::classMxObjText object = Text(6, QStringLiteral("Ciao"));
        object.MoveEffect().setRotStart(30);
        object.MoveEffect().setRotStop(90);
        OnDialog<frmTextProp>([animated](frmTextProp& form) {
            EXPECT_TRUE(form.optRotFixed->isChecked());
            EXPECT_EQ(form.vsbAngle->Value(), 30);
            EXPECT_EQ(form.vsbRotStart->Value(), 30);
            EXPECT_FALSE(form.txtRotStart->isEnabled());
            form.vsbAngle->setValue(45);
            form.vsbRotStart->setValue(60);
            if (animated) {
                form.optRotAnimated->click();
                EXPECT_FALSE(form.txtAngle->isEnabled());
                EXPECT_TRUE(form.txtRotStart->isEnabled());
                EXPECT_FALSE(form.optBack[0]->isEnabled()) << "an animated box stays clear";
            }
            form.cmdOk->click();
        });
        object.ShowDialog();
        EXPECT_EQ(object.MoveEffect().RotStart(), animated ? 60 : 45);
        EXPECT_EQ(object.MoveEffect().RotationMode(), animated ? 1 : 0);
        EXPECT_EQ(object.MoveEffect().RotStop(), 90);
    }
}

// Back style 1 conflicts with the animation, so choosing it raises the question. Yes keeps the
// animation and switches the box to clear; No returns to the fixed rotation and leaves the
// background as it was.
TEST_F(TextDialogTest, AnimatedRotationAsksForAColouredTextOnAClearBox)
{
    const QString question = QStringLiteral(
        "L'animazione del testo ruotato può essere fatta solo se il testo è colorato e lo sfondo è trasparente.\n"
        "Vuoi cambiare le impostazioni ora?");
    for (const bool yes : {false, true}) {
        model::classMxObjText object = Text(6, QStringLiteral("Ciao"));
        object.setBackStyle(1);
        // Queued beforehand, since the question comes up inside the click on the option.
        prompts().AnswerMessage(yes ? platform::MsgResult::Yes : platform::MsgResult::No);
        OnDialog<frmTextProp>([yes](frmTextProp& form) {
            form.optRotAnimated->click();
            EXPECT_EQ(form.optRotAnimated->isChecked(), yes);
            EXPECT_EQ(form.optBack[1]->isChecked(), yes);
            form.cmdOk->click();
        });
        object.ShowDialog();
        // The prompts are kept over both rounds of the loop, so the latest one is looked at.
        EXPECT_EQ(prompts().Asked().back().text, question);
        EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Question);
        EXPECT_EQ(object.BackStyle(), yes ? 0 : 1);
        EXPECT_EQ(object.MoveEffect().RotationMode(), yes ? 1 : 0);
    }
}

// The style number combines an option button with the translucent box, so button index and style
// differ: fore style 1 is button 0 with translucent, back style 4 is button 2 with translucent,
// and back style 5 is button 3 with translucent.
TEST_F(TextDialogTest, FillStylesAndThePicture)
{
    // Elsewhere() gives a full path, so the picture is saved outside the slide's folder and the
    // dialog has to copy it in.
    const QString chosen = Picture(Elsewhere(QStringLiteral("marble.bmp")), Qt::gray);
    model::classMxObjText object = Text(5, QStringLiteral("Ciao"));
    object.setForeStyle(1);
    object.setBackStyle(4);
    OnDialog<frmTextProp>([&](frmTextProp& form) {
        EXPECT_TRUE(form.optFore[0]->isChecked());
        EXPECT_TRUE(form.chkForeTranslucent->isChecked());
        EXPECT_TRUE(form.optBack[2]->isChecked());
        EXPECT_TRUE(form.chkBackTranslucent->isChecked());
        form.optFore[2]->click();
        EXPECT_FALSE(form.chkForeTranslucent->isChecked());
        EXPECT_FALSE(form.chkForeTranslucent->isEnabled());
        // The translucent box stays ticked here, which is why 5 is stored below.
        form.optBack[3]->click();
        slidedialogstest::WithFileDialog(chosen, [&] { form.cmdBackImage->click(); });
        form.cmdOk->click();
    });
    object.ShowDialog();
    EXPECT_EQ(object.ForeStyle(), 2);
    EXPECT_EQ(object.BackStyle(), 5);
    EXPECT_EQ(object.PictureFile(), QStringLiteral("marble.bmp"));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("marble.bmp"))));

    // Neither picture option: the name goes.
    OnDialog<frmTextProp>([](frmTextProp& form) {
        EXPECT_FALSE(form.ctlPreview()->Picture().isNull());
        form.optBack[1]->click();
        form.chkBackTranslucent->click();
        form.cmdOk->click();
    });
    object.ShowDialog();
    EXPECT_EQ(object.BackStyle(), 0);
    EXPECT_EQ(object.PictureFile(), QString());
}

// Style 5 uses a shadow with both distances, 6 a shadow with the horizontal one only, and 7 adds
// the outline colour to that. The styles are tried in one open dialog, so each step must also
// switch off what the one before had enabled. The last one tried, 7, is what OK stores.
TEST_F(TextDialogTest, ThreeDStylesEnableTheirColours)
{
    model::classMxObjText object = Text(5, QStringLiteral("Ciao"));
    OnDialog<frmTextProp>([](frmTextProp& form) {
        struct Case
        {
            int style;
            bool outline;
            bool shadow;
            bool shadowY;
        };
        for (const Case& c : {Case{0, false, false, false}, Case{4, false, false, false}, Case{5, false, true, true},
                              Case{6, false, true, false}, Case{7, true, true, false}}) {
            form.cboFont3D->setCurrentIndex(c.style);
            EXPECT_EQ(form.ctlPreview()->Font3D(), c.style);
            EXPECT_EQ(form.lblFontOutlineColor->isEnabled(), c.outline) << c.style;
            EXPECT_EQ(form.lblFontShadowColor->isEnabled(), c.shadow) << c.style;
            EXPECT_EQ(form.txtShadowDropX->isEnabled(), c.shadow) << c.style;
            EXPECT_EQ(form.txtShadowDropY->isEnabled(), c.shadowY) << c.style;
        }
        form.cmdOk->click();
    });
    object.ShowDialog();
    EXPECT_EQ(object.Font3D(), 7);
}

// Renders red text with a black shadow on a white box and measures how far the shadow sticks out.
// Both drop distances are 4, and the picture must show exactly that.
TEST_F(TextDialogTest, ThePreviewDrawsTheShadowOfThe3DStyle)
{
    model::classMxObjText object = Text(5, QStringLiteral("HH"));
    object.setFontSize(28);
    object.setFontBold(true);
    object.setBackStyle(1);
    object.setBackColor(0xFFFFFF);
    object.setFont3D(5);
    object.setFontDropX(4);
    object.setFontDropY(4);
    object.setFontShadowColor(0x000000);
    object.setAlignment(7);
    OnDialog<frmTextProp>([](frmTextProp& form) {
        const QImage look = form.ctlPreview()->RenderImage();
        ASSERT_FALSE(look.isNull());
        QRect red;
        QRect black;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x) {
                const QColor colour(look.pixel(x, y));
                // Only pure red and pure black are counted, so blended pixels at the edges of the
                // letters do not widen either rectangle. Joining with a still empty rectangle
                // simply gives the pixel's own.
                if (colour == QColor(Qt::red))
                    red |= QRect(x, y, 1, 1);
                else if (colour == QColor(Qt::black))
                    black |= QRect(x, y, 1, 1);
            }
        ASSERT_FALSE(red.isEmpty());
        ASSERT_FALSE(black.isEmpty()) << "the shadow is drawn";
        // The right and bottom edges are compared because the shadow falls to that side, clear of
        // the text above it.
        EXPECT_EQ(black.right() - red.right(), 4);
        EXPECT_EQ(black.bottom() - red.bottom(), 4);
        form.cmdCancel->click();
    });
    object.ShowDialog();
}

// Modes 12 and 17 are chosen only to see which settings each one offers; mode 1 is the one stored.
TEST_F(TextDialogTest, MovementModeAndItsSettings)
{
    model::classMxObjText object = Text(7, QStringLiteral("Ciao"));
    // Switched off first, so that the single click below is certain to turn it on.
    object.MoveEffect().setMoveStopVisible(false);
    OnDialog<frmTextProp>([](frmTextProp& form) {
        EXPECT_EQ(form.cboMovMode->count(), 24);
        EXPECT_EQ(form.cboMovMode->itemText(1), QStringLiteral("1 - Sinistra verso destra"));
        form.cboMovMode->setCurrentIndex(12);
        EXPECT_FALSE(form.fraJumps->isHidden());
        form.cboMovMode->setCurrentIndex(17);
        EXPECT_TRUE(form.fraJumps->isHidden());
        EXPECT_FALSE(form.chkMovTrace->isEnabled());
        EXPECT_FALSE(form.chkMovStartVisible->isEnabled());
        EXPECT_TRUE(form.cobMovImageAlign->isEnabled());
        form.cboMovMode->setCurrentIndex(1);
        // The preview plays within setCurrentIndex(), so it is already over here.
        EXPECT_FALSE(form.Playing());
        form.sldMovStep->setValue(30);
        form.chkMovStopVisible->click();
        form.cmdOk->click();
    });
    object.ShowDialog();
    EXPECT_TRUE(object.Modified());
    EXPECT_EQ(object.MoveEffect().MoveMode(), 1);
    EXPECT_EQ(object.MoveEffect().MoveStep(), 30) << "the step after the try-out is the slider's";
    EXPECT_TRUE(object.MoveEffect().MoveStopVisible());
}

// Cancels the dialog in the middle of a movement. The preview must stop at once, and the object
// must keep mode 0.
TEST_F(TextDialogTest, ClosingDuringAPreviewStopsItFirst)
{
    // Slow steps: the movement would take many seconds to its end.
    model::classMovement::SetPace(50, 0);
    model::classMxObjText object = Text(7, QStringLiteral("Ciao"));
    QElapsedTimer clock;
    OnDialog<frmTextProp>([&](frmTextProp& form) {
        // Set up before the mode changes, because setCurrentIndex() returns only when the preview
        // has ended. The first check finds nothing playing and is repeated by a timer as the
        // preview runs events.
        slidedialogstest::WhenPlaying(form, [&form] { return form.Playing(); },
                                      [&form] { form.cmdCancel->click(); });
        // Started inside the handler, so the time to build and open the dialog is not counted.
        clock.start();
        form.cboMovMode->setCurrentIndex(1);
        EXPECT_FALSE(form.Playing());
    });
    object.ShowDialog();
    // At the slow pace a preview left to run to its end would exceed this limit.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(object.Modified());
    EXPECT_EQ(object.MoveEffect().MoveMode(), 0);
}

// The picture button works only once the box beside it is ticked. The second dialog opens on the
// stored name, and clearing the box must empty the name there and in the object.
TEST_F(TextDialogTest, TheMovingPictureIsCopiedAndItsNameKept)
{
    const QString chosen = Picture(Elsewhere(QStringLiteral("ball.bmp")), Qt::green, QSize(10, 10));
    model::classMxObjText object = Text(7, QStringLiteral("Ciao"));
    OnDialog<frmTextProp>([&](frmTextProp& form) {
        EXPECT_FALSE(form.cmdMovImage->isEnabled());
        form.chkMovImage->click();
        slidedialogstest::WithFileDialog(chosen, [&] { form.cmdMovImage->click(); });
        EXPECT_EQ(form.txtImage->text(), QStringLiteral("ball.bmp"));
        form.cmdOk->click();
    });
    object.ShowDialog();
    EXPECT_EQ(object.MoveEffect().PictureFile(), QStringLiteral("ball.bmp"));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("ball.bmp"))));

    OnDialog<frmTextProp>([](frmTextProp& form) {
        EXPECT_TRUE(form.chkMovImage->isChecked());
        form.chkMovImage->click();
        EXPECT_EQ(form.txtImage->text(), QString());
        form.cmdOk->click();
    });
    object.ShowDialog();
    EXPECT_EQ(object.MoveEffect().PictureFile(), QString());
}

// Two faults in one dialog: a background picture that does not exist and an offset out of range.
// Each raises its own message, and neither changes the object.
TEST_F(TextDialogTest, BadInputIsRefusedOrReported)
{
    model::classMxObjText object = Text(5, QStringLiteral("Ciao"));
    object.setBackStyle(5);
    object.setPictureFile(QStringLiteral("nowhere.bmp"));
    // One answer for each message, queued in advance; the missing picture is reported before the
    // offset is typed.
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmTextProp>([](frmTextProp& form) {
        // Brings the page with the offsets to the front, so that its boxes can take the focus.
        form.tabProperties->setCurrentIndex(3);
        // The entry is checked when the focus moves on to the other box. 2000 lies outside -1000
        // to 1000, so the scroll bar stays at 0.
        slidedialogstest::TypeAndLeave(form.txtTextX, QStringLiteral("2000"), form.txtTextY);
        EXPECT_EQ(form.vsbTextX->Value(), 0);
        form.cmdOk->click();
    });
    object.ShowDialog();
    EXPECT_EQ(prompts().Messages(), (QStringList{QStringLiteral("Manca il file: nowhere.bmp."),
                                                 slidedialogstest::RangeMessage(-1000, 1000)}));
    EXPECT_EQ(object.TextX(), 0);
    EXPECT_EQ(object.PictureFile(), QStringLiteral("nowhere.bmp")) << "the name is kept";
}

} // namespace
