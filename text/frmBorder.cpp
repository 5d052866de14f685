/*
 * Builds the paragraph dialog, fills it from the document's selection and tries each change on the
 * middle paragraph of a preview. The spinners write through SpinnerChanged and the border controls
 * through BorderChanged; both act on the preview, and the document is only read. OK copies the
 * border from the preview and the numbers from the spinners into the program's dialog results and
 * raises the apply marks. Cancel closes with the marks still down, so a reader of the results must
 * look at the marks first.
 */
#include "text/frmBorder.h"

#include "common/UtilityDialogs.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/ui/ScrollBar.h"
#include "text/TextProgram.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using platform::richtext::ATX32;
using platform::richtext::kMixedAttribute;
using platform::richtext::kMixedParagraph;

namespace text {

namespace {

// Turns the marker of a selection with differing values into 0. The marker must be the one that
// belongs to the value: kMixedAttribute for border and line spacing, kMixedParagraph for the
// indents and the spaces before and after. With the wrong one the marker itself would pass as a
// measure.
int OrZero(int value, int mixed) { return value == mixed ? 0 : value; }

} // namespace

frmBorder::frmBorder(ATX32& document, QWidget* parent)
    : PreviewDialog(parent)
{
    setObjectName(QStringLiteral("frmBorder"));
    setWindowTitle(QStringLiteral("Impostazioni paragrafo"));
    SetSizeTwips(5340, 4500);
    tabProp = Add<QTabWidget>(QStringLiteral("tabProp"), QString(), 120, 120, 5100, 2415);
    // Made without a parent, because addTab hands both pages to the tab widget, which then owns
    // them.
    auto* indents = new QWidget;
    auto* borders = new QWidget;
    tabProp->addTab(indents, QStringLiteral("Rientri e spaziatura"));
    tabProp->addTab(borders, QStringLiteral("Bordo"));

    auto* fraIndent = Add<QGroupBox>(QStringLiteral("fraIndent"), QStringLiteral("Rientri"), 120, 120, 2340, 1575,
                                     indents);
    auto* fraSpace = Add<QGroupBox>(QStringLiteral("fraSpace"), QStringLiteral("Spaziatura"), 2580, 120, 2340, 1575,
                                    indents);
    static const char* const kIndentCaptions[] = {"A sinistra:", "A destra:", "Rientra di:"};
    static const char* const kSpaceCaptions[] = {"Prima:", "Dopo:", "Interlinea:"};
    for (int i = 0; i < 3; ++i) {
        for (const bool space : {false, true}) {
            QWidget* frame = space ? fraSpace : fraIndent;
            // Positions are in twips. The three rows start at 330, 735 and 1140, and the last box
            // ends at 1140 + 315 = 1455, inside the frame's height of 1575. The spinner stands
            // right against its box, at 1140 + 780 = 1920.
            const int top = 330 + i * 405;
            Add<QLabel>(QString(), QString::fromUtf8(space ? kSpaceCaptions[i] : kIndentCaptions[i]), 120, top + 30,
                        1020, 255, frame);
            auto* box = Add<QLineEdit>(QString(), QString(), 1140, top, 780, 315, frame);
            auto* spinner = AddVScrollBar(QString(), 1920, top, 255, 315, frame);
            (space ? txtSpace : txtParagraph).Adopt(i, box);
            (space ? vsbSpace : vsbParagraph).Adopt(i, spinner);
            // The lambda copies space and i, since both loop variables are gone when the spinner
            // is used.
            BindSpinner(box, spinner, 32767, 10, [this, space, i] { SpinnerChanged(space, i); });
        }
    }

    auto* fraSides = Add<QGroupBox>(QStringLiteral("fraSides"), QStringLiteral("Bordi"), 120, 120, 2340, 1575, borders);
    static const char* const kSides[] = {"Sinistro", "Destro", "Superiore", "Inferiore"};
    for (int i = 0; i < 4; ++i) {
        chkBorder.Adopt(i, Add<QCheckBox>(QString(), QString::fromUtf8(kSides[i]), 120, 300 + i * 300, 2100, 255,
                                          fraSides));
        connect(chkBorder(i), &QCheckBox::clicked, this, [this] { BorderChanged(); });
    }
    auto* fraLine = Add<QGroupBox>(QStringLiteral("fraLine"), QStringLiteral("Riga"), 2580, 120, 2340, 1575, borders);
    static const char* const kLines[] = {"Sottile", "Spessa", "Doppia"};
    for (int i = 0; i < 3; ++i) {
        optLine.Adopt(i, Add<QRadioButton>(QString(), QString::fromUtf8(kLines[i]), 120, 300 + i * 300, 2100, 255,
                                           fraLine));
        connect(optLine(i), &QRadioButton::clicked, this, [this] { BorderChanged(); });
    }
    chkShadow = Add<QCheckBox>(QStringLiteral("chkShadow"), QStringLiteral("Ombra"), 120, 1200, 2100, 255, fraLine);
    connect(chkShadow, &QCheckBox::clicked, this, [this] { BorderChanged(); });

    AddPreview(120, 2640, 3780, 1740);
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 4080, 2760, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4080, 3240, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);

