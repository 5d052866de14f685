// The paragraph, colour and shadow, and underline dialogs with the colour
// picker: what they open with, what OK and Annulla leave on the text, and
// the shadow, double underline and double border drawn on screen.
#include "TextTestSupport.h"

#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/ui/ScrollBar.h"
#include "text/TextProgram.h"
#include "text/frmBorder.h"
#include "text/frmColor16.h"
#include "text/frmMain.h"
#include "text/frmShadow.h"
#include "text/frmUnderline.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace texttest;
using platform::richtext::ATX32;
using platform::richtext::BaseColors;
using platform::richtext::MAKE_BORDER;
using platform::richtext::MAKE_SHADOW;
using platform::richtext::MAKE_UNDERLINE;

namespace {

// Drives the format dialogs from the main window's menu actions and checks what their controls
// show, what cmdOk writes to the text and what cmdCancel leaves alone. The usual path puts a
// packed code on the selection, opens the form through WithDialog, works its controls in the first
// lambda and reads the attribute back from Text() once the form has closed. The same MAKE_ codes
// serve for the text, the preview and the expected values, so a field lost on the way shows up as
// a different code. The last test reads grabbed pixels instead. SetUp leaves the whole text
// selected, and the tests that set attributes at once build on that.
class FormatDialogs : public TextTest
{
protected:
    void SetUp() override
    {
        Start(QString(), QStringLiteral("-3"));
        Text().insertPlainText(QStringLiteral("Primo paragrafo di prova\nSecondo paragrafo"));
        Text().selectAll();
    }

    // Clicks a label as a user does (press and release on it).
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }

    // The picker opened by a click on the swatch, handled by `user`.
    void Pick(QLabel* swatch, const std::function<void(text::frmColor16&)>& user)
    {
        // The second lambda opens the picker and the first works it while it is open. The cast is
        // to a reference, so any other dialog turning up throws std::bad_cast instead of passing
        // unnoticed.
        WithDialog([&](QDialog& dialog) { user(dynamic_cast<text::frmColor16&>(dialog)); }, [&] { Click(swatch); });
    }
};

} // namespace

TEST_F(FormatDialogs, ShadowOpensWithTheSelectionsCodeAndOkGivesItBack)
{
    // Upper size 3, lower size 2, upper colour 15, lower colour 8: four different values, so two
    // swapped fields can't go unseen in the checks below.
    const int code = MAKE_SHADOW(3, 2, 15, 8);
    Text().setFontShadow(code);
    // Reads the same with red and blue swapped, so this value tests the colour's way through the
    // dialog but not its byte order.
    Text().setFontColor(0x008000);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmShadow&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Colore e Ombra"));
            EXPECT_EQ(form.atxPreview->document()->toPlainText(), QStringLiteral("  AaBbCcDd "));
            EXPECT_EQ(form.txtUpper->text(), QStringLiteral("3"));
            EXPECT_EQ(form.vsbUpper->Value(), 3);
            EXPECT_EQ(form.txtLower->text(), QStringLiteral("2"));
            EXPECT_EQ(form.vsbLower->Value(), 2);
            EXPECT_EQ(text::PreviewDialog::SwatchIndex(form.lblUpper), 15);
            EXPECT_EQ(text::PreviewDialog::SwatchIndex(form.lblLower), 8);
            EXPECT_EQ(text::PreviewDialog::SwatchColor(form.lblColor), 0x008000u);
            // Selected as a whole, so the code read next is that of the entire sample.
            form.atxPreview->selectAll();
            EXPECT_EQ(form.atxPreview->FontShadow(), code);
            // Spinners run from 14 at the top to 0.
            EXPECT_EQ(form.vsbUpper->Min(), 14);
            EXPECT_EQ(form.vsbUpper->Max(), 0);
            form.cmdOk->click();
        },
        [&] { Main().mcshadow->trigger(); });
    // Nothing was touched before OK, so the code and the colour must come back exactly as they
    // went in.
    EXPECT_EQ(Text().FontShadow(), code);
    EXPECT_EQ(Text().FontColor(), 0x008000);

    // A new lower colour from the picker and a thicker upper shadow.
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmShadow&>(dialog);
            // The picker opens on top of the shadow dialog, so one WithDialog runs inside the
            // other; the outer steps go on only after the picker has closed.
            Pick(form.lblLower, [](text::frmColor16& picker) {
                // The lower swatch stands at 8, and the frame is visible; the test for index zero
                // covers the case where it is not.
                EXPECT_TRUE(picker.ColSel->isVisible());
                Click(picker.lblColor(12));
                picker.cmdOk->click();
            });
            // Moving the spinner must update the number box and the preview at once, before any
            // OK.
            form.vsbUpper->setValue(5);
            EXPECT_EQ(form.txtUpper->text(), QStringLiteral("5"));
            form.atxPreview->selectAll();
            // Of (3, 2, 15, 8) only the upper size and the lower colour were changed, which gives
            // (5, 2, 15, 12); the other two fields have to survive.
            EXPECT_EQ(form.atxPreview->FontShadow(), MAKE_SHADOW(5, 2, 15, 12));
            form.cmdOk->click();
        },
        [&] { Main().mcshadow->trigger(); });
    EXPECT_EQ(Text().FontShadow(), MAKE_SHADOW(5, 2, 15, 12));

    // Annulla applies nothing, also after a change on the preview.
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmShadow&>(dialog);
            // Had this change leaked through Annulla, the text would read (5, 9, 15, 12).
            form.vsbLower->setValue(9);
            form.cmdCancel->click();
        },
        [&] { Main().mcshadow->trigger(); });
    EXPECT_EQ(Text().FontShadow(), MAKE_SHADOW(5, 2, 15, 12));
}

