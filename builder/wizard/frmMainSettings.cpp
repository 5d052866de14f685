// The settings controls of the wizard's pages: each writes its field of the
// package definition at once; UpdateControls fills them from it; the small
// preview of the installer window follows them.
#include "builder/wizard/frmMain.h"

#include "builder/BuilderProgram.h"
#include "builder/Global.h"
#include "builder/wizard/FolderDefaults.h"
#include "builder/wizard/frmSetup.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classFileDialog.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace builder {

namespace {

using platform::MsgBox;
using platform::MsgIcon;

// Gives a null image for an empty path and, as QImageReader does, for a file that is absent or
// cannot be decoded. No error is raised, so callers test isNull() before they use the picture.
QImage ReadPicture(const QString& suitePath)
{
    if (suitePath.isEmpty())
        return QImage();
    return QImageReader(platform::HostPath(suitePath)).read();
}

} // namespace

// Returns an empty string unless the dialog reports a change, so callers take empty as "nothing
// chosen" and leave the definition as it was. Each entry of types is one filter, added in list
// order.
QString frmMain::ChooseFile(const QString& title, const QStringList& types, qint32 preview, qint32 action,
                            const QString& initial)
{
    common::classFileDialog dialog;
    dialog.setTitle(title);
    for (const QString& type : types)
        dialog.AddFileType(type);
    dialog.setPreviewControlType(preview);
    dialog.setCollectFile(false);
    dialog.setCollectFileEnabled(false);
    dialog.setFileName(initial);
    dialog.ShowDialog(action);
    return dialog.Modified() ? dialog.FileName() : QString();
}

