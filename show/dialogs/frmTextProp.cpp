/*
 * Builds and runs the properties dialog of a slide text, which may be a normal, a rotating or a
 * moving one. ShowTextProp copies the object into a new form, whose controls write to a live
 * preview control and, for rotation and movement, to a private movement object. The confirmed
 * values are then read back, for the most part from the preview. Which preview is used and which
 * pages show depend on the text type, so setTextType has to run before any value is loaded. Many
 * handlers also fire while the form is being filled, which is why the loading order matters and
 * why several of them are guarded.
 */
#include "show/dialogs/frmTextProp.h"

#include "runtime/SlideContent.h"

#include "show/dialogs/ShowSlideDialogs.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/FxShapeFont.h"
#include "model/classGradient.h"
#include "model/classMovement.h"
#include "model/classMxObjText.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/CommonDialog.h"
#include "platform/core/Numbers.h"
#include "platform/core/StopRequest.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxRotText.h"
#include "platform/ui/Events.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace show::dialogs {

namespace {

// The position of an entry is the mode number that MoveModeChosen stores, and the number in the
// caption repeats it. An entry put in the middle would shift the later modes and break the ranges
// tested there, such as 9 to 16 for the jumps.
const QStringList& MoveModes()
{
    // Built once, on the first call; callers share it by reference.
    static const QStringList modes = {
        QStringLiteral("0 - Nessun movimento"),
        QStringLiteral("1 - Sinistra verso destra"),
        QStringLiteral("2 - Destra verso sinistra"),
        QStringLiteral("3 - Alto verso basso"),
        QStringLiteral("4 - Basso verso alto"),
        QStringLiteral("5 - Alto sinistra verso basso destra"),
        QStringLiteral("6 - Basso destra verso alto sinistra"),
        QStringLiteral("7 - Alto destra verso basso sinistra"),
        QStringLiteral("8 - Basso sinistra verso alto destra"),
        QStringLiteral("9 - Rimbalzo verso destra"),
        QStringLiteral("10 - Rimbalzo verso sinistra"),
        QStringLiteral("11 - Rimbalzo verso l'alto"),
        QStringLiteral("12 - Rimbalzo verso il basso"),
        QStringLiteral("13 - Caduta verso destra"),
        QStringLiteral("14 - Caduta verso sinistra"),
        QStringLiteral("15 - Caduta verso basso destra"),
        QStringLiteral("16 - Caduta verso basso sinistra"),
        QStringLiteral("17 - Macchina da scrivere"),
        QStringLiteral("18 - Macchina da scrivere 2"),
        QStringLiteral("19 - Espansione"),
        QStringLiteral("20 - Espansione con rimbalzo"),
        QStringLiteral("21 - Riduzione"),
        QStringLiteral("22 - Vibrazione"),
        QStringLiteral("23 - Vibrazione 2"),
    };
    return modes;
}

// Fill options of the pages in their order on the page.
enum FillOption { Coloured = 0, Clear = 1, Shaded = 2, Picture = 3 };

// Switches a label and its controls together. The pointers are used without a check, so a handler
// that calls this during the build must run after its controls exist.
void SetEnabled(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* control : controls)
        control->setEnabled(on);
}

} // namespace

// The movement list of the text and animation dialogs: modes 0 to last.
QStringList MovementModeItems(int last)
{
    // With last = 16 this gives the 17 entries 0 to 16. A last above 23 gives the whole list,
    // because mid stops at the end.
    return MoveModes().mid(0, last + 1);
}

// Creates the controls of all seven pages whatever the text type, so handlers and loading code can
// use any of them; setTextType later decides what shows. The movement object is made in the
// initializer list because handlers write to it without a null check.
frmTextProp::frmTextProp(QWidget* parent)
    : ObjectDialog(parent), m_moveEffect(std::make_unique<model::classMovement>())
{
    setObjectName(QStringLiteral("frmTextProp"));
    setWindowTitle(QStringLiteral("Proprietà - Testo"));
    SetSizeTwips(9120, 5280);
    SetFixedFrame();

    tabProperties = AddPages(QStringLiteral("tabProperties"),
                             {QStringLiteral("Generale"), QStringLiteral("Stile testo"), QStringLiteral("Aspetto"),
                              QStringLiteral("Formattazione"), QStringLiteral("Rotazione"), QStringLiteral("Immagine"),
                              QStringLiteral("Movimento")},
                             120, 120, 5415, 4455);
    // The preview first: the pages' handlers draw on it.
    auto* fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), 5655, 120, 3345,
                                      4455);
    pgsPreview = new platform::backdrop::Backdrop(fraPreview);
    pgsPreview->setObjectName(QStringLiteral("pgsPreview"));
    pgsPreview->Move(150, 300, 3045, 4005);
    pgsPreview->setBackColor(0xFFFFFF);
    fxtPreview = new platform::fx::FxLabel(pgsPreview);
    fxtPreview->setObjectName(QStringLiteral("fxtPreview"));
    fxtPreview->Move(0, 0, 3045, 4005);
    // Style 0 is the clear background, as in ShowBackStyle, so the colour of pgsPreview is seen
    // behind the text.
    fxtPreview->setBackStyle(0);
    // Both previews start hidden; setTextType shows the one that suits the text.
    fxtPreview->setVisible(false);
    fxrPreview = new platform::fx::FxRotText(pgsPreview);
    fxrPreview->setObjectName(QStringLiteral("fxrPreview"));
    fxrPreview->Move(0, 0, 3045, 4005);
    fxrPreview->setBackStyle(0);
    fxrPreview->setVisible(false);
    // A default target, because building the pages already writes to m_preview, for instance
    // through ScaleSwitched. The handlers look m_preview up when they run, so they follow a later
    // change made by setTextType.
    m_preview = fxtPreview;
    // The casts give the list a single element type. A click on either preview starts a play;
    // PlayPreview itself ignores it for a normal text or a fixed rotation.
    for (platform::fx::FxControl* preview : {static_cast<platform::fx::FxControl*>(fxtPreview),
                                              static_cast<platform::fx::FxControl*>(fxrPreview)})
        connect(preview, &platform::fx::FxControl::Click, this, [this] { PlayPreview(); });

    // The numbers given to Page must agree with the order of the titles above and with the page
    // numbers used in ShowPage and setTextType.
    BuildGeneral(Page(tabProperties, 0));
    BuildStyle(Page(tabProperties, 1));
    BuildLook(Page(tabProperties, 2));
    BuildFormat(Page(tabProperties, 3));
    BuildRotation(Page(tabProperties, 4));
    BuildImage(Page(tabProperties, 5));
    BuildMovement(Page(tabProperties, 6));

    // The small box that holds the focus while a preview plays.
    txtFocus = AddFocusHolder(5655, 4770, [this] { RequestStop(); });

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 6600, 4770, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 7860, 4770, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    // Enter makes a new line on the first page.
    connect(tabProperties, &QTabWidget::currentChanged, this,
            [this](int page) { cmdOk->setDefault(page != 0); });
    // Set by hand for the first page, since currentChanged is emitted only when the page changes.
    cmdOk->setDefault(false);

    // Pages 0 and 1 belong to every text type and stay visible. The others wait for setTextType to
    // show them.
    for (int page = 2; page <= 6; ++page)
        tabProperties->setTabVisible(page, false);
    ShowPage(0);
    tabProperties->setCurrentIndex(0);
    common::Utility::CenterForm(this);
}

frmTextProp::~frmTextProp()
{
    // PlayPreview may still be waiting for a play to return. It holds a QPointer to the form and
    // touches no member once the form is gone.
    RequestStop();
}

// Builds the text page: box 0 holds the whole text with its language tags, boxes 1 to 5 the text
// of one language each. The boxes lie on the same spot and LanguageChosen shows one at a time.
void frmTextProp::BuildGeneral(QWidget* page)
{
    auto* fraText = Add<QGroupBox>(QStringLiteral("fraText"), QStringLiteral("Contenuto"), 120, 120, 5055, 2415, page);
    for (int i = 0; i < 6; ++i) {
        auto* box = Add<QPlainTextEdit>(QStringLiteral("txtText(%1)").arg(i), QString(), 150, 300, 4755, 1965, fraText);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves to the next control instead of typing a tab character into the text.
        box->setTabChangesFocus(true);
        box->setVisible(i == 0);
        // The signal comes from setPlainText as well as from typing, so code that fills a box
        // without wanting the text rebuilt goes through FillLanguageBox.
        connect(box, &QPlainTextEdit::textChanged, this, [this] { BoxChanged(); });
        txtText[size_t(i)] = box;
    }
    auto* fraCountry = Add<QGroupBox>(QStringLiteral("fraCountry"), QStringLiteral("Lingua"), 120, 2640, 2415, 795,
                                      page);
    cboCountry = Add<QComboBox>(QStringLiteral("cboCountry"), QString(), 150, 300, 2115, 315, fraCountry);
    connect(cboCountry, &QComboBox::currentIndexChanged, this, [this] { LanguageChosen(); });
    auto* fraOptions = Add<QGroupBox>(QStringLiteral("fraOptions"), QStringLiteral("Opzioni"), 2655, 2640, 2520, 795,
                                      page);
    cmdFont = Add<QPushButton>(QStringLiteral("cmdFont"), QStringLiteral("Carattere..."), 150, 270, 2220, 375,
                               fraOptions);
    connect(cmdFont, &QPushButton::clicked, this, [this] {
        QFont font = m_preview->Font();
        // Needed only as an argument: the value is not read afterwards, because the text colour
        // has its own colour fields.
        qint32 noColour = -1;
        if (!common::InputFont(dlgCommon, font, noColour))
            return;
        m_preview->setFont(font);
        // A changed font changes the size of the text, so the start position of a moving text is
        // set up again. For the other types the call does nothing.
        ResetPreview();
        MarkModified();
    });
}

