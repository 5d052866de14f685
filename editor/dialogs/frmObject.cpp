/*
 * Lets the user choose what a choice key or a text field does with its content, and edits the
 * options of that choice. A tree on the left picks one of several panels stacked in the same
 * place; the panel's controls hold the options until OK. ShowObject drives the exchange: it hands
 * in the other fields, the key/field switch and the link, runs the dialog, and after OK takes back
 * the link and, for choice keys, the button list. The tree must be built before the link is
 * loaded, because loading looks its entry up there. Edits go to the dialog's own m_link, so Cancel
 * leaves the caller's link as it was.
 */
#include "editor/dialogs/frmObject.h"

#include "editor/dialogs/ShellDialogs.h"

#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/EditorSelection.h"
#include "model/LinkActions.h"
#include "model/classMxButton.h"
#include "model/classMxTextField.h"

#include "platform/core/Numbers.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace editor {

namespace {

// The settings dialog's rows of the catalogue: a code, the key of its tree
// entry, its panel.
const model::LinkActionInfo* Setting(qint32 code)
{
    // Null stands both for a code the catalogue lacks and for an action that some other editor
    // handles, so callers need one test only.
    const model::LinkActionInfo* action = model::FindLinkAction(code);
    return action && action->editor == model::LinkEditor::SettingsDialog ? action : nullptr;
}

const model::LinkActionInfo* Setting(const QString& key)
{
    // The view passed to the lookup points into these bytes, so they are kept in a named variable
    // that outlives the call.
    const QByteArray name = key.toLatin1();
    const model::LinkActionInfo* action =
        model::FindLinkAction(std::string_view(name.constData(), size_t(name.size())));
    return action && action->editor == model::LinkEditor::SettingsDialog ? action : nullptr;
}

// Column 0 of a tree entry carries its key under this role; SelectedKey, ItemOfKey and
// TrvType_NodeClick find the setting by it, never by the Italian caption.
constexpr int kKeyRole = Qt::UserRole;
// Key of the "Questionario" group. It names no setting: TrvType_NodeClick tests for it first and
// shows panel 0 with OK disabled.
const QString kGroupKey = QStringLiteral("n");
// Panel size in twips, shared because the panels lie on top of one another. Placed at left 2430, a
// panel ends at 6930, inside the tab widget's right edge of 7080.
constexpr int kPanelWidth = 4500;
constexpr int kPanelHeight = 3630;
constexpr int kTextLimit = 64;
// Limit for the multi-line right answer, which may list alternatives and so is longer than the
// one-line texts.
constexpr int kAnswerLimit = 256;

// Both messages serve the question settings and the choice key's user datum, whose panel labels
// its two boxes the same way.
const QString kNoQuestion = QStringLiteral("E' necessario specificare una descrizione della domanda");
const QString kNoAnswer = QStringLiteral("E' necessario specificare una descrizione della risposta");

// A small rounded square with a black outline on a transparent ground. It is drawn at 16 by 16
// pixels; the tree scales it to its icon size of 12.
QIcon SquareIcon(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    painter.drawRoundedRect(2, 2, 11, 11, 2, 2);
    return QIcon(pixmap);
}

// The first link of a choice key, when it has one.
std::shared_ptr<model::classMxLink> ChoiceLink(const std::shared_ptr<model::classMxButton>& button)
{
    // The tests run left to right, so each pointer is checked before the next one is reached
    // through it. A button that is no choice key gives null even when it has links, and the front
    // link may itself be null, so callers test the result.
    if (!button || !button->CheckButton() || !button->Lnk() || button->Lnk()->empty())
        return nullptr;
    return button->Lnk()->front();
}

// The one rule for "the same question", used when filling the lists, when copying settings from
// another key and when spreading them: " Capitale " equals "capitale", but inner blanks still
// count.
bool SameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Adds the text to the list of an editable box unless it holds it already
// (in any case, with any blanks around); the typed text stays.
void AddOnce(QComboBox* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (SameText(list->itemText(i), text))
            return;
    // Qt selects the first entry added to an empty box and so overwrites the edit text. setButtons
    // runs after SetLink has filled the box, so without this the link's own question would be
    // lost.
    const QString typed = list->currentText();
    list->addItem(text.trimmed());
    list->setEditText(typed);
}

} // namespace

// Gives an empty string for a code that is not a setting. The length is passed along with the
// characters, so the conversion does not depend on a closing zero.
QString frmObject::KeyOfCode(int code)
{
    const model::LinkActionInfo* setting = Setting(code);
    return setting ? QString::fromLatin1(setting->name.data(), qsizetype(setting->name.size())) : QString();
}

// -1 means the code has no panel here. SetLink asks only after it has found the code's entry in
// the tree.
int frmObject::PanelOfCode(int code)
{
    const model::LinkActionInfo* setting = Setting(code);
    return setting ? setting->panel : -1;
}

