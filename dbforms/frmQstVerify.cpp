/*
 * Edits a questionnaire's correction key: which links run after right or wrong answers, or after a
 * low, middle or high score. All of it travels as one flat link collection, whose first link
 * carries the settings and the size of each group, with the groups' links behind it. setLinks cuts
 * that collection into the five member groups, ChooseLinks edits one of them, and ReadLinks joins
 * those of the tab in front again. Both directions must use the same group order. The numbers live
 * in the scroll bars, with the text boxes as their editable mirror.
 */
#include "dbforms/frmQstVerify.h"

#include "dbforms/classQuestion.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/LinkActions.h"
#include "model/ModelEditorServices.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "runtime/LinkDescr.h"
#include "runtime/LinkExecutor.h"
#include "runtime/RuntimeServices.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

namespace dbforms {

namespace {


// The next count links of the collection from position at (0 its first),
// cut to the collection; at moves behind them.
model::MxLinks Take(const model::MxLinks& links, qsizetype& at, qsizetype count)
{
    // The result is a new collection that holds the same link objects. It is never null, even for
    // null links or a count of 0, which lets the callers use a group without a test.
    auto group = std::make_shared<model::MxLinkCollection>();
    const qsizetype size = links ? qsizetype(links->size()) : 0;
    for (qsizetype i = 0; i < count && at < size; ++i, ++at)
        group->push_back(links->at(size_t(at)));
    return group;
}

QString Size(const model::MxLinks& group)
{
    return QString::number(group ? group->size() : 0);
}

// The group's description, "" for an empty group.
QString Describe(const model::MxLinks& group)
{
    // The empty text matters: CmbOK_Click takes a box without text as a link still to be chosen.
    return group && !group->empty() ? runtime::LinkDescr(group) : QString();
}

} // namespace

// The five groups start as empty collections, not as null, because ChooseLinks and ReadLinks
// dereference them without a test, even if setLinks was never called.
frmQstVerify::frmQstVerify(QWidget* parent)
    : DialogForm(parent),
      m_CollLinkTrue(std::make_shared<model::MxLinkCollection>()),
      m_CollLinkFalse(std::make_shared<model::MxLinkCollection>()),
      m_CollPntMin(std::make_shared<model::MxLinkCollection>()),
      m_CollPntMed(std::make_shared<model::MxLinkCollection>()),
      m_CollPntMax(std::make_shared<model::MxLinkCollection>())
{
    setWindowTitle(QStringLiteral("Tasto di correzione"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSizeTwips(6150, 5175);

    tabVerify = Add<QTabWidget>(QStringLiteral("tabVerify"), QString(), 120, 120, 5910, 3495);
    auto* answers = new QWidget;
    auto* score = new QWidget;
    tabVerify->addTab(answers, QStringLiteral("Risposte"));
    tabVerify->addTab(score, QStringLiteral("Punteggio"));

    // Builds one row: a read-only box for the description of a group and the button that chooses
    // its links. The button is 60 twips taller than the box, so it starts 30 higher to be centred
    // on it: for top 450 the box spans 450 to 765 and the button 420 to 795.
    const auto linkRow = [this](QWidget* tab, const QString& text, const QString& button, int top) {
        auto* box = Add<QLineEdit>(text, QString(), 120, top, 4200, 315, tab);
        box->setReadOnly(true);
        return std::make_pair(box, Add<QPushButton>(button, QStringLiteral("Scegli..."), 4440, top - 30, 1200, 375,
                                                    tab));
    };
    Add<QLabel>(QString(), QStringLiteral("Se tutte le risposte sono corrette esegui il collegamento:"), 120, 180, 5520, 255, answers);
    std::tie(txtLinkTrue, cmbLinkTrue) = linkRow(answers, QStringLiteral("txtLinkTrue"),
                                                 QStringLiteral("cmbLinkTrue"), 450);
    Add<QLabel>(QString(), QStringLiteral("Se una o più risposte sono errate esegui il collegamento:"), 120, 930, 5520, 255, answers);
    std::tie(txtLinkFalse, cmbLinkFalse) = linkRow(answers, QStringLiteral("txtLinkFalse"),
                                                   QStringLiteral("cmbLinkFalse"), 1200);
    auto* options = Add<QGroupBox>(QStringLiteral("fraOptions"), QStringLiteral("Opzioni"), 120, 1740, 5520, 1095,
                                   answers);
    Add<QLabel>(QString(), QStringLiteral("Ammetti almeno"), 180, 450, 1425, 255, options);
    txtMaxAnswerFalse = Add<QLineEdit>(QStringLiteral("txtMaxAnswerFalse"), QString(), 1620, 420, 615, 315, options);
    vsbMaxAnswerFalse = AddVScrollBar(QStringLiteral("vsbMaxAnswerFalse"), 2235, 420, 255, 315, options);
    Add<QLabel>(QString(), QStringLiteral("risposte sbagliate"), 2610, 450, 2400, 255, options);

    Add<QLabel>(QString(), QStringLiteral("Se è minore/uguale di"), 120, 210, 1815, 255, score);
    txtPntMin = Add<QLineEdit>(QStringLiteral("txtPntMin"), QString(), 1980, 180, 735, 315, score);
    vsbPntMin = AddVScrollBar(QStringLiteral("vsbPntMin"), 2715, 180, 255, 315, score);
    Add<QLabel>(QString(), QStringLiteral("esegui il collegamento:"), 3090, 210, 2400, 255, score);
    std::tie(txtPntCollMin, cmbPntCollMin) = linkRow(score, QStringLiteral("txtPntCollMin"),
                                                     QStringLiteral("cmbPntCollMin"), 585);
    // The two 000 are placeholders; UpdateRangeControls puts the real bounds in before the
    // constructor ends.
    lblPntMed = Add<QLabel>(QStringLiteral("lblPntMed"),
                            QStringLiteral("Se è compreso tra 000 e 000 esegui il collegamento:"), 120, 1080, 5520, 255,
                            score);
    std::tie(txtPntCollMed, cmbPntCollMed) = linkRow(score, QStringLiteral("txtPntCollMed"),
                                                     QStringLiteral("cmbPntCollMed"), 1350);
    Add<QLabel>(QString(), QStringLiteral("Se è maggiore di"), 120, 1875, 1815, 255, score);
    txtPntMax = Add<QLineEdit>(QStringLiteral("txtPntMax"), QString(), 1980, 1845, 735, 315, score);
    vsbPntMax = AddVScrollBar(QStringLiteral("vsbPntMax"), 2715, 1845, 255, 315, score);
    Add<QLabel>(QString(), QStringLiteral("esegui il collegamento:"), 3090, 1875, 2400, 255, score);
    std::tie(txtPntCollMax, cmbPntCollMax) = linkRow(score, QStringLiteral("txtPntCollMax"),
                                                     QStringLiteral("cmbPntCollMax"), 2250);

    fraValidity = Add<QGroupBox>(QStringLiteral("fraValidity"), QStringLiteral("Validità verifica"), 120, 3720, 5910,
                                 855);
    optOnlyThis.Adopt(0, Add<QRadioButton>(QString(), QStringLiteral("Considera le risposte di questo nodo"), 240,
                                           270, 5500, 255, fraValidity));
    optOnlyThis.Adopt(1, Add<QRadioButton>(QString(), QStringLiteral("Considera tutte le risposte del documento"),
                                           240, 540, 5500, 255, fraValidity));

    CmbOK = Add<QPushButton>(QStringLiteral("CmbOK"), QStringLiteral("&OK"), 3480, 4680, 1215, 375);
    CmbAnnulla = Add<QPushButton>(QStringLiteral("CmbAnnulla"), QStringLiteral("&Annulla"), 4815, 4680, 1215, 375);
    CmbOK->setDefault(true);
    setCancelButton(CmbAnnulla);

    // The bars run upside down (the upper arrow raises the value) and start
    // at 0.
    const std::pair<platform::ScrollBar*, int> ranges[] = {
        {vsbMaxAnswerFalse, 256}, {vsbPntMin, 10000}, {vsbPntMax, 30000}};
    for (const auto& [bar, top] : ranges) {
        // Max therefore holds the smallest value and Min the largest: wrong answers go from 0 to
        // 256, the lower bound from 0 to 10000 and the upper bound from 0 to 30000.
        bar->setMax(0);
        bar->setMin(top);
        bar->setValue(0);
    }
    txtMaxAnswerFalse->setText(QStringLiteral("0"));
    txtPntMin->setText(QStringLiteral("0"));
    txtPntMax->setText(QStringLiteral("0"));
    // The start values are written before the pairing, so that no handler, and with it no
    // MarkModified, runs for them.
    PairNumber(txtMaxAnswerFalse, vsbMaxAnswerFalse, false);
    PairNumber(txtPntMin, vsbPntMin, true);
    PairNumber(txtPntMax, vsbPntMax, true);
    optOnlyThis(0)->setChecked(true);
    // With both bounds at 0 this writes them into the label and disables the middle row.
    UpdateRangeControls();
    // The filter goes on the inner Qt bar, since that is the object eventFilter compares with.
    vsbMaxAnswerFalse->Bar()->installEventFilter(this);

    // clicked is not emitted by setChecked, so setLinks can place the option without marking the
    // dialog as modified.
    for (int i = 0; i < 2; ++i)
        connect(optOnlyThis(i), &QRadioButton::clicked, this, [this] { MarkModified(); });
    // The table holds the addresses of the members, not the collections they point to now:
    // setLinks replaces those collections, and a button that had kept the old one would edit links
    // that ReadLinks no longer sees.
    const std::pair<QPushButton*, std::pair<model::MxLinks*, QLineEdit*>> choosers[] = {
        {cmbLinkTrue, {&m_CollLinkTrue, txtLinkTrue}},     {cmbLinkFalse, {&m_CollLinkFalse, txtLinkFalse}},
        {cmbPntCollMin, {&m_CollPntMin, txtPntCollMin}},   {cmbPntCollMed, {&m_CollPntMed, txtPntCollMed}},
        {cmbPntCollMax, {&m_CollPntMax, txtPntCollMax}},
    };
    for (const auto& [button, target] : choosers)
        connect(button, &QPushButton::clicked, this,
                [this, group = target.first, text = target.second] { ChooseLinks(*group, text); });
    connect(CmbOK, &QPushButton::clicked, this, [this] { CmbOK_Click(); });
    connect(CmbAnnulla, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });

    common::Utility::CenterForm(this);
}

// Ties a box to its bar in both directions. The bar writes the box at each change; the box goes to
// the bar either with each keystroke or, without checkWhileTyping, when it loses the focus. In the
// second case a caller that needs the number earlier has to run UpdateUpdown itself, as
// CmbOK_Click does.
void frmQstVerify::PairNumber(QLineEdit* box, platform::ScrollBar* bar, bool checkWhileTyping)
{
    connect(bar, &platform::ScrollBar::Change, this, [this, box, bar] {
        m_barWriting = true;
        box->setText(QString::number(bar->Value()));
        // The flag is shared by all three pairs and must be down again before UpdateRangeControls:
        // that may write txtPntMax, whose handler has to pass the new number on to its bar.
        m_barWriting = false;
        MarkModified();
        // The number of wrong answers has no part in the score ranges, so its bar skips this.
        if (bar == vsbPntMin || bar == vsbPntMax)
            UpdateRangeControls();
    });
    if (checkWhileTyping) {
        connect(box, &QLineEdit::textChanged, this, [this, box, bar] {
            if (!m_barWriting)
                common::UpdateUpdown(box, bar);
        });
    } else {
        OnLostFocus(box, [box, bar] { common::UpdateUpdown(box, bar); });
    }
    SelectTextOnFocus(box);
}

bool frmQstVerify::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == vsbMaxAnswerFalse->Bar())
        common::Utility::SelectControlText(txtMaxAnswerFalse);
    // The focus event is only observed; it still goes on to the base class and to the bar.
    return DialogForm::eventFilter(watched, event);
}

