/*
 * Exercises the link dialog with links that point at a tagged word of a text (action 16) and with
 * show-window links of kind 3, whose file is turned into an .ole object. The anchor tests first
 * write a small text and open it in the text window. They then run the dialog through Edit, whose
 * callback works the controls while the dialog is open. The dialog and the test share one link
 * set, so the set built by MakeLinks is also where the result is read. Tags are checked in the
 * file on disk, and message boxes through the answers queued beforehand.
 */
#include "tests/editor/dialogs/LinkTestSupport.h"

#include "editor/dialogs/frmLink.h"
#include "editor/shell/Global.h"

#include "runtime/MxWinText.h"
#include "runtime/frmBuilder.h"

#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/EmbeddedObject.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

namespace {

using linktest::Describe;
using linktest::LinkEditorTest;
using linktest::MakeLinks;

// Compared whole with the dialog's prompt, so a change of wording there has to be repeated here.
const QString kNoSelection = QStringLiteral("Non è stato selezionato nessun testo al quale riferire il salto");

class AnchorTags : public LinkEditorTest
{
protected:
    // Writes a text "uno due tre" with the numbered tags given on its words
    // (0 for none), and shows it in the node's text window.
    void ShowText(const QString& name, const std::vector<int>& tags = {})
    {
        // This helper must return void, because the ASSERT macros below leave it with a plain
        // return.
        platform::richtext::ATX32 text;
        text.setPlainText(QStringLiteral("uno due tre"));
        for (size_t i = 0; i < tags.size(); ++i) {
            // Tags {1, 0, 3} mark "uno" and "tre" and leave "due" free.
            if (!tags[i])
                continue;
            // Every word has three letters and one space after it, so word i starts at 4 * i:
            // "due" at 4, "tre" at 8.
            text.setSelStart(int(i) * 4);
            text.setSelLength(3);
            text.setNTag(tags[i]);
        }
        text.setSelStart(0);
        text.setSelLength(0);
        // Type 2 goes with an .atx name and 3 with any other; the .rtf test gets its untaggable
        // text this way.
        text.setTextFileType(name.endsWith(QStringLiteral(".atx")) ? 2 : 3);
        text.setFileName(Suite(name));
        text.SaveFile();
        QString file = Suite(name);
        ASSERT_GT(editor::Global::InsertTextWindow(file, true), 0);
        viewer = runtime::Builder().mxwText(0);
        ASSERT_NE(viewer, nullptr);
    }
    // The tag number on each word of the file as it is saved.
    std::vector<int> TagsInFile(const QString& name)
    {
        // A separate control loads the file, so the tags come from the disk and not from what the
        // viewer or the dialog holds.
        platform::richtext::ATX32 text;
        text.setTextFileType(2);
        text.setFileName(Suite(name));
        text.LoadFile();
        std::vector<int> tags;
        for (int word = 0; word < 3; ++word) {
            text.setSelStart(word * 4);
            text.setSelLength(3);
            const int tag = text.NTag();
            // INT_MIN stands for a selection without a tag; it becomes 0 so that the result
            // compares with the list given to ShowText.
            tags.push_back(tag == INT_MIN ? 0 : tag);
        }
        return tags;
    }

