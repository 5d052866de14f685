// The display order dialog: row texts by kind, the row menu's entries by
// kind, the size limits it gives, and the preview of a background whose
// picture is missing.
#include "ShowTestSupport.h"

#include "controls/MxPanel.h"
#include "editor/shell/classSize.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"
#include "show/Global.h"
#include "show/frmMain.h"
#include "show/frmObjOrder.h"
#include "runtime/MxSlide.h"
#include "model/classMovement.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QDialog>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace showtest;
using model::SlideObject;

namespace {

class ObjOrder : public ShowTest
{
protected:
    void SetUp() override
    {
        Start();
        NewSlide(QStringLiteral("ordine/s.ply"), 640, 480);
        slide = Slide();
    }

    template<class T>
    std::shared_ptr<T> Add(qint32 kind, int width = 1500, int height = 900)
    {
        std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(SlideObject::NewOfKind(kind));
        object->Initialize();
        object->setObjType(kind);
        object->setWidth(width);
        object->setHeight(height);
        slide->AddObj(object);
        return object;
    }

    // Every kind once, after the background: image, shape (star), line,
    // the three texts, animation, video.
    void EveryKind()
    {
        Add<model::classMxObjImage>(SlideObject::KindPicture)->setFileName(QStringLiteral("foto.png"));
        Add<model::classMxObjShape>(SlideObject::KindShape)->setShape(7);
        Add<model::classMxObjShape>(SlideObject::KindLine, 3000, 15);
        Add<model::classMxObjText>(SlideObject::KindText)
            ->setText(QStringLiteral("[ITA]Una frase italiana piuttosto lunga da tagliare[ING]An English one"));
        Add<model::classMxObjText>(SlideObject::KindRotatingText)->setText(QStringLiteral("  Gira  "));
        Add<model::classMxObjText>(SlideObject::KindMovingText)->setText(QStringLiteral("Scorre"));
        Add<model::classMxObjAnimation>(SlideObject::KindAnimation)
            ->setFrameList(std::make_shared<QStringList>(QStringList{"f1.bmp", "f2.bmp"}));
        Add<model::classMxObjVideo>(SlideObject::KindVideo)->setFileName(QStringLiteral("film.avi"));
    }