bool frmQstVerify::BoundsDiffer() const
{
    // A score up to the lower bound takes the low links and one above the upper bound the high
    // links. Bounds of 40 and 60 leave the scores above 40 and up to 60 for the middle group; with
    // both at 50 nothing lies between.
    return vsbPntMin->Value() != vsbPntMax->Value();
}

void frmQstVerify::UpdateRangeControls()
{
    const int low = vsbPntMin->Value();
    // Keeps the upper bound from falling below the lower one. With bounds 40 and 60, raising the
    // lower to 70 writes 70 into the upper box, and the box's own handler takes it to the bar
    // before the bar's range is narrowed.
    if (vsbPntMax->Value() < low)
        txtPntMax->setText(QString::number(low));
    // The lower end of the upper bound's bar follows the lower bound.
    vsbPntMax->setMax(low);
    lblPntMed->setText(QStringLiteral("Se è compreso tra ") + QString::number(low) + QStringLiteral(" e ")
                       + QString::number(vsbPntMax->Value()) + QStringLiteral(" esegui il collegamento:"));
    // The middle row is disabled, not emptied: its links and text are there again as soon as the
    // bounds differ.
    const bool between = BoundsDiffer();
    lblPntMed->setEnabled(between);
    txtPntCollMed->setEnabled(between);
    cmbPntCollMed->setEnabled(between);
}