// Builds the panels for choice keys and text fields alike; which of them can be reached is settled
// later by the entries CreateLinkList adds. m_link is created up front, so SetLink, GetLink and
// StoreObjectLink can use it without a null test.
frmObject::frmObject(QWidget* parent)
    : PropertyDialog(parent)
    , m_link(std::make_shared<model::classMxLink>())
{
    setObjectName(QStringLiteral("frmObject"));
    setWindowTitle(QStringLiteral("Oggetti"));
    SetSizeTwips(7140, 4950);

    // The position in this list is the image number CreateLinkList passes for an entry. The empty
    // icon fills place 0 so that the numbers start at 1.
    imlObject = {QIcon(),
                 SquareIcon(QColor(200, 200, 200)),  // 1 a setting
                 SquareIcon(QColor(90, 140, 230)),   // 2 Internet
                 SquareIcon(QColor(230, 160, 60)),   // 3
                 SquareIcon(QColor(255, 220, 120)),  // 4 the questionnaire
                 SquareIcon(QColor(200, 120, 200)),  // 5 speech
                 SquareIcon(QColor(120, 190, 120)),  // 6
                 SquareIcon(QColor(240, 240, 160))}; // 7 description

    TabObject = Add<QTabWidget>(QStringLiteral("TabObject"), QString(), 60, 60, 7020, 4260);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabObject(0)"));
    TabObject->addTab(page, QString());

    TrvType = Add<QTreeWidget>(QStringLiteral("TrvType"), QString(), 150, 480, 2190, kPanelHeight);
    TrvType->setHeaderHidden(true);
    TrvType->setIndentation(12);
    TrvType->setIconSize(QSize(12, 12));
    // The tree lies over the area of the tab widget, so it is raised to stay visible; AddPanel
    // does the same for the panels.
    TrvType->raise();
    // Two signals lead to the same handler: a click on the entry that is already current changes
    // no selection, and a move by keyboard is no click. A click on another entry runs the handler
    // twice, which gives the same result.
    connect(TrvType, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TrvType_NodeClick(item); });
    // The property "selectingInCode" is a flag set around changes made by the program, so that
    // filling, resetting or loading the tree is not taken for a choice of the user.
    connect(TrvType, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!TrvType->property("selectingInCode").toBool() && item)
            TrvType_NodeClick(item);
    });
    connect(TrvType, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (TrvType->property("selectingInCode").toBool())
            return;
        // Closing a group hides its entries, so the group itself becomes the selection. If it was
        // current already, no change signal comes, hence the direct call as well.
        TrvType->setCurrentItem(item);
        TrvType_NodeClick(item);
    });

    BuildPanels();

    CmbOK = Add<QPushButton>(QStringLiteral("CmbOK"), QStringLiteral("&OK"), 4380, 4440, 1260, 375);
    CmbAnnulla = Add<QPushButton>(QStringLiteral("CmbAnnulla"), QStringLiteral("&Annulla"), 5760, 4440, 1260, 375);
    CmbOK->setDefault(true);
    // With TabFocus a mouse click does not move the focus to the button. A points box being edited
    // therefore still has the focus when OK runs, and its number has to be checked there.
    CmbOK->setFocusPolicy(Qt::TabFocus);
    CmbAnnulla->setFocusPolicy(Qt::TabFocus);
    setCancelButton(CmbAnnulla);
    // Closes with OK only when both steps succeed. A failed number check stops before
    // StoreObjectLink, and a refusal there keeps the dialog open with the entries intact.
    connect(CmbOK, &QPushButton::clicked, this, [this] {
        if (!CheckFocusedNumberBox() || !StoreObjectLink())
            return;
        common::Utility::DialogClose(this, 1);
    });
    connect(CmbAnnulla, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });

    for (int index : PicColleg.Indexes())
        PicColleg(index)->setVisible(index == 0);
    // Whatever building the controls may have marked as a change is dropped here; the flag counts
    // from the moment the dialog is ready.
    ClearModified();
    common::Utility::CenterForm(this);
}

// ---- building ---------------------------------------------------------------

QFrame* frmObject::AddPanel(int number)
{
    // The number must match the panel number in the catalogue, since TrvType_NodeClick and SetLink
    // pass that number to ShowPanel to find the frame.
    auto* panel = Add<QFrame>(QString(), QString(), 2430, 480, kPanelWidth, kPanelHeight);
    PicColleg.Adopt(number, panel);
    panel->setFrameShape(QFrame::NoFrame);
    // The frame paints its own background so that the tab page beneath does not show through.
    panel->setAutoFillBackground(true);
    panel->raise();
    panel->hide();
    return panel;
}

QLabel* frmObject::AddText(QWidget* panel, const QString& caption, int left, int top, int width, int height)
{
    auto* label = platform::MakeControl<QLabel>(panel, QString(), QString(), left, top, width, height);
    // Plain text is set before the caption, so characters such as "<" are shown as they are
    // instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(caption);
    return label;
}

QComboBox* frmObject::AddEditableList(QWidget* panel, const QString& name, int left, int top, int width)
{
    auto* list = platform::MakeControl<QComboBox>(panel, name, QString(), left, top, width, 315);
    list->setEditable(true);
    // Pressing Enter must not add the typed text to the list: it holds just the suggestions put
    // there by setButtons or CreateLinkList.
    list->setInsertPolicy(QComboBox::NoInsert);
    // The line edit exists only once the box is editable, so the guard has to come after
    // setEditable.
    BoxGuard::Install(list->lineEdit(), kTextLimit, true);
    return list;
}

// Builds one row of points, caption, number box and scroll bar, and stores the two controls in the
// members passed by reference. The bar's value is the one that gets saved; the box mirrors it and
// is checked against it.
void frmObject::AddPoints(QWidget* frame, QLineEdit*& box, platform::ScrollBar*& bar, const QString& boxName,
                          const QString& barName, const QString& caption, int top)
{
    platform::MakeControl<QLabel>(frame, QString(), caption, 150, top + 30, 1950, 255);
    box = platform::MakeControl<QLineEdit>(frame, boxName, QStringLiteral("0"), 2160, top, 720, 300);
    bar = AddVScrollBar(barName, 2880, top, 255, 300, frame);
    // Upside down: the top end is the largest value.
    bar->setMin(100);
    bar->setMax(-100);
    bar->setValue(0);
    // The handlers below capture these pointers by value, so each of the four rows stays tied to
    // its own box and bar after this call has returned.
    QLineEdit* const field = box;
    platform::ScrollBar* const control = bar;
    connect(control, &platform::ScrollBar::Change, this, [this, field, control] {
        field->setText(QString::number(control->Value()));
        MarkModified();
    });
    AddNumberBox(field, [field, control] { return CheckNumberBox(field, control); });
}

