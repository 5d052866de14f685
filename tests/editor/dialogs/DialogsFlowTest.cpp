// The settings, style, library and order dialogs opened on a document loaded
// from disk, by the authoring program's own commands on its real main
// window: what OK takes is saved and read back by a fresh reader, and the
// same run cancelled leaves the document's files as they were.
#include "tests/editor/OrvantoTestSupport.h"

#include "editor/dialogs/InstallDialogs.h"
#include "editor/dialogs/frmButtonLibrary.h"
#include "editor/dialogs/frmButtonOrder.h"
#include "editor/dialogs/frmFxBorder.h"
#include "editor/dialogs/frmFxEffect.h"
#include "editor/dialogs/frmFxEffectMore.h"
#include "editor/dialogs/frmGradient.h"
#include "editor/dialogs/frmLink.h"
#include "editor/dialogs/frmMxButton.h"
#include "editor/dialogs/frmMxEffect.h"
#include "editor/dialogs/frmMxTextField.h"
#include "editor/dialogs/frmObject.h"
#include "editor/dialogs/frmSize.h"
#include "editor/dialogs/frmWinOrder.h"
#include "editor/dialogs/frmZoom.h"
#include "editor/shell/frmButtonSupply.h"
#include "editor/shell/frmMain.h"
#include "editor/shell/frmNodeProperties.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/classButtonSupply.h"

#include "runtime/LinkDescr.h"
#include "runtime/RuntimeServices.h"

#include "controls/MxPanel.h"
#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/frmFileDialog.h"
#include "model/EditorSelection.h"
#include "model/classButtonLibrary.h"
#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxEffect.h"
#include "model/classMxNodeProperties.h"
#include "model/classZoom.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"

#include "platform/ui/ScrollBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Runs the dialogs through menu commands. A dialog's handler is registered with On before the
// command that opens it is triggered, and a dialog opened from inside another gets its handler
// from within the outer one's handler. MakeDocument must come first in a test: it sets the path
// and creates the windows, buttons and field that EditEverything and Take expect.
class DialogsFlow : public orvantotest::OrvantoTest
{
protected:
    // The installer is static state of StartUp, so it is set before a test body calls Start and
    // replaced by an empty one in the destructor, which keeps it from reaching later tests.
    DialogsFlow() { editor::StartUp::setDialogInstaller(editor::AuthoringDialogs()); }
    ~DialogsFlow() override { editor::StartUp::setDialogInstaller({}); }

