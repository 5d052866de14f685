/*
 * Shows nodes and single windows through Visual, then checks what reaches the stage: the picture
 * drawn, the outline of the page, the boxes asked and the calls caught by recording helpers. The
 * fixture writes pictures and slides to disk and adds windows to the node, so data runs from a
 * file through ShowNode or ShowWin to the backdrop, the slide control holding the background.
 * Input comes as real mouse and key events or as the backdrop's own signals emitted by hand. Tests
 * that touch the form call Stage() first. Model sizes are twips, 15 to the pixel.
 */
#include "tests/runtime/DisplayTestSupport.h"

#include "runtime/MxSlide.h"
#include "runtime/RuntimeServices.h"
#include "runtime/TextNote.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "common/DocumentViews.h"
#include "model/EditorSelection.h"
#include "model/classFXSound.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classPlyDocument.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxShape.h"
#include "platform/shell/RecordingOpener.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace runtimetest;
using model::classMxWindow;
namespace Visual = runtime::Visual;

namespace {

// The stage of a node whose first window is the background: the slides and
// pictures it shows, its buttons and text fields, and what the stage form
// does with them.
class StageBackgroundTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        // The picture has the 4:3 shape of the 640 by 480 stage, a tenth of its size. The dark
        // cyan that later assertions look for is the colour of this file.
        WriteImage(QStringLiteral("sfondo.png"), QSize(64, 48));
        Write(QStringLiteral("testo.atx"), "{\\rtf1\\ansi testo}");
    }

    // Reaches into the stage form, so the tests that use it have called Stage() beforehand.
    runtime::MxSlide& Backdrop() { return *runtime::Builder().mxwBackg; }

    // A slide of one background object showing a picture by its bare name
    // (of the document's folder unless told), the size of the stage.
    QString SaveSlide(const QString& name, qint16 delay = 0, const QString& picture = QStringLiteral("sfondo.png"))
    {
        // The slide is a real file, so showing it goes through the reader as well as the drawing.
        // The path returned is the full one; callers wanting a name relative to the document cut
        // it after the last backslash.
        model::classPlyDocument slide;
        slide.setFileName(Suite(name));
        auto background = std::make_shared<model::classMxObjBackg>();
        background->Initialize();
        background->setFileName(picture);
        background->setAutosize(2);
        // The size is in twips: 640 * 15 = 9600 by 480 * 15 = 7200 covers the whole stage, so a
        // pixel read anywhere clear of the buttons and fields belongs to the picture.
        background->setWidth(640 * 15);
        background->setHeight(480 * 15);
        // With kWaitMouseClick as the delay the slide holds its own showing until a click is
        // signalled; the default 0 does not wait.
        background->FXSound().setDelay(delay);
        slide.AddObj(background);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a QString.
        EXPECT_TRUE(slide.Save(false));
        return Suite(name);
    }

    // The node's background, a slide file, with a button and a text field.
    std::shared_ptr<classMxWindow> AddBackground(const QString& name)
    {
        // The empty rectangle is deliberate: a background takes the size of the stage when it is
        // shown, whatever the window held before.
        const auto window = AddWindow(0, name, true, QRect(0, 0, 0, 0));
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        // In pixels the button covers x 40 to 140 and y 20 to 60. The field below it covers x 40
        // to 240 and y 200 to 240, so no point lies in both and a click picks one of them without
        // doubt.
        button->setLeft(600);
        button->setTop(300);
        button->setWidth(1500);
        button->setHeight(600);
        button->Lnk()->push_back(Link(1, 1, QStringLiteral("avanti")));
        window->AddButton(button);
        auto field = std::make_shared<model::classMxTextField>();
        field->Initialize();
        field->setLeft(600);
        field->setTop(3000);
        field->setWidth(3000);
        field->setHeight(600);
        // The link's action is what makes this a web address field; its text is set by the test
        // that needs one.
        field->setLink(Link(1, model::kFieldInternet, QStringLiteral("0")));
        window->AddTextField(field);
        return window;
    }
};

} // namespace

