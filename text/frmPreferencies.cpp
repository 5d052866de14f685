/*
 * Shows the program's text settings in a dialog and writes the user's choices back. The
 * constructor builds the controls and fills them from TextSettings. The colour and the backup
 * level wait in m_colour and Combo1 until Accept copies them, marks the settings as changed and
 * hands the colour to the main window. ChooseFont works on the settings directly, without passing
 * through Accept.
 */
#include "text/frmPreferencies.h"

#include "common/UtilityDialogs.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ScreenPointer.h"
#include "text/TextProgram.h"
#include "text/frmMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace text {

namespace {

// Characters of a long font name shown on the default-style button.
constexpr int kNameShown = 10;

} // namespace

frmPreferencies::frmPreferencies(QWidget* parent)
    : DialogForm(parent)
{
    setObjectName(QStringLiteral("frmPreferencies"));
    setWindowTitle(QStringLiteral("Preferenze"));
    SetSizeTwips(5130, 3450);

    fmeColor = Add<QGroupBox>(QStringLiteral("fmeColor"), QStringLiteral("Colore fondo"), 120, 120, 4875, 735);
    lblColor = Add<QLabel>(QStringLiteral("lblColor"), QStringLiteral("Colore:"), 240, 330, 900, 255, fmeColor);
    cmbColoreCont = Add<QLabel>(QStringLiteral("cmbColoreCont"), QString(), 1200, 300, 735, 285, fmeColor);
    cmbColoreCont->setAutoFillBackground(true);
    cmbColoreCont->setFrameShape(QFrame::Box);

    fmeStyle = Add<QGroupBox>(QStringLiteral("fmeStyle"), QStringLiteral("Stile testo default"), 120, 960, 4875, 735);
    Command1 = Add<QPushButton>(QStringLiteral("Command1"), QString(), 240, 300, 4395, 330, fmeStyle);

    lblBackup = Add<QLabel>(QStringLiteral("lblBackup"), QStringLiteral("Tipo di backup:"), 120, 1860, 4875, 255);
    // Wide enough for the longest kind of backup.
    Combo1 = Add<QComboBox>(QStringLiteral("Combo1"), QString(), 120, 2130, 4875, 315);
    Combo1->addItems({QStringLiteral("0 - Non creare file di backup"), QStringLiteral("1 - Crea file di backup .tbk"),
                      QStringLiteral("2 - Rinomina .tbk in .tb2 e crea .tbk"),
                      QStringLiteral("3 - Rinomina .tb2 in .tb3, .tbk in .tb2 e crea .tbk")});
    // Takes the focus from the button while the font dialog is up.
    fuoco = Add<QPushButton>(QStringLiteral("fuoco"), QString(), 0, 0, 15, 15);
    fuoco->lower();

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 2565, 2865, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 3855, 2865, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);
    // ChooseColor and ChooseFont share this one dialog object, which belongs to the form as its
    // parent.
    dlgDialog = new platform::CommonDialog(this);
    dlgDialog->setObjectName(QStringLiteral("dlgDialog"));

    const TextSettings& settings = Program().Settings();
    SetSwatch(settings.BackColor);
    Command1->setText(FontCaption(settings.FontName, settings.FontSize));
    // The list index is the level itself, 0 to 3. A stored level outside that range selects
    // nothing, and Accept then saves it as 0.
    Combo1->setCurrentIndex(settings.BackUpLevel >= 0 && settings.BackUpLevel < Combo1->count() ? settings.BackUpLevel
                                                                                                 : -1);

    // A QLabel has no clicked signal, so the swatch goes through OnClick instead of a connect like
    // the buttons.
    OnClick(cmbColoreCont, [this] { ChooseColor(); });
    connect(Command1, &QPushButton::clicked, this, [this] { ChooseFont(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { Accept(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });
    common::Utility::CenterForm(this);
}

QString frmPreferencies::FontCaption(const QString& name, int size)
{
    // "Arial" is shown whole, while "Times New Roman" has 15 characters and becomes "Times New ...
    // " before the size.
    const QString shown = name.size() > kNameShown ? name.left(kNameShown) + QStringLiteral("... ")
                                                   : name + QLatin1Char(' ');
    return shown + platform::Str(size);
}

void frmPreferencies::OnActivate()
{
    DialogForm::OnActivate();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

void frmPreferencies::SetSwatch(quint32 colour)
{
    // The value is kept beside the palette because Accept and SwatchColor read it from here, not
    // from the label.
    m_colour = colour;
    QPalette palette = cmbColoreCont->palette();
    palette.setColor(QPalette::Window, platform::ColorFromBgr(colour));
    cmbColoreCont->setPalette(palette);
}

void frmPreferencies::ChooseColor()
{
    // InputColor works on a copy, so the swatch and m_colour change only when it returns true.
    quint32 colour = m_colour;
    if (common::InputColor(dlgDialog, colour)) {
        SetSwatch(colour);
        MarkModified();
    }
}

void frmPreferencies::ChooseFont()
{
    TextSettings& settings = Program().Settings();
    fuoco->setFocus();
    dlgDialog->setFlags(0x40001);
    dlgDialog->setFontName(settings.FontName);
    dlgDialog->setFontSize(settings.FontSize);
    dlgDialog->setFontBold(settings.FontBold != 0);
    dlgDialog->setFontItalic(settings.FontItalic != 0);
    try {
        // Cancelling arrives as an exception, so the settings must not be written before this call
        // has returned.
        dlgDialog->ShowFont();
    } catch (const platform::Error&) {
        return; // cancelled: the defaults stay
    }
    settings.FontName = dlgDialog->FontName();
    // The size is rounded to a whole number, a half going to the even one (10.5 gives 10, 11.5
    // gives 12), and held between 4 and 200 before it is narrowed to 16 bits.
    settings.FontSize = qint16(std::clamp<qint64>(platform::RoundHalfEven(dlgDialog->FontSize()), 4, 200));
    // The settings hold true as -1 and false as 0; when they are read above, any nonzero value
    // counts as true.
    settings.FontBold = dlgDialog->FontBold() ? -1 : 0;
    settings.FontItalic = dlgDialog->FontItalic() ? -1 : 0;
    Command1->setText(FontCaption(settings.FontName, settings.FontSize));
}

void frmPreferencies::Accept()
{
    TextProgram& program = Program();
    // With nothing selected the index is -1, which is stored as level 0.
    program.Settings().BackUpLevel = qint16(std::max(0, Combo1->currentIndex()));
    program.Settings().BackColor = m_colour;
    program.setSettingsChanged(true);
    common::Utility::DialogClose(this, 1);
    // The colour is applied only if there is a main window.
    if (frmMain* main = program.MainWindow())
        main->ApplyBackColor(m_colour);
}

} // namespace text
