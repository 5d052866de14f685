/*
 * Runs the dialog that edits the look, caption and mouse effects of one button, with a live
 * preview. setButton makes a private copy of the caller's button and loads the controls from it;
 * from then on the control handlers write each change into that copy, mark the form modified and
 * mostly call Redraw. Two flags steer the drawing: Redraw does nothing while m_loading is set or
 * the form is not visible, and m_formLoaded separates the first load from later ones out of the
 * library. The caption is kept both as one tagged string and as a box per language, and the two
 * are converted into each other. ShowMxButton sets the country first, then the button, runs the
 * form and hands the results back if the user confirmed a change.
 */
#include "editor/dialogs/frmMxButton.h"

#include "editor/dialogs/ButtonDialogs.h"
#include "editor/shell/AuthoringShell.h"
#include "editor/shell/classButtonSupply.h"

#include "common/FileKinds.h"
#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classRefCntArray.h"
#include "model/classButtonLibrary.h"
#include "model/classGradient.h"
#include "model/classMxButton.h"

#include "platform/backdrop/Backdrop.h"
#include "platform/core/HostPaths.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/TwipsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace editor {

namespace {

// Twips are 1/1440 inch, so 15 of them make a pixel at 96 dots per inch. FitPreview uses this to
// turn widget sizes into the twips the button model is compared in.
constexpr int kTwipsPerPixel = 15;
// These two are positions in the constructor's tab list, so reordering the tabs there means
// changing them here too.
constexpr int kTextTab = 2;
constexpr int kEffectTab = 5;
// Dynamic property on the two "Scegli..." picture buttons that holds the last picture path, even
// while the picture itself is switched off.
const char* const kTagProperty = "Tag";

// Border styles by index.
enum { kNormal = 0, kThreeD = 1, kInvisible = 2, kSingleGradient = 3, kDoubleGradient = 4 };

// Only these two shapes accept a gradient border. A list with nothing selected gives -1, which
// counts as not rectangular, so the shape has to be chosen before the border style.
bool Rectangular(int shape)
{
    return shape == 0 || shape == 1;
}

// Turns the literals into Qt strings and leaves their order alone. The numbers shown to the user
// are part of the texts; what gets stored is the position in the list.
QStringList Numbered(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromUtf8(name);
    return list;
}

} // namespace

// Packs the face option (0 colour, 1 transparent, 2 gradient) and the translucent tick into one
// style number. Colour gives 0 or 3 and gradient 2 or 4, while transparent is 1 with or without
// the tick. The loadFace helper in setButton undoes this mapping, so both must change together.
int frmMxButton::FaceStyle(int option, bool translucent)
{
    switch (option) {
    case 0: return translucent ? 3 : 0;
    case 1: return 1;
    default: return translucent ? 4 : 2;
    }
}

// The position goes straight into the button as its shape, one less than the printed number: "3 -
// Ovale" is stored as 2. Inserting an entry in the middle would change the meaning of stored
// buttons.
QStringList frmMxButton::ShapeNames()
{
    return Numbered({" 1 - Rettangolo", " 2 - Quadrato", " 3 - Ovale", " 4 - Cerchio", " 5 - Rettangolo smussato",
                     " 6 - Quadrato smussato", " 7 - Ottagono", " 8 - Stella", " 9 - Triangolo equilatero",
                     "10 - Triangolo con punta a destra", "11 - Triangolo con punta in alto",
                     "12 - Triangolo con punta a sinistra", "13 - Triangolo con punta in basso", "14 - Rombo",
                     "15 - Pentagono", "16 - Esagono"});
}

// Positions 0 to 4 match the border constants above, and 5 to 8 are the four shadowed styles that
// UpdateFrames recognises with a single comparison.
QStringList frmMxButton::BorderStyleNames()
{
    return Numbered({"1 - Normale", "2 - Tridimensionale", "3 - Invisibile", "4 - Sfumatura singola",
                     "5 - Sfumatura doppia", "6 - Ombreggiato in basso a sinistra",
                     "7 - Ombreggiato in basso a destra", "8 - Ombreggiato in alto a sinistra",
                     "9 - Ombreggiato in alto a destra"});
}

// Shared by the text position and the image position lists, so a change of order affects both
// values.
QStringList frmMxButton::AlignNames()
{
    return Numbered({"Sinistra alto", "Sinistra centro", "Sinistra basso", "Destra alto", "Destra centro",
                     "Destra basso", "Centrato alto", "Centrato centro", "Centrato basso"});
}

QStringList frmMxButton::Font3DNames()
{
    return Numbered({"1 - Nessuno", "2 - Altorilievo", "3 - Altorilievo neretto", "4 - Bassorilievo",
                     "5 - Bassorilievo neretto", "6 - Ombra normale", "7 - Ombra continua",
                     "8 - Ombra continua e testo bordato"});
}

// Position 0 means no effect. The mouse handling in the preview and the rule for the tip checkbox
// both test for that zero.
QStringList frmMxButton::EffectNames()
{
    return Numbered({"1 - Nessun effetto", "2 - Visualizza pulsante premuto", "3 - Cambia colore del testo",
                     "4 - Cambia colore del bordo", "5 - Cambia colore dello sfondo", "6 - Colore casuale del testo",
                     "7 - Colore casuale del bordo", "8 - Colore casuale dello sfondo", "9 - Lampeggio del testo",
                     "10 - Lampeggio dell'immagine", "11 - Vibrazione del testo", "12 - Vibrazione dell'immagine"});
}

// Here the printed number equals the position, which is also the language code and the index of
// the caption box. Entry 0 stands for the whole caption with its language tags.
QStringList frmMxButton::CountryNames()
{
    return Numbered({"0 - Nessuna", "1 - Italiano", "2 - Inglese", "3 - Francese", "4 - Tedesco", "5 - Spagnolo"});
}

// Gives an empty string when no path was ever stored, so callers test for emptiness and need no
// separate check that the property exists.
QString frmMxButton::PictureTag(const QPushButton* command)
{
    return command->property(kTagProperty).toString();
}