// The toggled, textChanged and currentIndexChanged handlers set up here also run when code changes
// a control, not only when the user does. UpdateControls and SetExportType rely on this: setting a
// control's value stores it in the definition too.
void frmMain::ConnectHandlers()
{
    connect(cmdNext, &QPushButton::clicked, this, &frmMain::cmdNext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmMain::cmdBack_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMain::cmdHelp_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmMain::cmdQuit_Click);
    // The activated signal comes from a choice made by the user, not from an index set in code, so
    // filling the list does not set off this handler.
    connect(cboDocFile, qOverload<int>(&QComboBox::activated), this, &frmMain::cboDocFile_Click);
    // A path typed is taken at "Avanti >", which Return presses too (a
    // recent document typed whole is taken from the list first, by the box).
    connect(cboDocFile->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // The Next button serves the other pages too, so the text of this box may govern it only
        // while page 1 is current. Text of blanks alone counts as empty.
        if (m_CurrentPage == 1)
            cmdNext->setEnabled(!text.trimmed().isEmpty());
    });
    connect(cmdDocFile, &QPushButton::clicked, this, &frmMain::cmdDocFile_Click);
    connect(cmdTemplateFile, &QPushButton::clicked, this, &frmMain::cmdTemplateFile_Click);
    connect(cmdTemplFile, &QPushButton::clicked, this, &frmMain::cmdTemplFile_Click);
    connect(cmdSaveTemplFile, &QPushButton::clicked, this, &frmMain::cmdSaveTemplFile_Click);

    // Page 2: the export kind.
    const auto kind = [this](QRadioButton* option, qint32 value) {
        // Changing the choice in a radio group fires toggled twice, once for the option going off
        // and once for the one going on. Only the second may store a kind, or the result would
        // depend on the order of the two signals.
        connect(option, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on)
                SetExportType(value);
        });
    };
    kind(optExpDocOnFd, classSetupDef::DocOnFd);
    kind(optExpDocOnHd, classSetupDef::DocOnHd);
    kind(optExpDocToHtml, classSetupDef::HtmlPages);
    kind(optExpDocOnFdWithRuntime, classSetupDef::DocOnFdWithRuntime);
    kind(optExpDocOnCdWithRuntime, classSetupDef::DocOnCdWithRuntime);

    // Pages 3 and 4.
    connect(lstFontsAll, &QListWidget::itemPressed, this, [this] { cmdAddFont->setEnabled(true); });
    connect(lstFontsSel, &QListWidget::itemPressed, this, [this] { cmdRemoveFont->setEnabled(true); });
    connect(cmdAddFont, &QPushButton::clicked, this, &frmMain::cmdAddFont_Click);
    connect(cmdRemoveFont, &QPushButton::clicked, this, &frmMain::cmdRemoveFont_Click);

    // Pages 5 and 6.
    connect(cboDestDrive, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // The index is -1 when no entry is selected, as when UpdateControls finds no match for the
        // stored drive. The stored drive must then stay as it is and not be replaced by empty
        // data.
        if (index >= 0)
            Def().DestDrive = cboDestDrive->itemData(index).toString();
    });
    // The options of both pages write the same AllFiles field through SetAllFiles. Only the option
    // being switched on acts.
    for (QRadioButton* option : {optLinkedFiles, optLinkedFilesCd})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetAllFiles(false, false);
        });
    for (QRadioButton* option : {optAllFiles, optAllFilesCd})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetAllFiles(true, true);
        });
    // Both boxes write the one Recurse field, so the last one toggled decides. They are not
    // brought into step here; UpdateControls sets the two together.
    for (QCheckBox* box : {chkRecurse, chkRecurseCd})
        connect(box, &QCheckBox::toggled, this, [this](bool on) { Def().Recurse = on; });
    // The folder shows as the system writes it and is kept with its drive.
    connect(txtDestPathCD, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Runs at each change of the text, so the definition is current even if the box never
        // loses the focus. The tidied form goes back into the box only at editingFinished, since
        // rewriting it during typing would move the cursor.
        Def().DestDir = common::Utility::SetBackslash(platform::TypedPath(text), true);
    });
    connect(txtDestPathCD, &QLineEdit::editingFinished, this,
            [this] { txtDestPathCD->setText(platform::ShownPath(Def().DestDir)); });

    // Page 9.
    connect(chkProtectDoc, &QCheckBox::toggled, this, [this](bool on) { Def().ProtectDoc = on; });
    connect(chkWin98, &QCheckBox::toggled, this, [this](bool on) { Def().Win98 = on; });
    connect(optCountryItaly, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Def().SetupInEnglish = false;
    });
    connect(optCountryUK, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Def().SetupInEnglish = true;
    });
    connect(cmdIconFile, &QPushButton::clicked, this, &frmMain::cmdIconFile_Click);
    connect(txtIconFile, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString file = platform::TypedPath(text);
        // A path being typed names no existing file until it is complete, so the definition keeps
        // the last icon found meanwhile. Emptying the box likewise leaves the stored icon as it
        // was.
        if (file.isEmpty() || !common::Utility::FileExists(file))
            return;
        Def().IconFile = file;
        // The path is already stored at this point: a file that exists but cannot be read as a
        // picture is kept, and the preview goes on showing the earlier icon.
        const QImage icon = ReadPicture(file);
        if (!icon.isNull())
            imgPreview->setPixmap(QPixmap::fromImage(icon.scaled(imgPreview->size(), Qt::KeepAspectRatio)));
    });
    // The boxes' text as it stands: a notice may come after its typing was
    // cut to the length allowed.
    connect(txtIconCaption, &QLineEdit::textChanged, this, [this] {
        const QString text = txtIconCaption->text();
        Def().IconCaption = text;
        lblTitle[12]->setText(text);
    });
    connect(txtDefaultInstallDir, &QLineEdit::textChanged, this, [this] {
        const QString text = txtDefaultInstallDir->text();
        Def().DefaultInstallDir = TypedInstallFolder(text);
        // The label, sized to its text, keeps to the picture's width.
        const int twips = lblDefaultDir->fontMetrics().horizontalAdvance(text) * 15;
        lblDefaultDir->setText(twips > 1220 ? text.left(8) + QStringLiteral("...") : text);
    });
    connect(txtDefaultInstallDir, &QLineEdit::editingFinished, this, [this] {
        const QString text = txtDefaultInstallDir->text();
        // One closing separator is dropped, so "Giochi\" becomes "Giochi"; a separator standing
        // alone is kept. The setText call fires textChanged, which brings the definition and the
        // label into line.
        if (text.size() > 1 && (text.endsWith(QLatin1Char('\\')) || text.endsWith(QLatin1Char('/'))))
            txtDefaultInstallDir->setText(text.left(text.size() - 1));
    });

    // Page 10.
    connect(optGradient, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        // The style must be stored first, because ApplyBackgroundStyle reads it from the
        // definition to choose between gradient and picture. ShowSetupPreview comes last, so that
        // it plays over the new background.
        Def().StpBackgStyle = classSetupDef::BackgGradient;
        ApplyBackgroundStyle();
        cmdGradient->setEnabled(true);
        cmdImage->setEnabled(false);
        ShowSetupPreview();
    });
    connect(optImage, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        // The same order as for the gradient: store, apply, then play. With no readable picture
        // chosen yet, the gradient stays in view although the style is now the image.
        Def().StpBackgStyle = classSetupDef::BackgImage;
        ApplyBackgroundStyle();
        cmdImage->setEnabled(true);
        cmdGradient->setEnabled(false);
        ShowSetupPreview();
    });
    connect(cmdGradient, &QPushButton::clicked, this, &frmMain::cmdGradient_Click);
    connect(cmdImage, &QPushButton::clicked, this, &frmMain::cmdImage_Click);
    connect(chkFxEffect, &QCheckBox::toggled, this, [this](bool on) {
        // Ticked again, the box brings back the last effect chosen.
        Def().StpBackgEffect = on ? m_lastBackgEffect : qint16(0);
        // An effect of 0 stands for none in the definition. The chosen number survives unticking
        // only in m_lastBackgEffect, which UpdateControls and cmdFxEffect_Click keep up to date.
        cmdFxEffect->setEnabled(on);
    });
    connect(cmdFxEffect, &QPushButton::clicked, this, &frmMain::cmdFxEffect_Click);
    connect(fxiPreview, &platform::fx::FxControl::Click, this, &frmMain::fxiPreview_Click);
    connect(fxiPreview, &platform::fx::FxControl::Notify, this, [this] { ResetPreviewEffects(true, false); });
    connect(fxlTitle, &platform::fx::FxControl::Notify, this, [this] { ResetPreviewEffects(false, true); });

    // Page 11.
    connect(txtTitle, &QLineEdit::textChanged, this, [this](const QString& text) {
        Def().StpTitle = text;
        fxlTitle->setCaption(text);
    });
    connect(cboTitleSize, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // An index of -1 means that no entry is selected; it is not a size and must not reach the
        // definition.
        if (index < 0)
            return;
        Def().StpTitleSize = qint16(index);
        SetPreviewTitleSize(index);
    });
    connect(chkTitleShadow, &QCheckBox::toggled, this, [this](bool on) {
        Def().StpTitleShadow = on;
        fxlTitle->setFont3D(on ? 5 : 0);
    });
    connect(chkTitleEffect, &QCheckBox::toggled, this, [this](bool on) {
        // Works as the background's effect box does: unticking stores 0, and ticking brings back
        // m_lastTitleEffect.
        Def().StpTitleEffect = on ? m_lastTitleEffect : qint16(0);
        cmdTitleEffect->setEnabled(on);
    });
    connect(cmdTitleEffect, &QPushButton::clicked, this, &frmMain::cmdTitleEffect_Click);

    // Page 12.
    connect(chkAutorun, &QCheckBox::toggled, this, [this](bool on) { Def().Autorun = on; });
    connect(cmdAutorunImage, &QPushButton::clicked, this, &frmMain::cmdAutorunImage_Click);
    connect(cmdAutorunSound, &QPushButton::clicked, this, &frmMain::cmdAutorunSound_Click);
    connect(cboAutorunLegend, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0)
            Def().AutorunLegend = qint16(index);
    });

    // Page 13.
    connect(chkShowReadme, &QCheckBox::toggled, this, [this](bool on) {
        Def().ShowReadme = on;
        txtReadmeFile->setEnabled(on);
        cmdReadmeFile->setEnabled(on);
    });
    connect(cmdReadmeFile, &QPushButton::clicked, this, &frmMain::cmdReadmeFile_Click);

    // Page 16.
    connect(cmdHtmlLayout, &QPushButton::clicked, this, &frmMain::cmdHtmlLayout_Click);
    connect(cboHtmlLanguage, &QComboBox::currentIndexChanged, this, &frmMain::cboHtmlLanguage_Click);
}