TEST_F(StageBackgroundTest, AWholeNodeShowsOnItsSlideAndHides)
{
    Stage();
    // The window gets the bare file name, so the node has to find the slide in the document's
    // folder.
    const auto background = AddBackground(SaveSlide(QStringLiteral("sfondo.ply")).section(QLatin1Char('\\'), -1));
    const auto text = AddWindow(7, QStringLiteral("testo.atx"), true);
    Visual::ShowNode(true);
    // No box was asked, which also rules out a file reported missing while the rest of the node
    // was shown.
    EXPECT_TRUE(Prompts().Asked().empty());
    EXPECT_EQ(background->Viewer(), &Backdrop());
    EXPECT_TRUE(Backdrop().isVisible());
    EXPECT_FALSE(runtime::Builder().shpDocBorder->isVisible());
    EXPECT_EQ(background->Width(), 640 * 15) << "the background is the stage's size";
    EXPECT_EQ(background->Height(), 480 * 15);
    EXPECT_TRUE(text->Viewer()->isVisible());
    // The picture, named by the slide without a folder, is the document's.
    const QImage shown = common::InstalledDocumentViews()->StagePicture();
    ASSERT_FALSE(shown.isNull());
    // Pixel (320, 400) lies below the button and the field, which end at y 240, so its colour can
    // come only from the slide's picture.
    EXPECT_EQ(QColor(shown.pixel(320, 400)), QColor(Qt::darkCyan));

    Visual::HideNodeWindows(true, false);
    EXPECT_FALSE(Backdrop().isVisible());
    EXPECT_FALSE(text->Viewer()->isVisible());
}

// A slide from another folder of the document's top folder is not copied:
// its pictures lie beside it, not beside the document. And a picture that is
// missing is told over an empty stage, never over the slide shown before.
TEST_F(StageBackgroundTest, ASlideFindsItsPicturesBesideItAndAMissingOneIsToldOverAnEmptyStage)
{
    Stage();
    // Red tells this picture from the dark cyan one in the document's folder, so the colour read
    // back shows which folder was searched.
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(Host(QStringLiteral("diapositive"))));
    ASSERT_TRUE(red.save(Host(QStringLiteral("diapositive/vicino.png"))));
    SaveSlide(QStringLiteral("diapositive/vicina.ply"), 0, QStringLiteral("vicino.png"));
    // The name keeps its folder and uses a backslash, though the slide was saved with a forward
    // slash; both must lead to the same file.
    const auto background = AddBackground(QStringLiteral("diapositive\\vicina.ply"));
    Visual::ShowNode(true);
    EXPECT_TRUE(Prompts().Asked().empty()) << Prompts().Messages().join(QLatin1Char('|')).toStdString();
    const QImage picture = common::InstalledDocumentViews()->StagePicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(QColor(picture.pixel(320, 400)), QColor(Qt::red));

    // A slide of the document's folder, then one whose picture is missing:
    // what the stage shows while the box is up.
    node->RemoveWindow(background->Id());
    const auto shown = AddBackground(SaveSlide(QStringLiteral("sfondo.ply")).section(QLatin1Char('\\'), -1));
    Visual::ShowNode(true);
    // This has to hold before the picture is removed. If the dark cyan slide were not on the stage
    // now, finding another colour under the box later would prove nothing.
    ASSERT_EQ(QColor(Backdrop().grab().toImage().pixel(320, 400)), QColor(Qt::darkCyan));
    ASSERT_TRUE(QFile::remove(Host(QStringLiteral("diapositive/vicino.png"))));
    // The same window is pointed at the other slide, so the showing that follows replaces a slide
    // already on the stage instead of starting from a fresh one.
    shown->setFileName(Suite(QStringLiteral("diapositive\\vicina.ply")));
    // The stage can be seen in its state under the box only while the message call is still
    // running, so the hook fires inside Message, before the scripted answer closes it.
    struct Watching : platform::ScriptedPrompts
    {
        std::function<void()> seen;
        platform::MsgResult Message(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                                    const QString& title) override
        {
            seen();
            return ScriptedPrompts::Message(text, icon, buttons, title);
        }
    } watching;
    QColor underTheBox;
    // The hook must be set before ShowWin, since calling an empty std::function throws.
    watching.seen = [&] { underTheBox = Backdrop().grab().toImage().pixelColor(320, 400); };
    watching.AnswerMessage(platform::MsgResult::Ok);
    Visual::ShowWin(shown, true);
    EXPECT_EQ(watching.Messages(), QStringList(QStringLiteral("Manca il file: vicino.png")));
    // A default QColor is invalid, so this proves that the hook ran. Without it the next check
    // would pass even if no box had come up.
    EXPECT_TRUE(underTheBox.isValid());
    EXPECT_NE(underTheBox, QColor(Qt::darkCyan)) << "the slide shown before stays under the box";
}