// Builds the style page. The scale frame and the colour frame of a moving text share one
// rectangle, and setTextType leaves just one of them visible.
void frmTextProp::BuildStyle(QWidget* page)
{
    auto* fra3D = Add<QGroupBox>(QStringLiteral("fraFont3D"), QStringLiteral("Stile 3D"), 120, 120, 5055, 735, page);
    cboFont3D = Add<QComboBox>(QStringLiteral("cboFont3D"), QString(), 150, 300, 4755, 315, fra3D);
    connect(cboFont3D, &QComboBox::currentIndexChanged, this, [this] {
        // Index -1 means that no style is chosen, and there is no code to pass on.
        if (cboFont3D->currentIndex() < 0)
            return;
        Font3DChosen();
        MarkModified();
    });

    auto* fraShadow = Add<QGroupBox>(QStringLiteral("fraShadow"), QStringLiteral("Ombra"), 120, 960, 2475, 1875, page);
    lblShadowX = Add<QLabel>(QStringLiteral("lblShadowX"), QStringLiteral("Spost. x:"), 150, 345, 1140, 255, fraShadow);
    txtShadowDropX = AddNumberPair(QStringLiteral("ShadowDropX"), vsbShadowDropX, 1350, 300, -10, 10, 4, fraShadow,
                                   [this](int value) {
                                       // One field feeds both the horizontal drop and the block
                                       // size. Font3DChosen and ShowTextProp keep the two equal in
                                       // the same way, so a change here has to be made there too.
                                       PreviewChange([this, value] {
                                           m_preview->setFontDropX(value);
                                           m_preview->setFontBlockSize(value);
                                       });
                                   });
    lblShadowY = Add<QLabel>(QStringLiteral("lblShadowY"), QStringLiteral("Spost. y"), 150, 750, 1140, 255, fraShadow);
    txtShadowDropY = AddNumberPair(QStringLiteral("ShadowDropY"), vsbShadowDropY, 1350, 705, -10, 10, 4, fraShadow,
                                   [this](int value) { PreviewChange([this, value] { m_preview->setFontDropY(value); }); });
    lblShadowColor = Add<QLabel>(QStringLiteral("lblShadowColorCaption"), QStringLiteral("Ombra:"), 150, 1155, 1140,
                                 255, fraShadow);
    lblFontShadowColor = AddColorField(QStringLiteral("lblFontShadowColor"), 1350, 1110, 975, 315, fraShadow, [this] {
        m_preview->setFontShadowColor(LabelColor(lblFontShadowColor));
    });
    lblOutlineColor = Add<QLabel>(QStringLiteral("lblOutlineColorCaption"), QStringLiteral("Bordo:"), 150, 1515, 1140,
                                  255, fraShadow);
    lblFontOutlineColor = AddColorField(QStringLiteral("lblFontOutlineColor"), 1350, 1470, 975, 315, fraShadow, [this] {
        m_preview->setFontOutlineColor(LabelColor(lblFontOutlineColor));
    });

    fraScale = Add<QGroupBox>(QStringLiteral("fraScale"), QStringLiteral("Distorsione"), 2700, 960, 2475, 1875, page);
    ChkScaleEnabled = Add<QCheckBox>(QStringLiteral("ChkScaleEnabled"), QStringLiteral("Attiva"), 150, 300, 2175, 255,
                                     fraScale);
    lblScaleHeight = Add<QLabel>(QStringLiteral("lblScaleHeight"), QStringLiteral("Altezza:"), 150, 750, 1140, 255,
                                 fraScale);
    // The range starts at 1, so a scaled font can't get a height of zero; the width below follows
    // the same rule.
    txtScaleHeight = AddNumberPair(QStringLiteral("ScaleHeight"), vsbScaleHeight, 1350, 705, 1, 1000, 4, fraScale,
                                   [this](int value) { PreviewChange([this, value] { m_preview->setFontHeight(value); }); });
    lblScaleWidth = Add<QLabel>(QStringLiteral("lblScaleWidth"), QStringLiteral("Larghez.:"), 150, 1155, 1140, 255,
                                fraScale);
    txtScaleWidth = AddNumberPair(QStringLiteral("ScaleWidth"), vsbScaleWidth, 1350, 1110, 1, 1000, 4, fraScale,
                                  [this](int value) { PreviewChange([this, value] { m_preview->setFontWidth(value); }); });
    connect(ChkScaleEnabled, &QCheckBox::toggled, this, [this] {
        ScaleSwitched();
        MarkModified();
    });
    // Brings the fields in line with the unticked box. It must stay below the creation of the
    // scale controls, which it uses, and it relies on m_preview being set already.
    ScaleSwitched();

    fraMovText = Add<QGroupBox>(QStringLiteral("fraMovText"), QStringLiteral("Testo"), 2700, 960, 2475, 1875, page);
    Add<QLabel>(QString(), QStringLiteral("Colore:"), 150, 345, 1140, 255, fraMovText);
    // The text colour has two fields, this one and lblFontColor on the look page, and each handler
    // copies its colour into the other. lblFontColor has to be updated before ShowPreviewBehind,
    // which reads the colour from there.
    lblMovTxtColor = AddColorField(QStringLiteral("lblMovTxtColor"), 1350, 300, 975, 315, fraMovText, [this] {
        m_preview->setForeColor(LabelColor(lblMovTxtColor));
        setLabelColor(lblFontColor, LabelColor(lblMovTxtColor));
        ShowPreviewBehind();
    });
    fraMovText->setVisible(false);
}

// Builds the look page in two passes of one loop, first the frame for the characters, then the one
// for the background. References to the member pointers let the same code store the controls of
// either side.
void frmTextProp::BuildLook(QWidget* page)
{
    const QStringList captions = {QStringLiteral("Colorato"), QStringLiteral("Trasparente"), QStringLiteral("Sfumato"),
                                  QStringLiteral("Immagine")};
    for (const bool fore : {true, false}) {
        auto* frame = Add<QGroupBox>(fore ? QStringLiteral("fraForeStyle") : QStringLiteral("fraBackStyle"),
                                     fore ? QStringLiteral("Aspetto testo") : QStringLiteral("Aspetto sfondo"),
                                     fore ? 120 : 2700, 120, 2475, 2595, page);
        auto* group = new QButtonGroup(frame);
        auto& options = fore ? optFore : optBack;
        for (int i = 0; i < 4; ++i) {
            // The index is the FillOption value and also sets the row: option 2 lands at 345 + 2 *
            // 420 = 1185, beside its gradient button at 1140. The clear option has no control next
            // to it, so its caption may take the full width.
            options[size_t(i)] = Add<QRadioButton>((fore ? QStringLiteral("optFore(%1)") : QStringLiteral("optBack(%1)"))
                                                       .arg(i),
                                                   captions[i], 150, 345 + i * 420, i == Clear ? 2175 : 1275, 255, frame);
            group->addButton(options[size_t(i)], i);
            connect(options[size_t(i)], &QRadioButton::toggled, this, [this, fore, i](bool on) {
                // The button that loses the choice emits toggled as well. Without this test the
                // old option would be applied along with the new one.
                if (!on)
                    return;
                if (fore)
                    ForeChosen(i);
                else
                    BackChosen(i);
            });
        }
        QLabel*& colour = fore ? lblFontColor : lblBackColor;
        colour = AddColorField(fore ? QStringLiteral("lblFontColor") : QStringLiteral("lblBackColor"), 1455, 300, 870,
                               315, frame, [this, fore] {
                                   // Mirrors the handler of lblMovTxtColor, so both text colour
                                   // fields agree whichever is used.
                                   if (fore) {
                                       m_preview->setForeColor(LabelColor(lblFontColor));
                                       setLabelColor(lblMovTxtColor, LabelColor(lblFontColor));
                                       ShowPreviewBehind();
                                   } else {
                                       m_preview->setBackColor(LabelColor(lblBackColor));
                                   }
                               });
        QPushButton*& gradient = fore ? cmdForeGradient : cmdBackGradient;
        gradient = Add<QPushButton>(fore ? QStringLiteral("cmdForeGradient") : QStringLiteral("cmdBackGradient"),
                                    QStringLiteral("Scegli..."), 1455, 1140, 870, 345, frame);
        QPushButton*& image = fore ? cmdForeImage : cmdBackImage;
        image = Add<QPushButton>(fore ? QStringLiteral("cmdForeImage") : QStringLiteral("cmdBackImage"),
                                 QStringLiteral("Scegli..."), 1455, 1560, 870, 345, frame);
        QCheckBox*& translucent = fore ? chkForeTranslucent : chkBackTranslucent;
        translucent = Add<QCheckBox>(fore ? QStringLiteral("chkForeTranslucent") : QStringLiteral("chkBackTranslucent"),
                                     QStringLiteral("Traslucido"), 150, 2085, 2175, 255, frame);
        // Connected to clicked, which setChecked does not emit. ForeChosen and BackChosen can
        // therefore clear the box without changing the style again, while ShowForeStyle and
        // ShowBackStyle have to call the translucency handler themselves.
        connect(translucent, &QCheckBox::clicked, this, [this, fore] {
            if (fore)
                ForeTranslucent();
            else
                BackTranslucent();
            MarkModified();
        });
        connect(gradient, &QPushButton::clicked, this, [this, fore] {
            platform::fx::FxControl& p = *m_preview;
            // ChooseGradient works on copies, so the preview keeps its gradient when the choice is
            // given up.
            qint32 start = fore ? p.FGColor1() : p.GColor1();
            qint32 end = fore ? p.FGColor2() : p.GColor2();
            int steps = fore ? p.FGSteps() : p.GSteps();
            int style = fore ? p.FGStyle() : p.GStyle();
            if (!designer::ChooseGradient(start, end, steps, style))
                return;
            // The four values belong together: they are set between Lock and UnLock and then shown
            // by a single Paint.
            p.Lock();
            if (fore) {
                p.setFGColor1(start);
                p.setFGColor2(end);
                p.setFGSteps(steps);
                p.setFGStyle(style);
            } else {
                p.setGColor1(start);
                p.setGColor2(end);
                p.setGSteps(steps);
                p.setGStyle(style);
            }
            p.UnLock();
            p.Paint();
            MarkModified();
        });
        // Both image buttons do the same, because the preview has one picture that the characters
        // and the background share.
        connect(image, &QPushButton::clicked, this, [this] { ChooseFillPicture(); });
    }
}