// Builds the controls in an order the handlers depend on: first a button to write into, then the
// tabs, then the preview that draws it. The two lists are shared with every working copy made
// later, so they outlast a change of button.
frmMxButton::frmMxButton(QWidget* parent)
    : PropertyDialog(parent)
    , m_fileList(std::make_shared<common::classRefCntArray>())
    , m_fontList(std::make_shared<common::classRefCntArray>())
{
    setObjectName(QStringLiteral("frmMxButton"));
    setWindowTitle(QStringLiteral("Proprietà - Stile pulsanti"));
    // A working copy with the defaults until a button is loaded.
    m_button = std::make_shared<model::classMxButton>();
    // The working copy gets the dialog's own file and font lists instead of those of the
    // document's button.
    m_button->setFileList(m_fileList);
    m_button->setFontList(m_fontList);
    SetSizeTwips(11040, 4620);

    tabProperties = Add<QTabWidget>(QStringLiteral("tabProperties"), QString(), 60, 60, 7920, 3960);
    const char* const kTabs[] = {"Forma e bordo", "Aspetto pulsante", "Testo", "Stile Testo", "Stile immagine",
                                 "Effetti"};
    // The page order fixes the tab indexes used elsewhere, and the build calls below take their
    // pages by the same numbers.
    for (int i = 0; i < 6; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tabProperties(%1)").arg(i));
        tabProperties->addTab(page, QString::fromUtf8(kTabs[i]));
    }
    BuildShapeTab(tabProperties->widget(0));
    BuildFaceTab(tabProperties->widget(1));
    BuildTextTab(tabProperties->widget(2));
    BuildTextStyleTab(tabProperties->widget(3));
    BuildImageTab(tabProperties->widget(4));
    BuildEffectTab(tabProperties->widget(5));
    // Needs the picture layout list as well as the face controls, so it has to wait until the
    // image tab exists. "Premuto" starts unticked, which greys out the rest of the pressed column.
    ApplyPressedEnabling();

    fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), 8100, 60, 2880, 3960);
    pgsPreview = platform::MakeControl<platform::backdrop::Backdrop>(fraPreview, QStringLiteral("pgsPreview"),
                                                                     QString(), 120, 300, 2640, 3540);
    pgsPreview->setBackColor(0xFFFFFF);
    fxsButton = platform::MakeControl<platform::fx::FxShape>(pgsPreview, QStringLiteral("fxsButton"), QString(), 0,
                                                             0, 1500, 600);
    // Centres the sample in the backdrop: (2640 - 1500) / 2 = 570 and (3540 - 600) / 2 = 1470.
    // FitPreview replaces this with the real button size on the first load.
    fxsButton->Move(570, 1470, 1500, 600);
    fxsButton->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held, and the hover effects
    // would not start in the preview.
    fxsButton->setMouseTracking(true);

    cmdLibrary = Add<QPushButton>(QStringLiteral("cmdLibrary"), QStringLiteral("&Libreria..."), 60, 4140, 1380, 375);
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 8460, 4140, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 9840, 4140, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    connect(cmdLibrary, &QPushButton::clicked, this, [this] { cmdLibrary_Click(); });
    // On "Testo" Enter makes a new line in the caption.
    connect(tabProperties, &QTabWidget::currentChanged, this,
            [this](int tab) { cmdOk->setDefault(tab != kTextTab); });
    common::Utility::CenterForm(this);
}

frmMxButton::~frmMxButton()
{
    // The preview and the caption boxes outlive the members their events need.
    fxsButton->removeEventFilter(this);
    // The boxes belong to an indexed set, so its own index list is walked instead of assuming a
    // fixed range.
    for (int index : txtText.Indexes())
        txtText(index)->removeEventFilter(this);
}

// ---- building ---------------------------------------------------------------

QComboBox* frmMxButton::AddList(QWidget* frame, const QString& name, const QStringList& entries, int left, int top,
                                int width)
{
    // Fills the list before any handler is connected, so neither the filling nor the reset of the
    // selection reaches the button.
    auto* list = platform::MakeControl<QComboBox>(frame, name, QString(), left, top, width, 315);
    list->addItems(entries);
    // Sixteen is the length of the longest list, the shapes, so the shorter ones also open without
    // scrolling.
    list->setMaxVisibleItems(16);
    // The list drops below the box, whichever entry is chosen, so that an
    // entry stays where the author saw it when the box was last opened.
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // Adding items to an empty box selects entry 0 by itself. If that stayed, loading a stored 0
    // would be no change, no signal would come, and the handler's side effects would be skipped.
    list->setCurrentIndex(-1); // the button's value is a change
    return list;
}

// Connects a list whose choice needs nothing beyond storing its value. The function object is
// copied into the connection, so callers may pass a temporary. A cleared selection (-1) is ignored
// because it isn't a value the button can hold.
void frmMxButton::OnChoice(QComboBox* list, const std::function<void(int)>& apply)
{
    connect(list, &QComboBox::currentIndexChanged, this, [this, apply](int index) {
        if (index < 0)
            return;
        apply(index);
        MarkModified();
        Redraw();
    });
}

// Pairs a text box with a scroll bar, where the bar holds the value and the box shows it. A change
// of the bar rewrites the box and stores the number; a typed number goes through CheckNumberBox
// together with the bar. The two control pointers are returned through the reference parameters,
// and a maxLength of 0 leaves the box without a length guard.
void frmMxButton::AddNumber(QWidget* frame, const QString& caption, QLineEdit*& box, platform::ScrollBar*& bar,
                            const QString& name, int top, int low, int high, int maxLength,
                            const std::function<void(int)>& apply)
{
    platform::MakeControl<QLabel>(frame, QString(), caption, 150, top + 45, 930, 255);
    box = platform::MakeControl<QLineEdit>(frame, QStringLiteral("txt") + name, QString(), 1080, top, 720, 315);
    if (maxLength > 0)
        BoxGuard::Install(box, maxLength, false);
    bar = AddVScrollBar(QStringLiteral("vsb") + name, 1800, top, 255, 315, frame);
    bar->setMin(high); // upside down: the top end is the largest value
    bar->setMax(low);
    // Starts at zero or the nearest allowed number: the shadow distance, with a range of 1 to 10,
    // starts at 1. The Change handler is connected further down, so this first value isn't written
    // to the button.
    bar->setValue(qBound(low, 0, high));
    box->setText(QString::number(bar->Value()));
    // Plain copies of the pointers for the handlers. The reference parameters themselves must not
    // be captured by reference, since the handlers run long after this call has ended.
    QLineEdit* const field = box;
    platform::ScrollBar* const control = bar;
    connect(control, &platform::ScrollBar::Change, this, [this, field, control, apply] {
        field->setText(QString::number(control->Value()));
        apply(control->Value());
        MarkModified();
        Redraw();
    });
    AddNumberBox(field, [field, control] { return CheckNumberBox(field, control); });
}