    // The next dialog must be a Form; the handler fills and closes it.
    template <class Form>
    void On(std::function<void(Form&)> handler)
    {
        // The assertion leaves just this lambda: when a dialog of another class appears, the
        // failure names it and the handler is not run on it.
        OnDialog([handler = std::move(handler)](QDialog& dialog) {
            auto* form = dynamic_cast<Form*>(&dialog);
            ASSERT_NE(form, nullptr) << "another dialog: " << dialog.objectName().toStdString();
            handler(*form);
        });
    }
    void ChooseFile(const QString& name, bool collect)
    {
        // Name and choice are captured by value because the handler runs later, when the menu
        // command opens the file dialog and this function has already returned.
        On<common::frmFileDialog>([this, name, collect](common::frmFileDialog& form) {
            form.txtFileName->setText(Suite(name));
            form.chkCollectFile->setChecked(collect);
            form.CmbOK->click();
        });
    }
    void Picture(const QString& name, QColor colour)
    {
        // A plain 40 by 30 bitmap of one colour is enough here. The file is written through
        // Host(), while ChooseFile types the Suite() form of such a name into the dialog.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(Host(name), "BMP"));
    }
    static void ClickTree(editor::frmLink& form, const QString& key)
    {
        // The iterator visits nested entries too, so a key is found at whatever depth of the tree
        // it lies. The key is compared with the item's user data, not with its visible text.
        for (QTreeWidgetItemIterator it(form.TrvType); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) {
                form.TrvType->setCurrentItem(*it);
                // Setting the current item does not emit itemClicked in Qt, so the signal is sent
                // by hand for whatever the form connects to a click.
                emit form.TrvType->itemClicked(*it, 0);
                return;
            }
        // An unknown key is recorded as a failure without stopping the caller, so the handler
        // still goes on to close its dialog.
        ADD_FAILURE() << "no tree entry " << key.toStdString();
    }
    // A link editor that gives the new object one link of the action.
    void OneLink(const QString& key)
    {
        // The first link is ticked before the action is picked in the tree. The Tag can still be
        // read after the click because the handler holds the form by reference while it is open.
        On<editor::frmLink>([key](editor::frmLink& form) {
            form.chkLink(1)->setChecked(true);
            ClickTree(form, key);
            form.CmbOK->click();
            EXPECT_EQ(form.Tag(), QStringLiteral("Ok"));
        });
    }
    // What a click on the window, the button or the field selects.
    static void Select(const std::shared_ptr<model::classMxWindow>& window)
    {
        // The selection is shared by the whole program. Starting from a fresh one drops a button
        // or field chosen earlier: after Select(background, field), a plain Select(background)
        // leaves the window alone selected.
        model::Selection() = model::EditorSelection();
        model::Selection().SelectedWindow = window;
        editor::Global::SelectWindow(window);
    }
    static void Select(const std::shared_ptr<model::classMxWindow>& window,
                       const std::shared_ptr<model::classMxButton>& button)
    {
        // Resetting first keeps a text field selected earlier from staying beside the button. The
        // window is set as well, since the button belongs to it.
        model::Selection() = model::EditorSelection();
        model::Selection().SelectedWindow = window;
        model::Selection().SelectedButton = button;
        editor::Global::SelectObject(button);
    }
    static void Select(const std::shared_ptr<model::classMxWindow>& window,
                       const std::shared_ptr<model::classMxTextField>& field)
    {
        // The counterpart for a text field: a button selected earlier is dropped before the field
        // is set.
        model::Selection() = model::EditorSelection();
        model::Selection().SelectedWindow = window;
        model::Selection().SelectedTextField = field;
        editor::Global::SelectObject(field);
    }
    // Finds a window by its type and not by its place, so it still works after the window order
    // has been changed. The first match wins and null means there is none. In this document type 0
    // is the background, 3 the image and 7 the text.
    std::shared_ptr<model::classMxWindow> Window(int kind) const
    {
        for (const auto& window : runtime::CurrentNode()->Win())
            if (window->WinType() == kind)
                return window;
        return nullptr;
    }

