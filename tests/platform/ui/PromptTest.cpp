// The prompt service: the Qt dialogs driven headless, and the scripted
// service that every other test uses.
#include "platform/core/HostPaths.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/FontColorDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/QtPromptService.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Makes the Qt service the program's own for a test's lifetime.
struct QtServiceInstalled
{
    // SetPromptService hands back the service it replaces. Owning it here lets the destructor
    // install it again, also when an assertion ends the test early.
    QtServiceInstalled() : previous(SetPromptService(std::make_unique<QtPromptService>())) {}
    ~QtServiceInstalled() { SetPromptService(std::move(previous)); }
    std::unique_ptr<PromptService> previous;
};

// Sorted, so that expectations do not depend on the order in which Qt lists the buttons. Expected
// lists must be sorted the same way, by character code: "?" comes before "OK", "Annulla" before
// "No".
QStringList ButtonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

// Compares the whole text exactly and gives null when no button carries it.
QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

// Message blocks until the box is answered, so the answer is queued on a timer beforehand and runs
// inside the box's own event loop. What the box showed is copied out before the click, because the
// box is reached only while it is modal; the expectations then run after Message has returned.
TEST(QtPrompts, MessageBoxAnsweredBySiInTheRealModalLoop)
{
    QtPromptService qt;
    // With no function in the hook the box is left to its real modal loop, on which the timers
    // below depend.
    ModalHook realLoop(nullptr);
    QStringList seenButtons;
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    bool clicked = false;
    // Looks for the box once the modal loop runs, as a user would see it.
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // The timer can fire before the box is the active modal widget. The function then
            // queues itself again every 10 ms, so it and the variables it captures must outlive
            // the call to Message.
            QTimer::singleShot(10, answer);
            return;
        }
        seenButtons = ButtonTexts(box);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        if (QAbstractButton* yes = ButtonWithText(box, QStringLiteral("Sì"))) {
            yes->click();
            clicked = true;
        }
    };
    QTimer::singleShot(0, answer);
    const MsgResult result = qt.Message(QStringLiteral("Salvare le modifiche?\n<b>doc</b>"), MsgIcon::Exclamation,
                                        MsgButtons::YesNoCancel, QStringLiteral("Orvanto"));
    // Checked first: without the click the result and the copied values would say nothing about
    // the "Sì" button.
    ASSERT_TRUE(clicked);
    EXPECT_EQ(result, MsgResult::Yes);
    EXPECT_EQ(seenButtons, (QStringList{QStringLiteral("Annulla"), QStringLiteral("No"), QStringLiteral("Sì")}));
    EXPECT_EQ(seenTitle, QStringLiteral("Orvanto"));
    // The line break and the tags are held by the box exactly as passed, neither escaped nor
    // stripped.
    EXPECT_EQ(seenText, QStringLiteral("Salvare le modifiche?\n<b>doc</b>"));
    EXPECT_EQ(seenIcon, QMessageBox::Warning);
}

// Each button set is asked twice, once answered by a click on a named button and once by closing
// the dialog. The second pass pins down what a user who gives no explicit answer is taken to have
// said.
TEST(QtPrompts, EveryButtonSetHasItsItalianTextsAndAnswers)
{
    struct Row
    {
        MsgButtons buttons;
        QStringList texts; // sorted
        QString click;
        MsgResult clicked;
        // Sets with a Cancel button give Cancel. The others have their own way out: Ok gives Ok,
        // YesNo gives No and AbortRetryIgnore gives Abort.
        MsgResult wayOut; // Esc or close box
    };
    const Row rows[] = {
        {MsgButtons::Ok, {"OK"}, "OK", MsgResult::Ok, MsgResult::Ok},
        {MsgButtons::OkCancel, {"Annulla", "OK"}, "OK", MsgResult::Ok, MsgResult::Cancel},
        {MsgButtons::YesNo, {"No", "Sì"}, "No", MsgResult::No, MsgResult::No},
        {MsgButtons::YesNoCancel, {"Annulla", "No", "Sì"}, "Annulla", MsgResult::Cancel, MsgResult::Cancel},
        {MsgButtons::RetryCancel, {"Annulla", "Riprova"}, "Riprova", MsgResult::Retry, MsgResult::Cancel},
        {MsgButtons::AbortRetryIgnore, {"Ignora", "Interrompi", "Riprova"}, "Ignora", MsgResult::Ignore,
         MsgResult::Abort},
    };
    QtPromptService qt;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.click.toStdString());
        QStringList texts;
        {
            // The hook is handed the dialog in place of a user and must finish it before it
            // returns. Its block ends before the closing hook is made, so the two do not overlap.
            ModalHook hook([&](QDialog& d) {
                auto* box = qobject_cast<QMessageBox*>(&d);
                // Inside a hook a failed ASSERT leaves only the lambda, not the test; Message and
                // the lines after it still run.
                ASSERT_NE(box, nullptr);
                texts = ButtonTexts(box);
                ButtonWithText(box, row.click)->click();
            });
            EXPECT_EQ(qt.Message("x", MsgIcon::None, row.buttons, "t"), row.clicked);
        }
        EXPECT_EQ(texts, row.texts);
        ModalHook closeBox([](QDialog& d) { d.close(); });
        EXPECT_EQ(qt.Message("x", MsgIcon::None, row.buttons, "t"), row.wayOut);
    }
}