// Builds the shape and border controls. The gradient and shadow frames lie on the same spot, and
// UpdateFrames shows at most one of them for the chosen border style.
void frmMxButton::BuildShapeTab(QWidget* page)
{
    auto* fraShape = platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Forma"), 120, 120, 7560, 720);
    cboShape = AddList(fraShape, QStringLiteral("cboShape"), ShapeNames(), 150, 300, 7260);
    auto* fraStyle =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Stile bordo"), 120, 930, 7560, 720);
    cboBorderStyle = AddList(fraStyle, QStringLiteral("cboBorderStyle"), BorderStyleNames(), 150, 300, 7260);
    auto* fraBorder =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Bordo"), 120, 1740, 2460, 1080);
    AddNumber(fraBorder, QStringLiteral("Spessore:"), txtBorderWidth, vsbBorderWidth, QStringLiteral("BorderWidth"),
              300, 0, 50, 0, [this](int value) { m_button->setBorderWidth(value); });
    lblBorderColorCaption = platform::MakeControl<QLabel>(fraBorder, QStringLiteral("lblBorderColorCaption"),
                                                          QStringLiteral("Colore:"), 150, 705, 930, 255);
    lblBorderColor = AddColorLabel(QStringLiteral("lblBorderColor"), 1080, 660, 975, 315, fraBorder, [this] {
        m_button->setBorderColor(LabelColor(lblBorderColor));
        MarkModified();
        Redraw();
    });

    fmeGradient = platform::MakeControl<QGroupBox>(page, QStringLiteral("fmeGradient"), QStringLiteral("Sfumatura"),
                                                   2700, 1740, 2460, 1080);
    platform::MakeControl<QLabel>(fmeGradient, QString(), QStringLiteral("Colore 1:"), 150, 345, 930, 255);
    lblColor1 = AddColorLabel(QStringLiteral("lblColor1"), 1200, 300, 1000, 315, fmeGradient, [this] {
        m_button->setBorderColor1(LabelColor(lblColor1));
        MarkModified();
        Redraw();
    });
    platform::MakeControl<QLabel>(fmeGradient, QString(), QStringLiteral("Colore 2:"), 150, 705, 930, 255);
    lblColor2 = AddColorLabel(QStringLiteral("lblColor2"), 1200, 660, 1000, 315, fmeGradient, [this] {
        m_button->setBorderColor2(LabelColor(lblColor2));
        MarkModified();
        Redraw();
    });
    fmeShadow = platform::MakeControl<QGroupBox>(page, QStringLiteral("fmeShadow"), QStringLiteral("Ombra"), 2700,
                                                 1740, 2460, 1080);
    // The narrowing to 16 bits loses nothing, because the bar is limited to 1 to 10.
    AddNumber(fmeShadow, QStringLiteral("Distanza:"), txtDistance, vsbDistance, QStringLiteral("Distance"), 300, 1, 10,
              0, [this](int value) { m_button->setBorderShadowDistance(qint16(value)); });
    platform::MakeControl<QLabel>(fmeShadow, QString(), QStringLiteral("Colore:"), 150, 705, 930, 255);
    lblShadow = AddColorLabel(QStringLiteral("lblShadow"), 1080, 660, 975, 315, fmeShadow, [this] {
        m_button->setBorderShadowColor(LabelColor(lblShadow));
        MarkModified();
        Redraw();
    });
    // Both frames stay hidden until a border style is loaded or chosen.
    fmeGradient->hide();
    fmeShadow->hide();

    // Stores the shape first, then drops a gradient border the new shape can't have. With
    // "Sfumatura singola" chosen, a change to "Ovale" (2) moves the border list to index 1, and
    // the border handler stores that. No message appears on this path, because the
    // three-dimensional style is accepted for every shape.
    connect(cboShape, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_button->setShape(index);
        const int style = cboBorderStyle->currentIndex();
        if ((style == kSingleGradient || style == kDoubleGradient) && !Rectangular(index))
            cboBorderStyle->setCurrentIndex(kThreeD);
        MarkModified();
        Redraw();
    });
    // Refuses a gradient border on a shape that isn't rectangular. Resetting the list to the
    // three-dimensional style runs this same handler again with index 1, and that inner run stores
    // the value and updates the frames. The outer run therefore returns at once, or it would store
    // the refused style over it.
    connect(cboBorderStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        if ((index == kSingleGradient || index == kDoubleGradient) && !Rectangular(cboShape->currentIndex())) {
            platform::MsgBox(QStringLiteral("Per le figure non rettangolari non è attivo il bordo sfumato"),
                             platform::MsgIcon::Information);
            cboBorderStyle->setCurrentIndex(kThreeD);
            return;
        }
        m_button->setBorderStyle(index);
        UpdateFrames();
        // The single border colour is greyed out for the invisible border and for the two
        // gradients, which take their colours from the gradient frame.
        const bool colour = index != kInvisible && index != kSingleGradient && index != kDoubleGradient;
        lblBorderColor->setEnabled(colour);
        lblBorderColorCaption->setEnabled(colour);
        MarkModified();
        Redraw();
    });
}

// Shows the frame that fits the border style. The three-dimensional style borrows the two gradient
// colours under the title "Contorno", styles from 5 up get the shadow frame, and with nothing
// selected (-1) both stay hidden.
void frmMxButton::UpdateFrames()
{
    const int style = cboBorderStyle->currentIndex();
    fmeGradient->setVisible(style == kThreeD || style == kSingleGradient || style == kDoubleGradient);
    fmeGradient->setTitle(style == kThreeD ? QStringLiteral("Contorno") : QStringLiteral("Sfumatura"));
    fmeShadow->setVisible(style >= 5);
}