// Ties a control to the modified flag. Values set by the program count as well as typed ones,
// which does no harm because SetLink marks the dialog modified anyway.
void frmObject::Watch(QObject* control)
{
    OnChange(control, this, [this] { MarkModified(); });
}

// Creates the panels under their catalogue numbers: 10 and 11 belong to choice keys, 20 to 22, 30,
// 40 and 50 to text fields, 0 to the group. Handlers are connected here, before any link is
// loaded, so loading passes through them too.
void frmObject::BuildPanels()
{
    // 0: what the selected group holds.
    QFrame* info = AddPanel(0);
    auto* picture = platform::MakeControl<QLabel>(info, QStringLiteral("picInfo"), QString(), 120, 120, 480, 480);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    LblInfo = AddText(info, QStringLiteral("Pannello di descrizioni delle voci della sezione selezionata."), 720, 120,
                      3660, 3000);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));

    // 10: a choice key answering a question.
    QFrame* p10 = AddPanel(10);
    AddText(p10, QStringLiteral("Descrizione domanda:"), 0, 0, kPanelWidth, 255);
    // Editable, because the question may be a new one or one that another key already answers;
    // setButtons supplies those.
    cboChkQuestion = AddEditableList(p10, QStringLiteral("cboChkQuestion"), 0, 255, kPanelWidth);
    AddText(p10, QStringLiteral("Descrizione risposta:"), 0, 630, kPanelWidth, 255);
    txtChkAnswer = platform::MakeControl<QLineEdit>(p10, QStringLiteral("txtChkAnswer"), QString(), 0, 885,
                                                    kPanelWidth, 315);
    BoxGuard::Install(txtChkAnswer, kTextLimit, true);
    chkOnlyOneTrue = platform::MakeControl<QCheckBox>(p10, QStringLiteral("chkOnlyOneTrue"),
                                                      QStringLiteral("Solo una risposta è vera"), 0, 1260, kPanelWidth,
                                                      255);
    chkChkVerify = platform::MakeControl<QCheckBox>(p10, QStringLiteral("chkChkVerify"),
                                                    QStringLiteral("Abilita correzione"), 0, 1530, kPanelWidth, 255);
    fmeChkAnswer = platform::MakeControl<QGroupBox>(p10, QStringLiteral("fmeChkAnswer"), QStringLiteral("Risposta"),
                                                    0, 1860, kPanelWidth, 630);
    optChkTrue = platform::MakeControl<QRadioButton>(fmeChkAnswer, QStringLiteral("optChkTrue"),
                                                     QStringLiteral("La risposta è vera"), 150, 285, 2100, 255);
    optChkFalse = platform::MakeControl<QRadioButton>(fmeChkAnswer, QStringLiteral("optChkFalse"),
                                                      QStringLiteral("La risposta è falsa"), 2280, 285, 2130, 255);
    auto* chkPoints = platform::MakeControl<QGroupBox>(p10, QStringLiteral("fmeChkPoints"),
                                                       QStringLiteral("Punteggio"), 0, 2550, kPanelWidth, 1050);
    AddPoints(chkPoints, txtChkPointTrue, vsbchkPointTrue, QStringLiteral("txtChkPointTrue"),
              QStringLiteral("vsbchkPointTrue"), QStringLiteral("Risposta corretta:"), 285);
    AddPoints(chkPoints, txtChkPointFalse, vsbchkPointFalse, QStringLiteral("txtChkPointFalse"),
              QStringLiteral("vsbchkPointFalse"), QStringLiteral("Risposta errata:"), 645);
    // The casts give the list one element type, which the loop over a braced list needs when the
    // controls are of different classes.
    for (QObject* control : {static_cast<QObject*>(cboChkQuestion), static_cast<QObject*>(txtChkAnswer),
                             static_cast<QObject*>(chkOnlyOneTrue), static_cast<QObject*>(chkChkVerify),
                             static_cast<QObject*>(optChkTrue), static_cast<QObject*>(optChkFalse)})
        Watch(control);
    // These four states together decide which points boxes can be used, so a toggle of any of them
    // recomputes the lot.
    for (QAbstractButton* control : {static_cast<QAbstractButton*>(chkOnlyOneTrue),
                                     static_cast<QAbstractButton*>(chkChkVerify),
                                     static_cast<QAbstractButton*>(optChkTrue),
                                     static_cast<QAbstractButton*>(optChkFalse)})
        connect(control, &QAbstractButton::toggled, this, [this] { ApplyChkEnabling(); });
    // The activated signal comes from a choice of the user and not from setEditText. Loading a
    // link therefore does not overwrite its options with those of another key.
    connect(cboChkQuestion, &QComboBox::activated, this, [this] { cboChkQuestion_Click(); });

    // 11: a choice key recording a user datum.
    QFrame* p11 = AddPanel(11);
    AddText(p11, QStringLiteral("Memorizza lo stato del tasto scelta come dato dell' utente."), 0, 0, kPanelWidth,
            510);
    AddText(p11, QStringLiteral("Descrizione domanda:"), 0, 630, kPanelWidth, 255);
    cboChkUtentData = AddEditableList(p11, QStringLiteral("cboChkUtentData"), 0, 885, kPanelWidth);
    AddText(p11, QStringLiteral("Descrizione risposta:"), 0, 1260, kPanelWidth, 255);
    txtChkUtentAnswer = platform::MakeControl<QLineEdit>(p11, QStringLiteral("txtChkUtentAnswer"), QString(), 0,
                                                         1515, kPanelWidth, 315);
    BoxGuard::Install(txtChkUtentAnswer, 0, true);
    Watch(cboChkUtentData);
    Watch(txtChkUtentAnswer);

    // 20: a text field answering a question.
    QFrame* p20 = AddPanel(20);
    AddText(p20, QStringLiteral("Descrizione domanda:"), 0, 0, kPanelWidth, 255);
    txtTxfQuestion = platform::MakeControl<QLineEdit>(p20, QStringLiteral("txtTxfQuestion"), QString(), 0, 255,
                                                      kPanelWidth, 315);
    BoxGuard::Install(txtTxfQuestion, kTextLimit, true);
    chkTxfOnlyOneWord = platform::MakeControl<QCheckBox>(p20, QStringLiteral("chkTxfOnlyOneWord"),
                                                         QStringLiteral("Ammetti risposta di una sola parola"), 0, 630,
                                                         kPanelWidth, 255);
    chkTxfVerify = platform::MakeControl<QCheckBox>(p20, QStringLiteral("chkTxfVerify"),
                                                    QStringLiteral("Abilita correzione"), 0, 900, kPanelWidth, 255);
    fmeTxfAnswer = platform::MakeControl<QGroupBox>(p20, QStringLiteral("fmeTxfAnswer"),
                                                    QStringLiteral("Risposta vera"), 0, 1200, kPanelWidth, 1290);
    // The width of 4200 leaves 150 twips free on either side of the group box.
    txtTxfAnswer = platform::MakeControl<QPlainTextEdit>(fmeTxfAnswer, QStringLiteral("txtTxfAnswer"), QString(), 150,
                                                         285, kPanelWidth - 300, 870);
    txtTxfAnswer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    GuardPlainText(txtTxfAnswer, kAnswerLimit, true);
    auto* txfPoints = platform::MakeControl<QGroupBox>(p20, QStringLiteral("fmeTxfPoints"),
                                                       QStringLiteral("Punteggio"), 0, 2550, kPanelWidth, 1050);
    AddPoints(txfPoints, txtTxfPointTrue, vsbTxfPointTrue, QStringLiteral("txtTxfPointTrue"),
              QStringLiteral("vsbTxfPointTrue"), QStringLiteral("Risposta corretta:"), 285);
    AddPoints(txfPoints, txtTxfPointFalse, vsbTxfPointFalse, QStringLiteral("txtTxfPointFalse"),
              QStringLiteral("vsbTxfPointFalse"), QStringLiteral("Risposta errata:"), 645);
    for (QObject* control : {static_cast<QObject*>(txtTxfQuestion), static_cast<QObject*>(chkTxfOnlyOneWord),
                             static_cast<QObject*>(chkTxfVerify), static_cast<QObject*>(txtTxfAnswer)})
        Watch(control);
    connect(chkTxfVerify, &QCheckBox::toggled, this, [this] { ApplyTxfEnabling(); });
    // The check box starts unchecked and sends no signal for that, so the matching disabled state
    // is set by hand once.
    ApplyTxfEnabling();

    // 21: a text field recording a user datum.
    QFrame* p21 = AddPanel(21);
    AddText(p21, QStringLiteral("Memorizza il contenuto del campo testo come dato dell'utente."), 0, 0, kPanelWidth,
            510);
    AddText(p21, QStringLiteral("Descrizione:"), 0, 630, kPanelWidth, 255);
    cboUtentData = AddEditableList(p21, QStringLiteral("cboUtentData"), 0, 885, kPanelWidth);
    Watch(cboUtentData);

    // 22: a score field.
    QFrame* p22 = AddPanel(22);
    AddText(p22, QStringLiteral("Visualizza l'esito del questionario come:"), 0, 0, kPanelWidth, 255);
    // The group makes the options exclusive and gives them the ids 0 to 2. StoreObjectLink writes
    // the checked id as "total" and SetLink uses it as an index into optScore, so captions, ids
    // and indexes must keep the same order.
    m_scoreGroup = new QButtonGroup(this);
    const char* const kScores[] = {"Totale risposte Giuste", "Totale risposte Errate", "Punteggio totale"};
    for (int i = 0; i < 3; ++i) {
        auto* option = platform::MakeControl<QRadioButton>(p22, QString(), QString::fromUtf8(kScores[i]), 240,
                                                           390 + 330 * i, 4000, 255);
        optScore.Adopt(i, option);
        m_scoreGroup->addButton(option, i);
        Watch(option);
    }

    // 30: a description field.
    QFrame* p30 = AddPanel(30);
    AddText(p30,
            QStringLiteral("Visualizza il testo relativo al pulsante sul quale si sta passando sopra con il "
                           "puntatore del mouse."),
            0, 0, kPanelWidth, 780);
    AddText(p30,
            QStringLiteral("E' necessario attivare l'opzione \"Utilizza il testo per la descrizione\" presente nelle "
                           "proprietà del pulsante."),
            0, 900, kPanelWidth, 780);

    // 40: a speech field.
    QFrame* p40 = AddPanel(40);
    AddText(p40, QStringLiteral("Permette di inserire il testo che verrà letto tramite il modulo Speak di Brevano."),
            0, 0, kPanelWidth, 780);
    AddText(p40,
            QStringLiteral("Per poter ascoltare il testo digitato è necessario inserire il collegamento con il "
                           "modulo Speak."),
            0, 900, kPanelWidth, 780);

    // 50: a web address field.
    QFrame* p50 = AddPanel(50);
    AddText(p50, QStringLiteral("Visualizza il sito indicato nel campo testo tramite:"), 0, 0, kPanelWidth, 255);
    // Same scheme as the score: id 0 is the default browser, id 1 the built-in Internet window,
    // and the id is what gets stored as "window".
    m_internetGroup = new QButtonGroup(this);
    const char* const kWays[] = {"il browser predefinito", "la finestra Internet di Orvanto"};
    for (int i = 0; i < 2; ++i) {
        auto* option = platform::MakeControl<QRadioButton>(p50, QString(), QString::fromUtf8(kWays[i]), 240,
                                                           390 + 330 * i, 4000, 255);
        optInternet.Adopt(i, option);
        m_internetGroup->addButton(option, i);
        Watch(option);
    }
    AddText(p50,
            QStringLiteral("Per potersi connettere al sito indicato sarà necessario stabilire una connessione."),
            0, 1260, kPanelWidth, 780);
}