    // Null until ShowText has run, so a test calls that before it uses the viewer.
    runtime::MxWinText* viewer = nullptr;
};

TEST_F(AnchorTags, ASelectedWordTakesTheSmallestFreeTagAndReopeningSelectsIt)
{
    // Tags 1 and 3 are taken, which makes 2 the smallest free number.
    ShowText(QStringLiteral("testo.atx"), {1, 0, 3});
    const auto links = MakeLinks({{0, QString()}});
    EXPECT_TRUE(Edit(links, [&](editor::frmLink& form) {
        ClickTree(form, QStringLiteral("ActAnchorText"));
        EXPECT_EQ(form.CurrentPanel(), 40);
        EXPECT_TRUE(form.AtxAnchor->isEnabled());
        EXPECT_EQ(form.AtxAnchor->SelLength(), 0);
        // The free number is worked out when the panel opens, before a word has been selected.
        EXPECT_EQ(form.AtxAnchor->property("Tag").toString(), QStringLiteral("2"));
        form.AtxAnchor->setSelStart(4);
        form.AtxAnchor->setSelLength(3);
        form.CmbOK->click();
    }));
    // The fresh link (action 0) has become action 16, with the tag number as its data.
    EXPECT_EQ(Describe(links), QStringList{QStringLiteral("16:2")});
    EXPECT_EQ(TagsInFile(QStringLiteral("testo.atx")), (std::vector<int>{1, 2, 3}));
    // The stage's text window shows the file again, with the new tag.
    EXPECT_FALSE(viewer->Modified());
    EXPECT_TRUE(viewer->FindNTag(2));

    const QFileInfo before(Host(QStringLiteral("testo.atx")));
    QFile saved(Host(QStringLiteral("testo.atx")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes are kept to show that confirming the same word a second time leaves the file's
    // content as it was.
    const QByteArray content = saved.readAll();
    saved.close();
    EXPECT_TRUE(Edit(links, [&](editor::frmLink& form) {
        EXPECT_EQ(form.AtxAnchor->SelText(), QStringLiteral("due"));
        form.CmbOK->click();
    }));
    EXPECT_EQ(Describe(links), QStringList{QStringLiteral("16:2")});
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), content);
    EXPECT_EQ(QFileInfo(Host(QStringLiteral("testo.atx"))).lastModified(), before.lastModified());
}

TEST_F(AnchorTags, AnEarlierLinkOfTheSetNamesTheText)
{
    // The stage shows nodo.atx, but the first link opens altro.atx in a text window (kind 1), and
    // that is the text the second tab must load.
    ShowText(QStringLiteral("nodo.atx"));
    platform::richtext::ATX32 other;
    other.setPlainText(QStringLiteral("altro testo qui"));
    other.setTextFileType(2);
    other.setFileName(Suite(QStringLiteral("altro.atx")));
    other.SaveFile();
    const auto links = MakeLinks({{6, QStringLiteral("1||altro.atx||0|3|0")}, {16, QStringLiteral("5")}});
    EXPECT_FALSE(Edit(links, [&](editor::frmLink& form) {
        form.TabColleg->setCurrentIndex(1);
        EXPECT_TRUE(form.AtxAnchor->toPlainText().startsWith(QStringLiteral("altro testo")));
        form.CmbAnnulla->click();
    }));
    // Tag 5 is not in the text: a beep, and nothing selected.
    EXPECT_EQ(Prompts().Beeps(), 1);
    // The beep is counted apart from the message boxes, so a missing tag opens no prompt.
    EXPECT_TRUE(Prompts().Asked().empty());
}

TEST_F(AnchorTags, ARichTextCannotBeTagged)
{
    ShowText(QStringLiteral("testo.rtf"));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    const auto links = MakeLinks({{16, QStringLiteral("1")}});
    EXPECT_FALSE(Edit(links, [&](editor::frmLink& form) {
        EXPECT_FALSE(form.AtxAnchor->isEnabled());
        EXPECT_EQ(form.AtxAnchor->toPlainText().trimmed(), QStringLiteral("Testo non in formato ATX"));
        form.CmbOK->click();
        // The refusal leaves the dialog open, so the callback has to cancel it, and Edit then
        // answers false.
        EXPECT_TRUE(IsOpen(form));
        form.CmbAnnulla->click();
    }));
    EXPECT_EQ(Prompts().Messages(), QStringList{kNoSelection});
}

TEST_F(AnchorTags, AModifiedStageTextIsAskedAboutAndCancelFailsTheStore)
{
    ShowText(QStringLiteral("testo.atx"));
    // Changes the text in the viewer alone; the file still holds the three words until someone
    // saves it.
    viewer->findChild<platform::richtext::ATX32*>()->setPlainText(QStringLiteral("uno due tre quattro"));
    ASSERT_TRUE(viewer->Modified());
    // The answers are used in order: Cancel stops the first OK, Yes lets the second one through.
    Prompts().AnswerMessage(platform::MsgResult::Cancel).AnswerMessage(platform::MsgResult::Yes);
    const auto links = MakeLinks({{0, QString()}});
    EXPECT_TRUE(Edit(links, [&](editor::frmLink& form) {
        ClickTree(form, QStringLiteral("ActAnchorText"));
        form.AtxAnchor->setSelStart(8);
        form.AtxAnchor->setSelLength(3);
        form.CmbOK->click();
        EXPECT_TRUE(IsOpen(form));
        // The selection made above still stands, so the same store is simply tried again.
        form.CmbOK->click();
    }));
    EXPECT_EQ(Prompts().Messages(), (QStringList{QStringLiteral("Vuoi memorizzare i cambiamenti in testo.atx ?"),
                                                 QStringLiteral("Vuoi memorizzare i cambiamenti in testo.atx ?")}));
    // ShowText gave no tags here, so the first free number is 1.
    EXPECT_EQ(Describe(links), QStringList{QStringLiteral("16:1")});
    // The viewer's edits were saved first, then the word tagged.
    platform::richtext::ATX32 text;
    text.setTextFileType(2);
    text.setFileName(Suite(QStringLiteral("testo.atx")));
    text.LoadFile();
    EXPECT_EQ(text.toPlainText(), QStringLiteral("uno due tre quattro"));
    text.setSelStart(0);
    text.setSelLength(0);
    // The search begins at the empty selection set above, answers with the position 0 on this
    // call, and leaves the tagged word selected for the next check.
    ASSERT_EQ(platform::richtext::FIND_NTAG(text, 1, platform::richtext::kSearchForward), 0);
    EXPECT_EQ(text.SelText(), QStringLiteral("tre"));
}

TEST_F(AnchorTags, AnOleLinkComesBackNamingItsObjectFile)
{
    WriteFile(QStringLiteral("conti.xls"), "foglio");
    WriteFile(QStringLiteral("dati/bilancio.xls"), "altro");
    // The first link shows that window number 2 survives and the surplus "extra" token is dropped;
    // the third already names an .ole file and passes unchanged, although no such file was
    // written.
    const auto links = MakeLinks({{6, QStringLiteral("3|2|conti.xls||0|3|0|extra")},
                                  {6, QStringLiteral("3||dati\\bilancio.xls||0|3|0")},
                                  {6, QStringLiteral("3||pronto.ole||0|3|0")}});
    // OK is pressed with the first tab showing, yet the links behind it are converted too.
    EXPECT_TRUE(Edit(links, [&](editor::frmLink& form) { form.CmbOK->click(); }));
    EXPECT_EQ(Describe(links), (QStringList{QStringLiteral("6:3|2|conti.ole||0|3|0"),
                                            QStringLiteral("6:3||dati\\bilancio.ole||0|3|0"),
                                            QStringLiteral("6:3||pronto.ole||0|3|0")}));
    EXPECT_TRUE(QFileInfo::exists(Host(QStringLiteral("conti.ole"))));
    EXPECT_TRUE(QFileInfo::exists(Host(QStringLiteral("dati/bilancio.ole"))));

    // A file that cannot be embedded leaves its link as it was.
    const auto missing = MakeLinks({{6, QStringLiteral("3||manca.xls||0|3|0")}});
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // The failed embedding costs one message but does not stop OK, unlike a failed panel check.
    EXPECT_TRUE(Edit(missing, [&](editor::frmLink& form) { form.CmbOK->click(); }));
    EXPECT_EQ(Describe(missing), QStringList{QStringLiteral("6:3||manca.xls||0|3|0")});
    EXPECT_EQ(Prompts().Asked().size(), 1u);
}

} // namespace