// The first dialog starts with "vecchio" and is accepted with "nuovo", which shows that the edited
// text comes back and not the initial one. The second is rejected and gives no value at all, so a
// caller can tell cancelling from keeping "vecchio".
TEST(QtPrompts, InputTextGivesTheTypedTextOrNothingOnCancel)
{
    QtPromptService qt;
    QString seenLabel;
    {
        ModalHook hook([&](QDialog& d) {
            auto* input = qobject_cast<QInputDialog*>(&d);
            ASSERT_NE(input, nullptr);
            seenLabel = input->labelText();
            EXPECT_EQ(input->textValue(), QStringLiteral("vecchio"));
            EXPECT_EQ(input->cancelButtonText(), QStringLiteral("Annulla"));
            input->setTextValue(QStringLiteral("nuovo"));
            input->accept();
        });
        EXPECT_EQ(qt.InputText("Nome:", "Richiesta dati", "vecchio"), QStringLiteral("nuovo"));
    }
    EXPECT_EQ(seenLabel, QStringLiteral("Nome:"));
    ModalHook cancel([](QDialog& d) { d.reject(); });
    EXPECT_EQ(qt.InputText("Nome:", "Richiesta dati", "vecchio"), std::nullopt);
}

// Colours are numbers with red in the lowest byte, while QColor takes red first. 0x00336699
// therefore opens the chooser at red 0x99, green 0x66, blue 0x33, and the chosen (0x01, 0x02,
// 0x03) comes back as 0x00030201. All three bytes differ in both colours, so a swapped pair would
// show.
TEST(QtPrompts, ColourChooserConvertsBgrBothWays)
{
    QtPromptService qt;
    QColor start;
    {
        ModalHook hook([&](QDialog& d) {
            auto* chooser = qobject_cast<QColorDialog*>(&d);
            ASSERT_NE(chooser, nullptr);
            start = chooser->currentColor();
            chooser->setCurrentColor(QColor(0x01, 0x02, 0x03));
            chooser->accept();
        });
        EXPECT_EQ(qt.ChooseColor(0x00336699), 0x00030201u);
    }
    EXPECT_EQ(start, QColor(0x99, 0x66, 0x33));
    ModalHook cancel([](QDialog& d) { d.reject(); });
    EXPECT_EQ(qt.ChooseColor(0x00336699), std::nullopt);
}

TEST(QtPrompts, FontChooserOffersTheColourWhenAsked)
{
    // A family that has a bold face, or the chooser could not keep bold.
    QString family;
    // Keeps the first family with a style named "Bold"; once one is found, the isEmpty test passes
    // over the rest.
    for (const QString& f : QFontDatabase::families())
        if (family.isEmpty() && QFontDatabase::styles(f).contains(QStringLiteral("Bold")))
            family = f;
    ASSERT_FALSE(family.isEmpty());
    QtPromptService qt;
    // The font dialog's colour button asks the program's own prompt service.
    QtServiceInstalled installed;
    FontChoice initial;
    initial.name = family;
    initial.size = 12;
    initial.bold = true;
    initial.underline = true;
    // Pure red, as red is the lowest byte. The green picked below comes back as 0x0000FF00.
    initial.color = 0x000000FF;

    bool colorButtonShown = false;
    quint32 colorOffered = 0;
    // One hook serves two dialogs. It is called for the font dialog, whose colour button opens the
    // colour chooser; that calls the hook again, nested in the click. The inner call picks green
    // and returns, and only then does the outer one accept the font.
    ModalHook hook([&](QDialog& d) {
        if (auto* chooser = qobject_cast<QColorDialog*>(&d)) {
            colorOffered = BgrFromColor(chooser->currentColor());
            chooser->setCurrentColor(QColor(0, 255, 0));
            chooser->accept();
            return;
        }
        auto* font = qobject_cast<FontColorDialog*>(&d);
        ASSERT_NE(font, nullptr);
        // isVisible is true only when the dialog itself is showing too, so the hook has to be
        // called after the dialog is shown.
        colorButtonShown = font->ColorButton()->isVisible();
        if (colorButtonShown)
            font->ColorButton()->click(); // the colour chooser opens on top
        font->accept();
    });
    const auto chosen = qt.ChooseFont(initial, true);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(colorButtonShown);
    EXPECT_EQ(colorOffered, 0x000000FFu);
    EXPECT_EQ(chosen->color, 0x0000FF00u);
    EXPECT_EQ(chosen->name, initial.name);
    EXPECT_DOUBLE_EQ(chosen->size, 12);
    EXPECT_TRUE(chosen->bold);
    EXPECT_TRUE(chosen->underline);
    EXPECT_FALSE(chosen->italic);

    // The same hook runs again and overwrites colorButtonShown, which is still true from the first
    // call. The check below thus fails both when the button is offered and when the hook is not
    // reached.
    EXPECT_TRUE(qt.ChooseFont(initial, false).has_value());
    EXPECT_FALSE(colorButtonShown);
}

