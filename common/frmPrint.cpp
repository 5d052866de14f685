/*
 * Builds the print dialog and keeps its two margin boxes holding numbers in one written form. The
 * constructor creates the controls, wires the buttons and places three printing tools out of
 * sight, where the code that opens the dialog can reach them through its public members. A margin
 * passes through CheckNumber when its box loses the focus and again when OK is clicked, while
 * showEvent rewrites margins that were set before the dialog appeared. OK closes with 1 and
 * Annulla with 2, which tells the two ways out apart.
 */
#include "common/frmPrint.h"

#include "common/LocaleNumbers.h"
#include "common/UtilityDialogs.h"
#include "common/classPrinter.h"

#include "platform/fx/FxPicture.h"
#include "platform/imaging/ImageView.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace common {

namespace {
// The tools stand left of the form, where they are never seen.
constexpr int kOutside = -30000;
} // namespace

frmPrint::frmPrint(QWidget* parent)
    : DialogForm(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Stampa"));
    // The buttons stand one margin below the options, the form one margin
    // below them; it sizes itself.
    SetSizeTwips(3870, 3525);
    SetFixedFrame();

    lblLabel.Adopt(0, Add<QLabel>(QString(), QStringLiteral("Stampa il contenuto della finestra:"), 120, 120, 3615, 255));
    cboWindow = Add<QComboBox>(QStringLiteral("cboWindow"), QString(), 120, 405, 3615, 315);
    fmeMargin = Add<QGroupBox>(QStringLiteral("fmeMargin"), QStringLiteral("Margini (cm)"), 120, 840, 3615, 975);
    lblLabel.Adopt(1, Add<QLabel>(QString(), QStringLiteral("Sinistra:"), 120, 435, 840, 255, fmeMargin));
    // The starting text carries the decimal comma; showEvent still passes it through the number
    // parser, so a value assigned by the caller and this one end up written alike.
    txtLeft = Add<QLineEdit>(QStringLiteral("txtLeft"), QStringLiteral("2,0"), 960, 405, 735, 285, fmeMargin);
    lblLabel.Adopt(2, Add<QLabel>(QString(), QStringLiteral("Superiore:"), 1800, 435, 900, 255, fmeMargin));
    txtTop = Add<QLineEdit>(QStringLiteral("txtTop"), QStringLiteral("2,0"), 2760, 405, 735, 285, fmeMargin);
    fmeOption = Add<QGroupBox>(QStringLiteral("fmeOption"), QStringLiteral("Opzioni"), 120, 1935, 3615, 975);
    chkStretch = Add<QCheckBox>(QStringLiteral("chkStretch"), QStringLiteral("Adatta dimensioni alla pagina"), 120,
                                315, 3375, 255, fmeOption);
    chkCenter = Add<QCheckBox>(QStringLiteral("chkCenter"), QStringLiteral("Centra all'interno della pagina"), 120,
                               615, 3375, 255, fmeOption);
    // The button row starts at 3030 because the options frame ends at 1935 + 975 = 2910 and 120 is
    // the margin. Adding the button height 375 and another 120 gives the form height 3525 set
    // above, so moving a frame means changing these numbers together.
    cmdSetPrinter = Add<QPushButton>(QStringLiteral("cmdSetPrinter"), QStringLiteral("&Stampante"), 120, 3030, 1095, 375);
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 1380, 3030, 1095, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 2640, 3030, 1095, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);

    fxiImage = new platform::fx::FxPicture(this);
    fxiImage->setObjectName(QStringLiteral("fxiImage"));
    fxiImage->setAutosize(2);
    fxiImage->Move(kOutside, 0, 1500, 1500);
    immImage = Add<platform::imaging::ImageView>(QStringLiteral("immImage"), QString(), kOutside, 1500, 1500, 1500);
    atxText = Add<platform::richtext::ATX32>(QStringLiteral("atxText"), QString(), kOutside, 3000, 1500, 1500);

    // The box pointer is captured by value, since the loop variable is gone by the time the focus
    // handler runs.
    for (QLineEdit* box : {txtLeft, txtTop})
        OnLostFocus(box, [this, box] { CheckNumber(box); });
    connect(chkCenter, &QCheckBox::clicked, this, [this] { chkCenter_Click(); });
    connect(cmdSetPrinter, &QPushButton::clicked, this, [this] { cmdSetPrinter_Click(); });
    // A number typed just before OK counts, and a wrong one keeps the dialog open.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // The left box is checked first and a failure there skips the top one, so a single message
        // appears and the focus stays on the box it speaks of.
        if (CheckNumber(txtLeft) && CheckNumber(txtTop))
            Utility::DialogClose(this, 1);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 2); });
}

void frmPrint::Form_Load()
{
    Utility::CenterForm(this);
}

void frmPrint::chkCenter_Click()
{
    // Qt emits clicked after the box has changed, so isChecked already gives the new state. A
    // plain setChecked emits no clicked: code that ticks the box itself has to call this method to
    // bring the margin boxes into step.
    const bool margins = !chkCenter->isChecked();
    txtLeft->setEnabled(margins);
    txtTop->setEnabled(margins);
}

bool frmPrint::CheckNumber(QLineEdit* box)
{
    // The condition tests whether a number came back and not its value, so a parsed 0 is accepted
    // as a margin.
    if (const auto value = ParseLocaleNumber(box->text())) {
        box->setText(MarginText(*value));
        return true;
    }
    // The focus is set after the message, and the selected text lets the next typing replace the
    // wrong entry.
    platform::MsgBox(QStringLiteral("Valore introdotto non corretto"), platform::MsgIcon::Exclamation);
    box->setFocus();
    box->selectAll();
    return false;
}

void frmPrint::showEvent(QShowEvent* event)
{
    // Text that does not parse is left as it stands and without a message here; CheckNumber
    // reports it later, when the box loses the focus or OK is clicked.
    for (QLineEdit* box : {txtLeft, txtTop})
        if (const auto value = ParseLocaleNumber(box->text()))
            box->setText(MarginText(*value));
    DialogForm::showEvent(event);
}

void frmPrint::cmdSetPrinter_Click()
{
    classPrinter::ShowSetup(this);
    platform::DoEvents();
}

} // namespace common