// Returns true for an event dealt with here and false for the others. It covers what the controls'
// signals do not offer: a click on a plain label, and a key that empties the sound box in one
// stroke.
bool frmMain::ControlEvent(QObject* watched, QEvent* event)
{
    if (watched == lblTitleColor && event->type() == QEvent::MouseButtonRelease) {
        lblTitleColor_Click();
        return true;
    }
    if (watched == txtAutorunSound && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            // The definition and the box are cleared separately, since ConnectHandlers ties no
            // handler to this box that would carry its text over.
            Def().AutorunSound.clear();
            txtAutorunSound->clear();
            return true;
        }
    }
    return false;
}

// ---- from the package definition into the controls

void frmMain::UpdateControls()
{
    // The handlers that run below write into the definition: the values are
    // taken from a copy, so that one handler's further effect (an option's
    // proposed folder) never overwrites a value still to be shown.
    const classSetupDef def = Def();
    // These two must be set before the effect boxes are ticked below, because the tick handlers
    // write the remembered effects into the definition. With a stored effect of 3, the tick writes
    // 3 back; with a stored 0, the effect remembered earlier is kept for a later tick.
    m_lastBackgEffect = def.StpBackgEffect != 0 ? def.StpBackgEffect : m_lastBackgEffect;
    m_lastTitleEffect = def.StpTitleEffect != 0 ? def.StpTitleEffect : m_lastTitleEffect;

    SetDocFileText(def.DocFile);
    // Checking an option runs SetExportType, which may put a proposed folder into the destination
    // box and so into the live definition. The folder saved in the copy is put back further down.
    switch (def.ExportType) {
    case classSetupDef::DocOnFd:
        optExpDocOnFd->setChecked(true);
        break;
    case classSetupDef::DocOnHd:
        optExpDocOnHd->setChecked(true);
        break;
    case classSetupDef::DocOnFdWithRuntime:
        optExpDocOnFdWithRuntime->setChecked(true);
        break;
    case classSetupDef::DocOnCdWithRuntime:
        optExpDocOnCdWithRuntime->setChecked(true);
        break;
    default:
        break;
    }
    // A drive this computer does not map stays in the definition, chosen in
    // no entry: the export says so before it starts.
    cboDestDrive->setCurrentIndex(cboDestDrive->findData(def.DestDrive.left(2).toUpper()));
    (def.AllFiles ? optAllFiles : optLinkedFiles)->setChecked(true);
    (def.AllFiles ? optAllFilesCd : optLinkedFilesCd)->setChecked(true);
    chkRecurse->setChecked(def.Recurse);
    chkRecurseCd->setChecked(def.Recurse);
    // Must come after the export kind. For DocOnHd the box holds the proposed "Documento" folder
    // by now, and this line replaces it with the saved one, which the textChanged handler stores
    // again.
    txtDestPathCD->setText(platform::ShownPath(def.DestDir));
    txtIconFile->setText(platform::ShownPath(def.IconFile));
    txtIconCaption->setText(def.IconCaption);
    txtDefaultInstallDir->setText(platform::ShownPath(def.DefaultInstallDir));
    chkWin98->setChecked(def.Win98);
    chkProtectDoc->setChecked(def.ProtectDoc);
    (def.SetupInEnglish ? optCountryUK : optCountryItaly)->setChecked(true);
    // The colours go in before the style option is checked, because checking it can start the
    // preview at once.
    SetPreviewGradient();
    (def.StpBackgStyle == classSetupDef::BackgImage ? optImage : optGradient)->setChecked(true);
    // Needed although the option's handler calls it too: an option that was already checked sends
    // no toggled signal, and the picture of a newly loaded definition would not be shown.
    ApplyBackgroundStyle();
    chkFxEffect->setChecked(def.StpBackgEffect != 0);
    txtTitle->setText(def.StpTitle);
    ShowTitleColor(quint32(def.StpTitleColor));
    // A stored size outside the three entries is brought to the nearest one: 7 selects entry 2, -1
    // selects entry 0. If the selection changes by this, the handler stores the corrected value.
    cboTitleSize->setCurrentIndex(std::clamp<int>(def.StpTitleSize, 0, 2));
    chkTitleShadow->setChecked(def.StpTitleShadow);
    chkTitleEffect->setChecked(def.StpTitleEffect != 0);
    chkAutorun->setChecked(def.Autorun);
    // No handler in ConnectHandlers follows the text of the autorun image and sound boxes, so
    // filling them only shows the paths and writes nothing back.
    txtAutorunImage->setText(platform::ShownPath(def.AutorunImage));
    txtAutorunSound->setText(platform::ShownPath(def.AutorunSound));
    cboAutorunLegend->setCurrentIndex(std::clamp<int>(def.AutorunLegend, 0, 2));
    chkShowReadme->setChecked(def.ShowReadme);
    txtReadmeFile->setText(platform::ShownPath(def.ReadmeFile));
}