// Builds the page for alignment and text offset. The two alignment lists are combined into one
// code, so either of them sets the whole alignment again.
void frmTextProp::BuildFormat(QWidget* page)
{
    auto* fraAlign = Add<QGroupBox>(QStringLiteral("fraAlignment"), QStringLiteral("Allineamento"), 120, 120, 5055, 1155,
                                    page);
    Add<QLabel>(QString(), QStringLiteral("Orizzontale:"), 150, 345, 1275, 255, fraAlign);
    cboAlignmentX = Add<QComboBox>(QStringLiteral("cboAlignmentX"), QString(), 1500, 300, 2415, 315, fraAlign);
    lblAlignmentY = Add<QLabel>(QStringLiteral("lblAlignmentY"), QStringLiteral("Verticale:"), 150, 750, 1275, 255,
                                fraAlign);
    cboAlignmentY = Add<QComboBox>(QStringLiteral("cboAlignmentY"), QString(), 1500, 705, 2415, 315, fraAlign);
    for (QComboBox* list : {cboAlignmentX, cboAlignmentY})
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            // The code needs both choices. While ShowAlignment fills the lists one is still at -1,
            // and nothing is written until the second is set.
            if (cboAlignmentX->currentIndex() < 0 || cboAlignmentY->currentIndex() < 0)
                return;
            m_preview->setAlignment(AlignmentCode());
            MarkModified();
        });
    auto* fraPos = Add<QGroupBox>(QStringLiteral("fraTextPos"), QStringLiteral("Posizione testo"), 120, 1380, 5055,
                                  1155, page);
    Add<QLabel>(QString(), QStringLiteral("Spost. x:"), 150, 345, 1275, 255, fraPos);
    // The field counts in tens of the preview's unit: 25 in the box gives an offset of 250.
    // ShowTextProp divides by 10 when it loads the value, and the two factors must stay equal.
    txtTextX = AddNumberPair(QStringLiteral("TextX"), vsbTextX, 1500, 300, -1000, 1000, 4, fraPos,
                             [this](int value) { PreviewChange([this, value] { m_preview->setTextX(value * 10); }); });
    Add<QLabel>(QString(), QStringLiteral("Spost. y"), 150, 750, 1275, 255, fraPos);
    txtTextY = AddNumberPair(QStringLiteral("TextY"), vsbTextY, 1500, 705, -1000, 1000, 4, fraPos,
                             [this](int value) { PreviewChange([this, value] { m_preview->setTextY(value * 10); }); });
}

// Builds the rotation page. The fixed angle goes only to the preview, while the settings of the
// animation go to the movement object; the start angle goes to both, so the preview can show where
// the turn begins.
void frmTextProp::BuildRotation(QWidget* page)
{
    auto* frame = Add<QGroupBox>(QStringLiteral("fraRotation"), QStringLiteral("Rotazione"), 120, 120, 5055, 3015,
                                 page);
    // The mode and direction buttons share one parent, and Qt would treat all four as one
    // exclusive set. Separate groups let one of each pair be chosen.
    auto* modes = new QButtonGroup(frame);
    optRotFixed = Add<QRadioButton>(QStringLiteral("optRotFixed"), QStringLiteral("Fissa"), 150, 345, 1395, 255, frame);
    optRotAnimated = Add<QRadioButton>(QStringLiteral("optRotAnimated"), QStringLiteral("Animata"), 2700, 345, 1395,
                                       255, frame);
    modes->addButton(optRotFixed);
    modes->addButton(optRotAnimated);
    // m_askingRotation is set while RotationChosen itself moves the choice back to fixed. Without
    // that test the method would be entered again from within.
    connect(optRotFixed, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_askingRotation)
            RotationChosen();
    });
    connect(optRotAnimated, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_askingRotation)
            RotationChosen();
    });
    Add<QLabel>(QString(), QStringLiteral("Angolo:"), 150, 795, 1140, 255, frame);
    txtAngle = AddNumberPair(QStringLiteral("Angle"), vsbAngle, 1350, 750, 0, 360, 3, frame,
                             [this](int value) { PreviewChange([this, value] { m_preview->setAngle(value); }); });
    Add<QLabel>(QString(), QStringLiteral("Partenza:"), 150, 1200, 1140, 255, frame);
    txtRotStart = AddNumberPair(QStringLiteral("RotStart"), vsbRotStart, 1350, 1155, 0, 360, 3, frame, [this](int value) {
        PreviewChange([this, value] {
            m_preview->setAngle(value);
            m_moveEffect->setRotStart(qint16(value));
        });
    });
    Add<QLabel>(QString(), QStringLiteral("Arrivo:"), 2700, 1200, 1140, 255, frame);
    // The preview at rest does not show the stop angle, so the value goes straight to the movement
    // object and the change is marked here, not through PreviewChange.
    txtRotStop = AddNumberPair(QStringLiteral("RotStop"), vsbRotStop, 3900, 1155, 0, 360, 3, frame, [this](int value) {
        m_moveEffect->setRotStop(qint16(value));
        MarkModified();
    });
    Add<QLabel>(QString(), QStringLiteral("Passi:"), 150, 1605, 1140, 255, frame);
    // The step of a rotation is kept in MoveStep, the same field that the step slider of a moving
    // text uses. A text has just one of the two pages, so they don't compete.
    txtRotStep = AddNumberPair(QStringLiteral("RotStep"), vsbRotStep, 1350, 1560, 1, 360, 3, frame, [this](int value) {
        m_moveEffect->setMoveStep(qint16(value));
        MarkModified();
    });
    Add<QLabel>(QString(), QStringLiteral("Num. giri:"), 2700, 1605, 1140, 255, frame);
    txtRotLaps = AddNumberPair(QStringLiteral("RotLaps"), vsbRotLaps, 3900, 1560, 0, 100, 3, frame, [this](int value) {
        m_moveEffect->setRotLaps(qint16(value));
        MarkModified();
    });
    auto* directions = new QButtonGroup(frame);
    optCounterClockwise = Add<QRadioButton>(QStringLiteral("optCounterClockwise"), QStringLiteral("Senso antiorario"),
                                            150, 2040, 2355, 255, frame);
    optClockwise = Add<QRadioButton>(QStringLiteral("optClockwise"), QStringLiteral("Senso orario"), 2700, 2040, 2205,
                                     255, frame);
    directions->addButton(optCounterClockwise);
    directions->addButton(optClockwise);
    // One connection serves both directions: in an exclusive pair this button toggles whenever the
    // choice changes, and its state tells which way it went.
    connect(optClockwise, &QRadioButton::toggled, this, [this] {
        m_moveEffect->setRotClockwise(optClockwise->isChecked());
        MarkModified();
    });
    chkRotTrace = Add<QCheckBox>(QStringLiteral("chkRotTrace"), QStringLiteral("Traccia visibile"), 150, 2445, 2355, 255,
                                 frame);
    chkRotColorChange = Add<QCheckBox>(QStringLiteral("chkRotColorChange"), QStringLiteral("Colore casuale"), 2700, 2445,
                                       2205, 255, frame);
    // Trace and random colour are the same two fields of the movement object that the boxes on the
    // movement page write.
    connect(chkRotTrace, &QCheckBox::toggled, this, [this](bool on) {
        m_moveEffect->setTraceVisible(on);
        MarkModified();
    });
    connect(chkRotColorChange, &QCheckBox::toggled, this, [this](bool on) {
        m_moveEffect->setColorChange(on);
        MarkModified();
    });
}

