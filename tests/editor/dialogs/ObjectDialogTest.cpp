/*
 * Runs the object dialog as an author would and checks the link it hands back. Each test registers
 * an action for the form through OnDialog and then calls ShowObject, which returns true for an
 * accepted OK and false after Cancel. A link holds an action number that names the setting, 50 and
 * 51 for choice keys and 75 to 80 for text fields, and a data string whose tokens are separated by
 * "|". Message boxes get their answers from a script filled beforehand, and the speech test also
 * goes through the global selection.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmObject.h"
#include "editor/shell/EditorDialogOpener.h"

#include "common/EditorServices.h"
#include "model/EditorSelection.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"

#include "platform/ui/HelpKey.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

using dialogstest::RangeMessage;
using dialogstest::TypeAndLeave;
using editor::frmObject;

namespace {

std::shared_ptr<model::classMxLink> Link(int action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

// The data the insert commands start from.
const QString kNewKey = QStringLiteral("||0|0|0|1|0");
// Six tokens: the question, two check boxes, the answer, then the points for a right and a wrong
// answer. A new field so starts at 1 and 0. The key's string above has seven: question, answer,
// two check boxes, the true or false choice, and the same two points.
const QString kNewField = QStringLiteral("|0|0||1|0");

// A button flagged as a choice key, with one link. The flag matters: the dialog passes over a
// button without it even when its link has action 50 and a matching question.
std::shared_ptr<model::classMxButton> ChoiceKey(const QString& data, int action = 50)
{
    auto button = std::make_shared<model::classMxButton>();
    button->setCheckButton(true);
    button->AddLink(Link(action, data), true);
    return button;
}

std::shared_ptr<model::classMxTextField> Field(int action)
{
    auto field = std::make_shared<model::classMxTextField>();
    field->Initialize();
    field->setLink(Link(action, QString()));
    return field;
}

// Gives the tests one way to fill the form and confirm it, whether the dialog accepts the input or
// not.
class ObjectDialogTest : public dialogstest::DialogsTest
{
protected:
    // Opens the dialog on the link, lets fill change it and answers OK.
    bool Run(editor::ObjectDialog& dialog, const std::function<void(frmObject&)>& fill)
    {
        // Registered before ShowObject, which does not return until the form closes. After a
        // refused OK the form is cancelled, since otherwise ShowObject would go on waiting; Run
        // then returns false. fill is called unguarded, so it must hold a function.
        OnDialog<frmObject>([&](frmObject& form) {
            fill(form);
            form.CmbOK->click();
            if (form.isVisible()) // refused: the dialog stays open
                form.CmbAnnulla->click();
        });
        return editor::EditorDialogs()->ShowObject(dialog);
    }
};

// Walks through eight settings, starting from the data of a new key or field, and compares the
// action and the whole data string after OK.
TEST_F(ObjectDialogTest, EachSettingWritesItsData)
{
    const struct
    {
        const char* name;
        bool checkButton;
        const char* key;
        std::function<void(frmObject&)> fill;
        int action;
        QString data;
    } cases[] = {
        {"question of a key", true, "ActChkQuestion",
         [](frmObject& f) {
             f.cboChkQuestion->setEditText(QStringLiteral("  Capitale? "));
             f.txtChkAnswer->setText(QStringLiteral(" Roma "));
             f.chkOnlyOneTrue->setChecked(true);
             f.chkChkVerify->setChecked(true);
             f.optChkFalse->setChecked(true);
             // Set through the scroll bar, yet it ends up as the last token, -5. The points for a
             // right answer are not touched, so token 6 keeps the 1 of kNewKey.
             f.vsbchkPointFalse->setValue(-5);
         },
         50, QStringLiteral("Capitale?|Roma|1|1|1|1|-5")},
        {"datum of a key", true, "ActChkUtentData",
         [](frmObject& f) {
             f.cboChkUtentData->setEditText(QStringLiteral(" Sesso"));
             f.txtChkUtentAnswer->setText(QStringLiteral("M "));
         },
         51, QStringLiteral("Sesso|M")},
        {"question of a field", false, "ActTxfQuestion",
         [](frmObject& f) {
             f.txtTxfQuestion->setText(QStringLiteral("Città?"));
             f.chkTxfVerify->setChecked(true);
             f.chkTxfOnlyOneWord->setChecked(true);
             // Lower-case "and" is ordinary text here: the answer is accepted although only one
             // word is allowed, while upper-case "AND" is refused in the test of refused panels.
             // The outer blanks are trimmed before the answer is stored.
             f.txtTxfAnswer->setPlainText(QStringLiteral(" Roma OR Milano and Torino "));
             f.vsbTxfPointTrue->setValue(3);
             f.vsbTxfPointFalse->setValue(-2);
         },
         75, QStringLiteral("Città?|1|1|Roma OR Milano and Torino|3|-2")},
        {"datum of a field, untrimmed", false, "ActTxfUtentData",
         [](frmObject& f) { f.cboUtentData->setEditText(QStringLiteral(" Nome ")); }, 76, QStringLiteral(" Nome ")},
        {"score", false, "ActTxfScore", [](frmObject& f) { f.optScore(2)->setChecked(true); }, 77,
         QStringLiteral("2")},
        {"description keeps the data", false, "ActTxfDescription", [](frmObject&) {}, 78, kNewField},
        {"web address", false, "ActTxfInternet", [](frmObject& f) { f.optInternet(1)->setChecked(true); }, 79,
         QStringLiteral("1")},
        {"speech keeps the data", false, "ActTxfSpeak", [](frmObject&) {}, 80, kNewField},
    };
    for (const auto& c : cases) {
        // Names the case in a failure. The ASSERT_TRUE below leaves the whole test, so cases after
        // a refused one do not run.
        SCOPED_TRACE(c.name);
        editor::ObjectDialog dialog;
        dialog.ObjCheckButton = c.checkButton;
        dialog.Link = Link(c.checkButton ? 50 : 75, c.checkButton ? kNewKey : kNewField);
        const auto original = dialog.Link;
        ASSERT_TRUE(Run(dialog, [&](frmObject& form) {
            // The chosen entry decides the action written on OK: a dialog opened on 75 can come
            // back with 76 to 80. It is clicked before the fill, so that the values go to the
            // panel of that setting.
            form.ClickEntry(QString::fromLatin1(c.key));
            c.fill(form);
        }));
        EXPECT_EQ(dialog.Link, original); // GetLink fills the caller's link
        EXPECT_EQ(dialog.Link->Action(), c.action);
        EXPECT_EQ(dialog.Link->Data(), c.data);
    }
}

// Opens one ObjectDialog three times, on a choice key, on a link that is no setting and on a text
// field, and cancels each time. What is checked is how loaded tokens reach the controls and which
// controls they enable.
TEST_F(ObjectDialogTest, LoadsTheLinkAndEnablesByTheRules)
{
    editor::ObjectDialog dialog;
    dialog.ObjCheckButton = true;
    dialog.Link = Link(50, QStringLiteral("Capitale?|Roma|1|1|1|4|-3"));
    OnDialog<frmObject>([](frmObject& form) {
        EXPECT_EQ(form.TabObject->tabText(0), QStringLiteral("Tasto Scelta"));
        EXPECT_EQ(form.HelpContextID(), 280);
        EXPECT_EQ(platform::HelpContextOf(form.TabObject), 280);
        // Looks for the help page on disk, so the build folder must already hold the help files.
        // The macro has to be a string literal, as it is joined to the path at compile time.
        EXPECT_TRUE(QFile::exists(QStringLiteral(BREVANO_BUILD_DIR "/Help/Orvantoh/280.html")));
        EXPECT_EQ(form.CurrentPanel(), 10);
        EXPECT_EQ(form.cboChkQuestion->currentText(), QStringLiteral("Capitale?"));
        EXPECT_EQ(form.txtChkAnswer->text(), QStringLiteral("Roma"));
        EXPECT_TRUE(form.optChkFalse->isChecked());
        EXPECT_EQ(form.txtChkPointTrue->text(), QStringLiteral("4"));
        EXPECT_EQ(form.txtChkPointFalse->text(), QStringLiteral("-3"));
        // Only one true and the answer false: only the wrong answer scores.
        EXPECT_TRUE(form.fmeChkAnswer->isEnabled());
        EXPECT_FALSE(form.txtChkPointTrue->isEnabled());
        EXPECT_TRUE(form.txtChkPointFalse->isEnabled());
        // Switching the expected answer swaps the two point boxes: with only one true answer, a
        // key marked true scores only when right.
        form.optChkTrue->setChecked(true);
        EXPECT_TRUE(form.txtChkPointTrue->isEnabled());
        EXPECT_FALSE(form.txtChkPointFalse->isEnabled());
        // Without verification nothing is scored, so even the box for right answers, enabled a
        // moment ago, is switched off along with its frame.
        form.chkChkVerify->setChecked(false);
        EXPECT_FALSE(form.fmeChkAnswer->isEnabled());
        EXPECT_FALSE(form.txtChkPointTrue->isEnabled());
        // The group entry shows the information and locks OK.
        form.ClickEntry(QStringLiteral("n"));
        EXPECT_EQ(form.CurrentPanel(), 0);
        EXPECT_FALSE(form.CmbOK->isEnabled());
        form.ClickEntry(QStringLiteral("ActChkUtentData"));
        EXPECT_TRUE(form.CmbOK->isEnabled());
        EXPECT_TRUE(form.Modified());
        form.CmbAnnulla->click();
    });
    EXPECT_FALSE(editor::EditorDialogs()->ShowObject(dialog));
    // The option and check box changed above must not reach the link, because Cancel discards
    // them.
    EXPECT_EQ(dialog.Link->Data(), QStringLiteral("Capitale?|Roma|1|1|1|4|-3"));

    // A link that is no setting: OK waits for one to be chosen.
    dialog.Link = Link(1, QStringLiteral("3"));
    OnDialog<frmObject>([](frmObject& form) {
        EXPECT_FALSE(form.CmbOK->isEnabled());
        form.ClickEntry(QStringLiteral("ActChkUtentData"));
        EXPECT_TRUE(form.CmbOK->isEnabled());
        form.CmbAnnulla->click();
    });
    EXPECT_FALSE(editor::EditorDialogs()->ShowObject(dialog));

    dialog.ObjCheckButton = false;
    // Both check box tokens are 0, so verification starts off and the answer frame and points are
    // disabled until chkTxfVerify is ticked.
    dialog.Link = Link(75, QStringLiteral("Q|0|0||1|0"));
    OnDialog<frmObject>([](frmObject& form) {
        EXPECT_EQ(form.TabObject->tabText(0), QStringLiteral("Campo Testo"));
        EXPECT_EQ(form.HelpContextID(), 350);
        EXPECT_EQ(platform::HelpContextOf(form.TabObject), 350);
        EXPECT_TRUE(QFile::exists(QStringLiteral(BREVANO_BUILD_DIR "/Help/Orvantoh/350.html")));
        EXPECT_FALSE(form.fmeTxfAnswer->isEnabled());
        EXPECT_FALSE(form.txtTxfPointTrue->isEnabled());
        form.chkTxfVerify->setChecked(true);
        EXPECT_TRUE(form.fmeTxfAnswer->isEnabled());
        EXPECT_TRUE(form.txtTxfPointFalse->isEnabled());
        // Index 3 is the last of the four entries, so the count is checked before that text is
        // read.
        EXPECT_EQ(form.cboUtentData->count(), 4);
        EXPECT_EQ(form.cboUtentData->itemText(3), QStringLiteral("Indirizzo"));
        // A loaded dialog hands its link back even untouched.
        EXPECT_TRUE(form.Modified());
        form.CmbAnnulla->click();
    });
    EXPECT_FALSE(editor::EditorDialogs()->ShowObject(dialog));
}

// Confirming a key copies its two check boxes, tokens 3 and 4, to the other choice keys with the
// same question. Questions are matched without regard to case or outer blanks; the other tokens of
// those keys stay as they were.
TEST_F(ObjectDialogTest, KeysOfOneQuestionShareTokensThreeAndFour)
{
    auto buttons = std::make_shared<model::MxButtonCollection>();
    buttons->push_back(ChoiceKey(QStringLiteral("Capitale?|Roma|0|0|0|5|-1")));
    // Matches the first key despite the small letter and the blanks. It has its own tokens 5 to 7,
    // which shows that only 3 and 4 are shared.
    buttons->push_back(ChoiceKey(QStringLiteral(" capitale?  |Milano|0|0|1|2|-2")));
    buttons->push_back(ChoiceKey(QStringLiteral("Fiume?|Po|0|0|0|1|0")));
    buttons->push_back(ChoiceKey(QStringLiteral("Nome|Anna"), 51));
    auto plain = std::make_shared<model::classMxButton>(); // not a choice key
    plain->AddLink(Link(50, QStringLiteral("Capitale?|x|0|0|0|1|0")), true);
    buttons->push_back(plain);
    editor::ObjectDialog dialog;
    dialog.ObjCheckButton = true;
    dialog.Link = Link(50, kNewKey);
    dialog.Buttons = buttons;
    ASSERT_TRUE(Run(dialog, [](frmObject& form) {
        // The lists hold each question and datum once, whatever the case.
        EXPECT_EQ(form.cboChkQuestion->count(), 2);
        EXPECT_EQ(form.cboChkUtentData->count(), 1);
        // Choosing a question takes its tokens 3, 4, 6 and 7 from the first key.
        form.cboChkQuestion->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user,
        // so the signal is emitted by hand to make the form take over the tokens.
        emit form.cboChkQuestion->activated(0);
        EXPECT_EQ(form.txtChkPointTrue->text(), QStringLiteral("5"));
        // Retyping the question in capitals keeps the points taken over from the first key: the
        // result has 5 and -1, not the 1 and 0 of kNewKey. The text is stored trimmed but in the
        // case typed.
        form.cboChkQuestion->setEditText(QStringLiteral(" CAPITALE? "));
        form.txtChkAnswer->setText(QStringLiteral("Napoli"));
        form.chkOnlyOneTrue->setChecked(true);
        form.chkChkVerify->setChecked(true);
    }));
    EXPECT_EQ(dialog.Link->Data(), QStringLiteral("CAPITALE?|Napoli|1|1|0|5|-1"));
    ASSERT_EQ(dialog.Buttons->size(), 5u);
    EXPECT_EQ(dialog.Buttons->at(0)->Lnk()->front()->Data(), QStringLiteral("Capitale?|Roma|1|1|0|5|-1"));
    // From 0|0|1|2|-2 to 1|1|1|2|-2: the check boxes follow the confirmed key, while the question
    // keeps its blanks and small letter.
    EXPECT_EQ(dialog.Buttons->at(1)->Lnk()->front()->Data(), QStringLiteral(" capitale?  |Milano|1|1|1|2|-2"));
    EXPECT_EQ(dialog.Buttons->at(2)->Lnk()->front()->Data(), QStringLiteral("Fiume?|Po|0|0|0|1|0"));
    // Same question and action 50, but the button is not flagged as a choice key, so its zeros
    // stay.
    EXPECT_EQ(plain->Lnk()->front()->Data(), QStringLiteral("Capitale?|x|0|0|0|1|0"));
}

// Each case leaves one thing missing or contradictory, presses OK, and expects one message, an
// open form and an unchanged link. The blank question case has no answer either, yet the message
// is about the question, so that check comes first.
TEST_F(ObjectDialogTest, RefusedPanelsKeepTheDialogOpenAndTheLinkUntouched)
{
    const struct
    {
        const char* name;
        bool checkButton;
        std::function<void(frmObject&)> fill;
        QString message;
    } cases[] = {
        {"blank question", true, [](frmObject& f) { f.cboChkQuestion->setEditText(QStringLiteral("   ")); },
         QStringLiteral("E' necessario specificare una descrizione della domanda")},
        {"empty answer", true, [](frmObject& f) { f.cboChkQuestion->setEditText(QStringLiteral("Q")); },
         QStringLiteral("E' necessario specificare una descrizione della risposta")},
        {"empty datum value", true,
         [](frmObject& f) {
             f.ClickEntry(QStringLiteral("ActChkUtentData"));
             f.cboChkUtentData->setEditText(QStringLiteral("Nome"));
         },
         QStringLiteral("E' necessario specificare una descrizione della risposta")},
        {"field question", false, [](frmObject&) {},
         QStringLiteral("E' necessario specificare una descrizione della domanda")},
        {"right answer", false,
         [](frmObject& f) {
             f.txtTxfQuestion->setText(QStringLiteral("Q"));
             f.chkTxfVerify->setChecked(true);
         },
         QStringLiteral("E' necessario specificare la risposta vera")},
        {"AND with one word", false,
         [](frmObject& f) {
             f.txtTxfQuestion->setText(QStringLiteral("Q"));
             // With one word allowed, an answer joined by AND could not be given, so the form
             // refuses the pair.
             f.chkTxfOnlyOneWord->setChecked(true);
             f.txtTxfAnswer->setPlainText(QStringLiteral("Roma AND Milano"));
         },
         QStringLiteral("L'operatore logico AND presuppone una risposta composta da più parole, pertanto non è "
                        "possibile utilizzarlo poichè è già stata attivata l'opzione \"Ammetti una sola parola\"")},
        {"datum of a field", false,
         [](frmObject& f) {
             f.ClickEntry(QStringLiteral("ActTxfUtentData"));
             // Blanks alone count as empty here, although an accepted datum of a field is stored
             // with its outer blanks.
             f.cboUtentData->setEditText(QStringLiteral("  "));
         },
         QStringLiteral("E' necessario specificare una descrizione per il dato dell'utente da registrare")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts().AnswerMessage(platform::MsgResult::Ok);
        // Messages pile up over the cases of this test, so the count before the dialog opens is
        // kept to prove that this case adds exactly one.
        const size_t asked = prompts().Messages().size();
        editor::ObjectDialog dialog;
        dialog.ObjCheckButton = c.checkButton;
        const QString data = c.checkButton ? kNewKey : kNewField;
        dialog.Link = Link(c.checkButton ? 50 : 75, data);
        bool stayedOpen = false;
        OnDialog<frmObject>([&](frmObject& form) {
            c.fill(form);
            form.CmbOK->click();
            // Read before Cancel, which closes the form in any case; afterwards a refused OK could
            // not be told from an accepted one.
            stayedOpen = form.isVisible() && form.Tag().isEmpty();
            form.CmbAnnulla->click();
        });
        EXPECT_FALSE(editor::EditorDialogs()->ShowObject(dialog));
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(size_t(prompts().Messages().size()), asked + 1);
        EXPECT_EQ(prompts().Messages().back(), c.message);
        EXPECT_EQ(dialog.Link->Action(), c.checkButton ? 50 : 75);
        EXPECT_EQ(dialog.Link->Data(), data);
    }
}

// A window may hold one field with action 80. The dialog looks for another one in the list handed
// in or, without a list, in the selected window, and leaves the selected field itself out of the
// search.
TEST_F(ObjectDialogTest, OneSpeechFieldPerWindowOnInsertAndOnEdit)
{
    const QString refused = QStringLiteral("Non è possibile inserire più di un campo Speak all'interno dello stesso nodo");
    auto window = model::classMxWindow::NewOfKind(0);
    const auto speech = Field(80);
    const auto edited = Field(75);
    window->Txf()->push_back(speech);
    window->Txf()->push_back(edited);
    const auto toSpeech = [](frmObject& form) { form.ClickEntry(QStringLiteral("ActTxfSpeak")); };

    // Inserting: the caller hands the window's fields in.
    editor::ObjectDialog insert;
    // The window already holds the speech field, so turning the new link into a second one is
    // refused, and Run cancels the form and returns false.
    insert.CheckIfOnlyOneTextField = window->Txf();
    insert.Link = Link(75, kNewField);
    prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(Run(insert, toSpeech));

    // Editing another field of the selected window into a second one, the
    // caller handing nothing in.
    model::Selection().SelectedWindow = window;
    // The field being edited has action 75, so the speech field beside it still counts as another
    // one and the change is refused.
    model::Selection().SelectedTextField = edited;
    editor::ObjectDialog edit;
    edit.Link = Link(75, edited->Link()->Data());
    prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(Run(edit, toSpeech));
    EXPECT_EQ(prompts().Messages(), QStringList({refused, refused}));

    // The speech field itself stays one.
    model::Selection().SelectedTextField = speech;
    // Now the selected field is the window's only speech field, so OK passes without a message and
    // the link keeps its action and text.
    editor::ObjectDialog same;
    same.Link = Link(80, QStringLiteral("testo"));
    EXPECT_TRUE(Run(same, [](frmObject&) {}));
    EXPECT_EQ(same.Link->Action(), 80);
    EXPECT_EQ(same.Link->Data(), QStringLiteral("testo"));
    // The selection is global and outlives this test. The checks above are all EXPECT, which do
    // not leave the function, so the reset is reached even when one of them fails.
    model::Selection().SelectedWindow.reset();
    model::Selection().SelectedTextField.reset();
}

// Types into one open form and then confirms it, so the data at the end shows what the limits let
// through.
TEST_F(ObjectDialogTest, TypedTextsAndPoints)
{
    editor::ObjectDialog dialog;
    dialog.Link = Link(75, QStringLiteral("Q|0|1|") + QString(300, QLatin1Char('r')) + QStringLiteral("|1|0"));
    // Answers the range message that the 150 typed further down brings up.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmObject>([](frmObject& form) {
        form.show();
        // A loaded answer longer than the limit is kept whole and can be shortened.
        EXPECT_EQ(form.txtTxfAnswer->toPlainText().size(), 300);
        form.txtTxfAnswer->setFocus();
        form.txtTxfAnswer->moveCursor(QTextCursor::End);
        QTest::keyClick(form.txtTxfAnswer, Qt::Key_Backspace);
        EXPECT_EQ(form.txtTxfAnswer->toPlainText().size(), 299);
        // At 299 characters the text is still over the limit, so typing adds nothing; only
        // shortening is possible.
        QTest::keyClicks(form.txtTxfAnswer, QStringLiteral("ab"));
        EXPECT_EQ(form.txtTxfAnswer->toPlainText().size(), 299);
        // "|" is dropped, typed or pasted.
        form.txtTxfAnswer->clear();
        // insertPlainText goes past the key events, as a paste does, so the "|" must be removed
        // from the text itself. Left in, it would split the answer into two tokens.
        form.txtTxfAnswer->insertPlainText(QStringLiteral("a|b"));
        EXPECT_EQ(form.txtTxfAnswer->toPlainText(), QStringLiteral("ab"));
        form.txtTxfQuestion->setFocus();
        // Of 71 keys typed, the field keeps 64 characters.
        QTest::keyClicks(form.txtTxfQuestion, QString(70, QLatin1Char('q')) + QStringLiteral("|"));
        EXPECT_EQ(form.txtTxfQuestion->text().size(), 64);
        form.txtTxfQuestion->clear();
        form.txtTxfQuestion->insert(QStringLiteral("x|y"));
        EXPECT_EQ(form.txtTxfQuestion->text(), QStringLiteral("xy"));
        // Points run from -100 to 100.
        TypeAndLeave(form.txtTxfPointTrue, QStringLiteral("150"), form.txtTxfPointFalse);
        // The refused 150 gives way to the loaded value 1, not to the nearest limit, 100.
        EXPECT_EQ(form.txtTxfPointTrue->text(), QStringLiteral("1"));
        form.CmbOK->click();
    });
    ASSERT_TRUE(editor::EditorDialogs()->ShowObject(dialog));
    // Only question and answer differ from the loaded data; the check boxes 0 and 1 and the points
    // 1 and 0 come back as they were.
    EXPECT_EQ(dialog.Link->Data(), QStringLiteral("xy|0|1|ab|1|0"));
    EXPECT_EQ(prompts().Messages(), QStringList({RangeMessage(-100, 100)}));
}

} // namespace