// ---- members ----------------------------------------------------------------

void frmObject::setCheckIfOnlyOneTextField(const model::MxTextFields& fields)
{
    // Counts the speech and description fields among the others, for the limit of one of each that
    // StoreObjectLink enforces. The counters are cleared first, so a null list means no limit
    // applies. The field being edited must not be in the list, or it would block itself.
    m_speakFields = 0;
    m_descriptionFields = 0;
    if (!fields)
        return;
    for (const auto& field : *fields) {
        // Empty entries and fields without a link are passed over; they take up neither of the two
        // kinds.
        const auto link = field ? field->Link() : nullptr;
        if (!link)
            continue;
        if (link->Action() == ActTxfSpeak)
            ++m_speakFields;
        else if (link->Action() == ActTxfDescription)
            ++m_descriptionFields;
    }
}

// Fills the tree for a choice key or a text field, so setObjCheckButton has to come first. It is
// meant to run once per dialog: the tree is emptied, but the suggestions of cboUtentData would be
// added a second time.
void frmObject::CreateLinkList()
{
    // Emptying the tree changes its current entry; the flag keeps that from reaching the handlers.
    TrvType->setProperty("selectingInCode", true);
    TrvType->clear();
    const auto add = [this](QTreeWidgetItem* parent, const QString& key, const QString& caption, int image) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TrvType);
        item->setText(0, caption);
        item->setData(0, kKeyRole, key);
        item->setIcon(0, imlObject[size_t(image)]);
        return item;
    };
    QTreeWidgetItem* group = add(nullptr, kGroupKey, QStringLiteral("Questionario"), 4);
    if (m_objCheckButton) {
        TabObject->setTabText(0, QStringLiteral("Tasto Scelta"));
        platform::SetHelpContext(this, 280);
        add(group, KeyOfCode(ActChkQuestion), QStringLiteral("Domanda"), 1);
        add(group, KeyOfCode(ActChkUtentData), QStringLiteral("Dati utente"), 1);
    } else {
        TabObject->setTabText(0, QStringLiteral("Campo Testo"));
        platform::SetHelpContext(this, 350);
        add(group, KeyOfCode(ActTxfQuestion), QStringLiteral("Domanda"), 1);
        add(group, KeyOfCode(ActTxfUtentData), QStringLiteral("Dati utente"), 1);
        add(group, KeyOfCode(ActTxfScore), QStringLiteral("Punteggio"), 1);
        add(nullptr, KeyOfCode(ActTxfDescription), QStringLiteral("Campo Descrizione"), 7);
        add(nullptr, KeyOfCode(ActTxfInternet), QStringLiteral("Campo Internet"), 2);
        add(nullptr, KeyOfCode(ActTxfSpeak), QStringLiteral("Campo Speak"), 5);
        cboUtentData->addItems({QStringLiteral("Nome"), QStringLiteral("Matricola"), QStringLiteral("Classe"),
                                QStringLiteral("Indirizzo")});
        // Adding entries to the empty box selects "Nome". Clearing the text leaves the field
        // blank, so that a datum is never recorded just because it came first.
        cboUtentData->setEditText(QString());
    }
    group->setExpanded(true);
    TrvType->setProperty("selectingInCode", false);
}