// Builds the page for the picture that travels with a moving text. The picture itself is put on
// the preview, while its name, alignment and transparency are also kept in the movement object.
void frmTextProp::BuildImage(QWidget* page)
{
    auto* frame = Add<QGroupBox>(QStringLiteral("fraMovImage"), QStringLiteral("Impostazioni"), 120, 120, 5055, 1995,
                                 page);
    chkMovImage = Add<QCheckBox>(QStringLiteral("chkMovImage"), QStringLiteral("Visualizza un'immagine oltre al testo"),
                                 150, 300, 4755, 255, frame);
    txtImage = Add<QLineEdit>(QStringLiteral("txtImage"), QString(), 150, 660, 3600, 315, frame);
    // Shows only a file name. The full path is in the Tag of the preview, so a name typed here
    // would not lead to a file.
    txtImage->setReadOnly(true);
    cmdMovImage = Add<QPushButton>(QStringLiteral("cmdMovImage"), QStringLiteral("Scegli..."), 3840, 645, 1095, 345,
                                   frame);
    chkMovTransparent = Add<QCheckBox>(QStringLiteral("chkMovTransparent"),
                                       QStringLiteral("Attiva la trasparenza per l'immagine"), 150, 1110, 4755, 255,
                                       frame);
    Add<QLabel>(QString(), QStringLiteral("Colore trasparente:"), 150, 1560, 1755, 255, frame);
    lblTransparentColor = AddColorField(QStringLiteral("lblTransparentColor"), 1950, 1515, 975, 315, frame, [this] {
        m_preview->setTransparentColor(LabelColor(lblTransparentColor));
        m_moveEffect->setTransparentColor(LabelColor(lblTransparentColor));
    });
    // Uses clicked so that ShowTextProp can tick the box for a loaded picture without running
    // MovImageSwitched.
    connect(chkMovImage, &QCheckBox::clicked, this, [this] {
        MovImageSwitched();
        MarkModified();
    });
    connect(cmdMovImage, &QPushButton::clicked, this, [this] { ChooseMovPicture(); });
    connect(chkMovTransparent, &QCheckBox::toggled, this, [this](bool on) {
        m_preview->Lock();
        // The colour is handed over again before transparency is switched, so the preview uses the
        // one shown in the field.
        m_preview->setTransparentColor(LabelColor(lblTransparentColor));
        m_preview->setTransparent(on);
        m_preview->UnLock();
        m_moveEffect->setTransparentEnabled(on);
        MarkModified();
    });
    auto* fraAlign = Add<QGroupBox>(QStringLiteral("fraMovImageAlign"), QStringLiteral("Allineamento immagine"), 120,
                                    2220, 5055, 735, page);
    cobMovImageAlign = Add<QComboBox>(QStringLiteral("cobMovImageAlign"), QString(), 150, 300, 4755, 315, fraAlign);
    connect(cobMovImageAlign, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        // The list position, 0 to 3, is the stored value; the captions count from 1.
        m_moveEffect->setImageAlignment(qint16(index));
        // Without a picture its alignment changes nothing in the preview.
        if (chkMovImage->isChecked())
            ResetPreview();
        MarkModified();
    });
}

// Builds the movement page. Most controls write straight to the movement object; a new mode also
// enables or disables other controls and plays the preview at once.
void frmTextProp::BuildMovement(QWidget* page)
{
    auto* fraMode = Add<QGroupBox>(QStringLiteral("fraMovMode"), QStringLiteral("Tipo di movimento"), 120, 120, 5055,
                                   735, page);
    cboMovMode = Add<QComboBox>(QStringLiteral("cboMovMode"), QString(), 150, 300, 4755, 315, fraMode);
    connect(cboMovMode, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        MoveModeChosen();
        MarkModified();
    });
    auto* frame = Add<QGroupBox>(QStringLiteral("fraMovSettings"), QStringLiteral("Impostazioni"), 120, 960, 5055,
                                 2415, page);
    chkMovStartVisible = Add<QCheckBox>(QStringLiteral("chkMovStartVisible"), QStringLiteral("Inizio visibile"), 150,
                                        300, 2355, 255, frame);
    chkMovStopVisible = Add<QCheckBox>(QStringLiteral("chkMovStopVisible"), QStringLiteral("Fine visibile"), 2700, 300,
                                       2205, 255, frame);
    chkMovTrace = Add<QCheckBox>(QStringLiteral("chkMovTrace"), QStringLiteral("Traccia visibile"), 150, 660, 2355, 255,
                                 frame);
    chkMovColorChange = Add<QCheckBox>(QStringLiteral("chkMovColorChange"), QStringLiteral("Colore casuale"), 2700, 660,
                                       2205, 255, frame);
    connect(chkMovStartVisible, &QCheckBox::toggled, this, [this](bool on) {
        m_moveEffect->setMoveStartVisible(on);
        MarkModified();
    });
    connect(chkMovStopVisible, &QCheckBox::toggled, this, [this](bool on) {
        m_moveEffect->setMoveStopVisible(on);
        MarkModified();
    });
    connect(chkMovTrace, &QCheckBox::toggled, this, [this](bool on) {
        m_moveEffect->setTraceVisible(on);
        MarkModified();
    });
    connect(chkMovColorChange, &QCheckBox::toggled, this, [this](bool on) {
        m_moveEffect->setColorChange(on);
        MarkModified();
    });
    // A frame without caption that groups the two jump fields, so MoveModeChosen can show or hide
    // them in one call.
    fraJumps = Add<QGroupBox>(QStringLiteral("fraJumps"), QString(), 60, 975, 4935, 495, frame);
    fraJumps->setFlat(true);
    Add<QLabel>(QString(), QStringLiteral("Salti testo:"), 90, 90, 1140, 255, fraJumps);
    txtJumpText = AddNumberPair(QStringLiteral("JumpText"), vsbJumpText, 1290, 45, 0, 10, 3, fraJumps, [this](int value) {
        m_moveEffect->setJumpText(qint16(value));
        MarkModified();
    });
    Add<QLabel>(QString(), QStringLiteral("Salti immag.:"), 2640, 90, 1140, 255, fraJumps);
    txtJumpImage = AddNumberPair(QStringLiteral("JumpImage"), vsbJumpImage, 3840, 45, 0, 10, 3, fraJumps,
                                 [this](int value) {
                                     m_moveEffect->setJumpImage(qint16(value));
                                     MarkModified();
                                 });
    Add<QLabel>(QString(), QStringLiteral("Dimensione passo"), 150, 1560, 2355, 255, frame);
    sldMovStep = AddSliderBox(QStringLiteral("MovStep"), txtMovStep, 150, 840, 1860, 4065, 1, 100, frame,
                              [this](int value) {
                                  m_moveEffect->setMoveStep(qint16(value));
                                  MarkModified();
                              });
}

