/*
 * Covers what the link dialog does with a whole set: how it opens, which tabs count, which
 * combinations it accepts, what OK and Cancel leave behind, and whether its captions fit. A test
 * builds a set with MakeLinks and runs it through Edit, or takes one link through EditOne, and
 * works the open form in a callback. Describe turns the outcome into "action:data" strings that
 * are compared whole. Message boxes are answered from a queue that must be filled before the
 * dialog asks, and the recorded prompts are checked afterwards.
 */
#include "tests/editor/dialogs/LinkTestSupport.h"

#include "editor/dialogs/frmLink.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using linktest::Describe;
using linktest::LinkEditorTest;
using linktest::LinkSpec;
using linktest::MakeLinks;

// The whole text is compared, accents included, so it must follow the dialog's wording exactly.
const QString kCombination =
    QStringLiteral("Alcuni collegamenti non sono stati registrati poichè la loro combinazione è incompatibile");

TEST_F(LinkEditorTest, OpensOnTheFirstTabWithFreshLinksBehindAndOkHandsTheSetBack)
{
    // A button's fresh link: OK at once gives a new-node link with no data.
    const auto fresh = EditOne({0, QString()}, [](editor::frmLink& form) {
        EXPECT_TRUE(form.chkLink(1)->isChecked());
        for (int i = 2; i <= 4; ++i) {
            EXPECT_FALSE(form.chkLink(i)->isChecked());
            // Boxes count from 1 and working links from 0, so box 2 belongs to working link 1.
            EXPECT_EQ(form.WorkingLink(i - 1)->Action(), 0);
        }
        EXPECT_EQ(form.CurrentPanel(), 10);
        // The form counts as modified although nothing has been touched, because a fresh link has
        // yet to be handed over.
        EXPECT_TRUE(form.Modified());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Collegamenti"));
    });
    // The callback presses no button, so it is EditOne that confirms the dialog; a callback that
    // wants Cancel clicks it itself.
    EXPECT_TRUE(fresh.first);
    EXPECT_EQ(Describe(fresh.second), QStringList{QStringLiteral("0:")});

    // Start links: the tabs behind hold show-window links, and the fourth
    // hide option reads as the start links need it.
    const auto links = MakeLinks({{6, QStringLiteral("0||a.bmp||0|3|0")}});
    EXPECT_TRUE(Edit(
        links,
        [](editor::frmLink& form) {
            // Starts at 1 because working link 0 is the caller's own link, not a fresh one.
            for (int i = 1; i < 4; ++i)
                EXPECT_EQ(form.WorkingLink(i)->Action(), 6);
            EXPECT_EQ(form.optHideWin(3)->text(), QStringLiteral("Non nascondere la finestra"));
            EXPECT_EQ(form.CurrentPanel(), 20);
            form.CmbOK->click();
        },
        true));
    // The three show-window links prepared behind the other tabs stay out of the set that is
    // handed back.
    EXPECT_EQ(Describe(links), QStringList{QStringLiteral("6:0||a.bmp||0|3|0")});
}

// One set given to the dialog and what has to be left of it after OK.
struct CombinationCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Passed to Edit as its last argument; the same links can be accepted for a button and cut for
    // a start.
    bool startLinks;
    std::vector<LinkSpec> links;
    // Written in Describe's "action:data" form and in the order of the set.
    QStringList kept;
    // Decides both whether an answer is queued and how many prompts are expected.
    bool warning;
};

class CombinationRule : public LinkEditorTest, public ::testing::WithParamInterface<CombinationCase>
{
};

