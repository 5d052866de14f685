// Find: the dialog's proposal and settings, the search in both directions
// from the caret or an end, the repeat with F3, and the phrase as typed.
#include "TextTestSupport.h"

#include "common/frmFindText.h"
#include "platform/richtext/ATX32.h"
#include "text/Global.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace texttest;

namespace {

class Find : public TextTest
{
protected:
    void SetUp() override
    {
        Start(QString(), QStringLiteral("-3"));
        Text().insertPlainText(QStringLiteral("Alfa beta ALFA gamma alfa"));
    }

    void Select(int start, int length)
    {
        Text().setSelStart(start);
        Text().setSelLength(length);
    }

    // "T&rova" with the dialog filled by the user; what the dialog proposed.
    QString Search(const QString& phrase, bool forward = true, bool fromStart = false, bool matchCase = false)
    {
        QString proposed;
        WithDialog(
            [&](QDialog& dialog) {
                auto& form = dynamic_cast<common::frmFindText&>(dialog);
                proposed = form.TextWhat->currentText();
                form.TextWhat->setEditText(phrase);
                (forward ? form.OptionFwd : form.OptionBck)->setChecked(true);
                (fromStart ? form.OptionTopBot : form.OptionCur)->setChecked(true);
                form.CheckCaseSen->setChecked(matchCase);
                form.Search->click();
            },
            [&] { Main().meSearch->trigger(); });
        return proposed;
    }

    int Found() { return Text().SelStart(); }
};

} // namespace

TEST_F(Find, TheDialogProposesAShortSelectionOnly)
{
    Text().selectAll();
    Text().insertPlainText(QStringLiteral("precipitevole e una frase di quaranta caratteri esatti qui"));
    Select(0, 12);
    EXPECT_EQ(Search(QStringLiteral("frase")), QStringLiteral("precipitevol"));
    EXPECT_EQ(Text().SelText(), QStringLiteral("frase"));
    Select(0, 40);
    EXPECT_EQ(Search(QStringLiteral("frase")), QString());

    // Cerca with an empty box does nothing; Annulla searches nothing.
    Select(0, 0);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFindText&>(dialog);
            EXPECT_EQ(form.OptionFwd->isChecked(), true);
            form.TextWhat->setEditText(QString());
            form.Search->click();
            EXPECT_TRUE(form.isVisible());
            form.Cancel->click();
        },
        [&] { Main().meSearch->trigger(); });
    EXPECT_EQ(Found(), 0);
    EXPECT_EQ(text::Program().Find().Text, QStringLiteral("frase"));
}

TEST_F(Find, SearchesGoBothWaysFromTheCaretOrAnEndAndRepeatPastTheLastFound)
{
    // "Alfa beta ALFA gamma alfa": Alfa at 0, ALFA at 10, alfa at 21.
    Select(3, 0);
    Search(QStringLiteral("alfa"));
    EXPECT_EQ(Found(), 10);
    EXPECT_EQ(Text().SelLength(), 4);
    Main().meSearchAgain->trigger();
    EXPECT_EQ(Found(), 21);

    // From the end, backwards; F3 continues backwards from the phrase found.
    Search(QStringLiteral("alfa"), false, true);
    EXPECT_EQ(Found(), 21);
    Main().meSearchAgain->trigger();
    EXPECT_EQ(Found(), 10);
    Main().meSearchAgain->trigger();
    EXPECT_EQ(Found(), 0);
    EXPECT_TRUE(text::Program().Find().FromStart);

    // From the start, forwards; F3 goes on from the phrase, not from the start.
    Select(15, 0);
    Search(QStringLiteral("alfa"), true, true);
    EXPECT_EQ(Found(), 0);
    Main().meSearchAgain->trigger();
    EXPECT_EQ(Found(), 10);

    // Case: a capital does not find small letters.
    Select(0, 0);
    Search(QStringLiteral("ALFA"), true, false, true);
    EXPECT_EQ(Found(), 10);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().meSearchAgain->trigger();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral(
                              "Ricerca in documento completata. L'elemento ricercato non è stato trovato.")});
    EXPECT_EQ(Prompts().Asked().back().icon, platform::MsgIcon::Information);
    // The selection stays as it was.
    EXPECT_EQ(Found(), 10);
    EXPECT_EQ(Text().SelLength(), 4);
}

TEST_F(Find, FindNextBeforeAnySearchAsksAndThePhraseIsTakenAsTyped)
{
    Text().selectAll();
    Text().insertPlainText(QStringLiteral("a ? b łódź c"));
    Select(0, 0);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFindText&>(dialog);
            form.TextWhat->setEditText(QStringLiteral("łódź"));
            form.Search->click();
        },
        [&] { Main().meSearchAgain->trigger(); });
    EXPECT_EQ(Found(), 6);
    EXPECT_EQ(Text().SelText(), QStringLiteral("łódź"));
}