// Shows a page and, the first time only, fills its lists. The constructor and setTextType both
// call it for page 0, and m_listsFilled keeps the entries from being added twice.
void frmTextProp::ShowPage(int page)
{
    tabProperties->setTabVisible(page, true);
    if (m_listsFilled[size_t(page)])
        return;
    m_listsFilled[size_t(page)] = true;
    const auto fill = [](QComboBox* list, const QStringList& items) {
        // A combo box selects its first entry when items are added to an empty list. With its
        // signals blocked, neither that nor the return to -1 reaches the handlers, which would
        // take it for a choice and mark the form as modified.
        const QSignalBlocker quiet(list);
        list->addItems(items);
        list->setCurrentIndex(-1);
    };
    // Pages 2 and 4 have no lists and fall to the default.
    switch (page) {
    case 0:
        // The position is the language number used for txtText and FilterText; 0 stands for the
        // whole text with its tags.
        fill(cboCountry, {QStringLiteral("0 - Nessuna"), QStringLiteral("1 - Italiano"), QStringLiteral("2 - Inglese"),
                          QStringLiteral("3 - Francese"), QStringLiteral("4 - Tedesco"), QStringLiteral("5 - Spagnolo")});
        break;
    case 1:
        // The captions count from 1 but the style code is the position: "6 - Ombra normale" is
        // style 5, the first one that Font3DChosen treats as a shadow.
        fill(cboFont3D, {QStringLiteral("1 - Normale"), QStringLiteral("2 - Altorilievo"),
                         QStringLiteral("3 - Altorilievo neretto"), QStringLiteral("4 - Bassorilievo"),
                         QStringLiteral("5 - Bassorilievo neretto"), QStringLiteral("6 - Ombra normale"),
                         QStringLiteral("7 - Ombra continua"), QStringLiteral("8 - Ombra continua e testo bordato")});
        break;
    case 3:
        fill(cboAlignmentX, {QStringLiteral("1 - Sinistra"), QStringLiteral("2 - Centro"), QStringLiteral("3 - Destra")});
        fill(cboAlignmentY, {QStringLiteral("1 - Alto"), QStringLiteral("2 - Centro"), QStringLiteral("3 - Basso")});
        break;
    case 5:
        fill(cobMovImageAlign, {QStringLiteral("1 - A sinistra del testo"), QStringLiteral("2 - A destra del testo"),
                                QStringLiteral("3 - Sopra il testo"), QStringLiteral("4 - Sotto il testo")});
        break;
    case 6:
        fill(cboMovMode, MoveModes());
        break;
    default:
        break;
    }
}

// Picks the preview, the pages and the title for the text type, any unknown type counting as a
// normal text. It must run before values are loaded, because the handlers write to the m_preview
// chosen here and several methods read m_textType. Pages are only added, never hidden again, so it
// is meant for one call on a new form.
void frmTextProp::setTextType(int type)
{
    m_textType = type;
    // A line longer than the preview shows whole, on more lines; a moving
    // text moves as the slide shows it.
    fxtPreview->setWrapsCaption(type != model::SlideObject::KindMovingText);
    // One blank between the words: "Proprietà - Testo normale".
    QString caption = QStringLiteral("Proprietà - Testo");
    switch (type) {
    case model::SlideObject::KindRotatingText:
        caption += QStringLiteral(" ruotato");
        m_preview = fxrPreview;
        for (int page : {0, 1, 2, 3, 4})
            ShowPage(page);
        // The alignment code of a rotating text has only a horizontal part, see AlignmentCode.
        lblAlignmentY->setEnabled(false);
        cboAlignmentY->setEnabled(false);
        platform::SetHelpContext(this, 310);
        break;
    case model::SlideObject::KindMovingText:
        caption += QStringLiteral(" in movimento");
        m_preview = fxtPreview;
        for (int page : {0, 1, 5, 6})
            ShowPage(page);
        // A moving text doesn't get the look page, so its colour field takes the place of the
        // scale frame here.
        fraScale->setVisible(false);
        fraMovText->setVisible(true);
        platform::SetHelpContext(this, 320);
        break;
    default:
        caption += QStringLiteral(" normale");
        m_preview = fxtPreview;
        for (int page : {0, 1, 2, 3})
            ShowPage(page);
        platform::SetHelpContext(this, 300);
        break;
    }
    setWindowTitle(caption);
    // Called once the set of visible tabs is settled.
    FitTabRow(tabProperties);
    fxtPreview->setVisible(m_preview == fxtPreview);
    fxrPreview->setVisible(m_preview == fxrPreview);
}

// Gives the form its own copy, so edits and trial plays leave the caller's movement alone. The old
// object is destroyed: a reference obtained from MoveEffect before this call is no longer valid.
void frmTextProp::setMoveEffect(const model::classMovement& movement)
{
    m_moveEffect = std::make_unique<model::classMovement>();
    m_moveEffect->Initialize(&movement);
}

// For changes that show in the preview at rest: applies the change and marks the form as modified
// in one step.
void frmTextProp::PreviewChange(const std::function<void()>& change)
{
    change();
    MarkModified();
}

// --- languages ---------------------------------------------------------------------

void frmTextProp::FillLanguageBox(int language, const QString& text)
{
    // The former value is put back instead of false, so a call made during another filling does
    // not end that one early.
    const bool filling = m_filling;
    m_filling = true;
    txtText[size_t(language)]->setPlainText(text);
    m_filling = filling;
}

// Shows the box of the chosen language and gives the preview the matching part of m_text. Index -1
// is ignored, since it names no box.
void frmTextProp::LanguageChosen()
{
    const int language = cboCountry->currentIndex();
    if (language < 0)
        return;
    if (language > 0)
        txtText[size_t(language)]->setPlainText(common::classCountry::FilterText(m_text, language));
    else
        txtText[0]->setPlainText(m_text);
    for (int i = 0; i < 6; ++i)
        txtText[size_t(i)]->setVisible(i == language);
    txtText[size_t(language)]->raise();
    m_preview->setCaption(common::classCountry::FilterText(m_text, language));
}

// Takes over a change in a text box. In language 0 the text is used as typed, tags included;
// otherwise the tagged text is put together again from boxes 1 to 5.
void frmTextProp::BoxChanged()
{
    // Set by FillLanguageBox: boxes filled one after another must not rebuild the text while some
    // are still empty.
    if (m_filling)
        return;
    const int language = cboCountry->currentIndex();
    if (language < 0)
        return;
    if (language > 0) {
        QString whole;
        // The parts follow the order of the language numbers, whichever box was edited. With text
        // only in boxes 1 and 3 the result is the label of 1 in brackets, its text, the label of 3
        // in brackets and its text; an empty box leaves no tag.
        for (int i = 1; i <= 5; ++i) {
            const QString text = txtText[size_t(i)]->toPlainText();
            if (!text.isEmpty())
                whole += QLatin1Char('[') + common::classCountry::CodeToLabel(i) + QLatin1Char(']') + text;
        }
        m_text = whole;
    } else {
        m_text = txtText[0]->toPlainText();
    }
    ResetPreview();
    m_preview->setCaption(common::classCountry::FilterText(m_text, language));
    MarkModified();
}

// --- text style ---------------------------------------------------------------------

void frmTextProp::Font3DChosen()
{
    // The styles from 5 up have a shadow. Style 5 uses a horizontal and a vertical drop, 6 and 7
    // only the horizontal field, and 7 adds an outline colour. The fields that a style does not
    // use are disabled but keep their values.
    const int style = cboFont3D->currentIndex();
    m_preview->setFont3D(style);
    const bool outline = style == 7;
    const bool shadow = style >= 5;
    const bool shadowY = style == 5;
    SetEnabled({lblOutlineColor, lblFontOutlineColor}, outline);
    SetEnabled({lblShadowColor, lblFontShadowColor, lblShadowX, txtShadowDropX, vsbShadowDropX}, shadow);
    SetEnabled({lblShadowY, txtShadowDropY, vsbShadowDropY}, shadowY);
    if (shadow) {
        // The boxes are checked before the values of their bars are passed on, and the vertical
        // one only where its field is in use.
        editor::CheckNumberBox(txtShadowDropX, vsbShadowDropX);
        if (shadowY)
            editor::CheckNumberBox(txtShadowDropY, vsbShadowDropY);
        m_preview->setFontDropX(vsbShadowDropX->Value());
        m_preview->setFontBlockSize(vsbShadowDropX->Value());
        m_preview->setFontDropY(vsbShadowDropY->Value());
    }
}

// Switches the scaling and its fields. The numbers stay in the bars while scaling is off and are
// given to the preview again when it is switched on.
void frmTextProp::ScaleSwitched()
{
    const bool on = ChkScaleEnabled->isChecked();
    m_preview->setFontScale(on);
    SetEnabled({lblScaleHeight, txtScaleHeight, vsbScaleHeight, lblScaleWidth, txtScaleWidth, vsbScaleWidth}, on);
    if (on) {
        m_preview->setFontHeight(vsbScaleHeight->Value());
        m_preview->setFontWidth(vsbScaleWidth->Value());
    }
}

// --- fills --------------------------------------------------------------------------

void frmTextProp::ForeChosen(int option)
{
    // Style code for each FillOption: coloured 0, clear 3, shaded 2, picture 4. Code 1, the
    // translucent colour, is missing because ForeTranslucent sets it. ShowForeStyle holds the
    // reverse mapping and must change together with this table.
    static constexpr std::array<int, 4> kStyles{0, 3, 2, 4};
    m_preview->Lock();
    m_preview->setForeStyle(kStyles[size_t(option)]);
    // Follows the background option, not the one just chosen for the characters, so this agrees
    // with BackChosen.
    m_preview->setPictureVisible(optBack[Picture]->isChecked());
    // The styles in the table are the opaque ones, so the box has to start unticked after each new
    // choice.
    chkForeTranslucent->setChecked(false);
    m_preview->UnLock();
    m_preview->Paint();
    EnableFillControls();
    MarkModified();
}