// The choosers work with host paths, while callers pass and receive the suite's form. Expected
// values go through SuitePath, and what is read from the dialog itself is compared with the host
// path.
TEST(QtPrompts, FolderAndFileChoosersSpeakSuitePaths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Lavori"));
    const QString lavori = QDir(dir.path()).filePath("Lavori");
    QtPromptService qt;

    QString startShown;
    {
        ModalHook hook([&](QDialog& d) {
            auto* chooser = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(chooser, nullptr);
            startShown = chooser->directory().absolutePath();
            chooser->setDirectory(lavori); // the user walks into the folder
            d.accept(); // QFileDialog's own accept, which checks the choice
        });
        EXPECT_EQ(qt.ChooseFolder("\nScegli la cartella", SuitePath(dir.path())), SuitePath(lavori));
    }
    // The chooser opened in the folder it was given, before the hook moved it to "Lavori".
    EXPECT_EQ(startShown, QDir(dir.path()).absolutePath());

    QStringList filters;
    {
        ModalHook hook([&](QDialog& d) {
            auto* chooser = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(chooser, nullptr);
            filters = chooser->nameFilters();
            d.accept(); // the start name is already selected
        });
        // No file of this name is made: the chooser, asked with true, must accept a name that does
        // not exist yet and return it unchanged.
        const QString start = SuitePath(QDir(lavori).filePath("nuovo.ovd"));
        EXPECT_EQ(qt.ChooseFile(true, "Salva", "Documenti|*.ovd|Immagini|*.bmp;*.jpg", start), start);
    }
    // The filter text alternates description and patterns, parted by bars. "Immagini|*.bmp;*.jpg"
    // becomes one Qt filter, with the semicolon turned into a space and the patterns in brackets.
    EXPECT_EQ(filters, (QStringList{"Documenti (*.ovd)", "Immagini (*.bmp *.jpg)"}));
    ModalHook cancel([](QDialog& d) { d.reject(); });
    EXPECT_EQ(qt.ChooseFolder("x", QString()), std::nullopt);
}