    std::shared_ptr<model::classPlyDocument> slide;
};

QStringList Rows(const show::frmObjOrder& form)
{
    QStringList rows;
    for (int n : form.lblListItem.Indexes())
        if (!form.lblListItem(n)->isHidden())
            rows << form.lblListItem(n)->text();
    return rows;
}

QImage Preview(show::frmObjOrder& form)
{
    using F = show::frmObjOrder;
    constexpr int tpp = 15;
    const QRect box(F::kBoxLeft / tpp, F::kBoxTop / tpp, F::kBoxWidth / tpp, F::kBoxHeight / tpp);
    return form.fmePreview->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
}

// The mouse on a row: pressed and released over a point given in the row's
// own pixels, and a drag of row s onto row n.
void Mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const bool press = type == QEvent::MouseButtonPress;
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      press || type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void ClickRow(show::frmObjOrder& form, int row)
{
    QLabel* label = form.lblListItem(row);
    Mouse(label, QEvent::MouseButtonPress, label->rect().center());
    Mouse(label, QEvent::MouseButtonRelease, label->rect().center());
}

void DragRow(show::frmObjOrder& form, int source, int target)
{
    QLabel* from = form.lblListItem(source);
    QLabel* onto = form.lblListItem(target);
    Mouse(from, QEvent::MouseButtonPress, from->rect().center());
    const QPoint over = from->mapFrom(&form, onto->mapTo(&form, onto->rect().center()));
    Mouse(from, QEvent::MouseMove, over);
    Mouse(from, QEvent::MouseButtonRelease, over);
}

TEST_F(ObjOrder, RowTextsByKind)
{
    EveryKind();
    static_cast<model::classMxObjBackg&>(*slide->Item(1)).setFileName(QStringLiteral("sfondo.png"));
    show::frmObjOrder form(slide);
    form.setCountry(1);
    EXPECT_EQ(Rows(form), (QStringList{
                        "Sfondo (sfondo.png)",
                        "Immagine1 (foto.png)",
                        "Figura1 (Stella)",
                        "Linea2",
                        "Testo1 (Una frase italiana piuttosto l...)",
                        "Testo Ruotato1 (Gira...)",
                        "TestoInMov1 (Scorre...)",
                        "Animazione1 (f1.bmp...)",
                        "Video1 (film.avi)",
                    }));
}

TEST_F(ObjOrder, RowMenuEntriesByKind)
{
    EveryKind();
    show::frmObjOrder form(slide);
    // Row, the entries disabled (0 size, 1 border, 4 dragging), entry 5.
    const struct
    {
        int row;
        QList<int> disabled;
        const char* entry5;
    } cases[] = {
        {1, {0, 1}, "       Sfondo..."},      {2, {}, "       Immagine..."},  {3, {1}, "       Figura..."},
        {4, {1}, "       Linea..."},        {5, {}, "       Testo..."},     {6, {}, "       Testo..."},
        {7, {1, 4}, "       Testo..."},     {8, {4}, "       Animazione..."}, {9, {4}, "       Video..."},
        {2, {}, "       Immagine..."}, // after the background: size and border again
    };
    for (const auto& c : cases) {
        form.SelectRow(c.row);
        form.PrepareMenu();
        for (int k : {0, 1, 2, 4})
            EXPECT_EQ(form.lblMenu(k)->isEnabled(), !c.disabled.contains(k)) << c.row << " entry " << k;
        EXPECT_EQ(form.lblMenu(5)->text(), QString::fromUtf8(c.entry5)) << c.row;
    }
}

TEST_F(ObjOrder, SizeEntryLimitsALineToItsThinSide)
{
    Add<model::classMxObjShape>(SlideObject::KindLine, 3000, 30);  // wide: the height is thin
    Add<model::classMxObjShape>(SlideObject::KindLine, 30, 3000);  // high: the width is thin
    Add<model::classMxObjShape>(SlideObject::KindShape, 900, 900);
    show::frmObjOrder form(slide);
    editor::classSize& size = show::Program().Size();
    // Row, then the smallest and largest width and height the size dialog
    // meets (smallest in twips, largest in pixels; -1 not looked at).
    const struct
    {
        int row;
        int limits[4];
    } cases[] = {
        {2, {-1, 1280, 1, 30}},
        {3, {1, 30, -1, 1024}},
        {4, {225, 1280, 225, 1024}},
    };
    for (const auto& c : cases) {
        form.SelectRow(c.row);
        int seen[4] = {};
        platform::ModalHook peek([&](QDialog& dialog) {
            seen[0] = size.MinWidth();
            seen[1] = size.MaxWidth();
            seen[2] = size.MinHeight();
            seen[3] = size.MaxHeight();
            dialog.reject();
        });
        form.RunEntry(0);
        for (int i = 0; i < 4; ++i) {
            if (c.limits[i] >= 0) {
                EXPECT_EQ(seen[i], c.limits[i]) << "row " << c.row << " limit " << i;
            }
        }
        EXPECT_FALSE(form.Modified());
    }
}

TEST_F(ObjOrder, MissingBackgroundPictureLeavesTheSlidesSizing)
{
    auto& background = static_cast<model::classMxObjBackg&>(*slide->Item(1));
    background.setFileName(QStringLiteral("manca.png"));
    background.setAutosize(2);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<show::frmObjOrder&>(dialog);
            form.SelectRow(1);
            platform::DoEvents();
            form.CmbOK->click();
        },
        [&] { Main().mnuObjectsOrder->trigger(); });
    EXPECT_EQ(background.Autosize(), 2);
    EXPECT_FALSE(Slide()->Modified());
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Non è possibile trovare il file: manca.png")});
}

