/*
 * Runs the editor's insert commands on a node and checks what they leave behind: buttons, links,
 * text fields, file and font counts, the modified flag and the messages shown. The insert commands
 * take their target from the current selection, so a test makes a window, selects it and then
 * calls the command. What the link editor, a settings dialog or a message box is to answer must be
 * set up before that call. MatchWindowLinks stands apart: it compares two sets of links and works
 * on the windows that their data names.
 */
#include "tests/editor/shell/EditingNodeTest.h"

#include "editor/shell/Global.h"
#include "editor/shell/classButtonSupply.h"

#include "model/EditorSelection.h"
#include "runtime/MxWinText.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "platform/fx/FxControl.h"

#include "common/Utility.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/ScriptedPrompts.h"

namespace {

using shelltest::EditingNodeTest;
using editor::Global::InsertLink;

// Adds nothing to its base; it gives these tests a suite name of their own.
class InsertLinks : public EditingNodeTest
{
};

// Text of an internal error as the message box shows it: the heading, a line feed, then the
// procedure and its complaint.
QString Internal(const QString& text)
{
    return QStringLiteral("Errore interno:") + QChar(10) + text;
}

TEST_F(InsertLinks, AButtonGetsItsLinksUnderOneNumberOrGoesWhenTheEditorIsCancelled)
{
    const auto background = Window(0);
    Select(background);
    // Each pair is the action number and the data of one link that the link editor hands back.
    LinkEditorGives({{1, QStringLiteral("2")}, {3, QStringLiteral("suono.wav")}});
    InsertLink();
    ASSERT_EQ(background->Btn()->size(), 1u);
    const auto button = background->Btn()->front();
    ASSERT_EQ(button->Lnk()->size(), 2u);
    // Both links carry the number 1: links that belong to one button share their number, so it
    // does not identify a single link.
    EXPECT_EQ(button->Lnk()->at(0)->Id(), 1);
    EXPECT_EQ(button->Lnk()->at(1)->Id(), 1);
    // Default place and size of a new button on a background that has no other button and is not
    // on show.
    EXPECT_EQ(QRect(button->Left(), button->top(), button->Width(), button->Height()), QRect(300, 300, 1000, 500));
    EXPECT_TRUE(document->Modified());

    // Cleared so that the check after the cancelled insert sees only what that call does.
    document->setModified(false);
    // An empty list stands for a cancelled link editor. The count of 1 below is the button from
    // the first call; the new one is gone and the document does not count as changed.
    LinkEditorGives({});
    InsertLink();
    EXPECT_EQ(background->Btn()->size(), 1u);
    EXPECT_FALSE(document->Modified());

    // An image window takes buttons in button mode only.
    const auto image = Window(3);
    Select(image);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    InsertLink();
    // Mode 1 is the "Pulsanti" mode that the refusal asks for. The same command then works, and
    // the list of messages still holds just the one refusal.
    image->setImageMode(1);
    LinkEditorGives({{1, QStringLiteral("3")}});
    InsertLink();
    EXPECT_EQ(image->Btn()->size(), 1u);
    EXPECT_EQ(Prompts().Messages(),
              QStringList(QStringLiteral("Per inserire i collegamenti all'interno della finestra Immagine è necessario "
                                         "prima impostare la modalità \"Pulsanti\"")));
}

TEST_F(InsertLinks, RefusalsByWindowKindChangeNothing)
{
    Write(QStringLiteral("nota.txt"), "testo");
    const auto text = Window(7, Suite(QStringLiteral("nota.txt")));
    // The text window is on show with nothing marked in it, so it gets as far as the check for a
    // selection and is refused there.
    runtime::Visual::ShowWin(text, true);
    const auto movie = Window(5);
    const auto background = Window(0);
    struct Case
    {
        std::shared_ptr<model::classMxWindow> window;
        QString message;
    };
    // Three separate checks: no window at all, a text window without marked text, and a kind that
    // takes no links. The first two are told as plain messages, the last as an internal error.
    const Case cases[] = {
        {nullptr, QStringLiteral("Nessuna finestra selezionata")},
        {text, QStringLiteral("Nessun testo selezionato a cui attribuire il collegamento")},
        {movie, Internal(QStringLiteral("Global.InsertLink: la finestra non supporta i collegamenti"))},
    };
    for (const Case& c : cases) {
        Select(c.window);
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        InsertLink();
        // Messages pile up over the whole test, so the newest one belongs to the call just made.
        EXPECT_EQ(Prompts().Messages().last(), c.message);
    }
    // The inserts that only the background takes.
    Select(text);
    // The commands take no arguments, so plain function pointers let one loop run all three on the
    // selected text window.
    const std::pair<void (*)(), QString> backgroundOnly[] = {
        {&editor::Global::InsertCheckButton, QStringLiteral("Global.InsertCheckButton: la finestra non supporta i tasti scelta")},
        {&editor::Global::InsertTextField, QStringLiteral("Global.InsertTextField: la finestra non supporta i campi testo")},
        {&editor::Global::InsertCorrectionButton,
         QStringLiteral("Global.InsertCheckButton: la finestra non supporta il tasto di correzione")},
    };
    for (const auto& [command, message] : backgroundOnly) {
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        command();
        EXPECT_EQ(Prompts().Messages().last(), Internal(message));
    }
    // No link editor was opened, so the refusals come before it.
    EXPECT_EQ(dialogs->shown, 0);
    EXPECT_TRUE(text->Lnk()->empty());
    // The background stands in the same node and could take these objects, but a command does not
    // fall back on it when another window is selected.
    EXPECT_TRUE(background->Btn()->empty());
    EXPECT_FALSE(document->Modified());
}

TEST_F(InsertLinks, ALinkInATextFileTagsTheSelectionAndKeepsTheTextAsAtx)
{
    Write(QStringLiteral("nota.txt"), "una parola");
    const auto text = Window(7, Suite(QStringLiteral("nota.txt")));
    runtime::Visual::ShowWin(text, true);
    auto* viewer = qobject_cast<runtime::MxWinText*>(text->Viewer());
    ASSERT_NE(viewer, nullptr);
    // In "una parola" position 4 with length 6 marks "parola".
    viewer->atxText()->setSelStart(4);
    viewer->atxText()->setSelLength(6);
    Select(text);
    LinkEditorGives({{1, QStringLiteral("2")}});
    InsertLink();
    EXPECT_EQ(text->Lnk()->size(), 1u);
    EXPECT_EQ(text->Lnk()->front()->Id(), 1);
    // Plain text cannot carry the link's tag, so the text is saved as .atx and the window points
    // to the new file.
    EXPECT_EQ(text->FileName(), Suite(QStringLiteral("nota.atx")));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("nota.atx"))));
    // The document's count moves along with the name: the .txt falls to 0 and the .atx rises to 1.
    // Files counts uses in the document, not files on disk.
    EXPECT_EQ(Files(QStringLiteral("nota.txt")), 0);
    EXPECT_EQ(Files(QStringLiteral("nota.atx")), 1);
    // Positions 5 and 6 are the "ar" inside "parola". The tag read there is 1, the number of the
    // link, which is how marked text and link are tied together.
    viewer->atxText()->setSelStart(5);
    viewer->atxText()->setSelLength(2);
    EXPECT_EQ(viewer->htag(), 1);
    EXPECT_TRUE(document->Modified());
}

