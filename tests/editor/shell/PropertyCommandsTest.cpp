/*
 * Runs the editor's property commands against a document node and checks what reaches the model,
 * the viewer, the menu marks and the document's modified flag. Each test builds windows and
 * objects, sets the selection, prepares the answers that dialogs and prompts will give, and then
 * runs a command directly or through a menu entry of the main window. The selection and the
 * answers must be in place first, because the command opens its dialog and returns within the same
 * call. The scripted dialogs can also keep what they were shown, so a test can check what a
 * command offered as well as what it accepted.
 */
#include "tests/editor/shell/EditingNodeTest.h"
#include "tests/support/StubModelDialogs.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/MainMenus.h"
#include "editor/shell/PropertyCommands.h"
#include "editor/shell/frmMain.h"

#include "runtime/MxSlide.h"
#include "runtime/MxWinImage.h"
#include "runtime/MxWinText.h"
#include "runtime/Visual.h"
#include "runtime/WindowViewer.h"

#include "common/Utility.h"
#include "common/classCountry.h"
#include "model/ButtonDialogOpener.h"
#include "model/DocumentDialogOpener.h"
#include "model/EditorSelection.h"
#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classMxEffect.h"
#include "model/classZoom.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QFile>
#include <functional>

namespace {

using shelltest::EditingNodeTest;
namespace Commands = editor::PropertyCommands;

// Gives the full text expected of an internal error message: the fixed heading, a line feed
// (character 10) and then the routine and its complaint.
QString Internal(const QString& text)
{
    return QStringLiteral("Errore interno:") + QChar(10) + text;
}

// The shell's dialogs as a test answers them; none scripted is a cancel.
class ScriptedShellDialogs : public testsupport::StubEditorDialogOpener
{
public:
    // The dialog is recorded before the script runs, so sizeShown keeps the values the command
    // offered and not those the script writes afterwards. An empty std::function tests as false,
    // which the command sees as a cancel.
    bool ShowSize(editor::SizeDialog& dialog) override
    {
        sizeShown.push_back(dialog);
        return size && size(dialog);
    }
    // Recorded before the script runs, as in ShowSize, but Link is reached through a pointer. The
    // recorded entry therefore refers to the same link as the script's dialog and shows later
    // changes to it.
    bool ShowObject(editor::ObjectDialog& dialog) override
    {
        objectShown.push_back(dialog);
        return object && object(dialog);
    }
    // Only a count is kept here. It goes up before the script is consulted, so a cancelled dialog
    // counts as shown too.
    bool ShowWinOrder(editor::WinOrderDialog& dialog) override
    {
        ++winOrderShown;
        return winOrder && winOrder(dialog);
    }
    bool ShowButtonOrder(editor::ButtonOrderDialog& dialog) override
    {
        ++buttonOrderShown;
        return buttonOrder && buttonOrder(dialog);
    }

    // A script stays in place until a test assigns another, and it answers each call of its dialog
    // in between. Returning true confirms, returning false cancels whatever the script wrote into
    // the dialog.
    std::function<bool(editor::SizeDialog&)> size;
    std::function<bool(editor::ObjectDialog&)> object;
    std::function<bool(editor::WinOrderDialog&)> winOrder;
    std::function<bool(editor::ButtonOrderDialog&)> buttonOrder;
    std::vector<editor::SizeDialog> sizeShown;
    std::vector<editor::ObjectDialog> objectShown;
    int winOrderShown = 0;
    int buttonOrderShown = 0;
};

// Answers the style dialogs of buttons and of text fields. Without a script for the dialog in
// question the answer is false, a cancel.
class ScriptedStyles : public testsupport::StubButtonDialogOpener
{
public:
    bool ShowMxButton(model::MxButtonDialog& dialog) override { return button && button(dialog); }
    bool ShowMxTextField(model::MxTextFieldDialog& dialog) override { return textField && textField(dialog); }
    std::function<bool(model::MxButtonDialog&)> button;
    std::function<bool(model::MxTextFieldDialog&)> textField;
};

// Answers the movie settings dialog in the same way, with false when no script is set.
class ScriptedVideo : public testsupport::StubDocumentDialogOpener
{
public:
    bool ShowVideoProp(model::VideoPropDialog& dialog) override { return video && video(dialog); }
    std::function<bool(model::VideoPropDialog&)> video;
};

// Installs the three scripted dialog openers for one test and offers helpers that build and select
// objects. It bears the same name as the namespace of the commands, which the tests reach through
// the alias Commands.
class PropertyCommands : public EditingNodeTest
{
protected:
    // The openers are members with initializers, so they already exist when this body hands them
    // out. The fixture keeps its own pointers to them, and a test can therefore change a script
    // after installation.
    PropertyCommands()
    {
        editor::InstallEditorDialogs(shell);
        testsupport::InstalledServices().buttonDialogs = styles;
        testsupport::InstalledServices().documentDialogs = videos;
        // The authoring program's commands on its main window.
        editor::Authoring().menus = std::make_unique<editor::MainMenus>(editor::MainForm());
    }
    // Puts NoService back for the two services set in the constructor, so that no later test is
    // answered by this fixture's openers. The body runs before the members are destroyed.
    ~PropertyCommands() override
    {
        testsupport::InstalledServices().buttonDialogs = model::NoService;
        testsupport::InstalledServices().documentDialogs = model::NoService;
    }