// ---- export kind and files

void frmMain::SetExportType(qint32 kind)
{
    // The folder proposals below replace whatever the box held, even a folder typed by hand. For
    // the destination box, setText also stores the proposal, through textChanged. The floppy kinds
    // propose nothing and leave the folders alone.
    Def().ExportType = kind;
    if (kind == classSetupDef::DocOnHd)
        txtDestPathCD->setText(platform::ShownPath(ProposedFolder(QStringLiteral("Documento"))));
    else if (kind == classSetupDef::DocOnCdWithRuntime)
        txtDestPathCD->setText(platform::ShownPath(ProposedFolder(QStringLiteral("CDRom"))));
    else if (kind == classSetupDef::HtmlPages)
        txtHtmlDestDir->setText(platform::ShownPath(ProposedFolder(QStringLiteral("DocumentoHTML"))));
}

// The second argument is ignored. Each subfolder box follows the option of its own page, not the
// value passed in. While UpdateControls sets the two pages one after the other, the second box may
// lag for a moment, until its own option is checked.
void frmMain::SetAllFiles(bool allFiles, bool)
{
    Def().AllFiles = allFiles;
    chkRecurse->setEnabled(optAllFiles->isChecked());
    chkRecurseCd->setEnabled(optAllFilesCd->isChecked());
}