TEST_F(ObjOrder, PreviewPlacesEachKindInTheBox)
{
    Picture(QStringLiteral("ordine/blu.png"), Qt::blue, QSize(40, 30));
    Add<model::classMxObjImage>(SlideObject::KindPicture, 3000, 900)->setFileName(QStringLiteral("blu.png"));
    auto shape = Add<model::classMxObjShape>(SlideObject::KindShape, 600, 1800);
    shape->setShape(0);
    shape->setBackStyle(1);
    shape->setBackColor(0x0000FF);
    shape->setBorderWidth(0);
    auto line = Add<model::classMxObjShape>(SlideObject::KindLine, 3000, 60);
    line->setShape(0);
    line->setBackStyle(1);
    line->setBackColor(0x00FF00);
    line->setBorderWidth(0);
    // Row, then points of the box (pixels) and whether each shows the object.
    const struct
    {
        int row;
        QRgb colour;
        QList<std::pair<QPoint, bool>> points;
    } cases[] = {
        {2, qRgb(0, 0, 255), {{{3, 3}, true}, {{210, 166}, true}}},        // fills the box
        {3, qRgb(255, 0, 0), {{{3, 3}, true}, {{210, 166}, true}}},        // fills the box
        {4, qRgb(0, 255, 0), {{{107, 85}, true}, {{3, 85}, true}, {{107, 10}, false}}}, // across, centred
    };
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<show::frmObjOrder&>(dialog);
            for (const auto& c : cases) {
                form.SelectRow(c.row);
                platform::DoEvents();
                const QImage picture = Preview(form);
                ASSERT_FALSE(picture.isNull()) << c.row;
                for (const auto& [point, shows] : c.points)
                    EXPECT_EQ((picture.pixel(point) & 0xFFFFFF) == (c.colour & 0xFFFFFF), shows)
                        << "row " << c.row << " at " << point.x() << "," << point.y();
            }
            form.CmbAnnulla->click();
        },
        [&] { Main().mnuObjectsOrder->trigger(); });
}

TEST_F(ObjOrder, RotatingTextPreviewStandsAtItsStartAngle)
{
    auto text = Add<model::classMxObjText>(SlideObject::KindRotatingText, 3000, 600);
    text->setText(QStringLiteral("Gira"));
    text->MoveEffect().setRotationMode(1);
    text->MoveEffect().setRotStart(30);
    text->MoveEffect().setRotStop(200);
    int angle = -1;
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<show::frmObjOrder&>(dialog);
            form.SelectRow(2);
            platform::DoEvents();
            if (form.fxrRotatText->isVisibleTo(&form))
                angle = form.fxrRotatText->Angle();
            form.CmbAnnulla->click();
        },
        [&] { Main().mnuObjectsOrder->trigger(); });
    EXPECT_EQ(angle, 30);
}

TEST_F(ObjOrder, MenuEntriesOpenTheObjectsDialogs)
{
    Picture(QStringLiteral("ordine/blu.png"), Qt::blue, QSize(40, 30));
    auto image = Add<model::classMxObjImage>(SlideObject::KindPicture);
    image->setFileName(QStringLiteral("blu.png"));
    image->FxEffect().setTEffect(7);
    show::Global::ShowSlide();
    show::frmObjOrder form(slide);
    form.SelectRow(2);
    // Entry, then the dialog it opens; each is cancelled and changes nothing.
    const struct
    {
        int entry;
        const char* dialog;
    } cases[] = {{0, "frmSize"}, {1, "frmFxBorder"}, {2, "frmFxEffect"}};
    for (const auto& c : cases) {
        QString opened;
        platform::ModalHook hook([&](QDialog& dialog) {
            opened = dialog.objectName();
            dialog.reject();
        });
        form.RunEntry(c.entry);
        EXPECT_EQ(opened, QLatin1String(c.dialog)) << c.entry;
        EXPECT_FALSE(form.Modified()) << c.entry;
    }
    // The effect entry offers the first effect only: the text effect is cleared.
    EXPECT_EQ(image->FxEffect().TEffect(), 0);
}