    // Initializes the button, attaches it to the window and then gives it exactly one link. Tests
    // that need another number of links add to the collection or clear it afterwards.
    std::shared_ptr<model::classMxButton> AddButton(const std::shared_ptr<model::classMxWindow>& window,
                                                   qint32 action = 1, const QString& data = QStringLiteral("2"))
    {
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        window->AddButton(button);
        button->Lnk()->push_back(Link(action, data));
        return button;
    }
    // An action of 0 skips setLink. The link data is a fixed text, so a test can compare against
    // it to see whether the stored link was touched.
    std::shared_ptr<model::classMxTextField> AddField(const std::shared_ptr<model::classMxWindow>& window,
                                                     qint32 action = 75)
    {
        auto field = std::make_shared<model::classMxTextField>();
        field->Initialize();
        window->AddTextField(field);
        if (action)
            field->setLink(Link(action, QStringLiteral("domanda|0|0||1|0")));
        return field;
    }
    // Both pointers are written on each call, also when they are null, so no object from an
    // earlier step stays selected. Passing null for both leaves just the window selected, which
    // the internal error test relies on.
    void SelectObject(const std::shared_ptr<model::classMxWindow>& window,
                      const std::shared_ptr<model::classMxButton>& button,
                      const std::shared_ptr<model::classMxTextField>& field = nullptr)
    {
        Select(window);
        model::Selection().SelectedButton = button;
        model::Selection().SelectedTextField = field;
    }
    // An image window shown on the stage with a picture of its own.
    std::shared_ptr<model::classMxWindow> ShownImage(const QString& name = QStringLiteral("foto.bmp"))
    {
        // The picture and the size come before ShowWin, so the window is complete when it is
        // displayed. Tests that read image->Viewer() afterwards depend on that display.
        Picture(name);
        const auto image = Window(3, Suite(name));
        image->setWidth(3000);
        image->setHeight(2000);
        runtime::Visual::ShowWin(image, true);
        return image;
    }
    editor::frmMain& Main() { return editor::MainForm(); }

