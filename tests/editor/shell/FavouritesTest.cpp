/*
 * Checks the list of favourite buttons, the file that stores it and the palette that shows it. The
 * fixture works on the supply held by the application context, the one the palette changes too,
 * while separate supplies are built to read files back independently. Positions in the supply
 * count from 1 and the palette's label arrays from 0, so slot 0 shows item 1. New favourites go to
 * the front, which is why tests that want the order A, B, C add them backwards.
 */
#include "tests/editor/shell/EditingNodeTest.h"

#include "editor/shell/classButtonSupply.h"
#include "editor/shell/frmButtonSupply.h"
#include "editor/shell/frmMain.h"

#include "runtime/MxSlide.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "common/Utility.h"
#include "platform/core/HostPaths.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QAction>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace {

using shelltest::EditingNodeTest;

class Favourites : public EditingNodeTest
{
protected:
    // A reference to the context's own supply, so moves and deletions made in the palette show up
    // in Captions().
    Favourites() : supply(*App().Get<editor::classButtonSupply>()) {}

    // A favourite captioned with its name.
    void Add(const QString& caption)
    {
        model::classMxButton button;
        button.Initialize();
        // The button stands alone, outside any document, so it gets file and font lists of its
        // own.
        button.setFileList(std::make_shared<common::classRefCntArray>());
        button.setFontList(std::make_shared<common::classRefCntArray>());
        button.setDocPath(Suite(QString()));
        button.setCaption(caption);
        // This width and height come back in the drop test, where half of each is taken off to
        // centre the copy.
        button.setWidth(1000);
        button.setHeight(500);
        // A font name of its own for each favourite, so the supply's font list tells which ones
        // are still held.
        button.setFontName(caption + QStringLiteral(" font"));
        supply.AddButton(button);
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 1; i <= supply.BtnCount(); ++i)
            captions << supply.Item(i)->Caption();
        return captions;
    }
    QString File() const { return Suite(QStringLiteral("btnfav.ubs")); }
    // Gives the raw bytes on disk, or an empty array when the file cannot be opened.
    QByteArray Stored() const
    {
        QFile file(Host(QStringLiteral("btnfav.ubs")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    editor::classButtonSupply& supply;
};

TEST_F(Favourites, TheFileHoldsTheCountAndTheRecordsWithTheListsBeside)
{
    Add(QStringLiteral("A"));
    Add(QStringLiteral("B"));
    supply.SaveToFile(File());
    // The count comes first as four bytes with the lowest first, so 2 is 02 00 00 00. The records
    // follow in list order, B before A.
    const QByteArray expected =
        QByteArray::fromHex("02000000") + modeltest::Written(*supply.Item(1)) + modeltest::Written(*supply.Item(2));
    // Compared as spaced hex, so a failure prints bytes that can be read.
    EXPECT_EQ(Stored().toHex(' '), expected.toHex(' '));
    QFile fonts(Host(QStringLiteral("btnfav.fol")));
    ASSERT_TRUE(fonts.open(QIODevice::ReadOnly));
    // The fonts stand in the order they were added, A before B, while the records have B first.
    EXPECT_EQ(fonts.readAll(), QByteArray("1\r\nA font\r\n1\r\nB font\r\n"));

    editor::classButtonSupply read;
    read.LoadFromFile(File());
    ASSERT_EQ(read.BtnCount(), 2);
    EXPECT_EQ(read.Item(1)->Caption(), QStringLiteral("B"));
    EXPECT_EQ(read.Item(1)->FontName(), QStringLiteral("B font"));
    // The path is expected to be the folder of the file just read.
    EXPECT_EQ(read.Item(2)->DocPath(), common::Utility::GetPath(File()));
}

// Eight are added, each at the front, so A and B fall off the end and H to C remain. The cases
// then load files whose count and content disagree or exceed six, save them unchanged and save
// them again after a change.
TEST_F(Favourites, SixAtMostAndADamagedFileIsKeptUntilTheFavouritesChange)
{
    for (const char* caption : {"A", "B", "C", "D", "E", "F", "G", "H"})
        Add(QLatin1String(caption));
    EXPECT_EQ(Captions(), QStringList({"H", "G", "F", "E", "D", "C"}));
    // The dropped ones gave their names back.
    EXPECT_EQ(supply.FontList()->ItemPresent(QStringLiteral("A font")), -1);

    // A file of eight records loads six.
    QByteArray eight = QByteArray::fromHex("08000000");
    for (int i = 1; i <= 6; ++i)
        eight += modeltest::Written(*supply.Item(i));
    // Only six favourites are held, so the first two are written again to make up the eight
    // records the count promises.
    eight += modeltest::Written(*supply.Item(1)) + modeltest::Written(*supply.Item(2));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int loaded;
    };
    const QByteArray one = modeltest::Written(*supply.Item(1));
    // The count 64000000 is 100 with two records present, so two load. FFFFFFFF is -1 as a signed
    // number and loads none. In the last case the second record stops after ten bytes, so only the
    // first is taken.
    const Case cases[] = {
        {"eight records", eight, 6},
        {"count 100", QByteArray::fromHex("64000000") + one + one, 2},
        {"negative count", QByteArray::fromHex("FFFFFFFF") + one, 0},
        {"short record", QByteArray::fromHex("02000000") + one + one.left(10), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(QStringLiteral("btnfav.ubs"), c.bytes);
        editor::classButtonSupply read;
        read.LoadFromFile(File());
        EXPECT_EQ(read.BtnCount(), c.loaded);
        // Saving without a change must leave the file byte for byte as it was, so records that
        // were not loaded are not lost.
        read.SaveToFile(File());
        EXPECT_EQ(Stored(), c.bytes);
        if (read.BtnCount() > 0) {
            // Moving slot 1 onto itself alters no order but still counts as a change, which is
            // enough for the next save to write. The case that loaded nothing has no slot to move
            // and is skipped.
            read.MoveButton(1, 1);
            read.SaveToFile(File());
            // Changed: written over, with what was read.
            EXPECT_EQ(Stored().left(4), QByteArray(1, char(c.loaded)) + QByteArray(3, 0));
        }
    }
    // Damaged files are read without a message.
    EXPECT_TRUE(Prompts().Messages().isEmpty());
}

TEST_F(Favourites, MovesAndIndexRefusals)
{
    for (const char* caption : {"C", "B", "A"})
        Add(QLatin1String(caption));
    // Item 1 of A, B, C goes to position 3 and the others close up, giving B, C, A.
    supply.MoveButton(1, 3);
    EXPECT_EQ(Captions(), QStringList({"B", "C", "A"}));
    // Position 6 is within range though empty: the call raises no message, and the order stays as
    // it was.
    supply.MoveButton(3, 6);
    EXPECT_EQ(Captions(), QStringList({"B", "C", "A"}));
    // Valid positions run from 1 to 6, so 7 and 0 lie just outside. Each call must name its own
    // member in the message, and Item must also return null.
    for (const auto& [call, member] : std::initializer_list<std::pair<std::function<void()>, QString>>{
             {[this] { EXPECT_EQ(supply.Item(7), nullptr); }, QStringLiteral("Item")},
             {[this] { supply.RemoveButton(0); }, QStringLiteral("RemoveButton")},
             {[this] { supply.MoveButton(1, 7); }, QStringLiteral("MoveButton")}}) {
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        call();
        EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Errore interno:") + QChar(10)
                                                   + QStringLiteral("classButtonSupply.") + member
                                                   + QStringLiteral(": indice non corretto"));
    }
    EXPECT_EQ(Captions(), QStringList({"B", "C", "A"}));
}

TEST_F(Favourites, ThePaletteDragsSlotsOntoSlotsAndOntoTheStage)
{
    for (const char* caption : {"C", "B", "A"})
        Add(QLatin1String(caption));
    editor::frmMain& main = editor::MainForm();
    QAction* item = main.findChild<QAction*>(QStringLiteral("mnuViewFavorites"));
    ASSERT_NE(item, nullptr);
    // Checked by hand so that HideWindow at the end has a mark to take away.
    item->setChecked(true);
    supply.ShowWindow(1500, 1500);
    editor::frmButtonSupply* palette = supply.Window();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->windowTitle(), QStringLiteral("Preferiti"));
    // A filled slot has an empty label and shows its button; an empty slot shows the placeholder
    // text and hides the button.
    EXPECT_EQ(palette->Label1[0]->text(), QString());
    EXPECT_EQ(palette->Label1[3]->text(), QStringLiteral("<vuoto>"));
    // Said whole, inside its slot.
    EXPECT_LE(palette->Label1[3]->fontMetrics().horizontalAdvance(palette->Label1[3]->text()),
              palette->Label1[3]->contentsRect().width());
    EXPECT_FALSE(palette->fxsButton[0]->isHidden());
    EXPECT_TRUE(palette->fxsButton[3]->isHidden());
    // Rows are 675 units apart at 15 units to the pixel, which makes 45 pixels.
    EXPECT_EQ(palette->Label1[1]->y() - palette->Label1[0]->y(), 675 / 15);

    // The drag ends where the test drops it: a drop reaches the widget that
    // accepted the drag's entry, as with the system's drag.
    QWidget* target = nullptr;
    QPoint at;
    // Stands in for the system's drag, which would wait for a real mouse. The lambda refers to
    // locals of this test, so the previous runner is kept and put back further down.
    const auto previous = editor::frmButtonSupply::setDragRunner([&](QDrag& drag) {
        QDragEnterEvent enter(at, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return;
        QDropEvent drop(QPointF(at), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    });
    // Sets target and drop point before any mouse event, because the runner reads them while the
    // move event is still being handled.
    const auto dragSlot = [&](int slot, QWidget* onto, QPoint point) {
        target = onto;
        at = point;
        QLabel* label = palette->Label1[size_t(slot)];
        QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // Built by hand so that it reports the left button as held. From (5, 5) to (40, 30) is 35
        // across and 25 down, well past Qt's usual drag distance of 10.
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), label->mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    };
    // Slot 0 onto slot 2 is the move from position 1 to 3, so A, B, C becomes B, C, A.
    dragSlot(0, palette->Label1[2], QPoint(5, 5));
    EXPECT_EQ(Captions(), QStringList({"B", "C", "A"}));
    dragSlot(0, palette->Label1[4], QPoint(5, 5)); // an empty slot
    EXPECT_EQ(Captions(), QStringList({"B", "C", "A"}));

    // Onto the stage's background: a copy centred on the drop point.
    Picture(QStringLiteral("sfondo.bmp"));
    const auto background = Window(0, Suite(QStringLiteral("sfondo.bmp")));
    runtime::frmBuilder& stage = runtime::Builder();
    stage.show();
    runtime::Visual::ShowWin(background, true);
    // The link dialog is scripted before the drop, since without a script it would answer as
    // cancelled.
    LinkEditorGives({{1, QStringLiteral("2")}});
    dragSlot(1, stage.mxwBackg, QPoint(100, 60));
    ASSERT_EQ(background->Btn()->size(), 1u);
    const auto inserted = background->Btn()->front();
    EXPECT_EQ(inserted->Caption(), QStringLiteral("C"));
    // The drop at pixel (100, 60) is (1500, 900) at 15 units to the pixel. Taking off half of 1000
    // by 500 leaves the corner at (1000, 650).
    EXPECT_EQ(QPoint(inserted->Left(), inserted->top()), QPoint(1500 - 500, 900 - 250));
    editor::frmButtonSupply::setDragRunner(previous);

    // "&Elimina" from the right button; the file is written.
    QTest::mouseRelease(palette->Label1[0], Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // The menu is closed and its action triggered directly, so no pointer position matters.
    palette->mnuButton->hide();
    palette->mnuButtonDelete->trigger();
    EXPECT_EQ(Captions(), QStringList({"C", "A"}));
    EXPECT_EQ(palette->Label1[2]->text(), QStringLiteral("<vuoto>"));
    editor::classButtonSupply saved;
    // Read by a separate supply from the program's own file: the test never called SaveToFile
    // here, so the deletion itself must have written it.
    saved.LoadFromFile(editor::classButtonSupply::FavouritesFile());
    EXPECT_EQ(saved.BtnCount(), 2);

    supply.HideWindow();
    EXPECT_FALSE(item->isChecked());
}

} // namespace