void frmTextProp::BackChosen(int option)
{
    // Style code for each FillOption: coloured 1, clear 0, shaded 3, picture 5. The gaps 2 and 4
    // are the translucent forms of 1 and 3, set by BackTranslucent. ShowBackStyle is the reverse.
    static constexpr std::array<int, 4> kStyles{1, 0, 3, 5};
    m_preview->Lock();
    m_preview->setBackStyle(kStyles[size_t(option)]);
    m_preview->setPictureVisible(option == Picture);
    chkBackTranslucent->setChecked(false);
    m_preview->UnLock();
    m_preview->Paint();
    EnableFillControls();
    MarkModified();
}

// Only coloured characters have a translucent form: style 1 instead of 0. With another option the
// style is left as it is.
void frmTextProp::ForeTranslucent()
{
    if (!optFore[Coloured]->isChecked())
        return;
    m_preview->setForeStyle(chkForeTranslucent->isChecked() ? 1 : 0);
}

// A translucent style is one above its opaque one: 1 becomes 2 for a colour, 3 becomes 4 for a
// gradient. The clear and picture backgrounds have none and are left alone.
void frmTextProp::BackTranslucent()
{
    const bool on = chkBackTranslucent->isChecked();
    if (optBack[Coloured]->isChecked())
        m_preview->setBackStyle(on ? 2 : 1);
    else if (optBack[Shaded]->isChecked())
        m_preview->setBackStyle(on ? 4 : 3);
}

// Enables the control beside each chosen option and holds the limits of an animated rotation.
// EnableRotation calls it too, because switching the animation changes which fills may be chosen.
void frmTextProp::EnableFillControls()
{
    // The type is tested as well, since the rotation buttons exist on every form, also where their
    // page is hidden.
    const bool animated = m_textType == model::SlideObject::KindRotatingText && optRotAnimated->isChecked();
    lblFontColor->setEnabled(optFore[Coloured]->isChecked());
    cmdForeGradient->setEnabled(optFore[Shaded]->isChecked());
    cmdForeImage->setEnabled(optFore[Picture]->isChecked());
    chkForeTranslucent->setEnabled(!animated && optFore[Coloured]->isChecked());
    lblBackColor->setEnabled(optBack[Coloured]->isChecked());
    cmdBackGradient->setEnabled(optBack[Shaded]->isChecked());
    cmdBackImage->setEnabled(optBack[Picture]->isChecked());
    chkBackTranslucent->setEnabled(!animated && (optBack[Coloured]->isChecked() || optBack[Shaded]->isChecked()));
    // An animated rotation turns only coloured characters on a clear box.
    SetEnabled({optFore[Clear], optFore[Shaded], optFore[Picture], optBack[Coloured], optBack[Shaded], optBack[Picture]},
               !animated);
}

// Selects the option for a stored style, the reverse of the table in ForeChosen. For style 1 the
// coloured option comes first; its handler sets style 0 and clears the translucent box, so the box
// is ticked and the style raised to 1 only afterwards.
void frmTextProp::ShowForeStyle(int style)
{
    const int option = style <= 1 ? Coloured : style == 2 ? Shaded : style == 3 ? Clear : Picture;
    optFore[size_t(option)]->setChecked(true);
    if (style == 1) {
        chkForeTranslucent->setChecked(true);
        ForeTranslucent();
    }
}

// Selects the option for a stored background style. Style 4, for example, chooses the shaded
// option, whose handler sets 3; then the box is ticked and BackTranslucent raises the style to 4.
void frmTextProp::ShowBackStyle(int style)
{
    const int option = style == 0 ? Clear : style <= 2 ? Coloured : style <= 4 ? Shaded : Picture;
    optBack[size_t(option)]->setChecked(true);
    if (style == 2 || style == 4) {
        chkBackTranslucent->setChecked(true);
        BackTranslucent();
    }
}

// True when the characters or the background use the picture. ShowTextProp keeps the file name
// only in that case.
bool frmTextProp::ImageFillChosen() const
{
    return optFore[Picture]->isChecked() || optBack[Picture]->isChecked();
}

void frmTextProp::ChooseFillPicture()
{
    const QString file = designer::ChoosePictureFile(QStringLiteral("Scegli l'immagine di sfondo"));
    // No file was chosen: the picture and the Tag stay as they were.
    if (file.isEmpty())
        return;
    designer::LoadPreviewPicture(*m_preview, file, true);
    // Kept after a failed load, so OK still records it.
    m_preview->setTag(file);
    MarkModified();
    m_preview->Paint();
}

// --- alignment ----------------------------------------------------------------------

int frmTextProp::AlignmentCode() const
{
    // A normal text has nine codes: left starts at 0, right at 3, centre at 6, and the vertical
    // position adds 0 to 2. Centre and bottom give 6 + 2 = 8. A rotating text has only three: left
    // 1, centre 2, right 0. An empty choice counts as the first entry.
    const int horizontal = cboAlignmentX->currentIndex();
    if (m_textType == model::SlideObject::KindRotatingText) {
        static constexpr std::array<int, 3> kRotating{1, 2, 0};
        return kRotating[size_t(qBound(0, horizontal, 2))];
    }
    static constexpr std::array<int, 3> kBase{0, 6, 3};
    return kBase[size_t(qBound(0, horizontal, 2))] + qBound(0, cboAlignmentY->currentIndex(), 2);
}

// The reverse of AlignmentCode. Code 8 gives 8 % 3 = 2, the bottom, and 8 / 3 = 2, the centre,
// which is entry 1 of the horizontal list.
void frmTextProp::ShowAlignment(int code)
{
    if (m_textType == model::SlideObject::KindRotatingText) {
        // The list is disabled for a rotating text but still needs an entry, because the shared
        // handler does nothing while either list is at -1.
        cboAlignmentY->setCurrentIndex(1);
        cboAlignmentX->setCurrentIndex(code == 1 ? 0 : code == 2 ? 1 : 2);
        return;
    }
    // The second modulo keeps a negative code within the list: -1 gives 2 and not -1.
    cboAlignmentY->setCurrentIndex(((code % 3) + 3) % 3);
    const int base = qBound(0, code / 3, 2);
    cboAlignmentX->setCurrentIndex(base == 0 ? 0 : base == 1 ? 2 : 1);
}

// --- rotation -----------------------------------------------------------------------

void frmTextProp::RotationChosen()
{
    // An animated rotation works only with coloured characters on a clear background. If the fills
    // differ, the user either lets them be changed or goes back to the fixed rotation.
    if (optRotAnimated->isChecked()
        && (!optFore[Coloured]->isChecked() || !optBack[Clear]->isChecked())) {
        const platform::MsgResult answer = platform::MsgBox(
            QStringLiteral("L'animazione del testo ruotato può essere fatta solo se il testo è colorato e lo sfondo è "
                           "trasparente.")
                + QChar(10) + QStringLiteral("Vuoi cambiare le impostazioni ora?"),
            platform::MsgIcon::Question, platform::MsgButtons::YesNo);
        if (answer != platform::MsgResult::Yes) {
            // Going back to fixed would call this method again through the toggled signal; the
            // flag holds that off. The rotation mode and the angle of the preview are left as they
            // were.
            m_askingRotation = true;
            optRotFixed->setChecked(true);
            m_askingRotation = false;
            EnableRotation();
            return;
        }
        // The handlers of these options put the new fills on the preview. Both run before
        // EnableRotation, which then locks the remaining options.
        optFore[Coloured]->setChecked(true);
        optBack[Clear]->setChecked(true);
    }
    EnableRotation();
    const bool animated = optRotAnimated->isChecked();
    // At rest the preview shows the angle that counts in the chosen mode: the start of the
    // animation or the fixed angle.
    m_preview->setAngle(animated ? vsbRotStart->Value() : vsbAngle->Value());
    m_moveEffect->setRotationMode(animated ? 1 : 0);
    MarkModified();
}

// Enables either the fixed angle or the animation settings. The fill page is updated last, because
// its limits depend on the same choice.
void frmTextProp::EnableRotation()
{
    const bool animated = optRotAnimated->isChecked();
    SetEnabled({txtAngle, vsbAngle}, !animated);
    SetEnabled({txtRotStart, vsbRotStart, txtRotStop, vsbRotStop, txtRotStep, vsbRotStep, txtRotLaps, vsbRotLaps,
                optCounterClockwise, optClockwise, chkRotTrace, chkRotColorChange},
               animated);
    EnableFillControls();
}

// --- movement -----------------------------------------------------------------------

void frmTextProp::MoveModeChosen()
{
    // Stores the mode, enables the settings that go with it and plays it once, so the user sees
    // the effect of the choice.
    const int mode = cboMovMode->currentIndex();
    m_moveEffect->setMoveMode(mode);
    if (txtFocus->isVisible())
        txtFocus->setFocus();
    // The jump counts go with the bounces, 9 to 12, and the falls, 13 to 16.
    fraJumps->setVisible(mode >= 9 && mode <= 16);
    // The limits differ: start and end visibility stop at 16, the trace is off just for the
    // typewriter modes 17 and 18, and the picture alignment stops at 17.
    chkMovStartVisible->setEnabled(mode <= 16);
    chkMovStopVisible->setEnabled(mode <= 16);
    chkMovTrace->setEnabled(mode != 17 && mode != 18);
    cobMovImageAlign->setEnabled(mode <= 17);
    // The events handled by DoEvents may close or delete the form, so it is tested again before
    // the play. The visibility test also keeps ShowTextProp from starting a play when it selects
    // the stored mode before the form is shown.
    QPointer<frmTextProp> self(this);
    platform::DoEvents();
    if (self && isVisible())
        PlayPreview();
}