    // googletest builds a new fixture for each test, so scripts, records and counters start out
    // empty every time.
    std::shared_ptr<ScriptedShellDialogs> shell = std::make_shared<ScriptedShellDialogs>();
    std::shared_ptr<ScriptedStyles> styles = std::make_shared<ScriptedStyles>();
    std::shared_ptr<ScriptedVideo> videos = std::make_shared<ScriptedVideo>();
};

// Each command, cancelled and then confirmed: a cancel leaves the object and
// the document as they were; a confirmation takes the dialog's values, and
// marks the document modified.
TEST_F(PropertyCommands, EachCommandTakesTheDialogsValuesOnlyWhenConfirmed)
{
    // One set of objects serves all the rows below, so what a confirmed row changes is still there
    // for the later ones. A new row must test for a value that no earlier row has produced.
    const auto background = Window(0);
    const auto image = ShownImage();
    const auto choice = AddButton(background, 50, QStringLiteral("Quanto fa 2+2?|4|1|0|0|1|0"));
    const auto field = AddField(background);
    const auto other = Window(7);
    const auto movie = Window(5);

    // One row of the table: arrange selects the object and scripts the answer, command runs, and
    // changed reads the model. arrange receives the answer because the scripts have to return it,
    // and it runs before both rounds, so each starts from a fresh selection.
    struct Case
    {
        const char* name;
        std::function<void(bool confirm)> arrange;
        std::function<void()> command;
        std::function<bool()> changed;
    };
    const Case cases[] = {
        {"window size",
         [&](bool confirm) {
             Select(image);
             shell->size = [confirm](editor::SizeDialog& d) {
                 // The dialog counts in pixels and the model in twips, 15 to the pixel: 20 becomes
                 // 300, the value changed looks for. The script writes its values in the cancelled
                 // round too, so only the returned answer may decide.
                 d.Left = 20;
                 d.Modified = true;
                 return confirm;
             };
         },
         &Commands::WinSize, [&] { return image->Left() == 300; }},
        {"window border",
         [&](bool confirm) {
             Select(image);
             dialogs->border = [confirm](model::FxBorderDialog& d) {
                 // The dialog holds the width as text, while the model is compared with the number
                 // 7.
                 d.txtBorderWidth = QStringLiteral("7");
                 return confirm;
             };
         },
         &Commands::WinBorder,
         [&] {
             // The viewer's frame takes the border too.
             const auto* viewer = qobject_cast<runtime::WindowViewer*>(image->Viewer());
             // qobject_cast gives null when the viewer is of another type or absent, and the
             // condition then turns false instead of dereferencing it.
             return image->FxBorder()->BorderWidth() == 7 && viewer && viewer->FrameThickness() > 0;
         }},
        {"entrance effect of a window",
         [&](bool confirm) {
             Select(image);
             dialogs->entrance = [confirm](model::MxEffectDialog& d) {
                 d.lstEffectType = 3;
                 d.txtGrain = QStringLiteral("10");
                 return confirm;
             };
         },
         &Commands::WinEffects, [&] { return image->MxEffect()->Mode() == 3; }},
        {"transition of the background",
         [&](bool confirm) {
             // The same command as in the row before. With the background selected it opens the
             // effect dialog, with the image window the entrance dialog, so the selection alone
             // decides which script is asked.
             Select(background);
             dialogs->effect = [confirm](model::FxEffectDialog& d) {
                 d.lstEffectType = 9;
                 return confirm;
             };
         },
         &Commands::WinEffects, [&] { return background->FxEffect()->MEffect() == 9; }},
        {"movie settings",
         [&](bool confirm) {
             Select(movie);
             videos->video = [confirm](model::VideoPropDialog& d) {
                 d.sldFrequency = 50;
                 return confirm;
             };
         },
         &Commands::WinVideo, [&] { return movie->Speed() == 50; }},
        {"background colour",
         [&](bool confirm) {
             Select(other);
             // The colour comes from a queued prompt answer, with nullopt as the cancel. The
             // confirmed value must arrive in the model unaltered.
             Prompts().AnswerColor(confirm ? std::optional<quint32>(0x00AABBCC) : std::nullopt);
         },
         &Commands::WinBackgroundColour, [&] { return other->BackColor() == 0x00AABBCC; }},
        {"button size",
         [&](bool confirm) {
             SelectObject(background, choice);
             shell->size = [confirm](editor::SizeDialog& d) {
                 // Converted like the window's position: 200 pixels at 15 twips each make 3000.
                 // The size script is shared by windows and objects, so this assignment replaces
                 // the one from the window row.
                 d.Width = 200;
                 d.Modified = true;
                 return confirm;
             };
         },
         &Commands::ButtonSize, [&] { return choice->Width() == 3000; }},
        {"button effect",
         [&](bool confirm) {
             SelectObject(background, choice);
             dialogs->effect = [confirm](model::FxEffectDialog& d) {
                 d.lstEffectType = 4;
                 return confirm;
             };
         },
         &Commands::ButtonEffect, [&] { return choice->FxEffect()->MEffect() == 4; }},
        {"text field border",
         [&](bool confirm) {
             // With a null button and a field selected, the button commands work on the text
             // field. The rows for border, style and settings of a field all depend on this.
             SelectObject(background, nullptr, field);
             dialogs->border = [confirm](model::FxBorderDialog& d) {
                 d.txtBorderWidth = QStringLiteral("5");
                 return confirm;
             };
         },
         &Commands::ButtonBorder, [&] { return field->FxBorder()->BorderWidth() == 5; }},
        {"text field style",
         [&](bool confirm) {
             SelectObject(background, nullptr, field);
             styles->textField = [confirm](model::MxTextFieldDialog& d) {
                 d.imtPreview.FontBold = true;
                 return confirm;
             };
         },
         &Commands::ButtonStyle, [&] { return field->FontBold(); }},
        {"button style",
         [&](bool confirm) {
             SelectObject(background, choice);
             // The current language is set before the command runs, since the dialog must open
             // with it. The expectation inside the script is checked in the cancelled round as
             // well.
             common::App().Get<common::classCountry>()->setCurrent(2);
             styles->button = [confirm](model::MxButtonDialog& d) {
                 // In the language shown, the button's copy in hand.
                 EXPECT_EQ(d.Country, 2);
                 // Written in both rounds. The caption of the selected button may not change in
                 // the cancelled one, so the dialog must be working on a button other than the
                 // stored one.
                 d.Button->setCaption(QStringLiteral("Avanti"));
                 return confirm;
             };
         },
         &Commands::ButtonStyle, [&] { return choice->Caption() == QLatin1String("Avanti"); }},
        {"button links",
         [&](bool confirm) {
             SelectObject(background, choice);
             // An empty list stands for the cancel. When confirmed, the new set takes the place of
             // the question link, leaving a single link with the data 4.
             LinkEditorGives(confirm ? std::vector<std::pair<qint32, QString>>{{1, QStringLiteral("4")}}
                                     : std::vector<std::pair<qint32, QString>>{});
         },
         &Commands::ButtonLink,
         [&] { return choice->Lnk()->size() == 1 && choice->Lnk()->front()->Data() == QLatin1String("4"); }},
        {"choice key settings",
         [&](bool confirm) {
             SelectObject(background, choice);
             shell->object = [confirm](editor::ObjectDialog& d) {
                 // This changes the link before the answer is known, so the cancelled round fails
                 // if the dialog was given the button's stored link.
                 d.Link->setData(QStringLiteral("Quanto fa 3+3?|6|1|0|0|1|0"));
                 return confirm;
             };
         },
         &Commands::ButtonObject,
         [&] { return choice->Lnk()->front()->Data().startsWith(QLatin1String("Quanto fa 3+3?")); }},
        {"text field settings",
         [&](bool confirm) {
             SelectObject(background, nullptr, field);
             shell->object = [confirm](editor::ObjectDialog& d) {
                 d.Link->setAction(76);
                 return confirm;
             };
         },
         &Commands::ButtonObject, [&] { return field->Link()->Action() == 76; }},
    };
    for (const Case& c : cases) {
        // Cancelling comes first because the confirmed round leaves its value in the model, where
        // a later cancel would find it. For the window size, Left must differ from 300 after the
        // first round and equal it after the second.
        for (const bool confirm : {false, true}) {
            // Cleared before each round, so the flag tested below tells about this round alone and
            // not about an earlier confirmation.
            document->setModified(false);
            c.arrange(confirm);
            c.command();
            EXPECT_EQ(c.changed(), confirm) << c.name << (confirm ? " confirmed" : " cancelled");
            EXPECT_EQ(document->Modified(), confirm) << c.name << (confirm ? " confirmed" : " cancelled");
        }
    }
    // Both colour answers must have been used up, which shows that the command asked in the
    // cancelled round too.
    EXPECT_TRUE(Prompts().AllAnswered());
    // The button's effect dialog has no further effects; the background's has.
    EXPECT_FALSE(dialogs->effectShown.cmdMoreEnabled);
}

TEST_F(PropertyCommands, TheDialogsGetCopiesAndTheRightLimits)
{
    const auto background = Window(0);
    const auto image = ShownImage();
    const auto button = AddButton(background);
    const auto first = AddField(background, 78);
    const auto second = AddField(background, 75);

    // The image window's size offers its picture's size; a button right after
    // it offers none, and its limits are a button's.
    Select(image);
    // No size script is set in this test, so the three size dialogs are all cancelled. What counts
    // is the offer recorded in sizeShown, in the order image, button, text field.
    Commands::WinSize();
    SelectObject(background, button);
    Commands::ButtonSize();
    SelectObject(background, nullptr, second);
    Commands::ButtonSize();
    // Stops the test here if a dialog is missing, since the entries are read by index below.
    ASSERT_EQ(shell->sizeShown.size(), 3u);
    EXPECT_TRUE(shell->sizeShown[0].OriginalEnabled);
    // This is the width of the picture, not of the window: the window is 3000 twips wide, which
    // would be 200 pixels.
    EXPECT_EQ(shell->sizeShown[0].OriginalWidth, 8);
    EXPECT_FALSE(shell->sizeShown[1].OriginalEnabled);
    EXPECT_EQ(shell->sizeShown[1].OriginalWidth, 0);
    EXPECT_EQ(shell->sizeShown[1].MinWidth, 10);  // 150 twips
    EXPECT_EQ(shell->sizeShown[2].MinHeight, 20); // 300 twips

    // A text field's settings: a copy of its link, and the window's other
    // fields, so that a second description field is refused on editing too.
    shell->object = [](editor::ObjectDialog& d) {
        d.Link->setData(QStringLiteral("cambiato"));
        return false;
    };
    Commands::ButtonObject();
    ASSERT_EQ(shell->objectShown.size(), 1u);
    // A reference into the vector, valid only as long as no further settings dialog is recorded,
    // because growth may move the entries.
    const editor::ObjectDialog& shown = shell->objectShown.front();
    EXPECT_FALSE(shown.ObjCheckButton);
    EXPECT_NE(shown.Link, second->Link());
    // Asserted because the next line dereferences it. The collection must hold first alone: the
    // field being edited is left out, or it would count as a rival to itself.
    ASSERT_TRUE(shown.CheckIfOnlyOneTextField);
    EXPECT_EQ(*shown.CheckIfOnlyOneTextField, model::MxTextFieldCollection({first}));
    EXPECT_EQ(second->Link()->Data(), QStringLiteral("domanda|0|0||1|0"));
}

TEST_F(PropertyCommands, SettingsOfACorrectionKeyAndTheInternalErrors)
{
    const auto background = Window(0);
    // Starts with two links, the one with action 100 and an ordinary one. After the confirmation
    // one link is left, which shows that the whole set is replaced and not just its first entry.
    const auto key = AddButton(background, 100, QStringLiteral("0|50|0"));
    key->Lnk()->push_back(Link(1, QStringLiteral("3")));
    SelectObject(background, key);
    correctionKeys->answer = [this, key](runtime::CorrectionKeyDialog& d) {
        // The dialog gets a collection of its own.
        EXPECT_NE(d.Links, key->Lnk());
        // The script puts a new collection in place instead of editing the one it was given, so
        // the command has to read Links again after the dialog returns.
        d.Links = std::make_shared<model::MxLinkCollection>();
        d.Links->push_back(Link(100, QStringLiteral("1|60|1")));
        return true;
    };
    Commands::ButtonObject();
    ASSERT_EQ(key->Lnk()->size(), 1u);
    EXPECT_EQ(key->Lnk()->front()->Data(), QStringLiteral("1|60|1"));
    EXPECT_TRUE(document->Modified());

    const auto bare = AddButton(background);
    // AddButton always adds a link, so it is removed again to get a button with nothing to set.
    // The second row below selects neither a button nor a field, which must lead to a different
    // message.
    bare->Lnk()->clear();
    struct Case
    {
        std::shared_ptr<model::classMxButton> button;
        std::shared_ptr<model::classMxTextField> field;
        const char* message;
    };
    const Case cases[] = {
        {bare, nullptr, "frmMain.mnuButtonObject: Impostazione non definita"},
        {nullptr, nullptr, "frmMain.mnuButtonObject: Oggetto selezionato non valido"},
    };
    for (const Case& c : cases) {
        SelectObject(background, c.button, c.field);
        // The answer is queued before the command, because the message is shown while the command
        // runs.
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        Commands::ButtonObject();
        EXPECT_EQ(Prompts().Messages().back(), Internal(QString::fromUtf8(c.message)));
    }
    // The settings of the correction key went through a dialog of its own, and the two errors
    // ended before any dialog, so the general settings dialog was never opened.
    EXPECT_EQ(shell->objectShown.size(), 0u);
}

TEST_F(PropertyCommands, OrdersTakeTheNewOrderAndMarkTheDocument)
{
    const auto background = Window(0);
    const auto text = Window(7);
    const auto image = Window(3);
    const auto one = AddButton(background);
    const auto two = AddButton(background);

    shell->winOrder = [](editor::WinOrderDialog& d) {
        // The windows were added as background, text, image. Swapping positions 1 and 2 gives
        // background, image, text and keeps the background in front.
        std::swap(d.Order[1], d.Order[2]);
        return true;
    };
    Main().mnuWinOrder->trigger();
    EXPECT_EQ(node->Win(), model::classMxNode::WindowList({background, image, text}));
    EXPECT_TRUE(document->Modified());

    // A dialog answering with windows that are not the node's changes nothing.
    document->setModified(false);
    shell->winOrder = [&](editor::WinOrderDialog& d) {
        // The list has the right length, three, but its last window was created on another node.
        // Comparing the number of windows would not be enough to refuse it.
        d.Order = {background, image, Window(5, QString(), true, AddNode())};
        return true;
    };
    Main().mnuWinOrder->trigger();
    EXPECT_EQ(node->Win(), model::classMxNode::WindowList({background, image, text}));
    EXPECT_FALSE(document->Modified());

    // The button order belongs to the selected window, so the background is selected before the
    // command runs.
    Select(background);
    shell->buttonOrder = [](editor::ButtonOrderDialog& d) {
        // Order is a pointer here, unlike in the window order dialog. Reversing one, two gives
        // two, one.
        std::reverse(d.Order->begin(), d.Order->end());
        return true;
    };
    Main().mnuButtonOrder->trigger();
    EXPECT_EQ(*background->Btn(), model::MxButtonCollection({two, one}));
    EXPECT_TRUE(document->Modified());

    // Cancelled after reordering its own copy: nothing changes.
    document->setModified(false);
    shell->buttonOrder = [](editor::ButtonOrderDialog& d) {
        std::reverse(d.Order->begin(), d.Order->end());
        return false;
    };
    Main().mnuButtonOrder->trigger();
    EXPECT_EQ(*background->Btn(), model::MxButtonCollection({two, one}));
    EXPECT_FALSE(document->Modified());
}

TEST_F(PropertyCommands, WithoutTheEditorsDialogsTheirCommandsChangeNothing)
{
    // Takes back the installation made in the constructor, so the commands run with no editor
    // dialogs at all.
    editor::InstallEditorDialogs(nullptr);
    Picture(QStringLiteral("sfondo.bmp"));
    const auto background = Window(0, Suite(QStringLiteral("sfondo.bmp")));
    const auto text = Window(7);
    // The button carries a link with data, so its settings command has something it could change.
    // The data is compared at the end.
    const auto button = AddButton(background, 50, QStringLiteral("q|a|1|0|0|1|0"));
    runtime::Visual::ShowWin(background, true);
    SelectObject(background, button);
    Main().mnuWinOrder->trigger();
    Main().mnuButtonOrder->trigger();
    Main().mnuButtonObject->trigger();
    EXPECT_EQ(node->Win(), model::classMxNode::WindowList({background, text}));
    EXPECT_EQ(*background->Btn(), model::MxButtonCollection({button}));
    EXPECT_EQ(button->Lnk()->front()->Data(), QStringLiteral("q|a|1|0|0|1|0"));
    EXPECT_FALSE(document->Modified());
}

TEST_F(PropertyCommands, ThePlayerLeavesTheSettingsAndBothOrdersAlone)
{
    // Switches the program variant to one without dialogs before anything else is set up.
    App().variant().dialogsEnabled = false;
    const auto background = Window(0);
    // The second window makes a reversal visible: if the script below were ever asked, the
    // background would no longer be the first window.
    Window(7);
    const auto button = AddButton(background, 50, QStringLiteral("q|a|1|0|0|1|0"));
    SelectObject(background, button);
    shell->winOrder = [](editor::WinOrderDialog& d) {
        std::reverse(d.Order.begin(), d.Order.end());
        return true;
    };
    // The handlers are called directly, not through the menu entries, so the outcome rests on the
    // handlers themselves and not on the state of an entry.
    Main().mnuWinOrder_Click();
    Main().mnuButtonOrder_Click();
    Main().mnuButtonObject_Click();
    EXPECT_EQ(shell->winOrderShown, 0);
    EXPECT_EQ(shell->buttonOrderShown, 0);
    EXPECT_TRUE(shell->objectShown.empty());
    EXPECT_EQ(node->Win().front(), background);
    EXPECT_FALSE(document->Modified());
}

TEST_F(PropertyCommands, SwitchingToZoomRemovesEveryButtonAfterTheQuestion)
{
    Write(QStringLiteral("su.bmp"));
    const auto image = ShownImage();
    // Image mode 1 is the button mode and 0 the zoom mode, as the check marks below show.
    image->setImageMode(1);
    // All five buttons use the same picture and the same font. The counts of both must be 0 after
    // the switch, so every button has to go together with what it used.
    for (int i = 0; i < 5; ++i) {
        const auto button = AddButton(image);
        button->setUpImage(Suite(QStringLiteral("su.bmp")));
        button->setFontName(QStringLiteral("Verdana"));
    }
    Select(image);
    // Called after the mode is set, because the check marks tested next have to reflect the mode
    // the window has at this moment.
    editor::Global::SelectWindow(image);
    EXPECT_TRUE(Main().mnuWinImageButtonMode->isChecked());
    const QString question =
        QStringLiteral("Passando alla modalità \"Zoom\" verranno persi tutti i collegamenti. Vuoi procedere ugualmente?");

    Prompts().AnswerMessage(platform::MsgResult::No);
    Main().mnuWinImageZoomMode->trigger();
    EXPECT_EQ(image->Btn()->size(), 5u);
    EXPECT_EQ(image->ImageMode(), 1);
    // Triggering a checkable QAction changes its mark before the handler asks anything. After a No
    // the marks must therefore be set back to the stored mode.
    EXPECT_TRUE(Main().mnuWinImageButtonMode->isChecked());
    EXPECT_FALSE(Main().mnuWinImageZoomMode->isChecked());
    EXPECT_FALSE(document->Modified());

    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Main().mnuWinImageZoomMode->trigger();
    EXPECT_EQ(Prompts().Messages(), QStringList({question, question}));
    EXPECT_TRUE(image->Btn()->empty());
    EXPECT_EQ(Files(QStringLiteral("su.bmp")), 0);
    EXPECT_EQ(Fonts(QStringLiteral("Verdana")), 0);
    EXPECT_EQ(image->ImageMode(), 0);
    EXPECT_TRUE(Main().mnuWinImageZoomMode->isChecked());
    EXPECT_FALSE(Main().mnuWinImageButtonMode->isChecked());
    EXPECT_TRUE(document->Modified());
    // The open viewer has to follow the model, so its own mode is checked too. The cast is
    // asserted before the pointer is used.
    auto* viewer = qobject_cast<runtime::MxWinImage*>(image->Viewer());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->ImageMode(), 0);
}