TEST_F(ObjOrder, RowsTakeTheSelectionsLookAndDragOnlyWhenSelected)
{
    for (int i = 0; i < 3; ++i)
        Add<model::classMxObjText>(SlideObject::KindText)->setText(QStringLiteral("T%1").arg(i + 1));
    show::frmObjOrder form(slide);
    EXPECT_FALSE(form.cmbProperties->isEnabled());
    EXPECT_EQ(form.SelectedRow(), -1);
    // Row pressed, then which rows are highlighted and which drag at a press.
    const struct
    {
        int row;
        bool drags;
    } cases[] = {{3, true}, {1, false}, {4, true}};
    for (const auto& c : cases) {
        ClickRow(form, c.row);
        EXPECT_EQ(form.SelectedRow(), c.row);
        EXPECT_TRUE(form.cmbProperties->isEnabled());
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(form.RowHighlighted(n), n == c.row) << "pressed " << c.row << " row " << n;
            EXPECT_EQ(form.RowDragsAtPress(n), n == c.row && c.drags) << "pressed " << c.row << " row " << n;
        }
    }
    // The rows stand one under the other, 210 twips and a gap of 15.
    EXPECT_EQ(form.lblListItem(2)->y() - form.lblListItem(1)->y(), 15);
    EXPECT_EQ(form.lblListItem(1)->width(), 3465 / 15);
}

TEST_F(ObjOrder, DraggingRowsReordersTheSlide)
{
    const auto names = [this] {
        QStringList list;
        for (int n = 2; n <= slide->Count(); ++n)
            list << static_cast<model::classMxObjText&>(*slide->Item(n)).Text();
        return list;
    };
    // Dragged row, target row, the texts after it, whether it is refused.
    const struct
    {
        int source, target;
        QStringList order;
        bool refused;
    } cases[] = {
        {4, 2, {"C", "A", "B", "D"}, false}, // first after the background
        {2, 5, {"B", "C", "D", "A"}, false}, // last, drawn over all others
        {3, 3, {"A", "B", "C", "D"}, false}, // onto itself: nothing
        {3, 1, {"A", "B", "C", "D"}, true},  // never before the background
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source * 10 + c.target);
        while (slide->Count() > 1)
            slide->RemoveObj(slide->Count());
        for (const char* text : {"A", "B", "C", "D"})
            Add<model::classMxObjText>(SlideObject::KindText)->setText(QString::fromLatin1(text));
        show::frmObjOrder form(slide);
        // A row that is not selected does not drag: the press selects it.
        DragRow(form, c.source, c.target);
        EXPECT_EQ(names(), (QStringList{"A", "B", "C", "D"}));
        EXPECT_EQ(form.SelectedRow(), c.source);
        if (c.refused)
            Prompts().AnswerMessage(platform::MsgResult::Ok);
        DragRow(form, c.source, c.target);
        EXPECT_EQ(names(), c.order);
        const bool moved = c.source != c.target && !c.refused;
        EXPECT_EQ(form.Modified(), moved);
        if (c.refused) {
            EXPECT_EQ(Prompts().Messages().last(),
                      QStringLiteral("Non è possibile inserire degli oggetti prima dello sfondo."));
        }
        // The moved object's row is selected, and the menu acts on it.
        EXPECT_EQ(form.SelectedRow(), moved ? c.target : c.source);
        EXPECT_TRUE(form.RowHighlighted(form.SelectedRow()));
        EXPECT_EQ(Rows(form).at(form.SelectedRow() - 1),
                  QStringLiteral("Testo%1 (%2...)")
                      .arg(slide->Item(form.SelectedRow())->Index())
                      .arg(c.order.at(form.SelectedRow() - 2)));
    }
    // The background row never drags: a second press selects it again.
    show::frmObjOrder form(slide);
    DragRow(form, 1, 3);
    DragRow(form, 1, 3);
    EXPECT_EQ(form.SelectedRow(), 1);
    EXPECT_FALSE(form.Modified());
}