// Builds the released and the pressed column with one local function, so that both keep the same
// layout and rules. The flag picks the member pointers, the object names and the setters of the
// button.
void frmMxButton::BuildFaceTab(QWidget* page)
{
    const auto buildState = [this, page](bool pressed, int left) {
        auto* frame = platform::MakeControl<QGroupBox>(page, QString(),
                                                       pressed ? QStringLiteral("Premuto") : QStringLiteral("Rilasciato"),
                                                       left, 120, 2460, 3300);
        const QString state = pressed ? QStringLiteral("Down") : QStringLiteral("Up");
        int top = 330;
        // Only the pressed column has the checkbox that switches the whole state on. It pushes the
        // controls below it down by 420 twips, from 330 to 750.
        if (pressed) {
            chkEnablePressed = platform::MakeControl<QCheckBox>(frame, QStringLiteral("chkEnablePressed"),
                                                                QStringLiteral("Premuto"), 150, top, 2160, 255);
            top += 420;
        }
        auto* colour = platform::MakeControl<QRadioButton>(frame, QStringLiteral("opt%1ColorStyle").arg(state),
                                                           QStringLiteral("Colorato"), 150, top, 1260, 255);
        QLabel* label = AddColorLabel(QStringLiteral("lbl%1Color").arg(state), 1440, top - 30, 870, 315, frame,
                                      [this, pressed] {
            // The handler reads the member and not the local label, which has no value yet while
            // AddColorLabel is still creating it. The members are filled in a little further down.
            if (pressed)
                m_button->setDownColor(LabelColor(lblDownColor));
            else
                m_button->setUpColor(LabelColor(lblUpColor));
            MarkModified();
            Redraw();
        });
        auto* transparent = platform::MakeControl<QRadioButton>(
            frame, QStringLiteral("opt%1TranspStyle").arg(state), QStringLiteral("Trasparente"), 150, top + 390, 2160,
            255);
        auto* gradient = platform::MakeControl<QRadioButton>(frame, QStringLiteral("opt%1GradientStyle").arg(state),
                                                             QStringLiteral("Sfumato"), 150, top + 780, 1260, 255);
        auto* gradientCommand = platform::MakeControl<QPushButton>(
            frame, QStringLiteral("cmd%1Gradient").arg(state), QStringLiteral("Scegli..."), 1440, top + 735, 870, 345);
        auto* image = platform::MakeControl<QCheckBox>(frame, QStringLiteral("chk%1ImageStyle").arg(state),
                                                       QStringLiteral("Immagine"), 150, top + 1290, 1260, 255);
        auto* imageCommand = platform::MakeControl<QPushButton>(frame, QStringLiteral("cmd%1Image").arg(state),
                                                                QStringLiteral("Scegli..."), 1440, top + 1245, 870,
                                                                345);
        auto* opaque = platform::MakeControl<QCheckBox>(frame, QStringLiteral("chk%1Opaque").arg(state),
                                                        QStringLiteral("Traslucido"), 150, top + 1740, 2160, 255);
        if (pressed) {
            optDownColorStyle = colour;
            lblDownColor = label;
            optDownTranspStyle = transparent;
            optDownGradientStyle = gradient;
            cmdDownGradient = gradientCommand;
            chkDownImageStyle = image;
            cmdDownImage = imageCommand;
            chkDownOpaque = opaque;
        } else {
            optUpColorStyle = colour;
            lblUpColor = label;
            optUpTranspStyle = transparent;
            optUpGradientStyle = gradient;
            cmdUpGradient = gradientCommand;
            chkUpImageStyle = image;
            cmdUpImage = imageCommand;
            chkUpOpaque = opaque;
        }
        // Done before the signals are connected. ApplyFace goes on to read the picture layout list
        // and "Premuto", and neither exists yet when the first column is built.
        colour->setChecked(true);
        gradientCommand->setEnabled(false);
        imageCommand->setEnabled(false);
        // A change of option toggles two radio buttons, one off and one on. Reacting just to the
        // one switched on runs ApplyFace once per choice.
        for (QAbstractButton* option : {static_cast<QAbstractButton*>(colour), static_cast<QAbstractButton*>(transparent),
                                        static_cast<QAbstractButton*>(gradient)})
            connect(option, &QAbstractButton::toggled, this, [this, pressed](bool on) {
                if (on)
                    ApplyFace(pressed);
            });
        connect(opaque, &QCheckBox::toggled, this, [this, pressed] { ApplyFace(pressed); });
        connect(gradientCommand, &QPushButton::clicked, this, [this, pressed] { ChooseGradient(pressed); });
        connect(imageCommand, &QPushButton::clicked, this, [this, pressed] { ChoosePicture(pressed); });
        connect(image, &QCheckBox::toggled, this, [this, pressed, imageCommand](bool on) {
            // In the pressed column the picture button also depends on "Premuto", so a tick set
            // during loading doesn't enable it too early.
            imageCommand->setEnabled(on && (!pressed || chkEnablePressed->isChecked()));
            if (!on) {
                // The Tag keeps the last path for a second thought.
                if (pressed)
                    m_button->setDownImage(QString());
                else
                    m_button->setUpImage(QString());
                imageCommand->setToolTip(QString());
            } else if (!PictureTag(imageCommand).isEmpty()) {
                // Ticking the box again brings back the path kept in the Tag, so the user needn't
                // search for the file a second time. With an empty Tag the button stays without a
                // picture until one is chosen.
                SetPicture(pressed, PictureTag(imageCommand));
            }
            MarkModified();
            // The preview rests in the released state, so a picture for the pressed state changes
            // nothing visible until the sample is clicked.
            if (!pressed)
                Redraw();
        });
    };
    // The released column comes first, and the connection below must follow the second call, which
    // creates "Premuto".
    buildState(false, 120);
    buildState(true, 2700);
    connect(chkEnablePressed, &QCheckBox::toggled, this, [this](bool on) {
        m_button->setDownEnabled(on);
        ApplyPressedEnabling();
        MarkModified();
    });
}

// Reads the column's controls back into one style number and refreshes what may be used. For
// example, "Sfumato" with "Traslucido" ticked gives FaceStyle(2, true), which is 4.
void frmMxButton::ApplyFace(bool pressed)
{
    QRadioButton* colour = pressed ? optDownColorStyle : optUpColorStyle;
    QRadioButton* gradient = pressed ? optDownGradientStyle : optUpGradientStyle;
    QCheckBox* opaque = pressed ? chkDownOpaque : chkUpOpaque;
    // Transparent is what remains when neither colour nor gradient is checked, so its radio button
    // needn't be asked.
    const int option = colour->isChecked() ? 0 : gradient->isChecked() ? 2 : 1;
    const int style = FaceStyle(option, opaque->isChecked());
    if (pressed)
        m_button->setDownStyle(style);
    else
        m_button->setUpStyle(style);
    // While "Premuto" is off, the pressed controls must stay grey. They are left alone here, and
    // ApplyPressedEnabling sets them when it is ticked.
    if (!pressed || chkEnablePressed->isChecked()) {
        (pressed ? lblDownColor : lblUpColor)->setEnabled(option == 0);
        (pressed ? cmdDownGradient : cmdUpGradient)->setEnabled(option == 2);
    }
    ApplyTranslucentEnabling();
    MarkModified();
    if (!pressed)
        Redraw();
}

// "Traslucido" is available with a coloured or gradient face and the normal picture layout. A
// layout not loaded yet (-1) counts as normal. Only the availability changes here, not the ticks.
void frmMxButton::ApplyTranslucentEnabling()
{
    const bool normalPicture = cboImageStyle->currentIndex() <= 0;
    chkUpOpaque->setEnabled(normalPicture && !optUpTranspStyle->isChecked());
    chkDownOpaque->setEnabled(normalPicture && chkEnablePressed->isChecked() && !optDownTranspStyle->isChecked());
}

// Recomputes the whole pressed column from "Premuto" and the option each control belongs to: the
// colour label, for instance, needs the column switched on and "Colorato" checked. The result
// doesn't depend on the previous state, so it can be called at any time once all tabs are built.
void frmMxButton::ApplyPressedEnabling()
{
    const bool on = chkEnablePressed->isChecked();
    optDownColorStyle->setEnabled(on);
    optDownTranspStyle->setEnabled(on);
    optDownGradientStyle->setEnabled(on);
    chkDownImageStyle->setEnabled(on);
    lblDownColor->setEnabled(on && optDownColorStyle->isChecked());
    cmdDownGradient->setEnabled(on && optDownGradientStyle->isChecked());
    cmdDownImage->setEnabled(on && chkDownImageStyle->isChecked());
    ApplyTranslucentEnabling();
}

// Builds six caption boxes on top of each other in the same place, number 0 for the whole tagged
// caption and 1 to 5 for the languages. Choosing a language raises its box above the others.
void frmMxButton::BuildTextTab(QWidget* page)
{
    auto* fraContent =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Contenuto"), 120, 120, 3300, 3300);
    for (int i = 0; i <= 5; ++i) {
        auto* box = platform::MakeControl<QPlainTextEdit>(fraContent, QString(), QString(), 150, 300, 3000, 2850);
        txtText.Adopt(i, box);
        box->installEventFilter(this);
        // Fires for text set by code as well as for typing. CaptionTyped tells loading apart by
        // the empty language selection.
        connect(box, &QPlainTextEdit::textChanged, this, [this] { CaptionTyped(); });
    }
    txtText(0)->raise();
    auto* fraOptions =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Opzioni"), 3540, 120, 2400, 780);
    cmdFont = platform::MakeControl<QPushButton>(fraOptions, QStringLiteral("cmdFont"), QStringLiteral("Carattere..."),
                                                 150, 300, 1320, 375);
    auto* fraLanguage =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Lingua"), 3540, 1020, 2400, 780);
    // Wide enough for every language's name.
    cboCountry = AddList(fraLanguage, QStringLiteral("cboCountry"), CountryNames(), 150, 330, 2100);
    connect(cboCountry, &QComboBox::currentIndexChanged, this, [this] { cboCountry_Click(); });
    connect(cmdFont, &QPushButton::clicked, this, [this] {
        // The initialiser follows the field order name, size, bold, italic. The dialog works on
        // this copy, so cancelling it leaves the button's font untouched.
        FontFields font{m_button->FontName(), m_button->FontSize(), m_button->FontBold(), m_button->FontItalic()};
        if (!InputFontFields(dlgCommon, font))
            return;
        m_button->setFontName(font.name);
        m_button->setFontSize(font.size);
        m_button->setFontBold(font.bold);
        m_button->setFontItalic(font.italic);
        MarkModified();
        Redraw();
    });
}