void frmQstVerify::setLinks(const model::MxLinks& links)
{
    // For a null or empty collection, or a null first link, the settings are read from empty data
    // instead of through a missing link.
    const model::LinkData<model::ActCorrectionKey> data(
        links && !links->empty() && links->front() ? links->front()->Data() : QString());
    // The options are placed in the order of the scope's values.
    const int scope = int(data.Is("scope", model::CorrectionScope::Document) ? model::CorrectionScope::Document
                                                                              : model::CorrectionScope::Node);
    // Position 0 is the key itself. Each Take moves the position on: with 2 low, 1 high and 1
    // middle links, the groups are found at 1 and 2, at 3, and at 4.
    qsizetype at = 1;
    // Any kind other than Answers is read as a score key.
    if (!data.Is("kind", model::CorrectionKind::Answers)) {
        // The tab is more than a view: ReadLinks and CmbOK_Click take the kind of key from the one
        // in front.
        tabVerify->setCurrentIndex(1);
        optOnlyThis(scope)->setChecked(true);
        // The bars' Change handlers fill the boxes. For bounds 50 and 80 on a new dialog, setting
        // the lower one first lifts the upper from 0 to 50, and the next line then sets it to 80.
        vsbPntMin->setValue(int(data.Number("minPoints")));
        vsbPntMax->setValue(int(data.Number("maxPoints")));
        // Low, high, between is the order in which ReadLinks appends the groups; another order
        // here would hand links to the wrong case.
        m_CollPntMin = Take(links, at, classQuestion::GroupCount(data["lowLinks"]));
        m_CollPntMax = Take(links, at, classQuestion::GroupCount(data["highLinks"]));
        m_CollPntMed = Take(links, at, classQuestion::GroupCount(data["betweenLinks"]));
        txtPntCollMin->setText(Describe(m_CollPntMin));
        txtPntCollMax->setText(Describe(m_CollPntMax));
        if (!m_CollPntMed->empty())
            txtPntCollMed->setText(Describe(m_CollPntMed));
        txtMaxAnswerFalse->setText(QStringLiteral("0"));
        // This box is not checked while typing, so setting its text does not move the bar; it has
        // to be done here.
        common::UpdateUpdown(txtMaxAnswerFalse, vsbMaxAnswerFalse);
    } else {
        tabVerify->setCurrentIndex(0);
        optOnlyThis(scope)->setChecked(true);
        vsbMaxAnswerFalse->setValue(int(data.Number("wrongAllowed")));
        m_CollLinkTrue = Take(links, at, classQuestion::GroupCount(data["rightLinks"]));
        m_CollLinkFalse = Take(links, at, classQuestion::GroupCount(data["wrongLinks"]));
        txtLinkTrue->setText(Describe(m_CollLinkTrue));
        txtLinkFalse->setText(Describe(m_CollLinkFalse));
        // Gives the score tab a starting point. On a new dialog the upper bound is still 0 and is
        // lifted to 50 with it, so the middle row stays disabled.
        txtPntMin->setText(QStringLiteral("50"));
    }
}