TEST_F(PropertyCommands, ButtonModeRefusesTheFormatsItCannotShow)
{
    const auto picture = ShownImage();
    // The extension is in capitals while the message lists wmf, so the comparison has to ignore
    // case.
    const auto drawing = Window(3, Suite(QStringLiteral("disegno.WMF")));
    for (const auto& image : {drawing, picture}) {
        Select(image);
        editor::Global::SelectWindow(image);
        document->setModified(false);
        // Only the refused drawing produces a message, so only that round queues an answer. Over
        // both rounds exactly one message is expected.
        if (image == drawing)
            Prompts().AnswerMessage(platform::MsgResult::Ok);
        Main().mnuWinImageButtonMode->trigger();
        const bool refused = image == drawing;
        EXPECT_EQ(image->ImageMode(), refused ? 0 : 1);
        EXPECT_EQ(Main().mnuWinImageZoomMode->isChecked(), refused);
        EXPECT_EQ(Main().mnuWinImageButtonMode->isChecked(), !refused);
        EXPECT_EQ(document->Modified(), !refused);
    }
    EXPECT_EQ(Prompts().Messages(),
              QStringList(QStringLiteral("Nella modalità \"Pulsanti\" non sono ammessi i seguenti formati grafici: dcx, "
                                         "dxf, eps, img, pcd, wmf.")));
}