    // The document: written by the model's writer, opened from disk, given
    // a background, an image, a text, two buttons, a choice key and a text
    // field by the editor's inserts, saved.
    void MakeDocument()
    {
        // The folders must exist before the pictures are saved, since QImage::save does not create
        // them.
        QDir(Host(QString())).mkpath(QStringLiteral("fonti"));
        // A background is not copied: it lies in the document's folder.
        QDir(Host(QString())).mkpath(QStringLiteral("corso"));
        Picture(QStringLiteral("corso/sfondo.bmp"), Qt::darkGreen);
        Picture(QStringLiteral("fonti/foto.bmp"), Qt::blue);
        Write(QStringLiteral("fonti/nota.txt"), "Testo");
        // The path is kept in the fixture because the save test later loads the same file into a
        // second document.
        path = WriteDocument(QStringLiteral("corso/Corso.ovd"), 1);
        Start(path);
        ASSERT_TRUE(Document());
        ASSERT_EQ(Document()->FileName(), path) << Document()->Path().toStdString();

        // The answer to the file dialog is prepared before the command is triggered, and so for
        // the two inserts below. The background is taken with collecting off, the image and the
        // text with it on.
        ChooseFile(QStringLiteral("corso/sfondo.bmp"), false);
        Item(QStringLiteral("mnuInsertBackg"))->trigger();
        ChooseFile(QStringLiteral("fonti/foto.bmp"), true);
        Item(QStringLiteral("mnuInsertImage"))->trigger();
        ChooseFile(QStringLiteral("fonti/nota.txt"), true);
        Item(QStringLiteral("mnuInsertText"))->trigger();
        const auto background = Window(0);
        // The later steps use these three windows without testing them again, so a failed insert
        // must stop the setup here.
        ASSERT_TRUE(background && Window(3) && Window(7));

        // The links go into the selected window. The menu item is checked too, because triggering
        // a disabled action does nothing and would leave the prepared handler waiting.
        Select(background);
        ASSERT_TRUE(Item(QStringLiteral("mnuInsertLink"))->isEnabled());
        OneLink(QStringLiteral("ActMemNode"));
        Item(QStringLiteral("mnuInsertLink"))->trigger();
        // Counting after the first insert fixes the order the tests rely on: button 0 carries
        // ActMemNode and button 1 carries ActDelay.
        ASSERT_EQ(background->Btn()->size(), 1u);
        OneLink(QStringLiteral("ActDelay"));
        Item(QStringLiteral("mnuInsertLink"))->trigger();
        ASSERT_EQ(background->Btn()->size(), 2u);
        // The choice key is edited in the same form as the text field below; the panel number
        // tells which of the two was opened, 10 for the key and 20 for the field.
        On<editor::frmObject>([](editor::frmObject& form) {
            EXPECT_EQ(form.CurrentPanel(), 10);
            form.cboChkQuestion->setEditText(QStringLiteral("Capitale?"));
            form.txtChkAnswer->setText(QStringLiteral("Roma"));
            form.CmbOK->click();
        });
        Item(QStringLiteral("mnuInsertTestButton"))->trigger();
        // This handler waits for the insert command below; registering it before the selection is
        // changed is fine because selecting opens no dialog here.
        On<editor::frmObject>([](editor::frmObject& form) {
            EXPECT_EQ(form.CurrentPanel(), 20);
            form.txtTxfQuestion->setText(QStringLiteral("Città?"));
            form.CmbOK->click();
        });
        Select(background);
        Item(QStringLiteral("mnuInsertTestField"))->trigger();
        // The choice key is stored among the buttons, so two links and one key make three, while
        // the text field sits in a list of its own.
        ASSERT_EQ(background->Btn()->size(), 3u);
        ASSERT_EQ(background->Txf()->size(), 1u);
        Item(QStringLiteral("mnuFileSave"))->trigger();
        // Both a changed and an unchanged document are told apart later by this flag, so the setup
        // has to end with it cleared.
        EXPECT_FALSE(Document()->Modified());

        // The button library holds one star among the rectangles.
        model::classButtonLibrary library;
        // The library is saved under the name btnlib.ubl in the supply's folder, where the library
        // dialog finds it when a test opens it.
        library.setFileName(QDir::toNativeSeparators(editor::classButtonSupply::Folder() + QStringLiteral("\\btnlib.ubl")));
        auto star = std::make_shared<model::classMxButton>();
        // The button shares the library's file and font lists, the ones that belong to the
        // collection it is saved with.
        star->setFileList(library.FileList());
        star->setFontList(library.FontList());
        // Shape 7 is the mark the tests look for: a button that shows 7 after "&Prendi" was taken
        // from this library, as no step here picks that shape by hand.
        star->setShape(7);
        star->setLeft(0);
        star->setTop(1);
        library.Coll().push_back(star);
        library.Save();
    }