TEST_F(StageBackgroundTest, APictureIsShownAsASlideOfOneObject)
{
    Stage();
    const auto background = AddWindow(0, QStringLiteral("sfondo.png"), true, QRect(0, 0, 0, 0));
    // ShowWin shows this one window, without the rest of the node. The name is a picture and not a
    // slide file, yet the backdrop's image must come out the same way.
    Visual::ShowWin(background, true);
    EXPECT_TRUE(Backdrop().isVisible());
    const QImage shown = Backdrop().hDib();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(QColor(shown.pixel(20, 20)), QColor(Qt::darkCyan));
}

TEST_F(StageBackgroundTest, ABackgroundThatCannotShowLeavesTheOutlineOfThePage)
{
    Stage();
    // The file exists, so it gets past the check for a missing file and fails only when its
    // content is read.
    Write(QStringLiteral("rotto.ply"), QByteArray("not a slide, nor an older one") + QByteArray(64, '\xff'));
    struct
    {
        const char* file;
        QStringList messages;
    } cases[] = {
        {"", {QStringLiteral("Nessun file inserito nella finestra")}},
        {"manca.ply", {QStringLiteral("Impossibile trovare il file ") + Host(QStringLiteral("manca.ply"))}},
    };
    std::shared_ptr<classMxWindow> background;
    for (const auto& c : cases) {
        // The window of the previous case goes first, so the node has one background at a time.
        if (background)
            node->RemoveWindow(background->Id());
        background = AddWindow(0, QString::fromLatin1(c.file), true, QRect(0, 0, 0, 0));
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        Visual::ShowWin(background, true);
        // The messages pile up over the cases, so only the last one is compared, as a list of one.
        EXPECT_EQ(Prompts().Messages().mid(Prompts().Messages().size() - 1), c.messages) << c.file;
        EXPECT_FALSE(Backdrop().isVisible()) << c.file;
        EXPECT_TRUE(runtime::Builder().shpDocBorder->isVisible()) << c.file;
    }

    // A damaged slide: the reader's message, then the stage's.
    node->RemoveWindow(background->Id());
    const auto damaged = AddWindow(0, QStringLiteral("rotto.ply"), true, QRect(0, 0, 0, 0));
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    // The cases above left the outline visible. Hiding it here makes the last assertion prove that
    // this failure shows it again.
    runtime::Builder().shpDocBorder->hide();
    Visual::ShowWin(damaged, true);
    // Four in all: one from each of the two cases above and two from the damaged slide, so index 3
    // is the stage's own message.
    ASSERT_EQ(Prompts().Messages().size(), 4);
    EXPECT_TRUE(Prompts().Messages()[3].startsWith(QStringLiteral("Errore nella visualizzazione dello Sfondo (")));
    EXPECT_FALSE(Backdrop().isVisible());
    EXPECT_TRUE(runtime::Builder().shpDocBorder->isVisible());
}