TEST_P(CombinationRule, KeepsTheLinksBeforeTheFirstThatBreaksIt)
{
    const CombinationCase& c = GetParam();
    const auto links = MakeLinks(c.links);
    if (c.warning)
        Prompts().AnswerMessage(platform::MsgResult::Ok);
    // A broken combination still closes the dialog with OK; the links from the breaking one
    // onwards are dropped after the warning.
    EXPECT_TRUE(Edit(links, [](editor::frmLink& form) { form.CmbOK->click(); }, c.startLinks));
    EXPECT_EQ(Describe(links), c.kept);
    // Has to be an ASSERT, since front() below needs at least one recorded prompt.
    ASSERT_EQ(Prompts().Asked().size(), c.warning ? 1u : 0u);
    if (c.warning) {
        const auto& asked = Prompts().Asked().front();
        EXPECT_EQ(asked.text, kCombination);
        EXPECT_EQ(asked.icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(asked.helpTopic, 999);
        EXPECT_TRUE(asked.helpFile.endsWith(QStringLiteral("Help\\Orvantoh.hlp"))) << asked.helpFile.toStdString();
        // BREVANO_BUILD_DIR is joined to the path at compile time, so it must be a string literal.
        // The check ties the topic number in the message to a help page that exists.
        EXPECT_TRUE(QFile::exists(QStringLiteral(BREVANO_BUILD_DIR "/Help/Orvantoh/999.html")));
    }
}

// An image window on a.bmp: kind 0, an empty window number, then the file.
const QString kWindow = QStringLiteral("0||a.bmp||0|3|0");

// In the first case the window and the new node pass and the second window breaks the rule, so two
// links remain of three. Jump, language and pause show the difference made by startLinks: a button
// keeps all three, a start keeps just "1:2" and warns. After a quit link (5) even a pause is
// dropped, while a quit link alone passes without a prompt.
INSTANTIATE_TEST_SUITE_P(
    Sets, CombinationRule,
    ::testing::Values(
        CombinationCase{"WindowNewNodeWindow", false, {{6, kWindow}, {0, QString()}, {6, kWindow}},
                        {QStringLiteral("6:") + kWindow, QStringLiteral("0:")}, true},
        CombinationCase{"WindowNewNodeWindowAsStart", true, {{6, kWindow}, {0, QString()}, {6, kWindow}},
                        {QStringLiteral("6:") + kWindow, QStringLiteral("0:")}, true},
        CombinationCase{"JumpLanguagePause", false, {{1, "2"}, {4, "1"}, {12, "5"}},
                        {QStringLiteral("1:2"), QStringLiteral("4:1"), QStringLiteral("12:5")}, false},
        CombinationCase{"JumpLanguagePauseAsStart", true, {{1, "2"}, {4, "1"}, {12, "5"}}, {QStringLiteral("1:2")},
                        true},
        CombinationCase{"QuitThenAnything", false, {{5, "3|0|"}, {12, "1"}}, {QStringLiteral("5:3|0|")}, true},
        CombinationCase{"QuitAlone", false, {{5, "3|0|"}}, {QStringLiteral("5:3|0|")}, false},
        CombinationCase{"JumpToWordAfterNavigation", false, {{3, "giro.nav"}, {16, "1"}},
                        {QStringLiteral("3:giro.nav")}, true}),
    [](const ::testing::TestParamInfo<CombinationCase>& info) { return std::string(info.param.name); });

TEST_F(LinkEditorTest, EveryLinkHandedBackCarriesTheSetsNumber)
{
    // The third value is the link's number. The set takes the one of its first link, so 7 replaces
    // the 3 of the second.
    auto links = MakeLinks({{1, "1", 7}, {12, "2", 3}});
    EXPECT_TRUE(Edit(links, [](editor::frmLink& form) { form.CmbOK->click(); }));
    ASSERT_EQ(links->size(), 2u);
    EXPECT_EQ(links->at(0)->Id(), 7);
    EXPECT_EQ(links->at(1)->Id(), 7);

    // Number 0: each copy keeps its own.
    links = MakeLinks({{1, "1"}, {12, "2", 3}});
    // Here the first link has number 0, which is not spread over the set, so the second keeps its
    // 3.
    EXPECT_TRUE(Edit(links, [](editor::frmLink& form) { form.CmbOK->click(); }));
    EXPECT_EQ(links->at(0)->Id(), 0);
    EXPECT_EQ(links->at(1)->Id(), 3);

    // An empty set counts as number 0 and comes back empty.
    links = MakeLinks({});
    EXPECT_TRUE(Edit(links, [](editor::frmLink& form) {
        // With no links there is no ticked box either, and OK still closes the dialog.
        EXPECT_FALSE(form.chkLink(1)->isChecked());
        form.CmbOK->click();
    }));
    EXPECT_TRUE(links->empty());
}

TEST_F(LinkEditorTest, AFailingCheckKeepsItsTabAndTheDialogOpen)
{
    // A path link without a file fails its check, while the pause behind it is valid.
    const auto links = MakeLinks({{3, QString()}, {12, "4"}});
    // Keeps the link object itself, to tell after Cancel that it was not replaced by a copy with
    // equal data.
    const auto before = links->at(0);
    const QString message = QStringLiteral("E' necessario specificare il file del percorso da eseguire");
    // Two answers are needed because the check runs twice: on leaving the tab and on OK.
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(Edit(links, [&](editor::frmLink& form) {
        form.TabColleg->setCurrentIndex(1);
        // The tab change has been taken back, so the author still sees the panel that has to be
        // corrected.
        EXPECT_EQ(form.TabColleg->currentIndex(), 0);
        EXPECT_EQ(form.CurrentPanel(), 13);
        form.CmbOK->click();
        EXPECT_TRUE(IsOpen(form));
        form.CmbAnnulla->click();
    }));
    EXPECT_EQ(Prompts().Messages(), (QStringList{message, message}));
    // Cancel leaves the caller's links as they were, objects and all.
    ASSERT_EQ(links->size(), 2u);
    EXPECT_EQ(links->at(0), before);
    EXPECT_EQ(Describe(links), (QStringList{QStringLiteral("3:"), QStringLiteral("12:4")}));
}

TEST_F(LinkEditorTest, TabsTicksAndTheOkButtonFollowTheAuthor)
{
    const auto links = MakeLinks({{1, "2"}});
    // One answer is enough: just the attempt to untick the last box raises a message.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_TRUE(Edit(links, [&](editor::frmLink& form) {
        // The last ticked box cannot be unticked.
        form.chkLink(1)->setChecked(false);
        EXPECT_TRUE(form.chkLink(1)->isChecked());
        // A category disables OK; leaving an unticked tab leaves it so, and
        // never checks what its panel holds.
        form.TabColleg->setCurrentIndex(1);
        ClickTree(form, QStringLiteral("ActPlayPath"));
        // Tree entries are found by key; "n" is the key of a category, not of an action.
        ClickTree(form, QStringLiteral("n"));
        EXPECT_FALSE(form.CmbOK->isEnabled());
        EXPECT_EQ(form.CurrentPanel(), 0);
        EXPECT_TRUE(form.LblInfo->text().startsWith(
            QStringLiteral("In questa categoria sono riportati i collegamenti utili per la navigazione.\n\n")));
        form.TabColleg->setCurrentIndex(2);
        EXPECT_FALSE(form.CmbOK->isEnabled());
        // Ticking a tab makes its link part of the set.
        form.chkLink(3)->setChecked(true);
        ClickTree(form, QStringLiteral("ActDelay"));
        EXPECT_TRUE(form.CmbOK->isEnabled());
        form.CmbOK->click();
    }));
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("E' necessario attivare almeno una azione")});
    // The second link comes from the third tab; the unticked second tab is passed over and leaves
    // no gap. The pause carries its starting value 1.
    EXPECT_EQ(Describe(links), (QStringList{QStringLiteral("1:2"), QStringLiteral("12:1")}));
}

