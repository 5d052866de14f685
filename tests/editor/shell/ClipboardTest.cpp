/*
 * Checks copying and pasting of buttons, text fields, windows and whole nodes in the authoring
 * program. Copy writes the selected item to a clip file and notes its kind in the shell state;
 * CopyNode writes the current node to a separate node file. The paste commands read these files
 * back into the node the navigator points to or into the selected window. Tests compare the files
 * byte for byte with hand-built records, or replace them to see how pasting reacts. The lists of
 * file and font names count their users, so the tests also check that those counts stay right.
 */
#include "tests/editor/shell/EditingNodeTest.h"
#include "tests/model/document/DocumentTestSupport.h"

#include "editor/shell/Clipboard.h"
#include "editor/shell/Global.h"
#include "editor/shell/ShellState.h"
#include "editor/shell/frmMain.h"

#include "model/EditorSelection.h"
#include "model/classMxNodeProperties.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QAction>
#include <QFileInfo>

namespace {

using doctest::Rec;
using shelltest::EditingNodeTest;
namespace Clipboard = editor::Clipboard;

// An Internet window's record as its field table gives it: border, file 0,
// Height 258, Id 1, entrance, Left -20, OptLock, Primary, scroll bars, top,
// Width.
QByteArray InternetRecord()
{
    // Numbers are little-endian: 02 01 is 0x0102 = 258, EC FF is -20 as a signed 16-bit value, and
    // the last line gives top 0x0304 = 772 and Width 0x0506 = 1286. True is written as FF FF. A
    // different value per field makes a swapped pair visible in the comparison.
    return Rec()
        .Raw(doctest::BorderRecord(0))
        .Hex("00 00 02 01 01 00")
        .Raw(doctest::EntranceRecord(1))
        .Hex("EC FF 00 00 FF FF")
        .Hex("02 00 00 00")
        .Hex("04 03 06 05");
}

// A new button (Initialize) numbered 1 by its window, up picture 0, font 0,
// one jump link.
const char* const kButtonRecord =
    "00000000 80808000 FFFFFF00 80808000 0300 01000000 0000" //  1-7 border
    "0000 0000 0000"                                         //  8-10 Caption "", no preview, no tip
    "FFFF E0E0E000 0000"                                     // 11-13 no pressed picture
    "0000FF00 00000000 1000 0000"                            // 14 DownGradient
    "00000000 0000 FF000000 0000 0700 0000 00008000 0000"    // 15-22
    "0000"                                                   // 23 FontName 0
    "FFFF0000 80808000 0900 0000 0000"                       // 24-28
    "0000 0500 0A00 0000"                                    // 29 FxEffect
    "0000 0100 0700 0000 0000 FFFFFF00 0000 0000 5802 0000 0000" // 30-40: Height 0, Id 1 ... Left 600
    "0000 E0E0E000 0000FF00 00000000 1000 0000 00000000 0000 0000" // 41-46: UpImage 0 ...
    "01000000 01000000 0100 32 0100";                        // 47 one link: Action 1, Data "2", Id 1

// A new text field numbered 1, font 0, at 100, 200, 1500 x 500, with a
// user-datum link.
QByteArray TextFieldRecord()
{
    // The position and size are spread over the record: Height comes before Id, and Width closes
    // the fields just ahead of the link. The numbers have to agree with those the copy test sets
    // on its field.
    return Rec()
        .Hex("00000000 FFFFFF00 0000 00000000 0000") // Align, BackColor, FontBold, FontColor, FontItalic
        .I16(0)                                     // FontName 0
        .I16(10)                                    // FontSize
        .Hex("0000 00000000 0000 0000 0100 80808000 FFFFFF00 0000 0000 0100 80808000 FFFFFF00") // FxBorder
        .I16(500).I16(1).I16(100).B(false).I16(200).B(false).I16(1500) // Height, Id, Left, Transparent, top, ScrollBar, Width
        .Raw(doctest::LinkRecord(76, "Nome", 0));
}

// Adds clipboard helpers to the editing fixture. In the calls to Window, kind 0 is a background, 3
// an image, 4 an Internet window and 7 a text; a third argument of false makes a window that a
// link opened, which is not primary and follows other rules when copied or pasted.
class ClipboardCommands : public EditingNodeTest
{
protected:
    // Calling MainForm up front has the form in place before a command changes its menu items.
    ClipboardCommands() { editor::MainForm(); }
    // The clipboard lives in files, which would outlast the test; removing them keeps one test's
    // copy out of the next.
    ~ClipboardCommands() override { Clipboard::RemoveFiles(); }