// Builds the text's 3D style, its three colours, and its place as an alignment plus an offset in x
// and y.
void frmMxButton::BuildTextStyleTab(QWidget* page)
{
    auto* fra3D = platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Stile 3D"), 120, 120, 7560, 720);
    cboFont3D = AddList(fra3D, QStringLiteral("cboFont3D"), Font3DNames(), 150, 300, 7260);
    auto* fraColour =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Colore"), 120, 930, 2460, 1440);
    // One row of the colour frame, with the button's setter passed as a member function pointer.
    // The handler keeps the address of the label member, because the label is assigned only when
    // AddColorLabel returns.
    const auto colourRow = [this, fraColour](const QString& caption, const QString& name, int top, QLabel*& target,
                                             void (model::classMxButton::*set)(qint32)) {
        platform::MakeControl<QLabel>(fraColour, QString(), caption, 150, top + 45, 1000, 255);
        QLabel** const field = &target; // a member: lives as long as the form
        target = AddColorLabel(name, 1200, top, 1050, 315, fraColour, [this, field, set] {
            ((*m_button).*set)(LabelColor(*field));
            MarkModified();
            Redraw();
        });
    };
    colourRow(QStringLiteral("Testo:"), QStringLiteral("lblFontColor"), 300, lblFontColor,
              &model::classMxButton::setFontColor);
    colourRow(QStringLiteral("Contorno:"), QStringLiteral("lblFontOutlineColor"), 660, lblFontOutlineColor,
              &model::classMxButton::setFontOutlineColor);
    colourRow(QStringLiteral("Ombra:"), QStringLiteral("lblFontShadowColor"), 1020, lblFontShadowColor,
              &model::classMxButton::setFontShadowColor);
    auto* fraPlace =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Posizione testo"), 2700, 930, 2460, 1440);
    cboFontAlign = AddList(fraPlace, QStringLiteral("cboFontAlign"), AlignNames(), 150, 300, 2160);
    // Offsets from -1000 to 1000 fit into the 16 bits the setter takes.
    AddNumber(fraPlace, QStringLiteral("Spost. x:"), txtTextX, vsbTextX, QStringLiteral("TextX"), 690, -1000, 1000, 4,
              [this](int value) { m_button->setFontTextX(qint16(value)); });
    AddNumber(fraPlace, QStringLiteral("Spost. y"), txtTextY, vsbTextY, QStringLiteral("TextY"), 1050, -1000, 1000, 4,
              [this](int value) { m_button->setFontTextY(qint16(value)); });
    OnChoice(cboFont3D, [this](int index) { m_button->setFont3D(qint16(index)); });
    OnChoice(cboFontAlign, [this](int index) { m_button->setFontAlign(index); });
}

void frmMxButton::BuildImageTab(QWidget* page)
{
    auto* fraLayout =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Disposizione"), 120, 120, 7560, 720);
    cboImageStyle = AddList(fraLayout, QStringLiteral("cboImageStyle"),
                            {QStringLiteral("1 - Normale"), QStringLiteral("2 - Moltiplica")}, 150, 300, 7260);
    auto* fraTransparent =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Trasparenza"), 120, 930, 2460, 1080);
    chkImageTransparent = platform::MakeControl<QCheckBox>(fraTransparent, QStringLiteral("chkImageTransparent"),
                                                           QStringLiteral("Attiva"), 150, 345, 2160, 255);
    platform::MakeControl<QLabel>(fraTransparent, QString(), QStringLiteral("Colore:"), 150, 705, 930, 255);
    lblImageTransparentColor =
        AddColorLabel(QStringLiteral("lblImageTransparentColor"), 1080, 660, 1170, 315, fraTransparent, [this] {
            m_button->setImageTransparentColor(LabelColor(lblImageTransparentColor));
            MarkModified();
            Redraw();
        });
    auto* fraPlace = platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Posizione immagine"), 2700, 930,
                                                      2460, 1440);
    cboImageAlign = AddList(fraPlace, QStringLiteral("cboImageAlign"), AlignNames(), 150, 300, 2160);
    AddNumber(fraPlace, QStringLiteral("Spost. x:"), txtImageX, vsbImageX, QStringLiteral("ImageX"), 690, -1000, 1000,
              4, [this](int value) { m_button->setImageX(qint16(value)); });
    AddNumber(fraPlace, QStringLiteral("Spost. y"), txtImageY, vsbImageY, QStringLiteral("ImageY"), 1050, -1000, 1000,
              4, [this](int value) { m_button->setImageY(qint16(value)); });
    // Doesn't use OnChoice, because the layout also decides whether "Traslucido" is available in
    // both face columns.
    connect(cboImageStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_button->setImageStyle(qint16(index));
        ApplyTranslucentEnabling();
        MarkModified();
        Redraw();
    });
    connect(chkImageTransparent, &QCheckBox::toggled, this, [this](bool on) {
        m_button->setImageTransparent(on);
        MarkModified();
        Redraw();
    });
    OnChoice(cboImageAlign, [this](int index) { m_button->setImageAlign(index); });
}

// Builds the hover effect and the two uses of the caption. The tip checkbox gives way to both
// others: choosing an effect or ticking the description box unticks and disables it.
void frmMxButton::BuildEffectTab(QWidget* page)
{
    auto* fraEffect = platform::MakeControl<QGroupBox>(page, QString(),
                                                       QStringLiteral("Effetto su passaggio del mouse"), 120, 120,
                                                       7560, 720);
    cboEffectOnMouseMove = AddList(fraEffect, QStringLiteral("cboEffectOnMouseMove"), EffectNames(), 150, 300, 7260);
    auto* fraSettings =
        platform::MakeControl<QGroupBox>(page, QString(), QStringLiteral("Impostazioni"), 120, 930, 7560, 1440);
    chkCaptionAsTip = platform::MakeControl<QCheckBox>(fraSettings, QStringLiteral("chkCaptionAsTip"),
                                                       QStringLiteral(" Utilizza il testo per le note"), 150, 330,
                                                       7260, 255);
    chkCaptionAsPreview = platform::MakeControl<QCheckBox>(
        fraSettings, QStringLiteral("chkCaptionAsPreview"),
        QStringLiteral(" Utilizza il testo per il campo descrizione"), 150, 660, 7260, 255);
    platform::MakeControl<QLabel>(fraSettings, QString(), QStringLiteral("Colore per gli effetti:"), 150, 1035, 2200,
                                  255);
    lblEffectColor = AddColorLabel(QStringLiteral("lblEffectColor"), 2400, 990, 1050, 315, fraSettings, [this] {
        m_button->setEffectColor(LabelColor(lblEffectColor));
        MarkModified();
    });
    connect(cboEffectOnMouseMove, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_button->setEffectOnMouseMove(qint16(index));
        // Unticking runs the checkbox's own handler, which clears the setting in the button. The
        // order matters: the tick goes first, then the box is greyed out.
        if (index != 0)
            chkCaptionAsTip->setChecked(false);
        ApplyCaptionEnabling();
        MarkModified();
    });
    connect(chkCaptionAsTip, &QCheckBox::toggled, this, [this](bool on) {
        m_button->setCaptionAsTip(on);
        MarkModified();
        Redraw();
    });
    connect(chkCaptionAsPreview, &QCheckBox::toggled, this, [this](bool on) {
        m_button->setCaptionAsPreview(on);
        if (on)
            chkCaptionAsTip->setChecked(false);
        ApplyCaptionEnabling();
        MarkModified();
        Redraw();
    });
}