// Reading also cleans up: the groups that do not belong to the chosen kind lose their windows and
// are emptied. Call it once the dialog has been confirmed, not to look at the present state.
model::MxLinks frmQstVerify::ReadLinks()
{
    auto links = std::make_shared<model::MxLinkCollection>();
    auto key = std::make_shared<model::classMxLink>();
    key->setAction(model::ActCorrectionKey);
    links->push_back(key);
    const model::CorrectionScope scope = optOnlyThis(int(model::CorrectionScope::Document))->isChecked()
                                             ? model::CorrectionScope::Document
                                             : model::CorrectionScope::Node;
    std::vector<model::MxLinks> kept;
    std::vector<model::MxLinks> discarded;
    if (tabVerify->currentIndex() == 0) {
        key->setData(model::LinkData<model::ActCorrectionKey>()
                         .Set("kind", model::CorrectionKind::Answers)
                         .Set("scope", scope)
                         .Set("wrongAllowed", QString::number(vsbMaxAnswerFalse->Value()))
                         .Set("rightLinks", Size(m_CollLinkTrue))
                         .Set("wrongLinks", Size(m_CollLinkFalse))
                         .Data());
        // Same order as the sizes are read back in: with 1 right and 2 wrong links the result is
        // the key, the right link and the two wrong ones.
        kept = {m_CollLinkTrue, m_CollLinkFalse};
        discarded = {m_CollPntMin, m_CollPntMed, m_CollPntMax};
    } else {
        // Taken once for both the size written and the group kept, which must agree: the count is
        // 0 exactly when the middle links are left out.
        const bool between = BoundsDiffer();
        key->setData(model::LinkData<model::ActCorrectionKey>()
                         .Set("kind", model::CorrectionKind::Score)
                         .Set("scope", scope)
                         .Set("minPoints", QString::number(vsbPntMin->Value()))
                         .Set("maxPoints", QString::number(vsbPntMax->Value()))
                         .Set("lowLinks", Size(m_CollPntMin))
                         .Set("highLinks", Size(m_CollPntMax))
                         .Set("betweenLinks", between ? Size(m_CollPntMed) : QStringLiteral("0"))
                         .Data());
        kept = {m_CollPntMin, m_CollPntMax};
        // The middle group goes behind the high one, as setLinks takes it last.
        if (between)
            kept.push_back(m_CollPntMed);
        else
            discarded.push_back(m_CollPntMed);
        discarded.push_back(m_CollLinkTrue);
        discarded.push_back(m_CollLinkFalse);
    }
    for (const auto& group : kept)
        links->insert(links->end(), group->begin(), group->end());
    // Links that are no longer the key's take the windows they created
    // with them.
    model::ModelEditorServices* editor = model::ModelEditor();
    for (const auto& group : discarded) {
        // Without an editor there are no windows to delete through it, but the groups are emptied
        // all the same.
        if (editor) {
            for (const auto& link : *group)
                editor->DeleteNotPrimaryWindow(link);
        }
        group->clear();
    }
    return links;
}