    // Every dialog of the run, closed with OK or with "&Annulla".
    void EditEverything(bool ok)
    {
        // Looked up once by type. The shared pointer keeps pointing at the background while the
        // window order is changed further down.
        const auto background = Window(0);
        ASSERT_TRUE(background);
        // This is a copy of the list, not a reference. The order dialog later moves the second
        // button to the front, yet buttons[0], buttons[1] and buttons[2] go on meaning the same
        // objects as before.
        const auto buttons = *background->Btn();
        const auto field = background->Txf()->front();
        // Outer dialogs end with the button chosen by the run, while dialogs opened from inside
        // them are confirmed in both runs. A cancelled run therefore also shows that an outer
        // Cancel discards what an inner OK has handed over.
        const auto close = [ok](QPushButton* okButton, QPushButton* cancel) { (ok ? okButton : cancel)->click(); };

        // Opened right after the inserts' dialogs, while they are being
        // deleted: its activation must not run their deletion.
        Select(background, buttons[0]);
        // This first pass is cancelled in both runs; it is there for the moment at which the
        // dialog opens, not for a change.
        On<editor::frmMxButton>([&](editor::frmMxButton& form) { form.cmdCancel->click(); });
        Item(QStringLiteral("mnuButtonStyle"))->trigger();
        Select(background, field);
        On<editor::frmMxTextField>([&](editor::frmMxTextField& form) {
            // Alignment 1 is read back from the saved file by the first test.
            form.optAlign(1)->setChecked(true);
            close(form.cmdOk, form.cmdCancel);
        });
        Item(QStringLiteral("mnuButtonStyle"))->trigger();
        Select(background, buttons[0]);
        On<editor::frmMxButton>([&](editor::frmMxButton& form) {
            // Shape 2 is set first so that the import has something to replace: after the library
            // closes, the box has to show 7, the shape of the star.
            form.cboShape->setCurrentIndex(2);
            // The library's handler is registered here, inside the open button dialog, because the
            // click below opens it at once and comes back when it has closed.
            On<editor::frmButtonLibrary>([](editor::frmButtonLibrary& library) {
                library.ClickEntry(QStringLiteral("N01"));
                library.PressPreview(0, QPoint(5, 5));
                library.cmdInport->click();
            });
            form.cmdLibrary->click();
            EXPECT_EQ(form.cboShape->currentIndex(), 7);
            // Set after the import, so the width of 4 belongs to the finished button and is not
            // overwritten by the star's own.
            form.vsbBorderWidth->setValue(4);
            form.optUpGradientStyle->setChecked(true);
            // The gradient style chosen here reaches the button through the outer dialog, so its
            // OK alone must not change the button when the outer one is cancelled.
            On<editor::frmGradient>([](editor::frmGradient& gradient) {
                gradient.cboStyle->setCurrentIndex(4);
                gradient.cmdOk->click();
            });
            form.cmdUpGradient->click();
            close(form.cmdOk, form.cmdCancel);
        });
        Item(QStringLiteral("mnuButtonStyle"))->trigger();

        Select(background, field);
        // Opened on an existing field, the form must show the field's panel. The entry and its
        // second option replace the question typed at the insert; after OK the file holds action
        // 79 with the data "1".
        On<editor::frmObject>([&](editor::frmObject& form) {
            EXPECT_EQ(form.CurrentPanel(), 20);
            form.ClickEntry(QStringLiteral("ActTxfInternet"));
            form.optInternet(1)->setChecked(true);
            close(form.CmbOK, form.CmbAnnulla);
        });
        Item(QStringLiteral("mnuButtonObject"))->trigger();

        Select(background, buttons[2]);
        On<editor::frmObject>([&](editor::frmObject& form) {
            // Reading the question back shows that the dialog was filled from the key made in
            // MakeDocument. The answer changes from Roma to Milano and the check is switched on,
            // so the saved data starts with "Capitale?|Milano".
            EXPECT_EQ(form.cboChkQuestion->currentText(), QStringLiteral("Capitale?"));
            form.txtChkAnswer->setText(QStringLiteral("Milano"));
            form.chkChkVerify->setChecked(true);
            close(form.CmbOK, form.CmbAnnulla);
        });
        Item(QStringLiteral("mnuButtonObject"))->trigger();

        // This button was inserted with ActDelay and is switched to ActMemNode, so after OK both
        // link buttons carry action 8.
        Select(background, buttons[1]);
        On<editor::frmLink>([&](editor::frmLink& form) {
            ClickTree(form, QStringLiteral("ActMemNode"));
            close(form.CmbOK, form.CmbAnnulla);
        });
        Item(QStringLiteral("mnuButtonLink"))->trigger();
        // The status bar describes the links the button has now.
        EXPECT_EQ(editor::MainForm().pnlStatusMsg->Caption(), runtime::LinkDescr(buttons[1]->Lnk()));

        // The order dialogs work on the window, so the button selected before is dropped first.
        Select(background);
        On<editor::frmButtonOrder>([&](editor::frmButtonOrder& form) {
            EXPECT_EQ(form.RowCount(), 3);
            // Moves the second of three buttons to the first place, giving second, first, choice
            // key in the saved file.
            form.DropRow(2, 1);
            close(form.CmbOK, form.CmbAnnulla);
        });
        Item(QStringLiteral("mnuButtonOrder"))->trigger();
        On<editor::frmWinOrder>([&](editor::frmWinOrder& form) {
            EXPECT_EQ(form.RowCount(), 3);
            // The windows stand as background, image, text. Dropping the third on the second place
            // gives background, text, image, which is the order of types 0, 7, 3 that the reader
            // checks.
            form.DropRow(3, 2);
            close(form.CmbOK, form.CmbAnnulla);
        });
        Item(QStringLiteral("mnuWinOrder"))->trigger();

        // The attribute dialogs of windows, buttons and fields.
        On<editor::frmFxEffect>([&](editor::frmFxEffect& form) {
            // The background is still selected here. The same menu command opens this form for it
            // and frmMxEffect for the image further down.
            form.lstEffectType->setCurrentRow(5);
            On<editor::frmFxEffectMore>([](editor::frmFxEffectMore& more) {
                more.cobTEffect->setCurrentIndex(3);
                more.cmdOk->click();
            });
            form.cmdMore->click();
            close(form.cmdOk, form.cmdCancel);
        });
        Item(QStringLiteral("mnuWinEffects"))->trigger();
        // Asked for by type again, because the window order may have changed a few lines above.
        const auto image = Window(3);
        Select(image);
        On<editor::frmMxEffect>([&](editor::frmMxEffect& form) {
            form.lstEffectType->setCurrentRow(2);
            close(form.cmdOk, form.cmdCancel);
        });
        Item(QStringLiteral("mnuWinEffects"))->trigger();
        // The image stays selected for the border, zoom and size dialogs, so these three commands
        // need no further Select.
        On<editor::frmFxBorder>([&](editor::frmFxBorder& form) {
            form.vsbBorderWidth->setValue(3);
            close(form.cmdOk, form.cmdCancel);
        });
        Item(QStringLiteral("mnuWinOptBorder"))->trigger();
        On<editor::frmZoom>([&](editor::frmZoom& form) {
            // Inverting the box makes a difference whatever its starting state was, which the
            // comparison of snapshots needs.
            form.chkActive->setChecked(!form.chkActive->isChecked());
            close(form.cmdOk, form.cmdCancel);
        });
        Item(QStringLiteral("mnuWinZoom"))->trigger();
        On<editor::frmSize>([&](editor::frmSize& form) {
            // A step away from the present value, and not a fixed width, makes sure that OK leaves
            // the image with another width than it had.
            form.vsbWidth->setValue(form.vsbWidth->Value() - 10);
            close(form.cmdOK, form.cmdCancel);
        });
        Item(QStringLiteral("mnuWinSize"))->trigger();
        // From here the button that was inserted with a wait is edited; its width and effect are
        // two of the values in the snapshot.
        Select(background, buttons[1]);
        On<editor::frmSize>([&](editor::frmSize& form) {
            form.vsbWidth->setValue(form.vsbWidth->Value() + 10);
            close(form.cmdOK, form.cmdCancel);
        });
        Item(QStringLiteral("mnuButtonSize"))->trigger();
        On<editor::frmFxEffect>([&](editor::frmFxEffect& form) {
            form.lstEffectType->setCurrentRow(7);
            close(form.cmdOk, form.cmdCancel);
        });
        Item(QStringLiteral("mnuButtonEffect"))->trigger();
        // With the field selected, the button border command edits the field's border.
        Select(background, field);
        On<editor::frmFxBorder>([&](editor::frmFxBorder& form) {
            form.vsbBorderWidth->setValue(2);
            close(form.cmdOk, form.cmdCancel);
        });
        Item(QStringLiteral("mnuButtonBorder"))->trigger();

        // The node's start links.
        On<editor::frmNodeProperties>([&](editor::frmNodeProperties& form) {
            // The link editor is confirmed even in the cancelled run; whether the node keeps the
            // new start link is then decided by the properties dialog around it.
            On<editor::frmLink>([](editor::frmLink& link) {
                link.chkLink(1)->setChecked(true);
                ClickTree(link, QStringLiteral("ActDelay"));
                link.CmbOK->click();
            });
            form.cmbLink->click();
            close(form.cmdOk, form.cmdCancel);
        });
        Item(QStringLiteral("mnuOptNodePref"))->trigger();
    }