TEST_F(PropertyCommands, BothScrollBarsAreRefusedOnlyWhileMoveModeZoomsByAreaOrClick)
{
    const auto image = ShownImage();
    Select(image);
    image->ZoomProp()->setActionMode(2);
    struct Case
    {
        int zoomMode;
        bool accepted;
    };
    // With action mode 2, zoom modes 0 and 1 refuse both bars and 2 and 3 accept them. For mode 1
    // the bars stay at 0 and entry 0 stays checked; for mode 2 they become 3 and the mark moves to
    // entry 3.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        // Each round starts without bars, and the menu is refreshed after that. Otherwise entry 3
        // would still be checked after an accepted round, and triggering it would do nothing.
        image->setScrollBars(0);
        editor::Global::SelectWindow(image);
        image->ZoomProp()->setZoomMode(c.zoomMode);
        document->setModified(false);
        if (!c.accepted)
            Prompts().AnswerMessage(platform::MsgResult::Ok);
        Main().mnuWinOptScrollbarsType[3]->trigger();
        EXPECT_EQ(image->ScrollBars(), c.accepted ? 3 : 0) << c.zoomMode;
        EXPECT_EQ(Main().mnuWinOptScrollbarsType[3]->isChecked(), c.accepted) << c.zoomMode;
        EXPECT_EQ(Main().mnuWinOptScrollbarsType[0]->isChecked(), !c.accepted) << c.zoomMode;
        EXPECT_EQ(document->Modified(), c.accepted) << c.zoomMode;
    }
    // One message for each of the two refused zoom modes.
    EXPECT_EQ(Prompts().Messages().size(), 2);
    EXPECT_EQ(Prompts().Messages().front(),
              QStringLiteral("Non è possibile inserire le barre di scroll nella modalità spostamento"));
    auto* viewer = qobject_cast<runtime::MxWinImage*>(image->Viewer());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->ScrollBars(), 3);

    // The entry already checked: nothing happens, and it stays checked.
    document->setModified(false);
    Main().mnuWinOptScrollbarsType[3]->trigger();
    EXPECT_TRUE(Main().mnuWinOptScrollbarsType[3]->isChecked());
    EXPECT_FALSE(document->Modified());
}