QTreeWidgetItem* frmObject::ItemOfKey(const QString& key) const
{
    // Visits nested entries as well as top-level ones and stops at the first match. Null tells the
    // caller that this tree does not offer the key.
    for (QTreeWidgetItemIterator it(TrvType); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key)
            return *it;
    return nullptr;
}

QString frmObject::SelectedKey() const
{
    const QTreeWidgetItem* item = TrvType->currentItem();
    return item ? item->data(0, kKeyRole).toString() : QString();
}

void frmObject::ShowPanel(int number)
{
    // The old panel is hidden before the new one is shown. In the reverse order, asking for the
    // panel already in view would hide it.
    if (QFrame* visible = PicColleg(m_currentPanel))
        visible->hide();
    if (QFrame* panel = PicColleg(number)) {
        panel->show();
        panel->raise();
        m_currentPanel = number;
    }
}

void frmObject::SetPoints(QLineEdit* box, platform::ScrollBar* bar, const QString& token)
{
    // The token goes through Val and RoundHalfEven to a whole number, then to the bar. The box is
    // filled from the bar and not from the token, so the two agree; doing it directly also covers
    // a bar that already held the value and reports no change.
    bar->setValue(int(platform::RoundHalfEven(platform::Val(token))));
    box->setText(QString::number(bar->Value()));
}

// Puts the options back to their defaults before a link is laid over them. Settings other than the
// link's own thus show sensible starting values, 1 point for a right answer and 0 for a wrong one,
// if the user switches to them.
void frmObject::ResetPanels()
{
    // collapseAll reports closed groups, and the handler for that would select the group and show
    // its panel; the flag holds it back.
    TrvType->setProperty("selectingInCode", true);
    TrvType->hide();
    TrvType->collapseAll();
    if (QTreeWidgetItem* group = ItemOfKey(kGroupKey))
        group->setExpanded(true);
    TrvType->show();
    TrvType->setProperty("selectingInCode", false);

    txtChkAnswer->clear();
    chkOnlyOneTrue->setChecked(false);
    chkChkVerify->setChecked(false);
    optChkTrue->setChecked(true);
    SetPoints(txtChkPointTrue, vsbchkPointTrue, QStringLiteral("1"));
    SetPoints(txtChkPointFalse, vsbchkPointFalse, QStringLiteral("0"));
    fmeChkAnswer->setEnabled(false);
    // setChecked sends a signal only when the state changes, so the enabling is recomputed
    // explicitly for the case where nothing did.
    ApplyChkEnabling();
    cboChkUtentData->setEditText(QString());
    txtChkUtentAnswer->clear();
    txtTxfQuestion->clear();
    chkTxfOnlyOneWord->setChecked(false);
    chkTxfVerify->setChecked(false);
    SetGuardedText(txtTxfAnswer, QString());
    SetPoints(txtTxfPointTrue, vsbTxfPointTrue, QStringLiteral("1"));
    SetPoints(txtTxfPointFalse, vsbTxfPointFalse, QStringLiteral("0"));
    ApplyTxfEnabling();
    cboUtentData->setEditText(QString());
    optScore(0)->setChecked(true);
    optInternet(0)->setChecked(true);
}