// Constructing ScriptedPrompts is enough to make it answer MsgBox and Prompts(). Answers are used
// up in the order scripted, so the calls below must ask for a message, an input and a colour in
// that order. An answer of nullopt stands for a cancelled chooser.
TEST(ScriptedPrompts, AnswersInOrderAndRecordsWhatWasAsked)
{
    ScriptedPrompts prompts;
    prompts.AnswerMessage(MsgResult::No).AnswerInput(QStringLiteral("42")).AnswerColor(std::nullopt);
    // MsgBox is given no title below and takes this one. It is program-wide state, so it is
    // cleared again before the checks.
    SetDefaultPromptTitle(QStringLiteral("Orvanto"));

    EXPECT_EQ(MsgBox("Sovrascrivere?", MsgIcon::Question, MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(Prompts().InputText("Valore:", "Richiesta dati", "1"), QStringLiteral("42"));
    EXPECT_EQ(Prompts().ChooseColor(0xFF), std::nullopt);
    SetDefaultPromptTitle(QString());

    ASSERT_EQ(prompts.Asked().size(), 3u);
    const auto& box = prompts.Asked()[0];
    EXPECT_EQ(box.text, QStringLiteral("Sovrascrivere?"));
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.title, QStringLiteral("Orvanto"));
    EXPECT_EQ(prompts.Asked()[1].initial, QStringLiteral("1"));
    EXPECT_EQ(prompts.Messages(), QStringList{"Sovrascrivere?"});
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_TRUE(prompts.Unexpected().isEmpty());
}

// A prompt that does not match the next scripted answer leaves that answer in the queue. The two
// messages get their way out, Cancel and No, the folder chooser then takes its answer, and the
// font chooser finds the queue empty and gets nullopt.
TEST(ScriptedPrompts, UnexpectedPromptIsNotedAndGetsTheWayOut)
{
    ScriptedPrompts prompts;
    prompts.AnswerFolder(QStringLiteral("C:\\Lavori"));

    // A message where a folder chooser was scripted: noted, the answer kept.
    EXPECT_EQ(MsgBox("Errore", MsgIcon::Critical, MsgButtons::YesNoCancel), MsgResult::Cancel);
    EXPECT_EQ(MsgBox("Errore", MsgIcon::Critical, MsgButtons::YesNo), MsgResult::No);
    EXPECT_FALSE(prompts.AllAnswered());
    EXPECT_EQ(Prompts().ChooseFolder("\nCartella", "C:\\"), QStringLiteral("C:\\Lavori"));
    EXPECT_EQ(Prompts().ChooseFont(FontChoice(), true), std::nullopt);
    EXPECT_TRUE(prompts.AllAnswered());
    // Two messages and the font chooser, in the order asked. The first note mentions the folder
    // chooser, whose answer was next in line; the last one names the font chooser.
    ASSERT_EQ(prompts.Unexpected().size(), 3);
    EXPECT_TRUE(prompts.Unexpected()[0].contains("folder chooser"));
    EXPECT_TRUE(prompts.Unexpected()[2].contains("font chooser"));
    // Unexpected prompts are recorded too, so the folder chooser is third, after both messages.
    // Its title keeps the leading line break.
    EXPECT_EQ(prompts.Asked()[2].title, QStringLiteral("\nCartella"));
}

// Scripted services nest: the innermost one receives the calls, and each puts back its predecessor
// when destroyed. The outer one counts one beep, not two, because the first went to the inner
// service.
TEST(ScriptedPrompts, LeavingTheScopePutsTheServiceBeforeItBack)
{
    PromptService* before = &Prompts();
    {
        ScriptedPrompts outer;
        {
            ScriptedPrompts prompts;
            Prompts().Beep();
            EXPECT_EQ(prompts.Beeps(), 1);
        }
        Prompts().Beep();
        EXPECT_EQ(outer.Beeps(), 1);
    }
    EXPECT_EQ(&Prompts(), before);

    // Without any installed service the Qt one answers.
    auto installed = SetPromptService(nullptr);
    EXPECT_NE(dynamic_cast<QtPromptService*>(&Prompts()), nullptr);
    SetPromptService(std::move(installed));
    EXPECT_EQ(&Prompts(), before);
}

// The box is asked of the Qt service directly, while the scripted service is the program's own.
// The help reports its missing page through the latter, so that message needs a scripted answer
// and does not reach the hook, which sees one dialog only.
TEST(QtPrompts, TheHelpButtonOpensItsTopicAndLeavesTheBoxOpen)
{
    QtPromptService qt;
    ScriptedPrompts others; // what the help says of a missing page
    others.AnswerMessage(MsgResult::Ok);
    QTemporaryDir dir;
    // Nothing is created under the temporary folder, so topic 999 has no page and the help has to
    // report "999.html".
    const QString helpFile = SuitePath(dir.path()) + QStringLiteral("\\Help\\Orvantoh.hlp");
    int shown = 0;
    ModalHook hook([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        ++shown;
        EXPECT_EQ(ButtonTexts(box), (QStringList{QStringLiteral("?"), QStringLiteral("OK")}));
        ButtonWithText(box, QStringLiteral("?"))->click();
        EXPECT_TRUE(box->isVisible()) << "the help closed the box";
        ButtonWithText(box, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(qt.MessageWithHelp("x", MsgIcon::Exclamation, MsgButtons::Ok, "t", helpFile, 999), MsgResult::Ok);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(others.Messages().size(), 1);
    EXPECT_TRUE(others.Messages().front().contains(QStringLiteral("999.html"))) << others.Messages().front().toStdString();
}

TEST(ScriptedPrompts, RecordTheHelpTopicOfABox)
{
    ScriptedPrompts prompts;
    prompts.AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(MsgBoxHelp("x", MsgIcon::Exclamation, MsgButtons::Ok, "C:\\a.hlp", 999), MsgResult::Ok);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked().front().helpTopic, 999);
    EXPECT_EQ(prompts.Asked().front().helpFile, QStringLiteral("C:\\a.hlp"));
}