TEST_F(PropertyCommands, ZoomSettingsClearTheBarsOrUndoThePreview)
{
    const auto image = ShownImage();
    image->setScrollBars(2);
    Select(image);
    editor::Global::SelectWindow(image);
    auto* viewer = qobject_cast<runtime::MxWinImage*>(image->Viewer());
    ASSERT_NE(viewer, nullptr);

    // Cancelled after a preview: the viewer shows the stored setting again.
    dialogs->zoom = [viewer](model::ZoomDialog& d) {
        EXPECT_EQ(d.WinImage.data(), static_cast<QObject*>(viewer));
        // The preview acts on the viewer itself and not on a value in the dialog, so discarding
        // the dialog is not enough: the command has to switch the viewer back.
        viewer->setZoomActive(true);
        d.OptZoomMode = 1;
        return false;
    };
    Main().mnuWinZoom->trigger();
    EXPECT_FALSE(viewer->ZoomActive());
    EXPECT_EQ(image->ZoomProp()->ZoomMode(), 0);
    EXPECT_EQ(image->ScrollBars(), 2);
    EXPECT_FALSE(document->Modified());

    dialogs->zoom = [](model::ZoomDialog& d) {
        // Confirming zoom mode 1 also takes the bars from 2 to 0 and moves the menu mark to entry
        // 0, besides storing the mode and the factor.
        d.OptZoomMode = 1;
        d.vsbFactor = 250;
        return true;
    };
    Main().mnuWinZoom->trigger();
    EXPECT_EQ(image->ZoomProp()->ZoomMode(), 1);
    EXPECT_EQ(image->ZoomProp()->Factor(), 250);
    EXPECT_EQ(image->ScrollBars(), 0);
    EXPECT_TRUE(Main().mnuWinOptScrollbarsType[0]->isChecked());
    EXPECT_TRUE(document->Modified());
}