    // What the attribute dialogs edit, read from a node: the background's
    // transition, the image's entrance, border, zoom and width, the button
    // linked to a wait (found by its place in the node) its width and effect,
    // the field's border, the node's start links and the first button's face.
    struct Snapshot
    {
        QList<int> values;
        bool operator==(const Snapshot&) const = default;
    };
    // The two buttons are passed in because their places differ between the states compared: the
    // live ones come from a list copied before the reordering, those read back from their new
    // positions.
    static Snapshot Take(const model::classMxNode& node, const model::classMxButton& waiting,
                         const model::classMxButton& styled)
    {
        Snapshot shot;
        // Both windows are found by type, which makes the result independent of the window order.
        // The node must hold a background with at least one text field and an image, as
        // MakeDocument leaves it.
        std::shared_ptr<model::classMxWindow> background, image;
        for (const auto& window : node.Win()) {
            if (window->WinType() == 0)
                background = window;
            if (window->WinType() == 3)
                image = window;
        }
        const auto field = background->Txf()->front();
        const auto starts = node.Prop()->StartLink();
        // The positions matter: the first test walks this list by index and expects a change in
        // all twelve entries. A new entry therefore needs a matching edit in EditEverything.
        shot.values = {background->FxEffect()->MEffect(), background->FxEffect()->TEffect(),
                       image->MxEffect()->Mode(), image->FxBorder()->BorderWidth(),
                       image->ZoomProp()->Active() ? 1 : 0, image->Width(),
                       waiting.Width(), waiting.FxEffect()->MEffect(),
                       field->FxBorder()->BorderWidth(),
                       starts && !starts->empty() ? starts->front()->Action() : -1,
                       styled.UpStyle(), styled.UpGradient()->Style()};
        return shot;
    }