TEST_F(LinkEditorTest, ALinkWithoutAnEntryOpensOnTheInformationPanelAndComesBackAsItWas)
{
    // Neither code has an entry in the tree, so no panel can show its data and the dialog must
    // carry it through unread.
    for (const qint32 code : {18, 57}) {
        const auto edited = EditOne({code, QStringLiteral("qualcosa|x")}, [](editor::frmLink& form) {
            EXPECT_EQ(form.CurrentPanel(), 0);
            EXPECT_EQ(form.LblInfo->text(),
                      QStringLiteral("Pannello di descrizioni delle voci della sezione selezionata."));
        });
        EXPECT_EQ(Describe(edited.second), QStringList{QString::number(code) + QStringLiteral(":qualcosa|x")});
    }
    // Choosing an action turns it into that action.
    const auto chosen = EditOne({18, QStringLiteral("x")},
                                [](editor::frmLink& form) { ClickTree(form, QStringLiteral("ActPlayVideo")); });
    // The old data "x" is not taken along; the video link starts with the panel's own value 0.
    EXPECT_EQ(Describe(chosen.second), QStringList{QStringLiteral("15:0")});
}

TEST_F(LinkEditorTest, TheTreeOffersEveryActionButDownloadsByCategory)
{
    EditOne({0, QString()}, [](editor::frmLink& form) {
        QStringList top;
        for (int i = 0; i < form.TrvType->topLevelItemCount(); ++i)
            top << form.TrvType->topLevelItem(i)->text(0);
        // The order counts as well as the names, since the last check below reaches "Suono" by its
        // position 7.
        EXPECT_EQ(top, (QStringList{"Navigazione", "Visualizzazione", "Attesa", "Immagine", "Testo", "Video",
                                    "Internet", "Suono", "Questionario", "Modulo List"}));
        // The count rests on the keys: actions begin with "Act", categories do not.
        int actions = 0;
        for (QTreeWidgetItemIterator it(form.TrvType); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString().startsWith(QStringLiteral("Act")))
                ++actions;
        // Adding or removing an action in the tree means changing this total.
        EXPECT_EQ(actions, 29);
        EXPECT_EQ(form.TrvType->topLevelItem(7)->child(3)->text(0), QStringLiteral("Regolazione"));
    });
}

} // namespace