void frmTextProp::MovImageSwitched()
{
    const bool on = chkMovImage->isChecked();
    txtImage->setEnabled(on);
    cmdMovImage->setEnabled(on);
    // Switching off forgets the picture in all the places that hold it. The Tag counts most on OK,
    // because a path left there would still be brought into the document's folder.
    if (!on) {
        fxtPreview->setPicture(QImage());
        m_moveEffect->setPictureFile(QString());
        txtImage->clear();
        fxtPreview->setTag(QString());
    }
    fxtPreview->setPictureVisible(on);
    ResetPreview();
}

// Lets the user pick the picture of a moving text. The Tag keeps the full path for the copying
// back, while the box and the movement object get the bare file name.
void frmTextProp::ChooseMovPicture()
{
    const QString file = designer::ChoosePictureFile(QStringLiteral("Scegli l'immagine da muovere insieme al testo"));
    if (file.isEmpty())
        return;
    designer::LoadPreviewPicture(*fxtPreview, file, true);
    fxtPreview->setTag(file);
    txtImage->setText(common::Utility::StripPath(file));
    m_moveEffect->setPictureFile(common::Utility::StripPath(file));
    ResetPreview();
    MarkModified();
}

// Picks the backdrop from the colour in lblFontColor, so callers must set that field first.
void frmTextProp::ShowPreviewBehind()
{
    // White, unless the text is as light: then dark, so that a text of any
    // colour shows where it stands.
    const QColor text = platform::ColorFromBgr(quint32(LabelColor(lblFontColor)));
    // A light grey 0xD0D0D0 has a lightness of about 0.82 and gets the dark backdrop. Pure yellow
    // has only 0.5 in this measure and stays on white.
    const qint32 behind = text.lightnessF() > 0.8 ? 0x404040 : 0xFFFFFF;
    if (pgsPreview->BackColor() != behind)
        pgsPreview->setBackColor(behind);
}

// Sets a moving text back to its resting state with the current settings. It does nothing for
// other types or during a play, so handlers may call it freely.
void frmTextProp::ResetPreview()
{
    if (m_textType == model::SlideObject::KindMovingText && !m_playing)
        m_moveEffect->ResetMovement(*fxtPreview, false, 1.0);
}

// Plays the animation of a rotating or moving text on the preview. A play in progress blocks a
// second one. The form may be destroyed before the play returns, so after each play the QPointer
// is tested before a member is touched.
void frmTextProp::PlayPreview()
{
    if (m_playing)
        return;
    QPointer<frmTextProp> self(this);
    if (m_textType == model::SlideObject::KindRotatingText) {
        if (!optRotAnimated->isChecked())
            return;
        m_playing = true;
        // The whole form is disabled during a rotation, so its controls can't change the movement
        // object halfway.
        setEnabled(false);
        fxrPreview->setVisible(false);
        m_moveEffect->PlayRotation(*fxrPreview, true, 1.0);
        if (!self)
            return;
        m_playing = false;
        setEnabled(true);
        fxrPreview->setVisible(true);
        return;
    }
    if (m_textType != model::SlideObject::KindMovingText)
        return;
    if (txtFocus->isVisible())
        txtFocus->setFocus();
    // The trial play uses a step 5 smaller than the slider, but at least 1: 20 plays with 15 and 4
    // plays with 1. The slider's value is put back at the end, because the movement object is what
    // OK stores.
    m_moveEffect->setMoveStep(qint16(qMax(1, sldMovStep->value() - 5)));
    // Has to come before m_playing is set, as ResetPreview does nothing during a play. For the
    // same reason the flag is cleared below before the second reset.
    ResetPreview();
    m_playing = true;
    m_moveEffect->PlayMovement(*fxtPreview, true, 1.0);
    if (!self)
        return;
    m_playing = false;
    ResetPreview();
    m_moveEffect->setMoveStep(qint16(sldMovStep->value()));
}

void frmTextProp::RequestStop()
{
    // Without a running play there is nothing to end, so no request is raised.
    if (m_playing)
        platform::StopRequest::Current()->Request();
}

// --- form events --------------------------------------------------------------------

void frmTextProp::OnActivate()
{
    ObjectDialog::OnActivate();
    // Put off until pending events are handled, so the page is on screen and the visibility test
    // on the text box gives the right answer.
    AfterPendingEvents([this] {
        pgsPreview->setComposition(true);
        pgsPreview->setVisible(true);
        ResetPreview();
        // With no language chosen, box 0 with the whole text is taken.
        const int language = qMax(0, cboCountry->currentIndex());
        if (txtText[size_t(language)]->isVisible())
            txtText[size_t(language)]->setFocus();
    });
}

void frmTextProp::OnUnload()
{
    // The play is asked to end before composition is switched off on the backdrop it draws on.
    RequestStop();
    pgsPreview->setComposition(false);
    ObjectDialog::OnUnload();
}

void frmTextProp::hideEvent(QHideEvent* event)
{
    // A closing dialog ends its preview first.
    RequestStop();
    ObjectDialog::hideEvent(event);
}

void frmTextProp::keyPressEvent(QKeyEvent* event)
{
    // Qt passes a key on to the form only if the focused control did not use it, so a blank typed
    // into a text box does not get here.
    if (event->key() == Qt::Key_Space)
        platform::StopRequest::Current()->Request();
    ObjectDialog::keyPressEvent(event);
}

// --- the object ---------------------------------------------------------------------