TEST_F(InsertLinks, AnAtxOfTheSameNameIsReplacedOnlyWhenTheAuthorAgrees)
{
    Write(QStringLiteral("nota.txt"), "una parola");
    // A file with other content already holds the name that the text would be saved under.
    Write(QStringLiteral("nota.atx"), "altro");
    const auto text = Window(7, Suite(QStringLiteral("nota.txt")));
    runtime::Visual::ShowWin(text, true);
    auto* viewer = qobject_cast<runtime::MxWinText*>(text->Viewer());
    ASSERT_NE(viewer, nullptr);
    viewer->atxText()->setSelStart(0);
    viewer->atxText()->setSelLength(3);
    Select(text);
    // An answer is ready, but the question about the file comes first, and after No the link
    // editor is not opened, as the count of 0 below shows.
    LinkEditorGives({{1, QStringLiteral("2")}});
    Prompts().AnswerMessage(platform::MsgResult::No);
    InsertLink();
    EXPECT_EQ(Prompts().Messages(), QStringList(QStringLiteral("Il file nota.atx esiste già. Vuoi sostituirlo?")));
    EXPECT_EQ(dialogs->shown, 0);
    EXPECT_TRUE(text->Lnk()->empty());
    EXPECT_EQ(text->FileName(), Suite(QStringLiteral("nota.txt")));
    // Read back from disk, because an unchanged window name alone would not show that the other
    // file was spared.
    QFile kept(Host(QStringLiteral("nota.atx")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("altro"));
}

TEST_F(InsertLinks, ADatabaseFormTakesTheLinkInItsCurrentRecord)
{
    for (const char* form : {"elenco.frt", "lista.frl"}) {
        // The script keeps a list of the calls made on the form viewer, which stands in for a real
        // database form.
        runtimetest::FormScript script;
        runtimetest::FakeFormViewer viewer(script, nullptr);
        const auto window = Window(2, Suite(QLatin1String(form)));
        window->setViewer(&viewer);
        Select(window);
        LinkEditorGives({{1, QStringLiteral("2")}});
        InsertLink();
        // The ending of the file name decides which member must be called: "elenco.frt" leads to
        // "FRT_OrvantoLink 1" and "lista.frl" to "FRL_OrvantoLink 1". The 1 is the number of the
        // new link.
        const QString member = QLatin1String(form).endsWith(QLatin1String("frt")) ? QStringLiteral("FRT")
                                                                                  : QStringLiteral("FRL");
        EXPECT_TRUE(script.calls.contains(member + QStringLiteral("_OrvantoLink 1"))) << form;
        // The viewer is a local of the loop body, so the window must let go of it before it is
        // destroyed.
        window->setViewer(nullptr);
    }
}

TEST_F(InsertLinks, SettingsDialogsGetTheInitialDataAndCancelRemovesTheObject)
{
    const auto background = Window(0);
    Select(background);
    // A choice key: its caption is the answer the dialog returned.
    editorDialogs->object = [](editor::ObjectDialog& dialog) {
        // The data is a row of fields parted by bars. The second one, "Risposta A", turns up as
        // the caption of the key below. Returning true accepts the dialog.
        dialog.Link->setData(QStringLiteral("Domanda|Risposta A|0|0|0|1|0"));
        return true;
    };
    editor::Global::InsertCheckButton();
    // shownObject keeps the dialog as the command set it up, so its fields can be checked after
    // the call.
    EXPECT_TRUE(editorDialogs->shownObject.ObjCheckButton);
    // The link's action tells the two objects apart: 50 for a choice key, 75 for a text field.
    EXPECT_EQ(editorDialogs->shownObject.Link->Action(), 50);
    // The same collection, not merely an equal one: the dialog works with the buttons of the
    // background itself.
    EXPECT_EQ(editorDialogs->shownObject.Buttons, background->Btn());
    ASSERT_EQ(background->Btn()->size(), 1u);
    const auto key = background->Btn()->front();
    EXPECT_TRUE(key->CheckButton());
    EXPECT_EQ(key->Caption(), QStringLiteral("Risposta A"));
    EXPECT_EQ(QSize(key->Width(), key->Height()), QSize(1000, 500));

    // A text field.
    editorDialogs->object = [](editor::ObjectDialog& dialog) {
        // Checked inside the answer, while the link still has the data that the command gave it
        // before the dialog was shown.
        EXPECT_EQ(dialog.Link->Data(), QStringLiteral("|0|0||1|0"));
        return true;
    };
    editor::Global::InsertTextField();
    EXPECT_FALSE(editorDialogs->shownObject.ObjCheckButton);
    EXPECT_EQ(editorDialogs->shownObject.Link->Action(), 75);
    EXPECT_EQ(editorDialogs->shownObject.CheckIfOnlyOneTextField, background->Txf());
    ASSERT_EQ(background->Txf()->size(), 1u);
    const auto field = background->Txf()->front();
    // The field's kind is the same number as the action of its link.
    EXPECT_EQ(field->Kind(), 75);
    EXPECT_EQ(QSize(field->Width(), field->Height()), QSize(1500, 500));

    // Cancelled: nothing stays.
    editorDialogs->object = nullptr;
    // With no answer function the dialogs count as cancelled. The counts of 1 are the key and the
    // field made above, so the two new objects were taken away again.
    editor::Global::InsertCheckButton();
    editor::Global::InsertTextField();
    EXPECT_EQ(background->Btn()->size(), 1u);
    EXPECT_EQ(background->Txf()->size(), 1u);
}

TEST_F(InsertLinks, OneCorrectionKeyPerNodeAndNoneWithoutItsDialog)
{
    const auto background = Window(0);
    Select(background);
    // With nothing to show the dialog the command ends without a key. No answer to a message is
    // queued here either.
    App().Get<runtime::RuntimeProgram>()->services.correctionKeyDialogs = nullptr;
    editor::Global::InsertCorrectionButton();
    EXPECT_TRUE(background->Btn()->empty());

    App().Get<runtime::RuntimeProgram>()->services.correctionKeyDialogs = correctionKeys;
    // The answer replaces the dialog's links with a set of three. All of them end up on one key,
    // the first with action 100 and the others with action 1.
    correctionKeys->answer = [this](runtime::CorrectionKeyDialog& dialog) {
        dialog.Links = std::make_shared<model::MxLinkCollection>();
        dialog.Links->push_back(Link(100, QStringLiteral("0|0|0|1|1||")));
        dialog.Links->push_back(Link(1, QStringLiteral("2")));
        dialog.Links->push_back(Link(1, QStringLiteral("3")));
        return true;
    };
    editor::Global::InsertCorrectionButton();
    // Starting values that the command puts into the dialog; the answer above leaves them alone.
    EXPECT_EQ(correctionKeys->shownDialog.txtMaxAnswerFalse, QStringLiteral("0"));
    EXPECT_EQ(correctionKeys->shownDialog.txtPntMin, QStringLiteral("50"));
    EXPECT_EQ(correctionKeys->shownDialog.optOnlyThis, 0);
    ASSERT_EQ(background->Btn()->size(), 1u);
    EXPECT_EQ(background->Btn()->front()->Lnk()->size(), 3u);

    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::InsertCorrectionButton();
    EXPECT_EQ(Prompts().Messages(),
              QStringList(QStringLiteral("Non è possibile inserire più di un tasto di correzione all'interno di "
                                         "questo nodo")));
    // Still 1 from the first key. The answer function is in place for the second call too, so this
    // shows that the refusal comes before the dialog.
    EXPECT_EQ(correctionKeys->shown, 1);
    EXPECT_EQ(background->Btn()->size(), 1u);
}

// A window is matched by the id in the second field of the link data. An id found in both sets
// leads to a change of file; one missing from the new set leads to the window's removal.
TEST_F(InsertLinks, MatchingAnEditedLinkSetMovesOrDeletesTheWindowsItOpened)
{
    Write(QStringLiteral("a.txt"));
    Write(QStringLiteral("b.txt"));
    Write(QStringLiteral("c.txt"));
    const auto first = Window(7, Suite(QStringLiteral("a.txt")), false);
    const auto second = Window(7, Suite(QStringLiteral("c.txt")), false);
    const QString firstId = QString::number(first->Id());
    const QString secondId = QString::number(second->Id());
    auto before = std::make_shared<model::MxLinkCollection>();
    // The fields are the window's kind, its id, its file name and then its place, left blank here.
    before->push_back(Link(6, QStringLiteral("7|%1|a.txt|||||").arg(firstId)));
    before->push_back(Link(6, QStringLiteral("7|%1|c.txt|||||").arg(secondId)));
    before->push_back(Link(6, QString())); // never run: nothing to match
    auto after = std::make_shared<model::MxLinkCollection>();
    // Keeps the first window under another file name and leaves the second out. The row ends in
    // six numbers, two more than are kept.
    after->push_back(Link(6, QStringLiteral("7|%1|b.txt|1|2|3|4|5|6").arg(firstId)));

    editor::Global::MatchWindowLinks(before, after);
    EXPECT_EQ(first->FileName(), Suite(QStringLiteral("b.txt")));
    // The link in the new set is itself rewritten: of 1|2|3|4|5|6 the first four numbers stay and
    // the last two are dropped.
    EXPECT_EQ(after->front()->Data(), QStringLiteral("7|%1|b.txt|1|2|3|4").arg(firstId));
    // The counts follow the windows: a.txt loses its use to b.txt, and c.txt goes with the deleted
    // window.
    EXPECT_EQ(Files(QStringLiteral("a.txt")), 0);
    EXPECT_EQ(Files(QStringLiteral("b.txt")), 1);
    // The local pointer keeps the object alive after it has left the node, so its id can still be
    // asked for.
    EXPECT_EQ(node->FindWinById(second->Id()), nullptr);
    EXPECT_EQ(Files(QStringLiteral("c.txt")), 0);
    EXPECT_EQ(node->Win().size(), 1u);
}

TEST_F(InsertLinks, AFavouriteDroppedOnTheStageIsCentredWithItsPicturesCopied)
{
    QDir(Host(QString())).mkpath(QStringLiteral("Pulsanti"));
    Write(QStringLiteral("Pulsanti/su.bmp"), "su");
    model::classMxButton source;
    source.Initialize();
    // This button belongs to no document, so it gets lists of its own in which to count its
    // picture and font.
    source.setFileList(std::make_shared<common::classRefCntArray>());
    source.setFontList(std::make_shared<common::classRefCntArray>());
    source.setDocPath(Suite(QStringLiteral("Pulsanti")));
    source.setWidth(1000);
    source.setHeight(600);
    source.setUpImage(Suite(QStringLiteral("Pulsanti\\su.bmp")));
    source.setFontName(QStringLiteral("Verdana"));
    // The favourite has a link of its own with the data "9", to be told apart from the "2" that
    // the link editor gives.
    source.AddLink(Link(1, QStringLiteral("9")), true);
    auto& favourites = *App().Get<editor::classButtonSupply>();
    favourites.AddButton(source);

    const auto background = Window(0);
    Select(background);
    LinkEditorGives({{1, QStringLiteral("2")}});
    // Favourites count from 1. The drop point becomes the centre: 2000 - 1000 / 2 gives left 1500,
    // and 1500 - 600 / 2 gives top 1200.
    editor::Global::InsertDraggedButton(1, 2000, 1500);
    ASSERT_EQ(background->Btn()->size(), 1u);
    const auto button = background->Btn()->front();
    EXPECT_EQ(QRect(button->Left(), button->top(), button->Width(), button->Height()), QRect(1500, 1200, 1000, 600));
    // The new button refers to the copy in the document's folder and no longer to the one in
    // "Pulsanti", so the document does not depend on the favourites' folder.
    EXPECT_EQ(button->UpImage(), Suite(QStringLiteral("su.bmp")));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("su.bmp"))));
    EXPECT_EQ(Files(QStringLiteral("su.bmp")), 1);
    EXPECT_EQ(Fonts(QStringLiteral("Verdana")), 1);
    // Links of its own; the favourite's stay as they were.
    ASSERT_EQ(button->Lnk()->size(), 1u);
    EXPECT_EQ(button->Lnk()->front()->Data(), QStringLiteral("2"));
    // A link shared between the two buttons would have changed here as well.
    EXPECT_EQ(favourites.Item(1)->Lnk()->front()->Data(), QStringLiteral("9"));

    // Without a window: the internal error.
    Select(nullptr);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::InsertDraggedButton(1, 0, 0);
    // value(0) gives an empty string if no message came, so the check fails cleanly where an index
    // would run past the end.
    EXPECT_EQ(Prompts().Messages().value(0),
              Internal(QStringLiteral("Global.InsertDraggedButton: Nessuna finestra selezionata")));
}