TEST_F(PropertyCommands, EditingTheLinkUnderTheCaret)
{
    Write(QStringLiteral("nota.txt"), "una parola");
    const auto text = Window(7, Suite(QStringLiteral("nota.txt")));
    runtime::Visual::ShowWin(text, true);
    auto* viewer = qobject_cast<runtime::MxWinText*>(text->Viewer());
    ASSERT_NE(viewer, nullptr);
    auto tagged = Link(1, QStringLiteral("2"));
    // The id ties a link to a tag in the text. Two links with different numbers show that editing
    // number 4 leaves number 5 alone.
    tagged->setId(4);
    text->AddLink(tagged, false);
    auto kept = Link(1, QStringLiteral("3"));
    kept->setId(5);
    text->AddLink(kept, false);
    Select(text);

    // The caret on no tag.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().mnuWinEditLink->trigger();
    EXPECT_EQ(Prompts().Messages(), QStringList(QStringLiteral("Il collegamento non è stato definito in questo nodo.")));
    EXPECT_EQ(dialogs->shown, 0);

    // On a tag: the set of that number is replaced by the edited one, every
    // link keeping the number.
    viewer->atxText()->setSelStart(0);
    viewer->atxText()->setSelLength(3);
    viewer->setHtag(4);
    viewer->atxText()->setSelLength(0);
    viewer->atxText()->setSelStart(1);
    ASSERT_EQ(viewer->htag(), 4);
    LinkEditorGives({{1, QStringLiteral("7")}, {21, QStringLiteral("0|suono.wav|0")}});
    Main().mnuWinEditLink->trigger();
    // One link was replaced by two and the one with id 5 remains, which makes three. Finding both
    // new links under id 4 shows that each received the number.
    ASSERT_EQ(text->Lnk()->size(), 3u);
    EXPECT_EQ(text->FindLnkById(5)->front(), kept);
    const auto edited = text->FindLnkById(4);
    ASSERT_EQ(edited->size(), 2u);
    EXPECT_EQ(edited->at(0)->Data(), QStringLiteral("7"));
    EXPECT_EQ(edited->at(1)->Action(), 21);
    EXPECT_TRUE(document->Modified());
}