void frmMxButton::ApplyCaptionEnabling()
{
    // The tip needs no effect chosen and the description box unticked. An effect list without
    // selection (-1) counts as no effect.
    chkCaptionAsTip->setEnabled(cboEffectOnMouseMove->currentIndex() <= 0 && !chkCaptionAsPreview->isChecked());
}

// ---- loading a button ---------------------------------------------------------

void frmMxButton::FitPreview()
{
    // Works out the largest size the sample may take, in twips, with 50 kept free. A backdrop 176
    // pixels wide gives 176 * 15 - 50 = 2590.
    const int roomWidth = pgsPreview->width() * kTwipsPerPixel - 50;
    const int roomHeight = pgsPreview->height() * kTwipsPerPixel - 50;
    // Shows the button at its own size when that fits, but never smaller than 15 twips, one pixel,
    // so that an empty button still has an area to draw on.
    const int width = qMin<int>(qMax<int>(m_button->Width(), 15), roomWidth);
    const int height = qMin<int>(qMax<int>(m_button->Height(), 15), roomHeight);
    // Centres on the full backdrop, so the 50 twips taken off above are added back: a width of
    // 1500 in a room of 2590 lands at (2590 + 50 - 1500) / 2 = 570.
    fxsButton->Move((roomWidth + 50 - width) / 2, (roomHeight + 50 - height) / 2, width, height);
}

// Replaces the edited button and reloads every control from it. The caller's object is only read,
// so cancelling the dialog needs no undo. A null button leaves everything as it was. The country
// must be set before the first call, because the copy takes the current language from m_country.
void frmMxButton::setButton(const std::shared_ptr<model::classMxButton>& button)
{
    if (!button)
        return;
    // The copy: every value but the pictures and the font, which enter this
    // dialog's own lists.
    auto copy = std::make_shared<model::classMxButton>();
    // The lists go in before the pictures and the font are set below, since those are entered into
    // them.
    copy->setFileList(m_fileList);
    copy->setFontList(m_fontList);
    copy->Initialize(button.get(), false);
    copy->setDocPath(button->DocPath());
    copy->setCountry(m_country.Current());
    m_button = copy;
    // A button taken from the library later keeps the preview size and the tab the user is working
    // on.
    if (!m_formLoaded) {
        m_formLoaded = true;
        FitPreview();
        ClearModified();
        tabProperties->setCurrentIndex(0);
    }

    // Read from the given button and not from the copy, which doesn't have its pictures at this
    // point.
    const QString up = button->UpImage();
    const QString down = button->DownImage();
    copy->setUpImage(up);
    copy->setDownImage(down);
    copy->setFontName(button->FontName());
    copy->setViewer(fxsButton);
    // The Tags must hold the new paths before the picture boxes are ticked below, because ticking
    // a box stores whatever its Tag contains. Otherwise the previous button's picture could be
    // taken over.
    for (auto [command, path] : {std::pair{cmdUpImage, up}, std::pair{cmdDownImage, down}}) {
        command->setProperty(kTagProperty, path);
        command->setToolTip(path);
    }

    // Almost every assignment below triggers a handler that redraws. The flag suppresses those
    // half-loaded pictures, and one drawing follows at the end.
    m_loading = true;
    // The shape has to come before the border style. The border handler checks the selected shape,
    // and on the first load an empty selection would make it refuse a gradient even for a
    // rectangle.
    cboShape->setCurrentIndex(copy->Shape());
    // A stored style outside 0 to 8 is pulled to the nearest entry, so the list always ends up
    // with a selection.
    cboBorderStyle->setCurrentIndex(qBound(0, int(copy->BorderStyle()), 8));
    UpdateFrames();
    vsbBorderWidth->setValue(copy->BorderWidth());
    setLabelColor(lblBorderColor, copy->BorderColor());
    setLabelColor(lblColor1, copy->BorderColor1());
    setLabelColor(lblColor2, copy->BorderColor2());
    setLabelColor(lblShadow, copy->BorderShadowColor());
    vsbDistance->setValue(copy->BorderShadowDistance());
    // A face style sets its option and "Traslucido"; 5 sets nothing.
    const auto loadFace = [](int style, QRadioButton* colour, QRadioButton* transparent, QRadioButton* gradient,
                             QCheckBox* opaque) {
        // The reverse of FaceStyle: 4, for instance, checks "Sfumato" and ticks "Traslucido".
        switch (style) {
        case 0: case 3: colour->setChecked(true); opaque->setChecked(style == 3); break;
        case 1: transparent->setChecked(true); break;
        case 2: case 4: gradient->setChecked(true); opaque->setChecked(style == 4); break;
        default: break;
        }
    };
    // Remembered now because loading the options makes ApplyFace write intermediate values into
    // the copy. For style 4, checking "Sfumato" can first store 2, and ticking "Traslucido" then
    // makes it 4. Both numbers are put back after the controls are loaded.
    const qint32 upStyle = copy->UpStyle();
    const qint32 downStyle = copy->DownStyle();
    const bool upPicture = !up.isEmpty();
    const bool downPicture = !down.isEmpty();
    loadFace(upStyle, optUpColorStyle, optUpTranspStyle, optUpGradientStyle, chkUpOpaque);
    setLabelColor(lblUpColor, copy->upColor());
    chkUpImageStyle->setChecked(upPicture);
    chkEnablePressed->setChecked(copy->DownEnabled());
    loadFace(downStyle, optDownColorStyle, optDownTranspStyle, optDownGradientStyle, chkDownOpaque);
    setLabelColor(lblDownColor, copy->DownColor());
    chkDownImageStyle->setChecked(downPicture);
    // Brings the pressed column in line once all its values are loaded, also when "Premuto" didn't
    // change and sent no signal.
    ApplyPressedEnabling();
    cboFont3D->setCurrentIndex(copy->Font3D());
    setLabelColor(lblFontColor, copy->FontColor());
    setLabelColor(lblFontOutlineColor, copy->FontOutlineColor());
    setLabelColor(lblFontShadowColor, copy->FontShadowColor());
    cboFontAlign->setCurrentIndex(copy->FontAlign());
    vsbTextX->setValue(copy->FontTextX());
    vsbTextY->setValue(copy->FontTextY());
    cboImageStyle->setCurrentIndex(copy->ImageStyle());
    chkImageTransparent->setChecked(copy->ImageTransparent());
    setLabelColor(lblImageTransparentColor, copy->ImageTransparentColor());
    cboImageAlign->setCurrentIndex(copy->ImageAlign());
    vsbImageX->setValue(copy->ImageX());
    vsbImageY->setValue(copy->ImageY());
    cboEffectOnMouseMove->setCurrentIndex(copy->EffectOnMouseMove());
    setLabelColor(lblEffectColor, copy->EffectColor());
    chkCaptionAsPreview->setChecked(copy->CaptionAsPreview());
    // Comes after the effect and the description box, since loading either of those can untick it.
    chkCaptionAsTip->setChecked(copy->CaptionAsTip());
    ApplyCaptionEnabling();
    // Handlers write the controls' values back: the copy keeps its own.
    copy->setUpStyle(upStyle);
    copy->setDownStyle(downStyle);

    // The caption: each language's part in its box.
    cboCountry->setCurrentIndex(-1);
    // The language list was just cleared, and while it is empty CaptionTyped and cboCountry_Click
    // do nothing. Without that, filling the first language boxes would rebuild the caption from an
    // incomplete set and lose the rest.
    m_caption = copy->Caption();
    txtText(0)->setPlainText(m_caption);
    for (int language = 1; language <= 5; ++language) {
        // A language counts as present when its label in square brackets occurs in the caption.
        // The others get an empty box, which CaptionTyped leaves out when it joins the parts.
        const QString tag = QLatin1Char('[') + common::classCountry::CodeToLabel(language) + QLatin1Char(']');
        txtText(language)->setPlainText(m_caption.contains(tag) ? common::classCountry::FilterText(m_caption, language)
                                                                : QString());
    }
    const int current = m_country.Current();
    const QString currentTag = QLatin1Char('[') + common::classCountry::CodeToLabel(current) + QLatin1Char(']');
    // Opens the current language if the caption has a part for it, otherwise the whole caption. As
    // the list was empty, this is a change and runs cboCountry_Click, which fills and raises the
    // box and passes the language on.
    cboCountry->setCurrentIndex(current >= 1 && current <= 5 && m_caption.contains(currentTag) ? current : 0);
    // Has to be cleared before the final Redraw, which would otherwise skip the drawing.
    m_loading = false;
    MarkModified();
    Redraw();
}

