/*
 * Runs the button library dialog without a user and checks its previews, its scrolling and what it
 * does to the library, the favourites file and the button being styled. A test fills the library
 * in memory, registers a handler for the dialog and then opens it; the handler clicks entries and
 * buttons while the dialog is up, and the checks after it read the resulting state. Message
 * answers are queued in the order the dialog will ask for them, so the sequence of clicks and the
 * sequence of answers must stay in step.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmButtonLibrary.h"
#include "editor/dialogs/frmMxButton.h"
#include "editor/shell/classButtonSupply.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/EditorSelection.h"
#include "model/classButtonLibrary.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxWindow.h"

#include "platform/backdrop/Backdrop.h"
#include "platform/core/HostPaths.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/ScrollBar.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using editor::frmButtonLibrary;
using editor::frmMxButton;

namespace {

// Gives each test an empty library whose file lies under a temporary data folder. The environment
// variable is process-wide, so the old value is saved on construction and put back on destruction;
// otherwise later tests would inherit a folder that has been deleted.
class ButtonLibraryDialogTest : public dialogstest::DialogsTest
{
protected:
    // Without an installation folder the library and the favourites live in
    // the user's data folder: a private one for each test.
    ButtonLibraryDialogTest() : m_dataHome(qgetenv("XDG_DATA_HOME"))
    {
        // The variable must be set before Folder() is first asked for here, since the folder to
        // create and the library's file name both derive from it. The members are already
        // constructed at this point, which is why the library gets its file name in the body and
        // not in an initialiser.
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        common::App().Set(std::make_shared<editor::classButtonSupply>());
        common::Utility::CreatePath(Folder());
        library.setFileName(LibraryFile());
    }
    ~ButtonLibraryDialogTest() override
    {
        // An empty saved value stands for a variable that was not set, so it is removed and not
        // set to an empty string. This runs before the members are destroyed, so the temporary
        // folder still exists while the variable is switched back.
        if (m_dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_dataHome);
    }

    static QString Folder() { return editor::classButtonSupply::Folder(); }
    // The folder is the test's own.
    void SetUp() override { ASSERT_TRUE(platform::HostPath(Folder()).startsWith(dataHome.path())); }
    static QString LibraryFile() { return common::Utility::SetBackslash(Folder(), false) + QStringLiteral("btnlib.ubl"); }

    // A library button in category c, sub-entry n, of the shape.
    void Add(int c, int n, int shape = 0)
    {
        // The button shares the library's own file and font lists, unlike the buttons under edit
        // in later tests, which bring lists of their own.
        auto button = std::make_shared<model::classMxButton>();
        button->setFileList(library.FileList());
        button->setFontList(library.FontList());
        button->setDocPath(Folder());
        button->setShape(shape);
        button->setWidth(3000);
        button->setHeight(780);
        // In a library button, left and top are not a position but the place in the tree: Add(4,
        // 42, 7) stores left 4 and top 42, and the button then appears under the entry "N42". The
        // height of 780 set above feeds the distances checked in the tests.
        button->setLeft(qint16(c));
        button->setTop(qint16(n));
        library.Coll().push_back(button);
    }
    // Opens the library dialog over the handler; Prendi when the handler asks.
    bool Open(const std::function<void(frmButtonLibrary&)>& fill, const std::shared_ptr<model::classMxButton>& with)
    {
        // The handler is registered first because ShowDialog runs it while the dialog is open. A
        // form that is still visible and has no tag was not closed by fill, so Cancel is clicked
        // to let ShowDialog return.
        OnDialog<frmButtonLibrary>([&](frmButtonLibrary& form) {
            fill(form);
            if (form.isVisible() && form.Tag().isEmpty())
                form.cmdCancel->click();
        });
        library.setButton(with);
        // The flag tells the dialog whether it was given a button that can be added; with nullptr
        // the tests find the add button disabled.
        library.ShowDialog(with != nullptr);
        return library.Modified();
    }
    static int Shown(const frmButtonLibrary& form)
    {
        int shown = 0;
        // isHidden() looks only at the preview's own flag. isVisible() would also be false
        // whenever a parent is not on screen, and the count would then depend on whether the form
        // had been shown.
        for (int index : form.fxsButton.Indexes())
            if (!form.fxsButton(index)->isHidden())
                ++shown;
        return shown;
    }

    QTemporaryDir dataHome;
    model::classButtonLibrary library;

private:
    QByteArray m_dataHome;
};

TEST_F(ButtonLibraryDialogTest, SubEntriesShowTheirButtonsAndCategoriesNothing)
{
    // The library order becomes N01, N02, N01, N11. PreviewOf counts from 1 in that order, while
    // PressPreview and Selected count from 0, so PreviewOf(3) and PressPreview(2) mean the same
    // button.
    Add(0, 1);
    Add(0, 2);
    Add(0, 1, 2);
    Add(1, 11);
    Open([](frmButtonLibrary& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Libreria di pulsanti"));
        EXPECT_FALSE(form.cmdAdd->isEnabled()); // no button to add
        EXPECT_EQ(Shown(form), 0);
        form.ClickEntry(QStringLiteral("N01"));
        EXPECT_EQ(Shown(form), 2);
        ASSERT_NE(form.PreviewOf(3), nullptr); // the third library button
        EXPECT_EQ(form.PreviewOf(3)->ZLevel(), 1003);
        // The N02 button between them takes no room: the two N01 previews are neighbours, one
        // height of 780 plus a gap of 150 apart, although they are first and third in the library.
        EXPECT_EQ(form.PreviewOf(3)->top() - form.PreviewOf(1)->top(), 780 + 150);
        form.PressPreview(2, QPoint(5, 5));
        EXPECT_EQ(form.Selected(), 2);
        EXPECT_FALSE(form.fxsSelected->isHidden());
        // The selection frame starts 60 above the preview it surrounds.
        EXPECT_EQ(form.fxsSelected->top(), form.PreviewOf(3)->top() - 60);
        // A category rebuilds nothing and clears the selection.
        form.ClickEntry(QStringLiteral("C0"));
        EXPECT_EQ(Shown(form), 2);
        EXPECT_EQ(form.Selected(), -1);
        form.ClickEntry(QStringLiteral("N11"));
        EXPECT_EQ(Shown(form), 1);
        form.ClickEntry(QStringLiteral("N45"));
        EXPECT_EQ(Shown(form), 0);
        EXPECT_TRUE(form.vsbScroll->isHidden());
    }, nullptr);
}

TEST_F(ButtonLibraryDialogTest, PreviewsPressAndReactToTheMouse)
{
    Add(3, 31);
    library.Coll().back()->setEffectOnMouseMove(2);
    Open([this](frmButtonLibrary& form) {
        // Qt lets only a visible widget grab the mouse, so the form is shown before the grab is
        // tested.
        form.show();
        form.ClickEntry(QStringLiteral("N31"));
        platform::fx::FxShape* preview = form.PreviewOf(1);
        ASSERT_NE(preview, nullptr);
        // The pressed state is read from the library's button itself, which shows that the preview
        // acts on that object.
        const auto button = library.Coll().back();
        const QPoint centre = preview->rect().center();
        QTest::mousePress(preview, Qt::LeftButton, {}, centre);
        EXPECT_EQ(form.Selected(), 0);
        EXPECT_TRUE(button->ButtonIsPressed());
        QTest::mouseRelease(preview, Qt::LeftButton, {}, centre);
        EXPECT_FALSE(button->ButtonIsPressed());
        // Over the shape it takes the mouse; off it, it lets it go.
        QTest::mouseMove(preview, centre);
        EXPECT_EQ(QWidget::mouseGrabber(), preview);
        // The event is built by hand and sent straight to the preview, so a position outside its
        // rectangle reaches it wherever the real pointer is.
        QMouseEvent away(QEvent::MouseMove, QPointF(-50, -50), preview->mapToGlobal(QPointF(-50, -50)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &away);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }, nullptr);
}

TEST_F(ButtonLibraryDialogTest, TheColumnGrowsPastSixteenBits)
{
    // The column is 180 plus 930 for each button, 930 being 780 of height and 150 of gap. Seven
    // buttons give 6690, and 36 give 33660, which is past 32767, the largest signed 16-bit value.
    // Three give 2970, which fits without a scroll bar.
    const struct
    {
        int buttons;
        int height;
        bool bar;
    } cases[] = {{7, 180 + 7 * 930, true}, {36, 180 + 36 * 930, true}, {3, 180 + 3 * 930, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        // Without clearing, the buttons of the previous case would add to this one and the
        // expected height would be wrong.
        library.Clear();
        for (int i = 0; i < c.buttons; ++i)
            Add(2, 23);
        Open([&](frmButtonLibrary& form) {
            form.ClickEntry(QStringLiteral("N23"));
            EXPECT_EQ(form.rivContainer->property("heightTwips").toInt(), c.height);
            EXPECT_EQ(!form.vsbScroll->isHidden(), c.bar);
            if (c.bar) {
                // The column is measured in twips and the widget in pixels, at 15 twips to a
                // pixel. The scroll range is therefore the part of the column that does not fit
                // the viewport, and at its end the container has moved up by that range divided by
                // 15.
                EXPECT_EQ(form.vsbScroll->Max(), c.height - form.picScroller->height() * 15);
                EXPECT_EQ(form.vsbScroll->SmallChange(), 180 + 780 + 150);
                form.vsbScroll->setValue(form.vsbScroll->Max());
                EXPECT_EQ(form.rivContainer->y(), -(form.vsbScroll->Max() / 15));
            }
        }, nullptr);
    }
}

TEST_F(ButtonLibraryDialogTest, AddingDeletingAndFavourites)
{
    Add(0, 1);
    auto edited = std::make_shared<model::classMxButton>();
    edited->setFileList(std::make_shared<common::classRefCntArray>());
    edited->setFontList(std::make_shared<common::classRefCntArray>());
    edited->setShape(3);
    // One answer for each message, in the order of the clicks below. The successful addition, the
    // favourite and the presses on previews ask nothing, so they have no answer here.
    prompts()
        .AnswerMessage(platform::MsgResult::Ok)  // no sub-entry
        .AnswerMessage(platform::MsgResult::Ok)  // the second addition
        .AnswerMessage(platform::MsgResult::Ok)  // nothing selected
        .AnswerMessage(platform::MsgResult::No)  // keep it after all
        .AnswerMessage(platform::MsgResult::Yes);
    Open([](frmButtonLibrary& form) {
        EXPECT_TRUE(form.cmdAdd->isEnabled());
        // No entry has been clicked yet, so this addition is refused. Of the two that follow under
        // N04, the first succeeds and the second is refused because the same button is already in
        // the library.
        form.cmdAdd->click();
        form.ClickEntry(QStringLiteral("N04"));
        form.cmdAdd->click();
        form.cmdAdd->click();
        EXPECT_EQ(Shown(form), 1);
        form.cmdDelete->click();
        // The press on index 0 must have no effect, and index 1 is the button just added. The
        // first deletion after it is answered No and the second Yes, which leaves N04 empty.
        form.PressPreview(0, QPoint(5, 5)); // the first library button is in N01: not shown here
        form.PressPreview(1, QPoint(5, 5));
        form.cmdFavorite->click();
        form.cmdDelete->click();
        form.cmdDelete->click();
        EXPECT_EQ(Shown(form), 0);
    }, edited);
    EXPECT_EQ(prompts().Messages(),
              QStringList({QStringLiteral("Nessuna categoria di pulsanti selezionata"),
                           QStringLiteral("Questo pulsante è già stato inserito nella libreria"),
                           QStringLiteral("Nessun pulsante selezionato"),
                           QStringLiteral("Sei sicuro di voler eliminare questo pulsante dalla libreria ?"),
                           QStringLiteral("Sei sicuro di voler eliminare questo pulsante dalla libreria ?")}));
    // What is left is the N01 button added at the start.
    EXPECT_EQ(library.Coll().size(), 1u);
    // The favourite was written at once.
    const QString favourites = editor::classButtonSupply::FavouritesFile();
    ASSERT_TRUE(QFile::exists(platform::HostPath(favourites)));
    // A fresh supply reads the file back, so the checks see what is on disk and not what the
    // dialog holds in memory. The favourite keeps shape 3 of the edited button and top 4 from the
    // sub-entry it was added under.
    editor::classButtonSupply read;
    read.LoadFromFile(favourites);
    ASSERT_EQ(read.BtnCount(), 1);
    EXPECT_EQ(read.Item(1)->Shape(), 3);
    EXPECT_EQ(read.Item(1)->top(), 4);
}

TEST_F(ButtonLibraryDialogTest, ADeletionStaysWhenTheStyleDialogSavesAndGoesFromThePalette)
{
    Add(0, 1);
    Add(0, 1, 5);
    library.Save();
    // Deletes the library's first button, which has shape 0, so a deletion that lasts can be
    // recognised by the survivor having shape 5.
    const auto deleteFirst = [](frmButtonLibrary& form) {
        form.ClickEntry(QStringLiteral("N01"));
        form.PressPreview(0, QPoint(5, 5));
        form.cmdDelete->click();
    };
    // From the palette ("&Altri..."): nothing saves the library afterwards.
    prompts().AnswerMessage(platform::MsgResult::Yes);
    library.Load();
    Open(deleteFirst, nullptr);
    // A second library object reads the file, since the first one has the deletion in memory. Both
    // buttons are still on disk because Open does not save.
    model::classButtonLibrary fromPalette;
    fromPalette.setFileName(LibraryFile());
    fromPalette.Load();
    EXPECT_EQ(fromPalette.Coll().size(), 2u);

    // From the style dialog: the library is saved however it closed.
    auto button = std::make_shared<model::classMxButton>();
    button->setFileList(std::make_shared<common::classRefCntArray>());
    button->setFontList(std::make_shared<common::classRefCntArray>());
    prompts().AnswerMessage(platform::MsgResult::Yes);
    OnDialog<frmMxButton>([&](frmMxButton& style) {
        // The inner handler is registered inside the outer one, before the click that opens the
        // library dialog. Both dialogs are then cancelled, yet the deletion is expected on disk.
        OnDialog<frmButtonLibrary>([&](frmButtonLibrary& form) {
            deleteFirst(form);
            form.cmdCancel->click();
        });
        style.cmdLibrary->click();
        style.cmdCancel->click();
    });
    button->ShowDialog();
    model::classButtonLibrary fromStyle;
    fromStyle.setFileName(LibraryFile());
    fromStyle.Load();
    ASSERT_EQ(fromStyle.Coll().size(), 1u);
    EXPECT_EQ(fromStyle.Coll()[0]->Shape(), 5);
}

TEST_F(ButtonLibraryDialogTest, TakingAStyleKeepsPlaceSizeNumberAndLinks)
{
    Add(4, 42, 7);
    library.Coll().back()->setEffectOnMouseMove(3);
    library.Save();
    // Runs once for a plain button and once for a choice key, which takes the shape but not the
    // mouse effect: the library's effect 3 arrives as 3 in the first case and as 0 in the second.
    for (const bool choiceKey : {false, true}) {
        SCOPED_TRACE(choiceKey);
        QTemporaryDir folder;
        auto button = std::make_shared<model::classMxButton>();
        button->setFileList(std::make_shared<common::classRefCntArray>());
        button->setFontList(std::make_shared<common::classRefCntArray>());
        button->setDocPath(platform::SuitePath(folder.path()));
        // These values differ from those of the library button (left 4, top 42, 3000 by 780), so
        // copying any of them along with the style would show. Left and top matter most, as in the
        // library they are tree numbers and not a position.
        button->setLeft(1200);
        button->setTop(800);
        button->setWidth(2000);
        button->setHeight(500);
        button->setId(9);
        button->setCheckButton(choiceKey);
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(50);
        link->setData(QStringLiteral("Q|A|0|0|0|1|0"));
        button->AddLink(link, true);
        OnDialog<frmMxButton>([&](frmMxButton& style) {
            OnDialog<frmButtonLibrary>([](frmButtonLibrary& form) {
                EXPECT_TRUE(form.cmdAdd->isEnabled());
                form.cmdInport->click(); // nothing chosen: refused, stays open
                form.ClickEntry(QStringLiteral("N42"));
                form.PressPreview(0, QPoint(5, 5));
                // Nothing in this handler cancels, so the second import has to close the library
                // dialog by itself for the style dialog to continue.
                form.cmdInport->click();
            });
            style.cmdLibrary->click();
            EXPECT_EQ(style.cboShape->currentIndex(), 7);
            style.cmdOk->click();
        });
        // Queued after the handlers are registered but before ShowDialog, which is when they run.
        // It answers the refusal of the first import.
        prompts().AnswerMessage(platform::MsgResult::Ok);
        button->ShowDialog();
        EXPECT_EQ(prompts().Messages().back(), QStringLiteral("Nessun pulsante selezionato"));
        EXPECT_EQ(button->Shape(), 7);
        EXPECT_EQ(button->Left(), 1200);
        EXPECT_EQ(button->top(), 800);
        EXPECT_EQ(button->Width(), 2000);
        EXPECT_EQ(button->Height(), 500);
        EXPECT_EQ(button->Id(), 9);
        EXPECT_EQ(button->CheckButton(), choiceKey);
        ASSERT_EQ(button->Lnk()->size(), 1u);
        EXPECT_EQ(button->Lnk()->front()->Data(), QStringLiteral("Q|A|0|0|0|1|0"));
        EXPECT_EQ(button->EffectOnMouseMove(), choiceKey ? 0 : 3);
    }
}

TEST_F(ButtonLibraryDialogTest, InsertingNeedsABackgroundOrAnImageWindowInButtonsMode)
{
    Add(0, 1);
    // Both rows must be refused, each with its own message: kind 7 for the window itself, kind 3
    // because its image mode is 0.
    const struct
    {
        int kind;
        int imageMode;
        const char* message;
    } cases[] = {
        {7, 0, "Non è possibile inserire il pulsante nella finestra selezionata"},
        {3, 0, "Non è possibile inserire i pulsanti nella finestra Immagine se questa non è nella modalità "
               "\"Pulsanti\"."},
    };
    for (const auto& c : cases) {
        auto window = model::classMxWindow::NewOfKind(c.kind);
        window->setImageMode(c.imageMode);
        model::Selection().SelectedWindow = window;
        prompts().AnswerMessage(platform::MsgResult::Ok);
        bool stayedOpen = false;
        EXPECT_FALSE(Open([&](frmButtonLibrary& form) {
            form.ClickEntry(QStringLiteral("N01"));
            form.PressPreview(0, QPoint(5, 5));
            form.cmdInport->click();
            // An empty tag after the click means the refusal did not close the dialog; Open's own
            // Cancel then ends it. Open returning false shows that the library was not modified
            // either.
            stayedOpen = form.Tag().isEmpty();
        }, nullptr));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(prompts().Messages().back(), QString::fromUtf8(c.message));
    }
    // The selection is shared by the whole process, so it is emptied for the tests that follow.
    // The loop uses only EXPECT checks, which do not return early, so this line is reached after a
    // failure too.
    model::Selection().SelectedWindow.reset();
}

} // namespace