TEST_F(StageBackgroundTest, AButtonOfTheStageRunsItsLinks)
{
    Stage();
    SetPlayMode(true);
    const auto background =
        AddBackground(SaveSlide(QStringLiteral("sfondo.ply")).section(QLatin1Char('\\'), -1));
    // As the player lets the stage's buttons take the mouse.
    Backdrop().setEnableDragObject(true);
    Visual::ShowNode(true);
    const auto button = background->Btn()->front();
    auto* shape = qobject_cast<platform::fx::FxShape*>(button->Viewer());
    ASSERT_NE(shape, nullptr);
    runtime::frmBuilder& form = Stage();
    // The event goes to the form's native window, so the point inside the button is first mapped
    // to the form; Qt then finds the widget under it as it would for a user.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, shape->mapTo(&form, QPoint(20, 10)));
    ASSERT_EQ(linker->runs.size(), 1u);
    EXPECT_EQ(linker->runs[0].links, button->Lnk());
    // The point clicked, twips of the stage container.
    const int twips = platform::ScreenMetrics::TwipsPerPixelX();
    // The click is 20 pixels into a button placed at 600 twips: at 15 twips to the pixel that is
    // 600 + 300 = 900 from the backdrop's left edge. Downwards it is 300 + 150 = 450.
    EXPECT_EQ(linker->runs[0].x, Backdrop().Left() + 600 + 20 * twips);
    EXPECT_EQ(linker->runs[0].y, Backdrop().top() + 300 + 10 * twips);
}

TEST_F(StageBackgroundTest, ButtonsAndTextFieldsOfTheStageAreMovedWhileEditing)
{
    Stage();
    const auto background = AddBackground(QStringLiteral("sfondo.png"));
    Visual::ShowNode(true);
    const auto button = background->Btn()->front();
    const auto field = background->Txf()->front();
    ASSERT_NE(button->Viewer(), nullptr);

    // The signal carries button, shift state and a point in twips. (700, 400) is inside the
    // button, so the press selects it together with its window and hands its viewer to the mover.
    emit Backdrop().MouseDown(1, 0, 700, 400);
    EXPECT_EQ(model::Selection().SelectedWindow, background);
    EXPECT_EQ(model::Selection().SelectedButton, button);
    EXPECT_EQ(mover->control, button->Viewer());
    EXPECT_EQ(mover->minWidth, 150);
    EXPECT_FALSE(mover->locked);
    // The test plays the drag itself: it marks the mover as modified and moves the viewer. On
    // release the model takes the viewer's place, 60 * 15 = 900 and 30 * 15 = 450, and the
    // document counts as modified.
    mover->modified = true;
    button->Viewer()->move(60, 30);
    emit Backdrop().MouseUp(1, 0, 1000, 500);
    EXPECT_EQ(button->Left(), 900);
    EXPECT_EQ(button->top(), 450);
    EXPECT_TRUE(document->Modified());
    EXPECT_EQ(mover->control, nullptr);

    // The flag is cleared so that the releases below count as plain clicks and not as the end of a
    // drag.
    mover->modified = false;
    // The point is now in the field. Selecting it must drop the selected button, otherwise two
    // objects would be selected together.
    emit Backdrop().MouseDown(1, 0, 700, 3100);
    EXPECT_EQ(model::Selection().SelectedTextField, field);
    EXPECT_EQ(model::Selection().SelectedButton, nullptr);
    EXPECT_EQ(mover->minWidth, 300);
    // Button 2 is the right one. The menu depends on what the press before it selected, and a
    // field shares the menu of the buttons.
    emit Backdrop().MouseUp(2, 0, 700, 3100);
    EXPECT_TRUE(editor->calls.contains(QStringLiteral("PopupMenu mnuButton")));

    // On the bare stage the right button pops the window menu.
    editor->calls.clear();
    emit Backdrop().MouseDown(1, 0, 8000, 6000);
    EXPECT_EQ(mover->control, nullptr);
    emit Backdrop().MouseUp(2, 0, 8000, 6000);
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("PopupMenu mnuWin")});

    // A double click tries the selected button's links (at its new place).
    emit Backdrop().MouseDown(1, 2, 1000, 500);
    EXPECT_TRUE(mover->locked) << "Ctrl locks the button";
    emit Backdrop().MouseUp(1, 0, 1000, 500);
    // The signal carries no point, so the links that run are those of the button selected by the
    // press just before. (1000, 500) is within the button only because its left edge is now at 900
    // and its top at 450.
    emit Backdrop().DblClick();
    ASSERT_EQ(linker->runs.size(), 1u);
    EXPECT_EQ(linker->runs[0].links, button->Lnk());
}