QString frmMxButton::StoredCaption() const
{
    return m_caption;
}

// Switches the visible caption box and the language the preview is drawn in. An empty selection is
// ignored, which setButton relies on while it fills the boxes.
void frmMxButton::cboCountry_Click()
{
    const int language = cboCountry->currentIndex();
    if (language < 0)
        return;
    QPlainTextEdit* box = txtText(language);
    // Refilled from the joined caption at every switch, so text typed in a language box shows up
    // in the whole caption when entry 0 is chosen, and the other way round.
    box->setPlainText(language == 0 ? m_caption : common::classCountry::FilterText(m_caption, language));
    box->raise();
    m_country.setCurrent(language);
    m_button->setCountry(language);
    Redraw();
}

// Carries typed text into m_caption and the button. With entry 0 selected the text is taken as
// typed, tags included; with a language selected the caption is joined again from boxes 1 to 5.
void frmMxButton::CaptionTyped()
{
    const int language = cboCountry->currentIndex();
    if (language < 0 || !m_button)
        return;
    if (language == 0) {
        m_caption = txtText(0)->toPlainText();
    } else {
        QString caption;
        // Parts are joined in language order, each behind its label in brackets: "Ciao" in box 1
        // and "Hello" in box 2 give the first label, "Ciao", the second label, "Hello". An empty
        // box adds no tag, so clearing all five gives an empty caption.
        for (int i = 1; i <= 5; ++i) {
            const QString text = txtText(i)->toPlainText();
            if (!text.isEmpty())
                caption += QLatin1Char('[') + common::classCountry::CodeToLabel(i) + QLatin1Char(']') + text;
        }
        m_caption = caption;
    }
    m_button->setCaption(m_caption);
    MarkModified();
    Redraw();
}

// Draws the working copy in its released state. Calls before the form is visible or during a load
// are dropped, so handlers may call it freely; OnActivate and the end of setButton make up for the
// dropped ones.
void frmMxButton::Redraw()
{
    if (m_button && isVisible() && !m_loading) {
        // Set at every drawing because m_button may be a different object by now, and the one made
        // in the constructor was not given a viewer.
        m_button->setViewer(fxsButton);
        m_button->DisplayButtonReleased();
    }
}

// ---- commands -------------------------------------------------------------------

void frmMxButton::ChooseGradient(bool pressed)
{
    // Takes the gradient of the requested state and leaves without a dialog if the button has
    // none.
    const auto& own = pressed ? m_button->DownGradient() : m_button->UpGradient();
    if (!own)
        return;
    // The dialog edits this separate gradient, so the button's own stays unchanged until a
    // modification is confirmed below. The inner block ends the hourglass before the result is
    // applied.
    model::classGradient gradient;
    {
        const Hourglass hourglass;
        gradient.setStartColor(own->StartColor());
        gradient.setEndColor(own->EndColor());
        gradient.setSteps(own->Steps());
        gradient.setStyle(own->Style());
        gradient.ShowDialog();
    }
    if (!gradient.Modified())
        return;
    // The values are copied into the existing gradient object instead of replacing it, so the
    // button goes on using the same one.
    own->setStartColor(gradient.StartColor());
    own->setEndColor(gradient.EndColor());
    own->setSteps(gradient.Steps());
    own->setStyle(gradient.Style());
    MarkModified();
    Redraw();
}

// Keeps the path in three places in step: the Tag, the tooltip and the button. It neither marks
// the form modified nor redraws, which is left to the callers.
void frmMxButton::SetPicture(bool pressed, const QString& path)
{
    QPushButton* command = pressed ? cmdDownImage : cmdUpImage;
    command->setProperty(kTagProperty, path);
    command->setToolTip(path);
    if (pressed)
        m_button->setDownImage(path);
    else
        m_button->setUpImage(path);
}

// Asks for a picture file and stores it for one state. An empty answer leaves the present picture
// as it is.
void frmMxButton::ChoosePicture(bool pressed)
{
    QString chosen;
    {
        const Hourglass hourglass;
        chosen = common::FileQuestion{.title = QStringLiteral("Scegli l'immagine da inserire"),
                                      .types = common::ShortPictureFileTypes(),
                                      .preview = 1,
                                      // The document's folder decides which pictures keep it movable.
                                      .docPath = m_button->DocPath()}
                     .Ask();
    }
    if (chosen.isEmpty())
        return;
    // A picture on another drive is copied into the current folder, so the
    // document can travel; a copy that fails leaves the picture where it is.
    const QString current = platform::CurrentFolder();
    // Compares the first letters of both paths, ignoring case, and copies only when they differ.
    // With the current folder C:\web, the picture D:\img\a.gif becomes C:\web\a.gif once the copy
    // has succeeded. If it fails, the second condition is false and the original path stays.
    if (chosen.left(1).compare(current.left(1), Qt::CaseInsensitive) != 0
        && common::Utility::CopyIntoFolder(chosen, current))
        chosen = common::Utility::SetBackslash(current, false) + common::Utility::StripPath(chosen);
    SetPicture(pressed, chosen);
    MarkModified();
    Redraw();
}