    // Joins the three files of the document. The separator keeps the borders visible, so bytes
    // that moved from the end of one file to the start of the next would still count as a
    // difference.
    QByteArray Files() const
    {
        QByteArray all;
        for (const char* extension : {"ovd", "ovf", "ovt"})
            all += Read(QStringLiteral("corso/Corso.") + QLatin1String(extension)) + "\n--\n";
        return all;
    }

    QString path;
};

// Compares three states: before the edits, after them in memory, and as loaded from disk by a
// second document.
TEST_F(DialogsFlow, WhatOkTakesIsSavedAndReadBack)
{
    MakeDocument();
    const auto node = runtime::CurrentNode();
    // Copied before the edits for the same reason as in EditEverything: live[0] and live[1] must
    // mean the same buttons after the reordering.
    const auto live = *Window(0)->Btn();
    const Snapshot before = Take(*node, *live[1], *live[0]);
    EditEverything(true);
    EXPECT_TRUE(Document()->Modified());
    const Snapshot edited = Take(*node, *live[1], *live[0]);
    // Checking the entries one by one proves that no dialog was confirmed without effect;
    // comparing the whole lists would pass as soon as a single value differed.
    for (int i = 0; i < before.values.size(); ++i)
        EXPECT_NE(edited.values[i], before.values[i]) << "value " << i << " unchanged";
    Item(QStringLiteral("mnuFileSave"))->trigger();

    // A second document object has nothing from the running editor in it, so the checks below can
    // be met only by what was written to the file.
    const auto fresh = std::make_shared<model::classOvdDocument>();
    model::classOvdDocument& read = *fresh;
    read.setFileName(path);
    ASSERT_TRUE(read.Load());
    const auto& windows = read.Nodes()[0]->Win();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0]->WinType(), 0);
    EXPECT_EQ(windows[1]->WinType(), 7); // the text now before the image
    EXPECT_EQ(windows[2]->WinType(), 3);
    const auto& buttons = *windows[0]->Btn();
    ASSERT_EQ(buttons.size(), 3u);
    // The second button is now the first; the first took the library's star.
    EXPECT_EQ(buttons[0]->Lnk()->front()->Action(), 8);
    // Shape 7 and border 4 identify the button that stood first and was restyled, now in the
    // second place.
    EXPECT_EQ(buttons[1]->Shape(), 7);
    EXPECT_EQ(buttons[1]->BorderWidth(), 4);
    EXPECT_EQ(buttons[1]->Lnk()->front()->Action(), 8);
    EXPECT_TRUE(buttons[2]->CheckButton());
    EXPECT_EQ(buttons[2]->Lnk()->front()->Data(), QStringLiteral("Capitale?|Milano|0|1|0|1|0"));
    // The indexes are swapped against the live list: the button edited as live[1] is now
    // buttons[0], and live[0] is buttons[1].
    EXPECT_EQ(Take(*read.Nodes()[0], *buttons[0], *buttons[1]), edited);
    const auto field = windows[0]->Txf()->front();
    EXPECT_EQ(field->Link()->Action(), 79);
    EXPECT_EQ(field->Link()->Data(), QStringLiteral("1"));
    EXPECT_EQ(field->Align(), 1);
    // The whole run must pass without a message box; the texts are printed if there were some.
    EXPECT_TRUE(Prompts().Messages().isEmpty()) << Prompts().Messages().join('|').toStdString();
}

