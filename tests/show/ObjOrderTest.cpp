// The display order dialog: row texts by kind, the row menu's entries by
// kind, the size limits it gives, and the preview of a background whose
// picture is missing.
#include "ShowTestSupport.h"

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
#include "show/frmMain.h"
#include "show/frmObjOrder.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QLabel>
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

TEST_F(ObjOrder, RowTextsByKind)
{
    EveryKind();
    static_cast<model::classMxObjBackg&>(*slide->Item(1)).setFileName(QStringLiteral("sfondo.png"));
    show::frmObjOrder form(slide);
    form.setCountry(1);
    QStringList rows;
    for (int i = 0; i < form.pnlList->count(); ++i)
        rows << form.pnlList->item(i)->text();
    EXPECT_EQ(rows, (QStringList{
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
            EXPECT_EQ(form.lblMenu[size_t(k)]->isEnabled(), !c.disabled.contains(k)) << c.row << " entry " << k;
        EXPECT_EQ(form.lblMenu[5]->text(), QString::fromUtf8(c.entry5)) << c.row;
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
                const QImage picture = form.imgPreview->pixmap().toImage();
                ASSERT_FALSE(picture.isNull()) << c.row;
                for (const auto& [point, shows] : c.points)
                    EXPECT_EQ((picture.pixel(point) & 0xFFFFFF) == (c.colour & 0xFFFFFF), shows)
                        << "row " << c.row << " at " << point.x() << "," << point.y();
            }
            form.CmbAnnulla->click();
        },
        [&] { Main().mnuObjectsOrder->trigger(); });
}

} // namespace