void frmMain::cmdIconFile_Click()
{
    const QString file = ChooseFile(QStringLiteral("Scegli l'icona per il documento"),
                                    {QStringLiteral("File Icona (*.ico)|*.ico|")}, 1);
    if (file.isEmpty())
        return;
    Def().IconFile = file;
    // Setting the text runs the box's handler, which reads the icon and draws its preview; nothing
    // more is needed here for that.
    txtIconFile->setText(platform::ShownPath(file));
}

// ---- the installer's background

void frmMain::SetPreviewGradient()
{
    // Sets only how the gradient looks. Whether it is seen at all is decided in
    // ApplyBackgroundStyle, so this may be called while a picture is shown.
    const classSetupDef& def = Def();
    fxiPreview->Lock();
    fxiPreview->setFillMode(8);
    fxiPreview->setFillColor1(def.StpGradientStartColor);
    fxiPreview->setFillColor2(def.StpGradientEndColor);
    fxiPreview->setFillGSteps(def.StpGradientSteps);
    fxiPreview->setFillGStyle(def.StpGradientStyle);
    fxiPreview->UnLock();
}

void frmMain::ApplyBackgroundStyle()
{
    const classSetupDef& def = Def();
    // The image stays null in three cases: the style is the gradient, no file is chosen, or the
    // file cannot be read. One test, isNull(), then drives both the fill and the picture, so that
    // one of them is on and the other off.
    QImage picture;
    if (def.StpBackgStyle == classSetupDef::BackgImage)
        picture = ReadPicture(def.StpImageFile);
    fxiPreview->Lock();
    // The gradient shows while no picture is chosen.
    fxiPreview->setFillEnabled(picture.isNull());
    fxiPreview->setPicture(picture);
    fxiPreview->setAutosize(3);
    fxiPreview->setPictureVisible(!picture.isNull());
    fxiPreview->UnLock();
}