// Opens the shared link dialog on one group. Just the description is read back, so the chosen
// links are expected in the collection handed over.
void frmQstVerify::ChooseLinks(model::MxLinks& group, QLineEdit* text)
{
    const platform::MousePointer before = platform::ScreenPointer();
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    // The dialog needs a link to start from, so an empty group gets a new one. From then on the
    // group is not empty even if nothing is chosen.
    if (group->empty()) {
        auto link = std::make_shared<model::classMxLink>();
        link->Initialize(nullptr);
        group->push_back(link);
    }
    runtime::LinkExecutor& linker = *runtime::Services().linker;
    linker.setLinks(group);
    linker.ShowDialog(false);
    // Without a change the box keeps its text and the dialog is not marked as modified.
    if (linker.Modified()) {
        text->setText(linker.LinkDescr());
        MarkModified();
    }
    platform::SetScreenPointer(before);
}

void frmQstVerify::CmbOK_Click()
{
    bool complete = false;
    // Only the tab in front is checked, because ReadLinks writes only that one. The test looks at
    // the texts, not at the groups, since ChooseLinks puts a link into an empty group before
    // anything is chosen.
    if (tabVerify->currentIndex() == 1) {
        // The middle link is required only while the bounds differ; otherwise its row is disabled
        // and could not be filled in.
        complete = !txtPntCollMin->text().isEmpty() && !txtPntCollMax->text().isEmpty()
                   && (!BoundsDiffer() || !txtPntCollMed->text().isEmpty());
    } else {
        // A number typed just before Enter counts.
        if (!common::UpdateUpdown(txtMaxAnswerFalse, vsbMaxAnswerFalse))
            return;
        complete = !txtLinkTrue->text().isEmpty() && !txtLinkFalse->text().isEmpty();
    }
    if (!complete) {
        platform::MsgBox(QStringLiteral("E' necessario specificare un collegamento da effettuare per tutti i casi"),
                         platform::MsgIcon::Exclamation);
        return;
    }
    // Closes with 1, where the cancel button closes with 2.
    common::Utility::DialogClose(this, 1);
}

} // namespace dbforms