// Makes the same edits as the test above but leaves the outer dialogs with Cancel, then checks
// memory, the modified flag and the bytes on disk in turn.
TEST_F(DialogsFlow, CancelledDialogsLeaveTheFilesAsTheyWere)
{
    MakeDocument();
    const QByteArray before = Files();
    const auto node = runtime::CurrentNode();
    const auto live = *Window(0)->Btn();
    const Snapshot kept = Take(*node, *live[1], *live[0]);
    EditEverything(false);
    // Memory is compared first, so a dialog that writes into the model before its OK is caught
    // here and not as a puzzling difference between files.
    EXPECT_EQ(Take(*node, *live[1], *live[0]), kept);
    EXPECT_FALSE(Document()->Modified());
    // Saving in spite of the clear flag brings out changes in memory that the snapshot does not
    // cover, since they would end up in the files.
    Item(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(Prompts().Messages().isEmpty()) << Prompts().Messages().join('|').toStdString();
}

// The favourites palette's "&Altri...": the library's "&Prendi" refuses a
// text window and inserts into the background, through the link editor; a
// cancelled link editor takes the button out again.
TEST_F(DialogsFlow, TheLibraryInsertsIntoTheSelectedWindow)
{
    MakeDocument();
    const auto background = Window(0);
    const auto favourites = common::App().Get<editor::classButtonSupply>();
    ASSERT_TRUE(favourites);
    favourites->ShowWindow(0, 0);
    ASSERT_TRUE(favourites->Window());
    // Opens the library from the palette, takes the star and answers the link editor that follows.
    // The argument picks OK or Cancel in the link editor alone.
    const auto take = [this, favourites](bool confirmLink) {
        On<editor::frmButtonLibrary>([confirmLink, this](editor::frmButtonLibrary& library) {
            EXPECT_FALSE(library.cmdAdd->isEnabled());
            library.ClickEntry(QStringLiteral("N01"));
            library.PressPreview(0, QPoint(5, 5));
            // Registered before the take button is clicked, because that click opens the link
            // editor while the library dialog is still open.
            On<editor::frmLink>([confirmLink](editor::frmLink& link) {
                link.chkLink(1)->setChecked(true);
                ClickTree(link, QStringLiteral("ActMemNode"));
                (confirmLink ? link.CmbOK : link.CmbAnnulla)->click();
            });
            library.cmdInport->click();
        });
        favourites->Window()->cmdOthers->click();
    };

    Select(Window(7));
    // The answer to the warning has to be waiting before the click that raises it.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    On<editor::frmButtonLibrary>([](editor::frmButtonLibrary& library) {
        library.ClickEntry(QStringLiteral("N01"));
        library.PressPreview(0, QPoint(5, 5));
        library.cmdInport->click();
        EXPECT_TRUE(library.Tag().isEmpty()); // still open
        // The refusal leaves the library open, so the handler has to close it for the palette's
        // command to return.
        library.cmdCancel->click();
    });
    favourites->Window()->cmdOthers->click();
    // The exact list is compared: one refusal gives one message, and no other may have come before
    // it.
    EXPECT_EQ(Prompts().Messages(),
              QStringList({QStringLiteral("Non è possibile inserire il pulsante nella finestra selezionata")}));

    Select(background);
    // The cancelled attempt comes first, so the count can be checked against the three buttons of
    // the setup; the confirmed one then brings it to four.
    take(false);
    EXPECT_EQ(background->Btn()->size(), 3u);
    // A button put in and taken out again must not leave the document marked as changed.
    EXPECT_FALSE(Document()->Modified());
    take(true);
    ASSERT_EQ(background->Btn()->size(), 4u);
    // The new button is expected at the end of the list, behind the three that were there.
    const auto inserted = background->Btn()->back();
    EXPECT_EQ(inserted->Shape(), 7);
    ASSERT_EQ(inserted->Lnk()->size(), 1u);
    EXPECT_EQ(inserted->Lnk()->front()->Action(), 8);
    EXPECT_NE(inserted->Id(), 0);
    EXPECT_TRUE(Document()->Modified());
    favourites->HideWindow();
}

} // namespace