bool ShowSlideDialogs::ShowTextProp(model::classMxObjText& object)
{
    // Loads the object into a new form, runs it and copies the result back. The type comes first
    // because it decides which control ctlPreview returns, and the movement is set before a
    // reference to the form's copy is taken. The object itself is only read until the function
    // given to RunAndCopyBack runs.
    QPointer<frmTextProp> form = new frmTextProp;
    const int kind = object.ObjType();
    form->setTextType(kind);
    form->setMoveEffect(object.MoveEffect());
    form->setCountry(object.Country().Current());
    platform::fx::FxControl& preview = *form->ctlPreview();

    // The languages.
    const QString text = object.Text();
    form->setText(text);
    // Only languages whose tag occurs in the text get their box filled. FillLanguageBox keeps this
    // from rebuilding the text out of half-filled boxes.
    for (int language = 1; language <= 5; ++language)
        if (text.contains(QLatin1Char('[') + common::classCountry::CodeToLabel(language) + QLatin1Char(']')))
            form->FillLanguageBox(language, common::classCountry::FilterText(text, language));
    const int current = form->Country().Current();
    // The current language is opened only if the text has a part for it; otherwise the form starts
    // with the whole text.
    const bool tagged = current > 0 && current <= 5
                        && text.contains(QLatin1Char('[') + common::classCountry::CodeToLabel(current) + QLatin1Char(']'));
    // This runs LanguageChosen, which sets the box and the caption and can rebuild the text from
    // boxes 1 to 5. They must all be filled by now, or the parts of the other languages would be
    // lost.
    form->cboCountry->setCurrentIndex(tagged ? current : 0);

    // The font.
    model::SetShapeFontName(preview, object.FontName().trimmed());
    preview.setFontBold(object.FontBold());
    preview.setFontItalic(object.FontItalic());
    preview.setFontSize(object.FontSize());
    preview.setFontStrikethru(object.FontStrikethru());
    preview.setFontUnderline(object.FontUnderline());
    preview.setForeColor(object.FontColor());
    editor::PropertyDialog::setLabelColor(form->lblFontColor, object.FontColor());
    editor::PropertyDialog::setLabelColor(form->lblMovTxtColor, object.FontColor());
    // Needs lblFontColor, set just above.
    form->ShowPreviewBehind();
    preview.setFontDropX(object.FontDropX());
    preview.setFontBlockSize(object.FontDropX());
    preview.setFontDropY(object.FontDropY());
    // The bars are set before the style is selected below, because Font3DChosen copies their
    // values to the preview for the shadow styles.
    form->vsbShadowDropX->setValue(object.FontDropX());
    form->vsbShadowDropY->setValue(object.FontDropY());
    preview.setFont3D(object.Font3D());
    // The bound keeps a style outside 0 to 7 within the eight entries of the list.
    form->cboFont3D->setCurrentIndex(qBound(0, int(object.Font3D()), 7));
    preview.setFontOutlineColor(object.FontOutlineColor());
    preview.setFontShadowColor(object.FontShadowColor());
    editor::PropertyDialog::setLabelColor(form->lblFontOutlineColor, object.FontOutlineColor());
    editor::PropertyDialog::setLabelColor(form->lblFontShadowColor, object.FontShadowColor());
    preview.setFontScale(object.FontScale());
    // The bars come before the box: ticking it runs ScaleSwitched, which reads them.
    form->vsbScaleHeight->setValue(object.FontHeight());
    form->vsbScaleWidth->setValue(object.FontWidth());
    form->ChkScaleEnabled->setChecked(object.FontScale());
    // Set directly as well, since ScaleSwitched passes the two sizes on only while scaling is on.
    preview.setFontHeight(object.FontHeight());
    preview.setFontWidth(object.FontWidth());

    // Fills, alignment and text offset apply to every type except a moving text, both here and
    // when copying back.
    const bool boxed = kind != model::SlideObject::KindMovingText;
    if (boxed) {
        form->ShowForeStyle(object.ForeStyle());
        form->ShowBackStyle(object.BackStyle());
        preview.setBackColor(object.BackColor());
        editor::PropertyDialog::setLabelColor(form->lblBackColor, object.BackColor());
        // The options above set the style through their handlers; the stored codes are then
        // written as they are, so the preview ends with the object's own values.
        preview.setForeStyle(object.ForeStyle());
        preview.setBackStyle(object.BackStyle());
        if (!object.PictureFile().isEmpty()) {
            designer::LoadPreviewPicture(preview, object.PictureFile());
            // The Tag gets the path and not just the stored name, because BringIntoFolder is given
            // the Tag on OK.
            preview.setTag(designer::CurrentFolderPath(object.PictureFile()));
        }
        preview.setFGColor1(object.ForeGrad().StartColor());
        preview.setFGColor2(object.ForeGrad().EndColor());
        preview.setFGSteps(object.ForeGrad().Steps());
        preview.setFGStyle(object.ForeGrad().Style());
        preview.setGColor1(object.BackGrad().StartColor());
        preview.setGColor2(object.BackGrad().EndColor());
        preview.setGSteps(object.BackGrad().Steps());
        preview.setGStyle(object.BackGrad().Style());

        preview.setAlignment(object.Alignment());
        form->ShowAlignment(object.Alignment());
        // The bars count in tens, so 254 shows as 25. A half goes to the even neighbour: 25 gives
        // 2 and 35 gives 4.
        form->vsbTextX->setValue(int(platform::RoundHalfEven(object.TextX() / 10.0)));
        form->vsbTextY->setValue(int(platform::RoundHalfEven(object.TextY() / 10.0)));
    }
    // The form's own copy, not the movement of the object; the handlers triggered below write to
    // the same one.
    model::classMovement& move = form->MoveEffect();
    if (kind == model::SlideObject::KindRotatingText) {
        // Read before the mode is chosen, because RotationChosen sets the preview from bars that
        // are not loaded yet; the angle is set again right after. The fills are already in place,
        // so an animated text with a valid fill raises no question.
        const int start = move.RotStart();
        (move.RotationMode() == 1 ? form->optRotAnimated : form->optRotFixed)->setChecked(true);
        preview.setAngle(start);
        // A fixed text keeps its angle in RotStart too, so both fields start from the same value.
        form->vsbAngle->setValue(start);
        form->vsbRotStart->setValue(start);
        form->vsbRotStop->setValue(move.RotStop());
        form->vsbRotStep->setValue(move.MoveStep());
        form->vsbRotLaps->setValue(move.RotLaps());
        (move.RotClockwise() ? form->optClockwise : form->optCounterClockwise)->setChecked(true);
        form->chkRotTrace->setChecked(move.TraceVisible());
        form->chkRotColorChange->setChecked(move.ColorChange());
    }
    if (kind == model::SlideObject::KindMovingText) {
        // All values are read out first, because the handlers of the controls set below write into
        // this same object.
        const bool start = move.MoveStartVisible();
        const bool stop = move.MoveStopVisible();
        const bool trace = move.TraceVisible();
        const bool colour = move.ColorChange();
        const int step = move.MoveStep();
        const int jumpText = move.JumpText();
        const int jumpImage = move.JumpImage();
        form->cboMovMode->setCurrentIndex(qBound(0, int(move.MoveMode()), 23));
        form->chkMovStartVisible->setChecked(start);
        form->chkMovStopVisible->setChecked(stop);
        form->chkMovTrace->setChecked(trace);
        form->chkMovColorChange->setChecked(colour);
        form->txtMovStep->setText(QString::number(step));
        form->vsbJumpText->setValue(jumpText);
        form->vsbJumpImage->setValue(jumpImage);
        const QString picture = move.PictureFile();
        // The picture controls stay disabled unless a picture really loads. Ticking chkMovImage
        // from code doesn't run MovImageSwitched, so they are enabled by hand below.
        form->txtImage->setEnabled(false);
        form->cmdMovImage->setEnabled(false);
        if (!picture.isEmpty() && designer::LoadPreviewPicture(preview, picture)) {
            preview.setTag(designer::CurrentFolderPath(picture));
            form->chkMovImage->setChecked(true);
            form->txtImage->setEnabled(true);
            form->cmdMovImage->setEnabled(true);
            form->txtImage->setText(picture);
        }
        preview.setPictureVisible(form->chkMovImage->isChecked());
        // The colour field is set before the transparency box, whose handler reads the colour from
        // it.
        editor::PropertyDialog::setLabelColor(form->lblTransparentColor, move.TransparentColor());
        preview.setTransparentColor(move.TransparentColor());
        form->chkMovTransparent->setChecked(move.TransparentEnabled());
        preview.setTransparent(move.TransparentEnabled());
        form->cobMovImageAlign->setCurrentIndex(qBound(0, int(move.ImageAlignment()), 3));
    }

    // Most values are taken from the preview, which has received each change, and not from the
    // single controls.
    return designer::RunAndCopyBack(form, [&] {
        object.setText(form->Text());
        object.setFontBold(preview.FontBold());
        object.setFontItalic(preview.FontItalic());
        object.setFontName(preview.FontName());
        // The preview may hold a fractional size while the object takes whole ones: 8.25 becomes
        // 8, 10.5 becomes 10 and 11.5 becomes 12.
        object.setFontSize(int(platform::RoundHalfEven(preview.FontSize())));
        object.setFontStrikethru(preview.FontStrikethru());
        object.setFontUnderline(preview.FontUnderline());
        object.setFontColor(preview.ForeColor());
        object.setFont3D(preview.Font3D());
        object.setFontDropX(preview.FontDropX());
        object.setFontDropY(preview.FontDropY());
        object.setFontOutlineColor(preview.FontOutlineColor());
        object.setFontShadowColor(preview.FontShadowColor());
        object.setFontScale(preview.FontScale());
        object.setFontHeight(qint16(preview.FontHeight()));
        object.setFontWidth(qint16(preview.FontWidth()));
        if (boxed) {
            object.setBackColor(preview.BackColor());
            object.setForeStyle(preview.ForeStyle());
            object.setBackStyle(preview.BackStyle());
            // One file serves both fills. If neither uses a picture the name is cleared, even
            // though the preview may still carry a path in its Tag.
            object.setPictureFile(form->ImageFillChosen() ? designer::BringIntoFolder(preview.Tag(), object.DocPath())
                                                          : QString());
            object.setForeGradStartColor(preview.FGColor1());
            object.setForeGradEndColor(preview.FGColor2());
            object.setForeGradSteps(preview.FGSteps());
            object.setForeGradStyle(preview.FGStyle());
            object.setBackGradStartColor(preview.GColor1());
            object.setBackGradEndColor(preview.GColor2());
            object.setBackGradSteps(preview.GSteps());
            object.setBackGradStyle(preview.GStyle());
            object.setAlignment(preview.Alignment());
            // Already in the object's unit, since the field handlers multiplied by 10.
            object.setTextX(preview.TextX());
            object.setTextY(preview.TextY());
        }
        if (kind == model::SlideObject::KindRotatingText) {
            // The copy's RotStart follows only the start field of the animation. For a fixed text
            // it is replaced by the angle field: with an angle of 45 and a start of 0, 45 is
            // stored.
            object.MoveEffect().Initialize(&form->MoveEffect());
            object.MoveEffect().setRotStart(
                qint16(form->optRotAnimated->isChecked() ? form->vsbRotStart->Value() : form->vsbAngle->Value()));
        } else if (kind == model::SlideObject::KindMovingText) {
            object.MoveEffect().Initialize(&form->MoveEffect());
            // The Tag is empty without a picture, also after MovImageSwitched has cleared it. The
            // result is not needed, as the movement copied above already carries the file name.
            if (!preview.Tag().trimmed().isEmpty())
                designer::BringIntoFolder(preview.Tag(), object.DocPath());
        }
        // A longer text or a larger font takes a larger box, so that the
        // slide, its previews and the run show it whole.
        runtime::SlideContent::FitTextBox(object);
    });
}

} // namespace show::dialogs