// Loads a link: fill m_link, reset the panels, select the entry, then fill the one panel that
// belongs to the action. The reset has to come before the filling, or it would wipe the loaded
// values.
void frmObject::SetLink(const model::classMxLink& link)
{
    m_link->Initialize(&link);
    ResetPanels();

    const int code = m_link->Action();
    const QString data = m_link->Data();
    // Null when the action is not a setting, or is one this tree lacks, such as a text field's
    // action while a choice key is edited.
    QTreeWidgetItem* item = ItemOfKey(KeyOfCode(code));
    if (item) {
        // The entry is selected without running TrvType_NodeClick; the panel is shown and OK
        // enabled directly here.
        TrvType->setProperty("selectingInCode", true);
        TrvType->setCurrentItem(item);
        TrvType->setProperty("selectingInCode", false);
        ShowPanel(PanelOfCode(code));
    }
    // OK takes a setting only: a link of another kind waits for the choice.
    CmbOK->setEnabled(item != nullptr);
    switch (code) {
    case ActChkQuestion: {
        const model::LinkData<ActChkQuestion> d(data);
        cboChkQuestion->setEditText(d["question"]);
        txtChkAnswer->setText(d["answer"]);
        chkOnlyOneTrue->setChecked(d.On("onlyOneTrue"));
        chkChkVerify->setChecked(d.On("correction"));
        (d.Is("wrongAnswer", model::KeyAnswer::Right) ? optChkTrue : optChkFalse)->setChecked(true);
        SetPoints(txtChkPointTrue, vsbchkPointTrue, d["pointsRight"]);
        SetPoints(txtChkPointFalse, vsbchkPointFalse, d["pointsWrong"]);
        ApplyChkEnabling();
        break;
    }
    case ActChkUtentData: {
        const model::LinkData<ActChkUtentData> d(data);
        cboChkUtentData->setEditText(d["datum"]);
        txtChkUtentAnswer->setText(d["value"]);
        break;
    }
    case ActTxfQuestion: {
        const model::LinkData<ActTxfQuestion> d(data);
        txtTxfQuestion->setText(d["question"]);
        chkTxfOnlyOneWord->setChecked(d.On("oneWord"));
        chkTxfVerify->setChecked(d.On("correction"));
        SetGuardedText(txtTxfAnswer, d["rightAnswer"]);
        SetPoints(txtTxfPointTrue, vsbTxfPointTrue, d["pointsRight"]);
        SetPoints(txtTxfPointFalse, vsbTxfPointFalse, d["pointsWrong"]);
        break;
    }
    case ActTxfUtentData:
        // The whole Data: a datum holds no separator.
        cboUtentData->setEditText(data);
        break;
    // The options are placed in the order of the field's values.
    case ActTxfScore:
        // A stored 2 checks the third option, the total score. For a number without an option
        // nothing is checked and the default from ResetPanels stays.
        if (QRadioButton* option = optScore(int(model::LinkData<ActTxfScore>(data).Number("total"))))
            option->setChecked(true);
        break;
    case ActTxfInternet:
        if (QRadioButton* option = optInternet(int(model::LinkData<ActTxfInternet>(data).Number("window"))))
            option->setChecked(true);
        break;
    default:
        break;
    }
    // Loading a link is a change: OK always hands it back.
    MarkModified();
}

// Hands over what StoreObjectLink last accepted, not what the controls show at the moment, so it
// is called after OK.
void frmObject::GetLink(model::classMxLink& link) const
{
    link.Initialize(m_link.get());
}

void frmObject::setButtons(const model::MxButtons& buttons)
{
    // The list is the dialog's own, but its entries point to the same buttons as the caller's.
    // Buttons() later changes the links of those very buttons. A null argument leaves an empty
    // list here, not a null one.
    m_buttons = std::make_shared<model::MxButtonCollection>();
    if (!buttons)
        return;
    *m_buttons = *buttons;
    // Collects the questions and user data already used by the keys as suggestions; two keys
    // asking "Colore" and "colore " give one entry.
    for (const auto& button : *m_buttons) {
        const auto link = ChoiceLink(button);
        if (!link)
            continue;
        if (link->Action() == ActChkQuestion)
            AddOnce(cboChkQuestion, model::LinkData<ActChkQuestion>(*link)["question"]);
        else if (link->Action() == ActChkUtentData)
            AddOnce(cboChkUtentData, model::LinkData<ActChkUtentData>(*link)["datum"]);
    }
}