void frmMain::cmdGradient_Click()
{
    classSetupDef& def = Def();
    model::classGradient gradient;
    gradient.Initialize();
    // The first setter that throws skips those after it. If the steps are out of range, the stored
    // style is taken but steps and both colours stay the gradient's own. The dialog opens all the
    // same.
    try {
        gradient.setStyle(def.StpGradientStyle);
        gradient.setSteps(def.StpGradientSteps);
        gradient.setStartColor(def.StpGradientStartColor);
        gradient.setEndColor(def.StpGradientEndColor);
    } catch (const platform::Error&) {
        // A value out of range keeps the gradient's own.
    }
    gradient.ShowDialog();
    if (!gradient.Modified())
        return;
    // The dialog works on a separate gradient object, so the definition changes only here, after a
    // confirmed change. The preview reads the definition and must be updated after these four
    // lines.
    def.StpGradientStyle = gradient.Style();
    def.StpGradientSteps = gradient.Steps();
    def.StpGradientStartColor = gradient.StartColor();
    def.StpGradientEndColor = gradient.EndColor();
    SetPreviewGradient();
    fxiPreview->Refresh();
    ShowSetupPreview();
}

void frmMain::cmdImage_Click()
{
    const QString file = ChooseFile(QStringLiteral("Scegli l'immagine per lo sfondo del Setup"),
                                    {QStringLiteral("Tutti i file|*.bmp;*.dib;*.jpg;*.rle|"),
                                     QStringLiteral("OS/2 Windows Bitmap (*.bmp)|*.bmp|"),
                                     QStringLiteral("Device Indip. Bitmap (*.dib)|*.dib|"),
                                     QStringLiteral("JFIF compliant JPEG (*.jpg)|*.jpg|"),
                                     QStringLiteral("CompuServe o Windows (*.rle)|*.rle|")},
                                    1);
    if (file.isEmpty())
        return;
    // Checked before anything is stored: a picture refused here leaves the earlier one in the
    // definition and in the preview.
    if (!Global::BackgroundFitsOnDisk(file))
        return;
    Def().StpImageFile = file;
    ApplyBackgroundStyle();
    ShowSetupPreview();
}

namespace {

// The effect dialog over three fields; true when they changed.
bool ChooseEffect(qint16& effect, qint16& delay, qint16& grain)
{
    model::classFxEffect fx;
    fx.Initialize();
    // As with the gradient, a setter that throws skips the rest: with a delay out of range the
    // effect is taken, while delay and grain stay the object's own.
    try {
        fx.setMEffect(effect);
        fx.setMDelay(delay);
        fx.setMGrain(grain);
    } catch (const platform::Error&) {
        // A value out of range keeps the effect's own.
    }
    fx.ShowDialog(false);
    if (!fx.Modified())
        return false;
    // The arguments refer straight to fields of the definition, so they are written only once the
    // dialog reports a change. Otherwise all three keep their values.
    effect = fx.MEffect();
    delay = fx.MDelay();
    grain = fx.MGrain();
    return true;
}

} // namespace

void frmMain::cmdFxEffect_Click()
{
    classSetupDef& def = Def();
    if (!ChooseEffect(def.StpBackgEffect, def.StpBackgEffDelay, def.StpBackgEffGrain))
        return;
    // Choosing 0 does not overwrite the remembered effect, so a later untick and tick of the box
    // can still bring back the last real one.
    if (def.StpBackgEffect != 0)
        m_lastBackgEffect = def.StpBackgEffect;
    ShowSetupPreview();
}

void frmMain::cmdTitleEffect_Click()
{
    classSetupDef& def = Def();
    if (!ChooseEffect(def.StpTitleEffect, def.StpTitleEffDelay, def.StpTitleEffGrain))
        return;
    if (def.StpTitleEffect != 0)
        m_lastTitleEffect = def.StpTitleEffect;
    ShowSetupPreview();
}

// ---- the title