TEST_F(FormatDialogs, UnderlineOpensWithKindDoubleAndColourAndAppliesTheNewCode)
{
    // Kind 2, double on, colour 12: the form must split the code into Tipo(2), chkDouble and the
    // swatch.
    Text().setFontUnder(MAKE_UNDERLINE(2, 1, 12));
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmUnderline&>(dialog);
            EXPECT_EQ(form.atxPreview->document()->toPlainText(), QStringLiteral("Testo di   Prova "));
            EXPECT_EQ(form.atxPreview->DisplayMode(), 1);
            EXPECT_TRUE(form.Tipo(2)->isChecked());
            EXPECT_EQ(form.Tipo(2)->text(), QStringLiteral("Tratto"));
            EXPECT_EQ(form.Tipo(5)->text(), QStringLiteral("Tratto punto punto"));
            EXPECT_TRUE(form.chkDouble->isChecked());
            EXPECT_EQ(text::PreviewDialog::SwatchColor(form.lblColor), BaseColors()[12]);
            // The picker's Annulla keeps the colour.
            Pick(form.lblColor, [](text::frmColor16& picker) {
                Click(picker.lblColor(3));
                picker.cmdCancel->click();
                // After Annulla the Tag holds "16" and not the clicked 3, while after OK it holds
                // an index, as the test for index zero shows.
                EXPECT_EQ(picker.Tag(), QStringLiteral("16"));
            });
            EXPECT_EQ(text::PreviewDialog::SwatchIndex(form.lblColor), 12);
            form.Tipo(4)->click();
            // The box was checked on opening, so one click clears it: (2, 1, 12) becomes (4, 0,
            // 12) together with the new kind.
            form.chkDouble->click();
            form.atxPreview->selectAll();
            EXPECT_EQ(form.atxPreview->FontUnder(), MAKE_UNDERLINE(4, 0, 12));
            form.cmdOk->click();
        },
        [&] { Main().mcunderline->trigger(); });
    EXPECT_EQ(Text().FontUnder(), MAKE_UNDERLINE(4, 0, 12));
}

TEST_F(FormatDialogs, ThePickerAtIndexZeroShowsNoFrameAndOkKeepsZero)
{
    text::frmColor16* picker = nullptr;
    // Filled while the picker is still alive. The form is a local of the opening lambda, so the
    // pointer above must not be used once WithDialog has returned.
    QString tag;
    WithDialog(
        [&](QDialog& dialog) {
            picker = &dynamic_cast<text::frmColor16&>(dialog);
            EXPECT_FALSE(picker->ColSel->isVisible());
            // The expected position is in units of 15 to the pixel: 765 and 885 stand for pixel
            // 51, 59.
            EXPECT_EQ(picker->lblColor(5)->geometry().topLeft() * 15, QPoint(765, 885));
            picker->cmdOk->click();
            tag = picker->Tag();
        },
        [&] {
            text::frmColor16 form;
            // The Tag carries the index both ways: set before the form runs, it is the starting
            // colour, and read after OK, it is the choice.
            form.setTag(QStringLiteral("0"));
            platform::RunModal(&form);
        });
    EXPECT_EQ(tag, QStringLiteral("0"));
}