TEST_F(StageBackgroundTest, AWebAddressFieldOpensOnlyWebAddresses)
{
    Stage();
    SetPlayMode(true);
    const auto background = AddBackground(QStringLiteral("sfondo.png"));
    Visual::ShowNode(true);
    const auto field = background->Txf()->front();
    // Catches the calls that would open something on the desktop, so no browser starts during the
    // test.
    platform::shell::RecordingOpener desktop;

    field->setText(QStringLiteral("www.esempio.it"));
    emit Backdrop().TextFieldClick(field);
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].target, QStringLiteral("http://www.esempio.it"));

    // A local file address, a bare path and a script: each ends in the message about the browser,
    // and the count checked after the loop shows that none reached the opener.
    for (const char* typed : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)"}) {
        field->setText(QString::fromLatin1(typed));
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        emit Backdrop().TextFieldClick(field);
        EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Non è possibile avviare il browser predefinito per Internet"))
            << typed;
    }
    EXPECT_EQ(desktop.Calls().size(), 1u);
}

TEST_F(StageBackgroundTest, EscWhileASlideIsShownOnlyStopsAPath)
{
    Stage();
    SetPlayMode(true);
    AddWindow(0, SaveSlide(QStringLiteral("attesa.ply"), model::classFXSound::kWaitMouseClick).section(QLatin1Char('\\'), -1),
              true, QRect(0, 0, 0, 0));
    bool busy = false;
    // ShowNode does not return until the slide's wait is over, so everything that happens during
    // it must be queued beforehand. The timer fires inside the wait, notes that the backdrop is
    // busy, sends Esc, then signals the click that lets the slide finish.
    QTimer::singleShot(30, &Backdrop(), [&] {
        busy = Backdrop().Busy();
        QTest::keyClick(&Backdrop(), Qt::Key_Escape);
        Backdrop().setButtonMouseClicked(true);
    });
    // If the click were lost the test would hang; after three seconds this aborts the wait
    // instead.
    QTimer::singleShot(3000, &Backdrop(), [&] { Backdrop().setAbort(true); });
    Visual::ShowNode(true);
    EXPECT_TRUE(busy);
    EXPECT_EQ(paths->stops, std::vector<bool>{true});
    EXPECT_FALSE(editor->calls.contains(QStringLiteral("EnterEditMode")));

    // The same key once the slide is complete: now it leaves play mode for editing.
    QTest::keyClick(&Backdrop(), Qt::Key_Escape);
    EXPECT_EQ(editor->calls.last(), QStringLiteral("EnterEditMode"));
}

TEST_F(StageBackgroundTest, AClickOnTheStageHidesTheTextNote)
{
    Stage();
    SetPlayMode(true);
    runtime::TextNote& note = *runtime::Builder().txnTextNote;
    note.setCaption(QStringLiteral("Nota"));
    note.SetMousePosition(3000, 3000);
    note.Show();
    ASSERT_TRUE(note.isVisible());
    // The click lands on the container behind the slide, with no node shown, so hiding the note
    // does not depend on a background being there.
    QTest::mouseClick(runtime::Builder().picContainer, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(note.isVisible());
}

TEST_F(StageBackgroundTest, TheFileDialogDrawsASlideAtTheWidthItAsks)
{
    const QString slide = SaveSlide(QStringLiteral("anteprima.ply"));
    // The width asked is in twips, 320 * 15 = 4800, which gives 320 pixels. The height follows
    // from the slide's own shape: 480 * 320 / 640 = 240.
    const auto picture = common::InstalledDocumentViews()->DrawSlide(slide, m_suite, 0, 320 * 15);
    ASSERT_EQ(picture.outcome, common::DocumentViews::Outcome::Drawn);
    EXPECT_EQ(picture.image.size(), QSize(320, 240));
    EXPECT_EQ(QColor(picture.image.pixel(100, 100)), QColor(Qt::darkCyan));
    EXPECT_TRUE(Prompts().Asked().empty());
}