// Spreads the edited question's common settings over the keys that share it and returns the list.
// It reads m_link, so it has to follow a successful StoreObjectLink; for any other action the
// buttons come back unchanged.
model::MxButtons frmObject::Buttons()
{
    if (!m_buttons)
        return m_buttons;
    if (m_link->Action() == ActChkQuestion) {
        // The keys of the same question take its settings; each keeps its
        // answer, whether it is right and its points.
        const model::LinkData<ActChkQuestion> edited(*m_link);
        const QString question = edited["question"].trimmed();
        for (const auto& button : *m_buttons) {
            const auto link = ChoiceLink(button);
            if (!link || link->Action() != ActChkQuestion
                || !SameText(model::LinkData<ActChkQuestion>(*link)["question"], question))
                continue;
            // The Data is rebuilt from nothing, so each field has to be set again or it would be
            // lost. Example: correction is switched on in the dialog; a key of the same question
            // worth 2 and -1 points gets correction on and keeps 2 and -1.
            const model::LinkData<ActChkQuestion> own(*link);
            link->setData(model::LinkData<ActChkQuestion>()
                              .Set("question", own["question"])
                              .Set("answer", own["answer"])
                              .Set("onlyOneTrue", edited["onlyOneTrue"])
                              .Set("correction", edited["correction"])
                              .Set("wrongAnswer", own["wrongAnswer"])
                              .Set("pointsRight", own["pointsRight"])
                              .Set("pointsWrong", own["pointsWrong"])
                              .Data());
        }
    }
    return m_buttons;
}

// ---- events -----------------------------------------------------------------

void frmObject::ClickEntry(const QString& key)
{
    // Does what a click on the entry would do. The flag keeps the selection change from calling
    // the handler as well, so it runs once; an unknown key changes nothing.
    if (QTreeWidgetItem* item = ItemOfKey(key)) {
        TrvType->setProperty("selectingInCode", true);
        TrvType->setCurrentItem(item);
        TrvType->setProperty("selectingInCode", false);
        TrvType_NodeClick(item);
    }
}

void frmObject::TrvType_NodeClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // OK is enabled first and taken away again for the group, which is a heading and has nothing
    // to store.
    CmbOK->setEnabled(true);
    const QString key = item->data(0, kKeyRole).toString();
    if (key == kGroupKey) {
        LblInfo->setText(QStringLiteral("In questa categoria sono riportate le impostazioni utili per il "
                                        "questionario.\n\nFare doppio clic sulla voce per accedere alla lista dei "
                                        "vari comandi."));
        ShowPanel(0);
        CmbOK->setEnabled(false);
    } else {
        if (const model::LinkActionInfo* setting = Setting(key))
            ShowPanel(setting->panel);
    }
    // Choosing an entry is itself a change, even when no option is touched, because it can alter
    // the action of the link.
    MarkModified();
}

// Without correction no points can be edited. With correction both boxes are open, unless one
// answer alone is true: then a key marked false opens just the points for a wrong answer, and one
// marked true just those for a right one. Disabled boxes keep their values, and those are still
// stored.
void frmObject::ApplyChkEnabling()
{
    const bool verify = chkChkVerify->isChecked();
    const bool onlyOne = chkOnlyOneTrue->isChecked();
    fmeChkAnswer->setEnabled(verify);
    const bool right = verify && (!onlyOne || optChkTrue->isChecked());
    const bool wrong = verify && (!onlyOne || optChkFalse->isChecked());
    txtChkPointTrue->setEnabled(right);
    vsbchkPointTrue->setEnabled(right);
    txtChkPointFalse->setEnabled(wrong);
    vsbchkPointFalse->setEnabled(wrong);
}

// The question and the one-word option are left out, as they apply without correction too. This
// matches StoreObjectLink, which asks for the right answer only when correction is on.
void frmObject::ApplyTxfEnabling()
{
    const bool verify = chkTxfVerify->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(fmeTxfAnswer), static_cast<QWidget*>(txtTxfAnswer),
                             static_cast<QWidget*>(txtTxfPointTrue), static_cast<QWidget*>(vsbTxfPointTrue),
                             static_cast<QWidget*>(txtTxfPointFalse), static_cast<QWidget*>(vsbTxfPointFalse)})
        control->setEnabled(verify);
}

// Takes over the options of the first key that asks the chosen question, so that keys of one
// question start out alike. The answer text and whether it is right are left alone, since these
// differ from key to key.
void frmObject::cboChkQuestion_Click()
{
    // There is no list when setButtons was not called, as for a text field.
    if (!m_buttons)
        return;
    const QString question = cboChkQuestion->currentText().trimmed();
    for (const auto& button : *m_buttons) {
        const auto link = ChoiceLink(button);
        if (!link || link->Action() != ActChkQuestion)
            continue;
        const model::LinkData<ActChkQuestion> data(*link);
        if (!SameText(data["question"], question))
            continue;
        chkOnlyOneTrue->setChecked(data.On("onlyOneTrue"));
        chkChkVerify->setChecked(data.On("correction"));
        SetPoints(txtChkPointTrue, vsbchkPointTrue, data["pointsRight"]);
        SetPoints(txtChkPointFalse, vsbchkPointFalse, data["pointsWrong"]);
        ApplyChkEnabling();
        return;
    }
}

// Returns false in every case, so a check can show its message and leave StoreObjectLink in one
// statement.
bool frmObject::Refuse(const QString& message) const
{
    platform::MsgBox(message, platform::MsgIcon::Exclamation);
    return false;
}