TEST_F(FormatDialogs, ParagraphOkAppliesEveryValueAndALaterAnnullaNothing)
{
    // Two paragraphs with different left indents read as mixed: the spinner starts at 0.
    Text().setSelStart(0);
    Text().setLeftIndent(200);
    // The first paragraph has 24 characters and a break, so the second starts at 25 and position
    // 30 falls inside it.
    Text().setSelStart(30);
    Text().setLeftIndent(400);
    Text().selectAll();
    // Sides 1 and 8 answer to chkBorder(0) and chkBorder(3), followed by line kind 1 and shadow
    // on.
    Text().setBorder(MAKE_BORDER(1 | 8, 1, 1));
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmBorder&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Impostazioni paragrafo"));
            EXPECT_EQ(form.atxPreview->document()->blockCount(), 3);
            EXPECT_EQ(form.atxPreview->document()->findBlockByNumber(1).text(),
                      QStringLiteral("Paragrafo selezionato Paragrafo di esempio. Paragrafo di esempio. Paragrafo "
                                     "di esempio. Paragrafo di esempio. Paragrafo di esempio."));
            EXPECT_EQ(form.vsbParagraph(0)->Value(), 0);
            EXPECT_TRUE(form.chkBorder(0)->isChecked());
            EXPECT_FALSE(form.chkBorder(1)->isChecked());
            EXPECT_TRUE(form.chkBorder(3)->isChecked());
            EXPECT_TRUE(form.optLine(1)->isChecked());
            EXPECT_TRUE(form.chkShadow->isChecked());
            // The minimum is the large end here too, as with the shadow spinners.
            EXPECT_EQ(form.vsbSpace(0)->Min(), 32767);
            EXPECT_EQ(form.vsbSpace(0)->SmallChange(), 10);
            form.vsbParagraph(0)->setValue(300);
            EXPECT_EQ(form.txtParagraph(0)->text(), QStringLiteral("300"));
            EXPECT_EQ(form.atxPreview->LeftIndent(), 300);
            form.vsbParagraph(2)->setValue(150);
            form.vsbSpace(0)->setValue(120);
            form.vsbSpace(2)->setValue(360);
            form.optLine(2)->click();
            form.chkShadow->click();
            // The sides stay at 9 (1 + 8), the line goes from 1 to 2, and the click on the checked
            // shadow box makes it 0.
            EXPECT_EQ(form.atxPreview->Border(), MAKE_BORDER(9, 2, 0));
            form.cmdOk->click();
        },
        [&] { Main().mpborder->trigger(); });
    // Read with both paragraphs selected: one value now replaces the mixed 200 and 400.
    EXPECT_EQ(Text().LeftIndent(), 300);
    EXPECT_EQ(Text().FirstLineIndent(), 150);
    EXPECT_EQ(Text().TopIndent(), 120);
    EXPECT_EQ(Text().LineSpacing(), 360);
    EXPECT_EQ(Text().Border(), MAKE_BORDER(9, 2, 0));
    EXPECT_EQ(Text().WriteProtect(), 0);

    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmBorder&>(dialog);
            // Reopened on the values just applied, the form shows them; every change that follows
            // is thrown away by Annulla.
            EXPECT_EQ(form.vsbSpace(2)->Value(), 360);
            form.vsbSpace(2)->setValue(0);
            form.vsbParagraph(0)->setValue(0);
            form.chkBorder(0)->click();
            form.cmdCancel->click();
        },
        [&] { Main().mpborder->trigger(); });
    EXPECT_EQ(Text().LeftIndent(), 300);
    EXPECT_EQ(Text().LineSpacing(), 360);
    EXPECT_EQ(Text().Border(), MAKE_BORDER(9, 2, 0));

    // A value typed out of range is refused with the range message.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmBorder&>(dialog);
            form.txtParagraph(1)->setFocus();
            form.txtParagraph(1)->setText(QStringLiteral("40000"));
            // Takes the focus off the number box, as a user leaving it would, after the text was
            // put in. The refused 40000 goes to 0, not to the nearest limit.
            form.cmdOk->setFocus();
            EXPECT_EQ(form.txtParagraph(1)->text(), QStringLiteral("0"));
            form.cmdCancel->click();
        },
        [&] { Main().mpborder->trigger(); });
    // value(0) yields an empty string when no message came, so the check fails cleanly instead of
    // reading past the list.
    EXPECT_EQ(Messages().value(0), QStringLiteral("Il valore deve essere compreso tra 0 e 32767."));
}