void frmMain::ShowTitleColor(quint32 colour)
{
    // The colour holds red in its lowest byte, then green, then blue, while the style sheet wants
    // red first. 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF, written as #4080ff. The title
    // control takes the number unchanged.
    const QColor shown(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    lblTitleColor->setStyleSheet(QStringLiteral("background-color: %1").arg(shown.name()));
    fxlTitle->setForeColor(qint32(colour));
}

void frmMain::lblTitleColor_Click()
{
    // The dialog starts from the colour the title shows now, and a false result leaves everything
    // as it was. ShowTitleColor does not write the definition, so the new colour is stored here
    // first.
    quint32 colour = quint32(fxlTitle->ForeColor());
    if (!common::InputColor(dlgCommon, colour))
        return;
    Def().StpTitleColor = qint32(colour);
    ShowTitleColor(colour);
}

void frmMain::SetPreviewTitleSize(int index)
{
    static const int points[] = {8, 10, 12};
    // The clamp keeps the index inside the table: 0, 1 and 2 give 8, 10 and 12, and a larger index
    // gives 12.
    fxlTitle->setFontSize(points[std::clamp(index, 0, 2)]);
}

// ---- autorun and final text

void frmMain::cmdAutorunImage_Click()
{
    // Ticked before the file is asked for, so autorun stays on even if the dialog is cancelled.
    // The box's handler stores the flag.
    chkAutorun->setChecked(true);
    const QString file = ChooseFile(QStringLiteral("Scegli l'immagine per lo sfondo dell'Autorun"),
                                    {QStringLiteral("OS/2 Windows Bitmap (*.bmp)|*.bmp|"),
                                     QStringLiteral("Device Indip. Bitmap (*.dib)|*.dib|")},
                                    1);
    if (file.isEmpty())
        return;
    // The path is shown before the picture is checked; a picture refused below has it removed
    // again.
    txtAutorunImage->setText(platform::ShownPath(file));
    const QImage picture = ReadPicture(file);
    if (!picture.isNull())
        imgTemp->setPixmap(QPixmap::fromImage(picture));
    // 4500 twips: 300 pixels.
    if (picture.isNull() || picture.width() * 15 < 4500 || picture.height() * 15 < 4500) {
        // Each side must reach the limit: 300 pixels give 4500 and pass, 299 give 4485 and are
        // refused. A file that cannot be read is refused in the same way.
        MsgBox(QStringLiteral("Occorre inserire una immagine che sia maggiore di 300x300 pixel in modo da poter "
                              "visualizzare correttamente i pulsanti"),
               MsgIcon::Exclamation);
        // A refusal also drops the image chosen before, so the definition and the box are both
        // left empty.
        Def().AutorunImage.clear();
        txtAutorunImage->clear();
        return;
    }
    Def().AutorunImage = file;
}

void frmMain::cmdAutorunSound_Click()
{
    const QString file = ChooseFile(QStringLiteral("Scegli il suono di avvio per l'Autorun"),
                                    {QStringLiteral("Suono Wave (*.wav)|*.wav|")}, 4);
    if (file.isEmpty())
        return;
    // The definition takes the path as the dialog gave it, and the box takes the form meant for
    // showing. Both are written here because the box has no handler to do it.
    Def().AutorunSound = file;
    txtAutorunSound->setText(platform::ShownPath(file));
}

void frmMain::cmdReadmeFile_Click()
{
    const QString file = ChooseFile(QStringLiteral("Scegli il testo da visualizzare"),
                                    {QStringLiteral("File di testo (*.txt)|*.txt|")}, 2);
    if (file.isEmpty())
        return;
    Def().ReadmeFile = file;
    txtReadmeFile->setText(platform::ShownPath(file));
}

// ---- fonts

void frmMain::MoveFonts(QListWidget* from, QListWidget* to, QPushButton* button)
{
    // The selection is copied into a list first, because taking items out of the widget changes
    // what is selected. A name already present in the target is not added twice, but it still
    // leaves the source.
    const QList<QListWidgetItem*> selected = from->selectedItems();
    for (QListWidgetItem* item : selected) {
        if (to->findItems(item->text(), Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            to->addItem(item->text());
    }
    for (QListWidgetItem* item : selected)
        delete from->takeItem(from->row(item));
    // The moved items took the selection with them. The button comes back when an item of its list
    // is pressed.
    button->setEnabled(false);
}

void frmMain::cmdAddFont_Click()
{
    MoveFonts(lstFontsAll, lstFontsSel, cmdAddFont);
}

void frmMain::cmdRemoveFont_Click()
{
    MoveFonts(lstFontsSel, lstFontsAll, cmdRemoveFont);
}

// ---- the small preview

void frmMain::ResetPreviewEffects(bool picture, bool title)
{
    // The picture has two groups of effect settings, M and T, and both must be turned off; on the
    // title only the M group is used.
    if (picture) {
        fxiPreview->setFXEnabled(false);
        fxiPreview->setMEffect(0);
        fxiPreview->setTEnabled(false);
        fxiPreview->setTEffect(0);
    }
    if (title) {
        fxlTitle->setFXEnabled(false);
        fxlTitle->setMEffect(0);
    }
}

void frmMain::ShowSetupPreview()
{
    // Loads the effects from the definition into the two controls, plays them by hiding and
    // showing the controls, then turns them off so that later repaints are plain.
    const classSetupDef& def = Def();
    fxiPreview->setMEffect(def.StpBackgEffect);
    fxiPreview->setMDelay(def.StpBackgEffDelay);
    fxiPreview->setMGrain(def.StpBackgEffGrain);
    fxiPreview->setFXEnabled(def.StpBackgEffect != 0);
    // The T settings repeat the background effect and are loaded only for the gradient. With a
    // picture they stay off, as ResetPreviewEffects left them.
    if (optGradient->isChecked()) {
        fxiPreview->setTEffect(def.StpBackgEffect);
        fxiPreview->setTDelay(def.StpBackgEffDelay);
        fxiPreview->setTGrain(def.StpBackgEffGrain);
        fxiPreview->setTEnabled(def.StpBackgEffect != 0);
    }
    fxlTitle->setMEffect(def.StpTitleEffect);
    fxlTitle->setMDelay(def.StpTitleEffDelay);
    fxlTitle->setMGrain(def.StpTitleEffGrain);
    fxlTitle->setFXEnabled(def.StpTitleEffect != 0);

    // The preview plays only where it can be seen: on pages 10 and 11.
    if (m_previewPlaying || (m_CurrentPage != 10 && m_CurrentPage != 11) || !picPanel[10]->isVisible()) {
        // The effects were loaded above, so they must be turned off on this way out too, or they
        // would run at some later repaint.
        ResetPreviewEffects(true, true);
        return;
    }
    // DoEvents below can run other handlers, and some of them call this method again. The flag
    // makes such an inner call return early instead of starting a second play.
    m_previewPlaying = true;
    // The window may be destroyed while events are handled. The guarded pointer turns null then,
    // and it is tested before members are touched again after each DoEvents.
    QPointer<frmMain> self(this);
    // Both controls are hidden, then the background is shown and the title after it, with events
    // handled between the steps. Without those pauses the hiding and showing would merge into one
    // repaint and the order would be lost.
    fxiPreview->hide();
    fxlTitle->hide();
    platform::DoEvents();
    if (self)
        fxiPreview->show();
    platform::DoEvents();
    if (self)
        fxlTitle->show();
    platform::DoEvents();
    if (!self)
        return;
    // Cleared only after the last DoEvents and only if the window still exists. Left set, it would
    // stop every later play.
    m_previewPlaying = false;
    ResetPreviewEffects(true, true);
}

void frmMain::fxiPreview_Click()
{
    fxiPreview->hide();
    fxlTitle->hide();
    // The full preview is built from the two small controls and the live definition. The guarded
    // pointer is needed because the window may already be deleted when RunModal returns.
    QPointer<frmSetup> preview = new frmSetup(*fxiPreview, *fxlTitle, Def(), this);
    platform::RunModal(preview);
    // Unload is called only on a window that still exists and has not been unloaded, so closing it
    // from inside does not unload it twice.
    if (preview && !preview->IsUnloaded())
        preview->Unload();
    // The small controls were hidden above; the play shows them again, background first and then
    // title.
    ShowSetupPreview();
}

} // namespace builder