TEST_F(PropertyCommands, EditingTheLinkOfADatabaseRecord)
{
    // Both extensions of a form must behave alike, so the whole sequence runs once for each.
    for (const char* form : {"elenco.frt", "lista.frl"}) {
        runtimetest::FormScript script;
        // The viewer reports 2 as the link of the current record, and the command has to find the
        // window's link with that id. The replacement keeps the id.
        script.currentLink = 2;
        runtimetest::FakeFormViewer viewer(script, nullptr);
        const auto window = Window(2, Suite(QLatin1String(form)));
        window->setViewer(&viewer);
        auto link = Link(1, QStringLiteral("2"));
        link->setId(2);
        window->AddLink(link, false);
        Select(window);
        LinkEditorGives({{1, QStringLiteral("9")}});
        Main().mnuWinEditLink->trigger();
        ASSERT_EQ(window->Lnk()->size(), 1u) << form;
        EXPECT_EQ(window->Lnk()->front()->Data(), QStringLiteral("9")) << form;
        EXPECT_EQ(window->Lnk()->front()->Id(), 2) << form;
        // The fake viewer lives on the stack of this round, so the window must let go of it before
        // it is destroyed.
        window->setViewer(nullptr);
    }
}

TEST_F(PropertyCommands, WindowSwitchesMarkTheDocumentOnlyWhenTheyChangeIt)
{
    const auto text = Window(7);
    Select(text);
    editor::Global::SelectWindow(text);
    // The starting state is read rather than assumed, so the test checks the toggle whatever the
    // default is.
    const bool locked = text->OptLock();
    Main().mnuWinOptLockorder->trigger();
    EXPECT_EQ(text->OptLock(), !locked);
    EXPECT_EQ(Main().mnuWinOptLockorder->isChecked(), !locked);
    EXPECT_TRUE(document->Modified());

    document->setModified(false);
    Main().mnuWinOptBackgtransp->trigger();
    EXPECT_TRUE(text->TranspBackg());
    EXPECT_TRUE(Main().mnuWinOptBackgtransp->isChecked());
    EXPECT_TRUE(document->Modified());

    // A slide as background: its effect belongs to the slide-show program.
    const auto background = Window(0, Suite(QStringLiteral("sfondo.ply")));
    Select(background);
    // The message must take the place of the effect dialog, which is why the count of shown
    // dialogs is expected to be 0.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Commands::WinEffects();
    EXPECT_EQ(Prompts().Messages(),
              QStringList(QStringLiteral("Per cambiare l'effetto sullo sfondo della diapositiva è necessario utilizzare "
                                         "Brevano Show")));
    EXPECT_EQ(dialogs->shown, 0);
}

} // namespace