namespace {

// Pixels of exactly this colour in the image.
int CountColour(const QImage& image, QRgb colour, QRect area = {})
{
    // The default area is a null rectangle and stands for the whole image.
    if (area.isNull())
        area = image.rect();
    int count = 0;
    // QRect's bottom and right belong to the rectangle, hence the <= tests. The area is cut to the
    // image, and the masks drop the alpha byte, so 0xFF0000 matches an opaque red pixel.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// Runs of dark pixels along a row or column.
int DarkRuns(const QImage& image, bool row, int at, int from, int to)
{
    // A run starts where a dark pixel follows one that isn't: light, dark, dark, light, dark gives
    // 2. The positions are not cut to the image, so callers must pass ones inside it.
    int runs = 0;
    bool inRun = false;
    for (int i = from; i <= to; ++i) {
        const QRgb p = row ? image.pixel(i, at) : image.pixel(at, i);
        // Qt's grey weights blue least: pure blue comes to 39 and counts as dark, while pure red
        // comes to 87 and does not.
        const bool dark = qGray(p) < 80;
        runs += dark && !inRun;
        inRun = dark;
    }
    return runs;
}

} // namespace

TEST_F(FormatDialogs, ShadowDoubleUnderlineAndDoubleBorderAreDrawn)
{
    ATX32& text = Text();
    text.selectAll();
    // "Ombra" takes 0 to 4, "Sottolineato" 6 to 17, and "Bordo" starts at 20. The empty paragraph
    // before it leaves room for the border's upper lines.
    text.setSelText(QStringLiteral("Ombra\nSottolineato\n\nBordo"));
    text.selectAll();
    text.setFontSize(14);
    // Word 1: shadow in light red (upper) and light green (lower).
    text.setSelStart(0);
    text.setSelLength(5);
    text.setFontShadow(MAKE_SHADOW(3, 3, 12, 10));
    // Word 2: a double continuous underline in blue.
    text.setSelStart(6);
    text.setSelLength(12);
    text.setFontUnder(MAKE_UNDERLINE(1, 1, 9));
    // Paragraph 3: a double border on all sides.
    text.setSelStart(20);
    text.setBorder(MAKE_BORDER(15, 2, 0));
    text.setSelStart(0);
    // Pixels are in viewport coordinates and blockBox gives document coordinates; the two agree
    // only while the view is at the top.
    const QImage shot = text.viewport()->grab().toImage();
    // A loose lower bound, since the exact number of pixels depends on how the font is drawn.
    EXPECT_GT(CountColour(shot, 0xFF0000), 10);
    EXPECT_GT(CountColour(shot, 0x00FF00), 10);

    // Two blue lines under the second word.
    const auto blockBox = [&](int number) {
        const QTextBlock block = text.document()->findBlockByNumber(number);
        return block.layout()->boundingRect().translated(block.layout()->position()).toRect();
    };
    const QRect word = blockBox(1);
    const int x = word.left() + 10;
    int blueRuns = 0;
    bool inRun = false;
    // Goes down one column ten pixels into the word and a little past the block's box, as the
    // lower line may fall beneath it. A thick line counts once, so two lines drawn touching would
    // give 1.
    for (int y = word.top(); y < std::min(shot.height(), word.bottom() + 12); ++y) {
        const bool blue = (shot.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
        blueRuns += blue && !inRun;
        inRun = blue;
    }
    EXPECT_EQ(blueRuns, 2);

    // Two lines left of the third paragraph, two above it.
    const QRect box = blockBox(3);
    // Looks at the 12 pixels just outside the box: at mid height for the left side, then 20 pixels
    // in for the top.
    EXPECT_EQ(DarkRuns(shot, true, box.center().y(), std::max(0, box.left() - 12), box.left() - 1), 2);
    EXPECT_EQ(DarkRuns(shot, false, box.left() + 20, box.top() - 12, box.top() - 1), 2);

    // The shadow dialog's preview shows the shadow too.
    text.setSelStart(0);
    // The dialog opens on the selection's code, so the shadowed word is selected again.
    text.setSelLength(5);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmShadow&>(dialog);
            const QImage preview = form.atxPreview->viewport()->grab().toImage();
            EXPECT_GT(CountColour(preview, 0xFF0000), 5);
            EXPECT_GT(CountColour(preview, 0x00FF00), 5);
            form.cmdCancel->click();
        },
        [&] { Main().mcshadow->trigger(); });
}