    // The load.
    tabProp->setCurrentIndex(0);
    FormatDialogResults& results = Program().Dialogs();
    // Lowered before anything else is filled in, so that marks left by an earlier use cannot count
    // if this dialog closes without OK.
    results.ApplyBorder = results.ApplyIndents = results.ApplyLineSpacing = false;
    platform::richtext::FontTablePut(*atxPreview, 0, QStringLiteral("MS Sans Serif"), 8);
    atxPreview->setDocWidth(3500);
    atxPreview->setSelStart(0);
    const QString crlf = QStringLiteral("\r\n");
    atxPreview->setSelText(QStringLiteral("Paragrafo precedente: ") + crlf + QStringLiteral("Paragrafo selezionato ")
                           + QStringLiteral("Paragrafo di esempio. Paragrafo di esempio. Paragrafo di esempio. "
                                            "Paragrafo di esempio. Paragrafo di esempio.")
                           + crlf + QStringLiteral("Paragrafo successivo: "));
    atxPreview->SetProperty(91, 0);
    // Paragraphs count from 0, and the two line breaks in the text make three of them, so 1 is the
    // middle one. The caret must be there before the border and the spinners are set, as the
    // preview's paragraph values go to the caret's paragraph.
    atxPreview->setCurPar(1);
    atxPreview->setCurChar(0);
    // The caret in the middle paragraph is enough for its paragraph values,
    // and the preview shows no selection.
    atxPreview->setBorder(OrZero(document.Border(), kMixedAttribute));
    int sides, line, shadow;
    platform::richtext::GET_BORDER(atxPreview->Border(), sides, line, shadow);
    // The boxes are connected to clicked, which setChecked does not send. So BorderChanged does
    // not run while they are half filled and cannot overwrite the preview's border.
    for (int i = 0; i < 4; ++i)
        chkBorder(i)->setChecked(sides & (1 << i));
    optLine(line)->setChecked(true);
    chkShadow->setChecked(shadow != 0);
    // The starting values go into the results at once and stay there after Cancel, with the marks
    // down.
    results.SpaceBefore = OrZero(document.TopIndent(), kMixedParagraph);
    results.SpaceAfter = OrZero(document.BottomIndent(), kMixedParagraph);
    results.LeftIndent = OrZero(document.LeftIndent(), kMixedParagraph);
    results.RightIndent = OrZero(document.RightIndent(), kMixedParagraph);
    results.FirstLineIndent = OrZero(document.FirstLineIndent(), kMixedParagraph);
    results.LineSpacing = OrZero(document.LineSpacing(), kMixedAttribute);
    results.Border = atxPreview->Border();
    vsbSpace(0)->setValue(results.SpaceBefore);
    vsbSpace(1)->setValue(results.SpaceAfter);
    vsbParagraph(0)->setValue(results.LeftIndent);
    vsbParagraph(1)->setValue(results.RightIndent);
    vsbParagraph(2)->setValue(results.FirstLineIndent);
    vsbSpace(2)->setValue(results.LineSpacing);

    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // Fetched again, because the reference of the same name above ends with the constructor
        // and this runs later. The marks go up together, whether or not a value was changed.
        FormatDialogResults& results = Program().Dialogs();
        results.Border = atxPreview->Border();
        results.SpaceBefore = vsbSpace(0)->Value();
        results.SpaceAfter = vsbSpace(1)->Value();
        results.LineSpacing = vsbSpace(2)->Value();
        results.LeftIndent = vsbParagraph(0)->Value();
        results.RightIndent = vsbParagraph(1)->Value();
        results.FirstLineIndent = vsbParagraph(2)->Value();
        results.ApplyBorder = results.ApplyIndents = results.ApplyLineSpacing = true;
        Unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    common::Utility::CenterForm(this);
}

// Sends one spinner's value to the preview; index has the meaning of the control arrays, so space
// with 2 is the line spacing, which is set without reading it back. The other five are read back,
// and the box is corrected when the preview kept something else, for example an indent too large
// for the width.
void frmBorder::SpinnerChanged(bool space, int index)
{
    const int value = (space ? vsbSpace : vsbParagraph)(index)->Value();
    if (space && index == 2) {
        atxPreview->setLineSpacing(value);
        return;
    }
    int kept;
    if (space) {
        index == 0 ? atxPreview->setTopIndent(value) : atxPreview->setBottomIndent(value);
        kept = index == 0 ? atxPreview->TopIndent() : atxPreview->BottomIndent();
    } else if (index == 0) {
        atxPreview->setLeftIndent(value);
        kept = atxPreview->LeftIndent();
    } else if (index == 1) {
        atxPreview->setRightIndent(value);
        kept = atxPreview->RightIndent();
    } else {
        atxPreview->setFirstLineIndent(value);
        kept = atxPreview->FirstLineIndent();
    }
    // A value the preview refuses shows as the value it keeps.
    if (kept != value)
        (space ? txtSpace : txtParagraph)(index)->setText(QString::number(kept));
}

// Builds the whole border code anew from all the controls, since sides, line and shadow share one
// number. Left and bottom checked give sides = 1 + 8 = 9; if no line is chosen, line stays 0, the
// thin one.
void frmBorder::BorderChanged()
{
    int sides = 0, line = 0, shadow = 0;
    for (int i = 0; i < 4; ++i)
        if (chkBorder(i)->isChecked())
            sides |= 1 << i;
    for (int i = 0; i < 3; ++i)
        if (optLine(i)->isChecked())
            line = i;
    shadow = chkShadow->isChecked() ? 1 : 0;
    atxPreview->setBorder(platform::richtext::MAKE_BORDER(sides, line, shadow));
}

} // namespace text