    // A file that cannot be opened reads as empty, so a missing clip file fails the comparison
    // with its expected record instead of stopping the test.
    QByteArray ReadSuite(const QString& suitePath) const
    {
        QFile file(platform::HostPath(suitePath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteSuite(const QString& suitePath, const QByteArray& bytes) const
    {
        // Opening for writing alone empties an existing file, so a shorter content leaves no tail
        // of the former one behind.
        QFile file(platform::HostPath(suitePath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    qint16 Kind() const { return editor::Shell().ClipboardKind; }
    bool PasteEnabled() const { return editor::MainForm().mnuEditPaste->isEnabled(); }
    // A button on the window with a picture, a font and a link.
    std::shared_ptr<model::classMxButton> Button(const std::shared_ptr<model::classMxWindow>& window,
                                                 std::shared_ptr<model::classMxLink> link)
    {
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        // The button joins the window before it gets its picture and font. Those two names then
        // count as used once more in the document's lists, which later tests rely on when they
        // count su.bmp and Arial.
        window->AddButton(button);
        button->setUpImage(Suite(QStringLiteral("su.bmp")));
        button->setFontName(QStringLiteral("Arial"));
        button->AddLink(std::move(link), true);
        return button;
    }
    std::shared_ptr<model::classMxTextField> Field(const std::shared_ptr<model::classMxWindow>& window,
                                                   const QString& font)
    {
        auto field = std::make_shared<model::classMxTextField>();
        field->Initialize();
        window->AddTextField(field);
        field->setFontName(font);
        return field;
    }
    void SelectButton(const std::shared_ptr<model::classMxWindow>& window,
                      const std::shared_ptr<model::classMxButton>& button)
    {
        // The window goes first and the button is then set within that selection. With both
        // present, Copy takes the button and not the window.
        Select(window);
        model::Selection().SelectedButton = button;
    }
};

TEST_F(ClipboardCommands, CopyWritesEachKindAsItsFieldTableSays)
{
    const auto background = Window(0, Suite(QStringLiteral("sfondo.bmp")));
    // Removing the background's name frees the first place in the file list, so that su.bmp gets
    // index 0, the number kButtonRecord expects for the up picture.
    document->FileList()->RemoveItem(QStringLiteral("sfondo.bmp"));
    const auto button = Button(background, Link(1, QStringLiteral("2")));
    SelectButton(background, button);
    ASSERT_TRUE(Clipboard::Copy());
    EXPECT_EQ(Kind(), Clipboard::kButton);
    EXPECT_TRUE(PasteEnabled());
    // The record holds places in the lists, which mean nothing in another document. The names
    // therefore follow it: the up picture with its full path, an empty string for the missing down
    // picture, and the font.
    EXPECT_EQ(ReadSuite(Clipboard::ClipFile()).toHex(' '),
              Rec().Raw(modeltest::Hex(kButtonRecord)).S(Suite(QStringLiteral("su.bmp")).toLatin1()).S("").S("Arial")
                  .Bytes().toHex(' '));

    // A text field: its record and its font.
    document->FontList()->RemoveItem(QStringLiteral("Arial"));
    // Arial is out of the font list and the button off the window before the field is made, so
    // Verdana takes font index 0 as TextFieldRecord has it.
    background->RemoveButton(button->Id());
    const auto field = Field(background, QStringLiteral("Verdana"));
    field->setLeft(100);
    field->setTop(200);
    field->setWidth(1500);
    field->setHeight(500);
    field->setLink(Link(76, QStringLiteral("Nome")));
    Select(background);
    model::Selection().SelectedTextField = field;
    ASSERT_TRUE(Clipboard::Copy());
    EXPECT_EQ(Kind(), Clipboard::kTextField);
    EXPECT_EQ(ReadSuite(Clipboard::ClipFile()).toHex(' '),
              Rec().Raw(TextFieldRecord()).S("Verdana").Bytes().toHex(' '));

    // A window: its kind, its record and its file; the node file holds the
    // node's record and both lists.
    background->RemoveTextField(field->Id());
    node->RemoveWindow(background->Id());
    document->FileList()->Clear();
    document->FontList()->Clear();
    // Both lists were emptied, so this page gets index 0, the file number in InternetRecord.
    document->FileList()->AddItem(QStringLiteral("pagina.htm"));
    auto internet = model::classMxWindow::NewOfKind(4);
    // Reading the window from the record itself gives all its fields known values; copying it must
    // then give back the same bytes.
    platform::BinaryReader reader(InternetRecord());
    internet->GetFromFile(reader);
    node->AddWindow(internet, true);
    Select(internet);
    ASSERT_TRUE(Clipboard::Copy());
    EXPECT_EQ(Kind(), Clipboard::kWindow);
    // A window's kind stands ahead of its record, as a reader has to know which kind of window to
    // create before it can read the fields.
    EXPECT_EQ(ReadSuite(Clipboard::ClipFile()).toHex(' '),
              Rec().I32(4).Raw(InternetRecord()).S(Suite(QStringLiteral("pagina.htm")).toLatin1()).Bytes().toHex(' '));

    Clipboard::CopyNode();
    EXPECT_TRUE(editor::MainForm().mnuEditPastenode->isEnabled());
    // This local array hides the fixture's node for the rest of the test. Unlike the clip file,
    // the node file carries the lists themselves, with pagina.htm as a bare name. A list opens
    // with 0 when it holds one name and with -1 when it is empty.
    const QByteArray node = Rec()
                                .Hex("FFFF 01000000")                       // no sound, State 1
                                .Hex("0000 0000 0000 0000 0000 00000000")   // properties
                                .I32(1).I32(4).Raw(InternetRecord())        // one window
                                .I16(0).I16(1).S("pagina.htm")              // file list
                                .I16(-1);                                   // empty font list
    EXPECT_EQ(ReadSuite(Clipboard::NodeFile()).toHex(' '), node.toHex(' '));

    // Private to the user.
    EXPECT_EQ(QFileInfo(platform::HostPath(Clipboard::Folder())).permissions() & 0x0077, 0);
    // The mask 0x0077 covers the group and other bits of Qt's permission flags, so a result of 0
    // means that neither may read, write or execute.
    EXPECT_EQ(QFileInfo(platform::HostPath(Clipboard::NodeFile())).permissions() & 0x0077, 0);
    // The path is worked out before the removal, so that the check afterwards looks at the very
    // folder that was there.
    const QString folder = platform::HostPath(Clipboard::Folder());
    Clipboard::RemoveFiles();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A background's record with one button and one text field: file 0, no
// entrance effect, 9600 x 7200, number 1, primary.
QByteArray BackgroundRecord()
{
    // The buttons and the text fields each follow their own 32-bit count, here 1 and 1. Both are
    // numbered 1, since a window numbers the two sorts separately.
    return Rec()
        .I16(0)
        .Raw(doctest::EffectRecord(0))
        .I16(7200).I16(1).B(true).I16(9600) // Height, Id, Primary, Width
        .I32(1).Raw(modeltest::Hex(kButtonRecord))
        .I32(1).Raw(TextFieldRecord());
}

TEST_F(ClipboardCommands, ABackgroundCarriesItsButtonsPicturesAndFontsThenItsTextFieldsFonts)
{
    // The picture serves the window and its button; one font serves both.
    document->FileList()->AddItem(QStringLiteral("sfondo.bmp"));
    // The names are entered before the record is read, each as the first of its list, because the
    // record refers to them by index 0: window and button then share sfondo.bmp, and button and
    // field share Arial.
    document->FontList()->AddItem(QStringLiteral("Arial"));
    auto background = model::classMxWindow::NewOfKind(0);
    node->AddWindow(background, true);
    platform::BinaryReader reader(BackgroundRecord());
    background->GetFromFile(reader);
    ASSERT_EQ(background->Btn()->size(), 1u);
    ASSERT_EQ(background->Txf()->size(), 1u);
    Select(background);
    ASSERT_TRUE(Clipboard::Copy());
    EXPECT_EQ(Kind(), Clipboard::kWindow);
    const QByteArray sfondo = Suite(QStringLiteral("sfondo.bmp")).toLatin1();
    // The names come in the order of their owners, and a name used twice is written twice. A
    // reader can thus hand them out one after another without comparing indexes.
    EXPECT_EQ(ReadSuite(Clipboard::ClipFile()).toHex(' '),
              Rec()
                  .I32(0)
                  .Raw(BackgroundRecord())
                  .S(sfondo)                    // the window's file
                  .S(sfondo).S("").S("Arial")   // the button: up and down pictures, font
                  .S("Arial")                   // the text field's font
                  .Bytes()
                  .toHex(' '));

    // Pasted from such a file into an empty node: every name is the file's.
    Picture(QStringLiteral("sfondo.bmp"));
    Picture(QStringLiteral("su.bmp"));
    // The record still says index 0 throughout, but each name after it is now different. If
    // pasting went by the indexes or took the names in another order, the window, button and field
    // would end up with the wrong ones.
    WriteSuite(Clipboard::ClipFile(), Rec()
                                          .I32(0)
                                          .Raw(BackgroundRecord())
                                          .S(sfondo)
                                          .S(Suite(QStringLiteral("su.bmp")).toLatin1()).S("").S("Tahoma")
                                          .S("Verdana"));
    const auto second = AddNode();
    // Paste works on the node the navigator shows, so this has to come before it.
    navigator->node = 2;
    Clipboard::Paste();
    ASSERT_EQ(second->Win().size(), 1u);
    const auto pasted = second->Win().front();
    ASSERT_EQ(pasted->Btn()->size(), 1u);
    ASSERT_EQ(pasted->Txf()->size(), 1u);
    EXPECT_EQ(pasted->FileName(), Suite(QStringLiteral("sfondo.bmp")));
    EXPECT_EQ(pasted->Btn()->front()->UpImage(), Suite(QStringLiteral("su.bmp")));
    EXPECT_EQ(pasted->Btn()->front()->FontName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(pasted->Txf()->front()->FontName(), QStringLiteral("Verdana"));
    EXPECT_EQ(Files(QStringLiteral("sfondo.bmp")), 2); // node 1's entry, and the pasted window
    EXPECT_EQ(Files(QStringLiteral("su.bmp")), 1);
    // Neither font was in the document before. Pasting entered each with one user, while Arial
    // from the first half plays no part.
    EXPECT_EQ(Fonts(QStringLiteral("Tahoma")), 1);
    EXPECT_EQ(Fonts(QStringLiteral("Verdana")), 1);
    EXPECT_TRUE(Prompts().Messages().isEmpty());
}

TEST_F(ClipboardCommands, AButtonPastedRegistersItsNamesAndOpensWindowsOfItsOwn)
{
    const auto background = Window(0);
    // The data of this link is a list split by bars. Its second part, 4, is the number of a window
    // belonging to the source.
    const auto button = Button(background, Link(6, QStringLiteral("7|4|nota.txt|0|1|2|3|extra")));
    SelectButton(background, button);
    ASSERT_TRUE(Clipboard::Copy());

    // A window with room for the button at the next cascade place.
    const auto image = Window(3);
    // An image window takes buttons in mode 1; in mode 0 the same window is refused further down.
    image->setImageMode(1);
    image->setWidth(3000);
    image->setHeight(3000);
    Select(image);
    Clipboard::Paste();
    ASSERT_EQ(image->Btn()->size(), 1u);
    const auto pasted = image->Btn()->front();
    // Pasting blanks the second part and the last one, so the new button does not share a window
    // with the original. The link of the copied button keeps its data, which shows that the paste
    // worked on a link of its own.
    EXPECT_EQ(pasted->Lnk()->front()->Data(), QStringLiteral("7||nota.txt|0|1|2|3|"));
    EXPECT_EQ(button->Lnk()->front()->Data(), QStringLiteral("7|4|nota.txt|0|1|2|3|extra"));
    // The copied place is not kept: a button made by the same steps has Left 600 in kButtonRecord,
    // while the pasted one is at 300, 300.
    EXPECT_EQ(QPoint(pasted->Left(), pasted->top()), QPoint(300, 300));
    // Original and pasted button count as one user each. Without the second count, deleting one of
    // them would take the name away from the other.
    EXPECT_EQ(Files(QStringLiteral("su.bmp")), 2);
    EXPECT_EQ(Fonts(QStringLiteral("Arial")), 2);
    EXPECT_TRUE(document->Modified());

    // Where a button cannot go.
    const auto movie = Window(5);
    // Going back to mode 0 makes the image refuse buttons even though it already holds the one
    // pasted above.
    image->setImageMode(0);
    const std::pair<std::shared_ptr<model::classMxWindow>, QString> refusals[] = {
        {nullptr, QStringLiteral("Nessuna finestra selezionata")},
        {movie, QStringLiteral("I pulsanti non possono essere incollati su questa finestra")},
        {image, QStringLiteral("Non è possibile inserire i pulsanti nella finestra Immagine se questa non è nella "
                               "modalità \"Pulsanti\".")},
    };
    // An answer is queued ahead of each paste, as each refusal shows one message. The button count
    // after the loop proves that none of the three attempts added anything.
    for (const auto& [window, message] : refusals) {
        Select(window);
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        Clipboard::Paste();
        EXPECT_EQ(Prompts().Messages().last(), message);
    }
    EXPECT_EQ(image->Btn()->size(), 1u);
}

TEST_F(ClipboardCommands, AWindowPastedReplacesTheNodesOwnAndKeepsItsNewNumber)
{
    Picture(QStringLiteral("sfondo.bmp"));
    const auto background = Window(0, Suite(QStringLiteral("sfondo.bmp")));
    Button(background, Link(1, QStringLiteral("2")));
    Field(background, QStringLiteral("Verdana"));
    Select(background);
    ASSERT_TRUE(Clipboard::Copy());

    // Node 2 with a background and a window a link opened (number 1 and 2).
    const auto second = AddNode();
    navigator->node = 2;
    Picture(QStringLiteral("altro.bmp"));
    const auto old = Window(0, Suite(QStringLiteral("altro.bmp")), true, second);
    Window(3, QString(), false, second);
    // The new background takes the place of the old one, and the window opened by a link stays, so
    // the node still has two.
    Clipboard::Paste();
    ASSERT_EQ(second->Win().size(), 2u);
    const auto pasted = second->Win().front();
    EXPECT_NE(pasted, old);
    EXPECT_TRUE(pasted->Primary());
    // Numbers 1 and 2 were taken when the paste began, so the new window gets 3; the 1 of the
    // replaced background is not used again, nor is the number from the source node.
    EXPECT_EQ(pasted->Id(), 3);
    EXPECT_EQ(pasted->FileName(), Suite(QStringLiteral("sfondo.bmp")));
    // The old background gave up its file, while each name that came with the copy now has two
    // users, one in node 1 and one in node 2.
    EXPECT_EQ(Files(QStringLiteral("altro.bmp")), 0);
    EXPECT_EQ(Files(QStringLiteral("sfondo.bmp")), 2);
    EXPECT_EQ(Files(QStringLiteral("su.bmp")), 2);
    EXPECT_EQ(Fonts(QStringLiteral("Verdana")), 2);
    EXPECT_EQ(pasted->Btn()->size(), 1u);

    // Twice: the first copy goes without a question.
    Clipboard::Paste();
    // The counts are the same as after the first paste: the names of the replaced copy were
    // released as those of the new one were added. The clip file is not used up by pasting.
    EXPECT_EQ(second->Win().size(), 2u);
    EXPECT_EQ(Files(QStringLiteral("sfondo.bmp")), 2);
    EXPECT_EQ(Fonts(QStringLiteral("Verdana")), 2);
}

TEST_F(ClipboardCommands, AWindowPastedIntoADocumentElsewhereIsNamedFromItsFolder)
{
    QDir(Host(QString())).mkpath(QStringLiteral("immagini"));
    Picture(QStringLiteral("immagini/foto.bmp"));
    // The helpers that create files take slashes, the document's own paths take backslashes; both
    // name the same picture.
    Select(Window(3, Suite(QStringLiteral("immagini\\foto.bmp"))));
    ASSERT_TRUE(Clipboard::Copy());

    // A document in a folder beside the picture's, which holds another
    // picture of the same name.
    QDir(Host(QString())).mkpath(QStringLiteral("altro"));
    Write(QStringLiteral("altro/foto.bmp"), "diversa");
    // Renaming the same document moves it to the other folder. The clip file still gives the
    // picture's full path, so pasting can find it from there.
    document->setFileName(Suite(QStringLiteral("altro\\doc.ovd")));
    document->FileList()->Clear();
    // The picture is copied in under a free name, the other one stays, and
    // the stage shows the copy without a word.
    Clipboard::Paste();
    const auto pasted = node->Win().back();
    // foto.bmp is taken by a picture with other content, so the next name with _2 is used. The
    // list holds it without a folder because the copy lies beside the document.
    EXPECT_EQ(document->FileList()->GetItem(pasted->FileIndex()), QStringLiteral("foto_2.bmp"));
    EXPECT_EQ(ReadSuite(Suite(QStringLiteral("altro\\foto_2.bmp"))), ReadSuite(Suite(QStringLiteral("immagini\\foto.bmp"))));
    EXPECT_EQ(ReadSuite(Suite(QStringLiteral("altro\\foto.bmp"))), QByteArray("diversa"));
    EXPECT_EQ(Prompts().Messages(), QStringList());
    ASSERT_TRUE(pasted->Viewer());
    EXPECT_FALSE(pasted->Viewer()->isHidden());

    // Pasted again, the copy already there serves.
    Clipboard::Paste();
    // foto_2.bmp now has the content of the source, so it is used again; otherwise each paste
    // would leave one more copy in the folder.
    EXPECT_EQ(document->FileList()->GetItem(node->Win().back()->FileIndex()), QStringLiteral("foto_2.bmp"));
    EXPECT_FALSE(QFileInfo::exists(Host(QStringLiteral("altro/foto_3.bmp"))));
}

TEST_F(ClipboardCommands, DamagedOrMismatchedClipboardDataChangesNothing)
{
    const auto background = Window(0);
    const auto button = Button(background, Link(1, QStringLiteral("2")));
    SelectButton(background, button);
    ASSERT_TRUE(Clipboard::Copy());
    // A good copy of a button is kept as the raw material for the damaged files below.
    const QByteArray whole = ReadSuite(Clipboard::ClipFile());

    // Cut short, or read as a window or a text field.
    struct Case
    {
        qint16 kind;
        QByteArray bytes;
    };
    // Cutting three bytes leaves the font name at the end of the file incomplete. The other two
    // cases have sound bytes but a wrong kind, which can happen in a test because the kind is kept
    // in the shell state and not in the file.
    const Case cases[] = {
        {Clipboard::kButton, whole.left(whole.size() - 3)},
        {Clipboard::kWindow, whole},
        {Clipboard::kTextField, whole},
    };
    Select(background);
    for (const Case& c : cases) {
        WriteSuite(Clipboard::ClipFile(), c.bytes);
        editor::Shell().ClipboardKind = c.kind;
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        Clipboard::Paste();
        // Just the fixed beginning of the message is compared, as the part after the bracket may
        // differ from case to case.
        EXPECT_TRUE(Prompts().Messages().last().startsWith(QStringLiteral("Errore nella lettura della finestra copiata (")))
            << c.kind;
    }
    // Each failed paste must leave the selected window as the same object, with its one button and
    // no field. The single user of su.bmp shows that no name was counted for the half-read button.
    EXPECT_EQ(node->Win().size(), 1u);
    EXPECT_EQ(node->Win().front(), background);
    EXPECT_EQ(background->Btn()->size(), 1u);
    EXPECT_EQ(background->Txf()->size(), 0u);
    EXPECT_EQ(Files(QStringLiteral("su.bmp")), 1);

    // Copy with nothing selected: nothing to paste.
    Select(nullptr);
    // Copying nothing counts as a success, but it clears the earlier kind and disables the menu
    // item. Calling Paste directly all the same ends in the internal error checked below.
    EXPECT_TRUE(Clipboard::Copy());
    EXPECT_EQ(Kind(), Clipboard::kNothing);
    EXPECT_FALSE(PasteEnabled());
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Clipboard::Paste();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Errore interno:") + QChar(10)
                                               + QStringLiteral("Orvanto.mnuEditPaste: dato non riconosciuto nella clipboard"));

    // A window a link opened is not copied.
    Select(Window(3, QString(), false));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // A refusal returns false, unlike the copy with nothing selected.
    EXPECT_FALSE(Clipboard::Copy());
    EXPECT_EQ(Prompts().Messages().last(),
              QStringLiteral("Non è possibile copiare una finestra richiamata da un collegamento"));
}

TEST_F(ClipboardCommands, AWholeNodePastedIntoAnotherDocumentKeepsItsFilesAndFonts)
{
    Write(QStringLiteral("suono.wav"));
    Picture(QStringLiteral("sfondo.bmp"));
    node->setSndFile(Suite(QStringLiteral("suono.wav")));
    const auto background = Window(0, Suite(QStringLiteral("sfondo.bmp")));
    Button(background, Link(1, QStringLiteral("2")));
    Field(background, QStringLiteral("Verdana"));
    Window(3, QString(), false);
    Clipboard::CopyNode();

    // Another document whose lists hold other names in the same places:
    // its node 1 keeps them; its node 2 has a background, a window a link
    // opened and a sound of its own.
    auto other = std::make_shared<model::classOvdDocument>();
    // The second document lies in the same folder, so the copied names lead to the same files
    // without copying them.
    other->setFileName(Suite(QStringLiteral("altro.ovd")));
    App().Set(other);
    // The fixture's document and node are moved along with the program's current document, because
    // the checks below go through them.
    document = other;
    node = AddNode();
    Picture(QStringLiteral("primo.bmp"));
    // This picture comes first in the new list, where the copied document began with suono.wav. A
    // place number carried over unchanged would give the pasted node a wrong name.
    Field(Window(0, Suite(QStringLiteral("primo.bmp"))), QStringLiteral("Courier"));
    node = AddNode();
    navigator->node = 2;
    Write(QStringLiteral("vecchio.wav"));
    Picture(QStringLiteral("vecchio.bmp"));
    node->setSndFile(Suite(QStringLiteral("vecchio.wav")));
    Window(0, Suite(QStringLiteral("vecchio.bmp")));
    Window(7, QString(), false);

    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Clipboard::PasteNodeAll();
    EXPECT_EQ(Prompts().Messages(),
              QStringList(QStringLiteral("Tutti i dati contenuti in questo nodo verranno persi. Confermi?")));
    EXPECT_EQ(node->SndFile(), Suite(QStringLiteral("suono.wav")));
    ASSERT_EQ(node->Win().size(), 2u);
    const auto pasted = node->Win().front();
    EXPECT_EQ(pasted->FileName(), Suite(QStringLiteral("sfondo.bmp")));
    EXPECT_EQ(pasted->Btn()->front()->UpImage(), Suite(QStringLiteral("su.bmp")));
    EXPECT_EQ(pasted->Btn()->front()->FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(pasted->Txf()->front()->FontName(), QStringLiteral("Verdana"));
    // The jump to node 2 would lead the node to itself.
    EXPECT_EQ(pasted->Btn()->front()->Lnk()->front()->Action(), 0);
    // The names of node 1 stay, those of the replaced node 2 drop to no users, and each name
    // brought by the copy has one, since the first document's counts are kept apart.
    EXPECT_EQ(Files(QStringLiteral("primo.bmp")), 1);
    EXPECT_EQ(Files(QStringLiteral("vecchio.bmp")), 0);
    EXPECT_EQ(Files(QStringLiteral("vecchio.wav")), 0);
    EXPECT_EQ(Files(QStringLiteral("suono.wav")), 1);
    EXPECT_EQ(Files(QStringLiteral("sfondo.bmp")), 1);
    EXPECT_EQ(Fonts(QStringLiteral("Courier")), 1);
    EXPECT_EQ(Fonts(QStringLiteral("Verdana")), 1);
    EXPECT_TRUE(document->Modified());
}

TEST_F(ClipboardCommands, ADamagedNodeFileLeavesTheNodeAsItWas)
{
    Window(3);
    Clipboard::CopyNode();
    const QByteArray whole = ReadSuite(Clipboard::NodeFile());
    // This node uses no font, so its file ends with the two-byte -1 of an empty font list. Cutting
    // two bytes removes just that, and the damage shows up at the very end of the reading, after
    // the windows have been read.
    WriteSuite(Clipboard::NodeFile(), whole.left(whole.size() - 2));
    const auto kept = node->Win().front();
    for (void (*paste)() : {&Clipboard::PasteNodeAll, &Clipboard::PasteNodeWindows}) {
        // Two answers per command: Yes to the question about losing the node's data, then Ok to
        // the error message. The question comes before the file turns out to be damaged.
        Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Ok);
        paste();
        EXPECT_TRUE(Prompts().Messages().last().startsWith(QStringLiteral("Errore nella lettura del nodo copiato (")));
    }
    ASSERT_EQ(node->Win().size(), 1u);
    // The same object must still be there. A command that removed the windows before reading the
    // whole file would fail here, as would one that put back an equal window.
    EXPECT_EQ(node->Win().front(), kept);
    EXPECT_FALSE(document->Modified());

    // An empty node is not copied.
    const auto empty = AddNode();
    // CopyNode also goes by the navigator, so it now looks at the new node without windows.
    navigator->node = 2;
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Clipboard::CopyNode();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Il nodo che si vuole copiare è vuoto."));
}

TEST_F(ClipboardCommands, WindowsOnlyKeepsTheNodesButtonsAndLinksOnlyAddsTheCopiedOnes)
{
    Picture(QStringLiteral("a.bmp"));
    Write(QStringLiteral("b.txt"));
    const auto background = Window(0, Suite(QStringLiteral("a.bmp")));
    // This jump leads to node 3, neither the source nor the target, so pasting it into node 2 has
    // no reason to clear it.
    Button(background, Link(1, QStringLiteral("3")));
    Field(background, QStringLiteral("Verdana"));
    Window(7, Suite(QStringLiteral("b.txt")));
    Clipboard::CopyNode();

    const auto second = AddNode();
    navigator->node = 2;
    Picture(QStringLiteral("c.bmp"));
    Write(QStringLiteral("d.txt"));
    const auto oldBackground = Window(0, Suite(QStringLiteral("c.bmp")), true, second);
    const auto kept = Button(oldBackground, Link(1, QStringLiteral("1")));
    Field(oldBackground, QStringLiteral("Courier"));
    const auto oldText = Window(7, Suite(QStringLiteral("d.txt")), true, second);
    const auto opened = Window(3, QString(), false, second);
    // The old text window has a link to the opened window, whose number is put into the second
    // part of the data. Replacing the text window must therefore take the opened window away as
    // well.
    oldText->AddLink(Link(6, QStringLiteral("7|%1|x.bmp|||||").arg(opened->Id())), true);

    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Clipboard::PasteNodeWindows();
    EXPECT_EQ(Prompts().Messages(),
              QStringList(QStringLiteral("L'impostazione delle finestre di questo nodo verrà alterata. Confermi?")));
    ASSERT_EQ(second->Win().size(), 2u);
    const auto pastedBackground = second->Win().front();
    // The background comes from the copy, but its button is the very object node 2 had before; the
    // copied button is left out. The text field does come with the window, so Verdana replaces
    // Courier.
    EXPECT_EQ(pastedBackground->FileName(), Suite(QStringLiteral("a.bmp")));
    ASSERT_EQ(pastedBackground->Btn()->size(), 1u);
    EXPECT_EQ(pastedBackground->Btn()->front(), kept);
    EXPECT_EQ(pastedBackground->Txf()->front()->FontName(), QStringLiteral("Verdana"));
    EXPECT_EQ(second->FindWinById(opened->Id()), nullptr);
    // Names of the replaced windows lose their last user. Those of the copy have two, one in each
    // node.
    EXPECT_EQ(Files(QStringLiteral("c.bmp")), 0);
    EXPECT_EQ(Files(QStringLiteral("d.txt")), 0);
    EXPECT_EQ(Files(QStringLiteral("b.txt")), 2);
    EXPECT_EQ(Fonts(QStringLiteral("Courier")), 0);
    EXPECT_EQ(Fonts(QStringLiteral("Verdana")), 2);

    // Links only: the copied buttons join the selected window's own.
    Select(pastedBackground);
    Clipboard::PasteNodeLinks();
    ASSERT_EQ(pastedBackground->Btn()->size(), 2u);
    const auto added = pastedBackground->Btn()->back();
    // The added button is numbered after the kept one instead of bringing the number it had in
    // node 1, which could occur twice in the window.
    EXPECT_EQ(added->Id(), kept->Id() + 1);
    EXPECT_EQ(added->Lnk()->front()->Data(), QStringLiteral("3"));
    // Three users of su.bmp: the button in node 1, the kept one and the one just added.
    EXPECT_EQ(Files(QStringLiteral("su.bmp")), 3);

    // Nothing of the kind to paste.
    Select(second->Win().back());
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Clipboard::PasteNodeLinks();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Non è possibile incollare i collegamenti in questa finestra"));
    const auto image = Window(3, QString(), true, second);
    // In mode 1 this image could take buttons, but the copied node has just a background and a
    // text window, so it offers none for an image. That gives a different message from the refusal
    // above.
    image->setImageMode(1);
    Select(image);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Clipboard::PasteNodeLinks();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Nessun collegamento da incollare"));
}

} // namespace