TEST_F(InsertLinks, AButtonThatOrdersAProductShowsItsDescription)
{
    // The description is looked up by the first three fields of the link data, the third being
    // empty. The last field, 1, is not part of the key.
    orders->descriptions[QStringLiteral("ACME|P1|")] = QStringLiteral("P1 - Vite - £ 10");
    const auto background = Window(0);
    Select(background);
    LinkEditorGives({{27, QStringLiteral("ACME|P1||1")}});
    InsertLink();
    ASSERT_EQ(background->Btn()->size(), 1u);
    EXPECT_EQ(background->Btn()->front()->Caption(), QStringLiteral("P1 - Vite - £ 10"));
}

// A new button on a shown background: it becomes the selected object, it
// stands clear of the buttons already there, and its face holds its whole
// caption; a button made for an order, a report or a correction says what
// it does.
TEST_F(InsertLinks, ANewButtonIsSelectedStandsClearAndHoldsItsCaption)
{
    Picture(QStringLiteral("sfondo.bmp"));
    const auto background = Window(0, Suite(QStringLiteral("sfondo.bmp")));
    // At 15 twips to the pixel this is 640 by 480. The size is set before the window is shown, and
    // the last loop of the test uses it as the limit for the buttons.
    background->setWidth(9600);
    background->setHeight(7200);
    runtime::frmBuilder& stage = runtime::Builder();
    stage.show();
    // The background must be on show for its new buttons to get a viewer, which the caption checks
    // below need.
    runtime::Visual::ShowWin(background, true);
    Select(background);
    orders->descriptions[QStringLiteral("ACME|P1|")] = QStringLiteral("P1 - Caffè macinato fresco - £ 12.500");
    // One row for each action with its link data and the caption expected. A plain jump stays
    // without a caption; the order and report actions bring their own.
    const struct
    {
        qint32 action;
        const char* data;
        const char* caption;
    } cases[] = {{1, "2", ""},
                 {27, "ACME|P1||1", "P1 - Caffè macinato fresco - £ 12.500"},
                 {28, "off", "Visualizza ordine"},
                 {29, "", "Stampa ordine"},
                 {26, "1|0|", "Mostra resoconto"}};
    for (const auto& c : cases) {
        // Names the action in any failure inside the loop, since the lines are the same for all
        // rows.
        SCOPED_TRACE(c.action);
        LinkEditorGives({{c.action, QString::fromUtf8(c.data)}});
        InsertLink();
        // New buttons are added at the end of the collection.
        const auto button = background->Btn()->back();
        EXPECT_EQ(button->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(model::Selection().SelectedButton, button);
        const auto* face = dynamic_cast<const platform::fx::FxControl*>(button->Viewer());
        ASSERT_NE(face, nullptr);
        // CaptionRoom is the space the caption needs. The long product description is the
        // demanding row, as a button of the default width of 1000 twips is about 66 pixels wide.
        EXPECT_LE(face->CaptionRoom().width(), face->width()) << "the caption is cut";
        EXPECT_LE(face->CaptionRoom().height(), face->height());
    }
    correctionKeys->answer = [this](runtime::CorrectionKeyDialog& dialog) {
        dialog.Links = std::make_shared<model::MxLinkCollection>();
        dialog.Links->push_back(Link(100, QStringLiteral("0|0|0|1|1||")));
        return true;
    };
    // This key takes another path, through its own dialog, but must follow the same rules: a
    // caption, the selection and a free place.
    editor::Global::InsertCorrectionButton();
    const auto key = background->Btn()->back();
    EXPECT_EQ(key->Caption(), QStringLiteral("Correzione"));
    EXPECT_EQ(model::Selection().SelectedButton, key);

    // No two buttons cover each other, and each stays on the background.
    const auto& buttons = *background->Btn();
    // Five from the table and the correction key.
    ASSERT_EQ(buttons.size(), 6u);
    // Background and buttons are measured in the same units, so the rectangles can be compared as
    // they are. contains() also accepts a button that reaches exactly to the edge.
    const QRect room(0, 0, background->Width(), background->Height());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const QRect place(buttons[i]->Left(), buttons[i]->top(), buttons[i]->Width(), buttons[i]->Height());
        EXPECT_TRUE(room.contains(place)) << i;
        // Comparing with earlier buttons only takes each pair once, 15 pairs for six buttons.
        // Buttons that merely touch pass: one that starts at 300 and is 1000 wide ends at 1299 for
        // QRect, so a neighbour at 1300 does not intersect it.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(place.intersects(QRect(buttons[j]->Left(), buttons[j]->top(), buttons[j]->Width(),
                                                buttons[j]->Height())))
                << i << " covers " << j;
    }
}

} // namespace