// Checks the selected panel and writes it to m_link. The link is touched only at the very end, so
// a refusal leaves the previously stored state whole.
bool frmObject::StoreObjectLink()
{
    const QString key = SelectedKey();
    int code = -1;
    if (const model::LinkActionInfo* setting = Setting(key))
        code = setting->code;
    // With no setting selected there is nothing to store; OK then does nothing and shows no
    // message.
    if (code < 0)
        return false;
    // Points are read from the bar, whose value is a whole number, and not from the text of the
    // box.
    const auto points = [](const platform::ScrollBar* bar) { return QString::number(bar->Value()); };
    // Starting value for the settings without a case of their own below: they store the Data that
    // m_link already holds.
    QString data = m_link->Data();
    switch (code) {
    case ActChkQuestion: {
        const QString question = cboChkQuestion->currentText().trimmed();
        const QString answer = txtChkAnswer->text().trimmed();
        if (question.isEmpty())
            return Refuse(kNoQuestion);
        if (answer.isEmpty())
            return Refuse(kNoAnswer);
        data = model::LinkData<ActChkQuestion>()
                   .Set("question", question)
                   .Set("answer", answer)
                   .SetFlag("onlyOneTrue", chkOnlyOneTrue->isChecked())
                   .SetFlag("correction", chkChkVerify->isChecked())
                   .Set("wrongAnswer", optChkTrue->isChecked() ? model::KeyAnswer::Right : model::KeyAnswer::Wrong)
                   .Set("pointsRight", points(vsbchkPointTrue))
                   .Set("pointsWrong", points(vsbchkPointFalse))
                   .Data();
        break;
    }
    case ActChkUtentData: {
        const QString datum = cboChkUtentData->currentText().trimmed();
        const QString value = txtChkUtentAnswer->text().trimmed();
        if (datum.isEmpty())
            return Refuse(kNoQuestion);
        if (value.isEmpty())
            return Refuse(kNoAnswer);
        data = model::LinkData<ActChkUtentData>().Set("datum", datum).Set("value", value).Data();
        break;
    }
    case ActTxfQuestion: {
        const QString question = txtTxfQuestion->text().trimmed();
        const QString answer = txtTxfAnswer->toPlainText().trimmed();
        if (question.isEmpty())
            return Refuse(kNoQuestion);
        // An empty right answer is accepted while correction is off, because nothing is compared
        // with it then.
        if (chkTxfVerify->isChecked() && answer.isEmpty())
            return Refuse(QStringLiteral("E' necessario specificare la risposta vera"));
        // The operator is recognised in capitals with a blank on both sides: "rosso AND blu" is
        // refused for a one-word answer, while "ANDREA" or "rosso and blu" passes.
        if (chkTxfOnlyOneWord->isChecked() && answer.contains(QLatin1String(" AND ")))
            return Refuse(QStringLiteral("L'operatore logico AND presuppone una risposta composta da più parole, "
                                         "pertanto non è possibile utilizzarlo poichè è già stata attivata "
                                         "l'opzione \"Ammetti una sola parola\""));
        data = model::LinkData<ActTxfQuestion>()
                   .Set("question", question)
                   .SetFlag("oneWord", chkTxfOnlyOneWord->isChecked())
                   .SetFlag("correction", chkTxfVerify->isChecked())
                   .Set("rightAnswer", answer)
                   .Set("pointsRight", points(vsbTxfPointTrue))
                   .Set("pointsWrong", points(vsbTxfPointFalse))
                   .Data();
        break;
    }
    case ActTxfUtentData:
        if (cboUtentData->currentText().trimmed().isEmpty())
            return Refuse(
                QStringLiteral("E' necessario specificare una descrizione per il dato dell'utente da registrare"));
        data = model::LinkData<ActTxfUtentData>().Set("datum", cboUtentData->currentText()).Data();
        break;
    case ActTxfScore:
        // checkedId gives -1 when no option is checked; qMax turns that into 0, the first option.
        data = model::LinkData<ActTxfScore>().Set("total", QString::number(qMax(0, m_scoreGroup->checkedId()))).Data();
        break;
    case ActTxfInternet:
        data = model::LinkData<ActTxfInternet>()
                   .Set("window", QString::number(qMax(0, m_internetGroup->checkedId())))
                   .Data();
        break;
    default:
        break; // 78 and 80 keep their Data
    }
    // The counters cover the other fields, so one existing field of the kind is already enough to
    // refuse. The test comes after the switch but still ahead of the write to m_link.
    if (code == ActTxfSpeak && m_speakFields > 0)
        return Refuse(
            QStringLiteral("Non è possibile inserire più di un campo Speak all'interno dello stesso nodo"));
    if (code == ActTxfDescription && m_descriptionFields > 0)
        return Refuse(
            QStringLiteral("Non è possibile inserire più di un campo descrizione all'interno dello stesso nodo"));
    // Action and Data are set together, since the Data can be read only with the field layout of
    // its action.
    m_link->setAction(code);
    m_link->setData(data);
    return true;
}

// ---- the opener -------------------------------------------------------------

bool ShellDialogs::ShowObject(ObjectDialog& dialog)
{
    // Returns true only when the link was changed. Without a link there is nothing to edit, and no
    // window is opened.
    if (!dialog.Link)
        return false;
    // The pointer turns null if the form is destroyed while the modal loop runs; the test after
    // RunModal relies on that.
    QPointer<frmObject> form = new frmObject;
    // A field edited in place is checked against the other fields of its
    // window as one being inserted is, when the caller did not hand them in.
    model::MxTextFields fields = dialog.CheckIfOnlyOneTextField;
    const auto window = model::Selection().SelectedWindow;
    if (!fields && !dialog.ObjCheckButton && window && window->Txf()) {
        fields = std::make_shared<model::MxTextFieldCollection>();
        // The selected field is left out of the list. Otherwise a window's only speech field would
        // count itself, and pressing OK on it again would be refused.
        for (const auto& field : *window->Txf())
            if (field != model::Selection().SelectedTextField)
                fields->push_back(field);
    }
    form->setCheckIfOnlyOneTextField(fields);
    // This comes before CreateLinkList, which picks the tree's entries by it.
    form->setObjCheckButton(dialog.ObjCheckButton);
    form->CreateLinkList();
    form->SetLink(*dialog.Link);
    // Suggestions are added after the link is loaded; AddOnce keeps the question already in the
    // box.
    if (dialog.ObjCheckButton)
        form->setButtons(dialog.Buttons);
    platform::RunModal(form);
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        // The other keys of the question receive the common settings here, and the link being
        // edited follows below.
        if (dialog.ObjCheckButton)
            dialog.Buttons = form->Buttons();
        form->GetLink(*dialog.Link);
        dialog.Modified = true;
    }
    // Unloading comes last, because the result, the list and the link are all read from the form
    // before it.
    form->Unload();
    return confirmed;
}

} // namespace editor