namespace {

// Captions that do not fit their control, as "panel: name 'caption'".
QStringList CutCaptions(QWidget* panel, int number)
{
    QStringList cut;
    // The search goes down through all levels, so the function works for one panel as well as for
    // the whole form.
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        QString caption;
        bool fits = true;
        // A wrapping label has its width fixed and is measured by the height its text needs; a
        // single-line label is measured by its width.
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
            caption = label->text();
            fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                     : label->sizeHint().width() <= label->width();
        } else if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty()) {
            caption = button->text();
            if (qobject_cast<QPushButton*>(button)) {
                // The ampersand marks the shortcut letter and is not drawn, so it is removed
                // before measuring. A text 60 pixels wide needs a button of at least 68.
                QString text = caption;
                text.remove(QLatin1Char('&'));
                fits = button->fontMetrics().horizontalAdvance(text) + 8 <= button->width();
            } else {
                // For tick boxes and radio buttons the size hint counts the indicator as well as
                // the text.
                fits = button->sizeHint().width() <= button->width();
                if (!fits)
                    caption += QStringLiteral(" needs %1").arg(button->sizeHint().width());
            }
        }
        // isVisibleTo asks whether the control would show if the panel did. Panels that are hidden
        // at the moment are therefore still checked, and controls hidden on their own panel are
        // left out.
        if (!fits && control->isVisibleTo(panel))
            cut << QStringLiteral("%1: %2 '%3' (%4 px)").arg(number).arg(control->objectName(), caption).arg(control->width());
    }
    return cut;
}

} // namespace

TEST_F(LinkEditorTest, EveryPanelShowsItsCaptionsWhole)
{
    // Naming a folder in this variable also saves a picture of each panel; without it the test
    // just measures.
    const QString shots = qEnvironmentVariable("BREVANO_SHOTS");
    EditOne({0, QString()}, [&](editor::frmLink& form) {
        QStringList cut;
        for (int number : form.PicColleg.Indexes()) {
            QWidget* panel = form.PicColleg(number);
            cut << CutCaptions(panel, number);
            if (!shots.isEmpty()) {
                // Panels are shown one at a time, so that no other one covers the panel being
                // grabbed.
                for (int other : form.PicColleg.Indexes())
                    form.PicColleg(other)->setVisible(other == number);
                form.grab().save(shots + QStringLiteral("/panel%1.png").arg(number, 2, 10, QLatin1Char('0')));
            }
        }
        // Reaches the controls that lie outside the panels; -1 marks them in the list.
        cut << CutCaptions(&form, -1);
        // Every entry of the tree shows whole with one category open, as the
        // dialog opens them.
        for (int open = 0; open < form.TrvType->topLevelItemCount(); ++open) {
            form.TrvType->collapseAll();
            form.TrvType->topLevelItem(open)->setExpanded(true);
            for (QTreeWidgetItemIterator it(form.TrvType); *it; ++it) {
                // An entry under a closed category is not laid out and has no place to measure.
                if ((*it)->parent() && !(*it)->parent()->isExpanded())
                    continue;
                const QRect shown = form.TrvType->visualItemRect(*it);
                // Adds up indentation, icon, 16 pixels and text: with 20, 16 and 100 for the
                // first, second and last, 152 pixels are needed.
                const int needed = shown.left() + form.TrvType->iconSize().width() + 16
                                   + form.TrvType->fontMetrics().horizontalAdvance((*it)->text(0));
                if (needed > form.TrvType->viewport()->width() || shown.bottom() > form.TrvType->viewport()->height())
                    cut << QStringLiteral("tree: '%1' needs %2 of %3").arg((*it)->text(0)).arg(needed).arg(
                        form.TrvType->viewport()->width());
            }
        }
        // Comparing with an empty list makes a failure print every caption that was found cut.
        EXPECT_EQ(cut, QStringList());
        form.CmbAnnulla->click();
    });
}