// Opens the button library and takes over the button chosen there. Links and the choice key
// setting belong to this place in the document and not to the look, so they are saved first and
// put back afterwards.
void frmMxButton::cmdLibrary_Click()
{
    const auto keptLinks = m_button->Lnk();
    const bool keptCheck = m_button->CheckButton();
    model::classButtonLibrary library;
    {
        const Hourglass hourglass;
        library.setFileName(common::Utility::SetBackslash(classButtonSupply::Folder(), false)
                            + QStringLiteral("btnlib.ubl"));
        // Another program may have the library open: the user chooses.
        if (!library.Claim())
            return;
        // Reached only once the library is claimed. The early return above happens before the
        // working button is altered, so nothing has to be restored there.
        library.Load();
        library.setButton(m_button);
        // The library sees the button as an ordinary one; the saved setting is put back below
        // whether or not another button is chosen.
        m_button->setCheckButton(false);
        library.ShowDialog(true);
        // What was added or deleted there is kept, whichever way it closed.
        if (!library.ReadOnly())
            library.Save();
    }
    QPointer<frmMxButton> self(this);
    if (!self)
        return;
    // A library closed without choosing a button leaves the current one and its controls alone.
    // Composition is off while setButton reloads everything and is switched on again afterwards.
    if (library.Modified() && library.Button()) {
        pgsPreview->setComposition(false);
        setButton(library.Button());
        // setButton has replaced the working copy with one built from the library's button, so the
        // links have to be put on the new object.
        m_button->setLnk(keptLinks);
        pgsPreview->setComposition(true);
        MarkModified();
    }
    m_button->setCheckButton(keptCheck);
    // A choice key has no hover effect. The button is set directly as well, because the list sends
    // no signal when it already stands at 0.
    if (keptCheck) {
        m_button->setEffectOnMouseMove(0);
        cboEffectOnMouseMove->setCurrentIndex(0);
    }
    Redraw();
}

// ---- the preview and the form ---------------------------------------------------

void frmMxButton::OnActivate()
{
    // No events are let run here: the activation is still being delivered,
    // and forms deleted meanwhile would be pulled from under it.
    PropertyDialog::OnActivate();
    // The first real drawing: setButton ran before the form was shown, and Redraw skipped it then.
    Redraw();
    pgsPreview->setComposition(true);
    pgsPreview->show();
}

bool frmMxButton::eventFilter(QObject* watched, QEvent* event)
{
    // Lets the sample in the preview behave like the finished button. Handled mouse events return
    // true, so the shape doesn't process them itself.
    if (watched == fxsButton && m_button) {
        // The cast holds for mouse events only, so this may be called just from the mouse cases
        // below.
        const auto pixel = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The hit test limits clicks to the drawn figure; a press in the empty corner of a
            // star, for example, doesn't push the button.
            if (fxsButton->HitTest(pixel())) {
                m_button->setPlayingEffect(false);
                // Noted before the press changes it. On the first click the key is up, false is
                // stored, and the release leaves it down; on the second it is down, true is
                // stored, and the release lets it come up.
                if (m_button->CheckButton())
                    m_pressedAtMouseDown = m_button->ButtonIsPressed();
                m_button->DisplayButtonPressed();
            }
            return true;
        case QEvent::MouseButtonRelease:
            // A choice key stays down after one click and comes up after the next.
            if (!m_button->CheckButton() || m_pressedAtMouseDown)
                m_button->DisplayButtonReleased();
            return true;
        case QEvent::MouseMove:
            // Without a hover effect there is nothing to start or stop, so the move goes on to the
            // ordinary handling.
            if (m_button->EffectOnMouseMove() == 0)
                break;
            if (fxsButton->HitTest(pixel())) {
                // Grabbing the mouse makes moves outside the shape arrive here too, which is how
                // leaving it is noticed. The grab also marks that the effect is running, so
                // further moves inside don't start it again.
                if (QWidget::mouseGrabber() != fxsButton) {
                    fxsButton->grabMouse();
                    m_button->DisplayEffectOnMouseEnter();
                }
            } else {
                m_button->setPlayingEffect(false);
                // A button still held down keeps its pressed picture when the pointer slides off
                // it.
                if (!m_button->ButtonIsPressed()) {
                    m_button->DisplayEffectOnMouseLeave();
                    m_button->DisplayButtonReleased();
                }
                // Gives the mouse back. If the grab stayed, the rest of the dialog would get no
                // mouse events.
                if (QWidget::mouseGrabber() == fxsButton)
                    fxsButton->releaseMouse();
            }
            return true;
        default:
            break;
        }
    }
    // Each caption box selects its text when it gets the focus.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QPlainTextEdit*>(watched); box && txtText.IndexOf(box) >= 0)
            box->selectAll();
    // Focus events continue to the base class after the text is selected, so the box still handles
    // its focus normally.
    return PropertyDialog::eventFilter(watched, event);
}

// ---- the opener -------------------------------------------------------------------

bool ButtonDialogs::ShowMxButton(model::MxButtonDialog& dialog)
{
    // Without a button there is nothing to edit, so the call reports no change and leaves the
    // dialog data as it is.
    if (!dialog.Button)
        return false;
    // The pointer turns null if the form is destroyed while it runs, which is checked before any
    // result is read.
    QPointer<frmMxButton> form = new frmMxButton;
    // Must come before setButton, which uses the country to choose the language of the copy and
    // the caption box to open.
    form->setCountry(dialog.Country);
    form->chkCaptionAsPreview->setEnabled(m_variant.captionAsPreview);
    form->setButton(dialog.Button);
    form->tabProperties->setTabVisible(kEffectTab, dialog.tab5Visible);
    platform::RunModal(form);
    if (!form)
        return false;
    // Both are required: closing with OK but without a change counts as not confirmed.
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        // The results are written only on confirmation. After a cancel the caller still has its
        // own button, which the form worked on only as a copy.
        dialog.Button = form->Button();
        dialog.fxsButtonFontName =
            form->Button()->FontName().isEmpty() ? QStringLiteral("Arial") : form->Button()->FontName();
        dialog.chkUpImageStyle = form->chkUpImageStyle->isChecked();
        dialog.chkDownImageStyle = form->chkDownImageStyle->isChecked();
        // The paths are returned even when the matching checkbox is off, because the Tag outlasts
        // unticking. The two flags above tell whether a picture is in use.
        dialog.cmdUpImageTag = frmMxButton::PictureTag(form->cmdUpImage);
        dialog.cmdDownImageTag = frmMxButton::PictureTag(form->cmdDownImage);
    }
    form->pgsPreview->setComposition(false);
    // Comes after everything has been read from the form, and the return value is held in a local
    // variable so the form isn't needed any more.
    form->Unload();
    return confirmed;
}

} // namespace editor