TEST_F(ObjOrder, ALongListScrollsWhileDragging)
{
    for (int i = 0; i < 19; ++i)
        Add<model::classMxObjShape>(SlideObject::KindShape);
    show::frmObjOrder form(slide);
    platform::ScrollBar* bar = form.vsbScrollBar;
    ASSERT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->Min(), 1);
    EXPECT_EQ(bar->Max(), 20 - 11);
    // The bar's value is the row at the top of the container; the last row
    // comes into view at the bar's maximum.
    bar->setValue(bar->Max());
    const auto top = [&](int row) {
        return form.lblListItem(row)->mapTo(form.picScrollContainer, QPoint(0, 0)).y();
    };
    EXPECT_EQ(top(bar->Max()), 1);
    EXPECT_LE(top(20) + form.lblListItem(20)->height(), form.picScrollContainer->height());

    // Every fifth DragOver event may scroll: on the top row shown up; down
    // on the row ten below it (twelve rows fit, less two).
    bar->setValue(5);
    const struct
    {
        int row;
        int events;
        int value;
    } cases[] = {{5, 4, 5}, {5, 1, 4}, {14, 3, 4}, {14, 1, 5}, {9, 5, 5}};
    int count = form.DragOverCount();
    ASSERT_EQ(count, 0);
    for (const auto& c : cases) {
        for (int i = 0; i < c.events; ++i)
            form.lblListItem_DragOver(c.row);
        EXPECT_EQ(bar->Value(), c.value) << c.row;
    }
    EXPECT_EQ(form.DragOverCount(), 6); // restarted at 1 by the second scroll, then five more
    // A short list has no bar.
    while (slide->Count() > 2)
        slide->RemoveObj(slide->Count());
    form.BuildRows();
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(ObjOrder, TheMenuPanelShowsForTheSelectedRowAndHidesAsItLosesTheFocus)
{
    Add<model::classMxObjShape>(SlideObject::KindShape)->setShape(13);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<show::frmObjOrder&>(dialog);
            EXPECT_TRUE(form.pnlObjMenu->isHidden());
            ClickRow(form, 2);
            form.cmbProperties->click();
            ASSERT_FALSE(form.pnlObjMenu->isHidden());
            EXPECT_TRUE(form.txtFocus->hasFocus());
            EXPECT_EQ(form.MenuItem(), -1);
            EXPECT_EQ(form.lblMenu(0)->text(), QStringLiteral("       Dimensioni..."));
            EXPECT_EQ(form.lblMenu(5)->text(), QStringLiteral("       Figura..."));
            // The entry under the mouse has the highlight colours, the others the button colours.
            const QColor highlight = form.palette().color(QPalette::Highlight);
            for (int entry : {2, 2, 4}) {
                form.lblMenu_MouseMove(entry);
                EXPECT_EQ(form.MenuItem(), entry);
                for (int k = 0; k < 6; ++k)
                    EXPECT_EQ(form.lblMenu(k)->palette().color(QPalette::Window) == highlight, k == entry) << k;
            }
            // The focus going elsewhere hides it; so does a click on the preview frame.
            form.CmbOK->setFocus();
            EXPECT_TRUE(form.pnlObjMenu->isHidden());
            form.cmbProperties->click();
            ASSERT_FALSE(form.pnlObjMenu->isHidden());
            // Opened again, no entry is under the mouse.
            EXPECT_EQ(form.MenuItem(), -1);
            EXPECT_NE(form.lblMenu(4)->palette().color(QPalette::Window), highlight);
            QTest::mouseClick(form.fmePreview, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_TRUE(form.pnlObjMenu->isHidden());
            // A click on an entry runs it: the size dialog of the shape.
            form.cmbProperties->click();
            QString opened;
            platform::ModalHook hook([&](QDialog& size) {
                opened = size.objectName();
                size.reject();
            });
            QTest::mouseClick(form.lblMenu(0), Qt::LeftButton);
            EXPECT_EQ(opened, QStringLiteral("frmSize"));
            EXPECT_TRUE(form.pnlObjMenu->isHidden());
            form.CmbAnnulla->click();
        },
        [&] { Main().mnuObjectsOrder->trigger(); });
}

} // namespace
