// The quick-insert browser: which pictures it lists and in what order, the
// thumbnails it shows, their details, the folder chooser and the drag.
#include "ShowTestSupport.h"

#include "controls/MxPanel.h"
#include "model/SlideObject.h"
#include "model/classMxObjImage.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "show/Global.h"
#include "show/frmBrowser.h"
#include "show/frmBuilder.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>

using namespace showtest;

namespace {

// Each test writes its files into a scratch folder, opens the browser on it through the program's
// own quick insert, and reads back what the controls show. The browser is found through its static
// Loaded(), so it outlives the test body and TearDown has to delete it before the next test
// starts.
class Browser : public ShowTest
{
protected:
    void SetUp() override { Start(); }
    void TearDown() override
    {
        if (show::frmBrowser* browser = show::frmBrowser::Loaded())
            delete browser;
    }

    show::frmBrowser& Open(const QString& folder)
    {
        // The browser is given no folder as an argument: it lists the current one, so this must be
        // set before QuickInsert.
        platform::SetCurrentFolder(Suite(folder));
        show::Global::QuickInsert();
        return *show::frmBrowser::Loaded();
    }

    static QStringList Captions(const show::frmBrowser& browser)
    {
        QStringList shown;
        // isVisibleTo asks whether a place would show if the browser did, so places left empty are
        // skipped even when the window itself is not on screen.
        for (int k = 0; k < show::frmBrowser::kShown; ++k)
            if (browser.Diapo(k)->isVisibleTo(const_cast<show::frmBrowser*>(&browser)))
                shown << browser.Diapo(k)->Caption();
        return shown;
    }
};

TEST_F(Browser, ListsPicturesByNameWhateverTheCase)
{
    // The files hold a single "x", so the listing goes by extension and not by content; "note.txt"
    // and "d.jpeg" are left out.
    for (const char* name : {"b.png", "PHOTO.JPG", "a.kqp", "C.bmp", "note.txt", "d.jpeg"})
        Write(QStringLiteral("img/") + QLatin1String(name), "x");
    show::frmBrowser& browser = Open(QStringLiteral("img"));
    EXPECT_EQ(browser.Pictures(), (QStringList{QStringLiteral("a.kqp"), QStringLiteral("b.png"),
                                               QStringLiteral("C.bmp"), QStringLiteral("PHOTO.JPG")}));
    EXPECT_EQ(browser.VScroll->maximum(), 0);
    EXPECT_EQ(browser.ImgCnt->Caption(), QStringLiteral(" Immagine: 1/4"));
    // The captions are in lower case while Pictures() keeps the names as they are on disk: "C.bmp"
    // is shown as "c.bmp".
    EXPECT_EQ(Captions(browser), (QStringList{QStringLiteral("a.kqp"), QStringLiteral("b.png"),
                                              QStringLiteral("c.bmp"), QStringLiteral("photo.jpg")}));
}

TEST_F(Browser, ScrollsFiveAtATimeAndShowsThumbnailsAtTheirSize)
{
    // The number is padded to two digits so that order by name is also order by number; unpadded,
    // "f10" would come before "f2".
    for (int n = 1; n <= 12; ++n)
        Picture(QStringLiteral("dodici/f%1.png").arg(n, 2, 10, QLatin1Char('0')), Qt::red, QSize(400, 300));
    show::frmBrowser& browser = Open(QStringLiteral("dodici"));
    // The scroll value is the zero-based index of the first picture shown: 5 starts at f06, and
    // the maximum of 8 would start at f09, with four pictures left to show.
    EXPECT_EQ(browser.VScroll->maximum(), 8);
    browser.VScroll->setValue(5);
    EXPECT_EQ(Captions(browser), (QStringList{QStringLiteral("f06.png"), QStringLiteral("f07.png"),
                                              QStringLiteral("f08.png"), QStringLiteral("f09.png"),
                                              QStringLiteral("f10.png")}));
    EXPECT_EQ(browser.ImgCnt->Caption(), QStringLiteral(" Immagine: 6/12"));
    const QLabel* thumbnail = browser.imgPrev(0);
    EXPECT_LE(thumbnail->pixmap().width(), thumbnail->width());
    EXPECT_LE(thumbnail->pixmap().height(), thumbnail->height());
    // The tolerance allows for sides rounded to whole pixels: 100 by 74 gives 1.351, still within
    // 0.02 of 4/3.
    EXPECT_NEAR(double(thumbnail->pixmap().width()) / thumbnail->pixmap().height(), 4.0 / 3.0, 0.02);
}

TEST_F(Browser, DetailsOfAThumbnail)
{
    Picture(QStringLiteral("det/tre.png"), Qt::blue, QSize(40, 30));
    // An indexed picture with a full table makes the details say "256 colori". As a BMP it takes
    // 54 bytes of headers, 1024 of colours and 128 of pixels, 1206 in all, hence "1 Kb".
    QImage grey(16, 8, QImage::Format_Indexed8);
    grey.setColorCount(256);
    grey.fill(3);
    ASSERT_TRUE(grey.save(Host(QStringLiteral("det/uno.bmp"))));
    // These bytes are no picture, yet the file still counts in the "2/3" below.
    Write(QStringLiteral("det/zz.png"), QByteArray(3000, 'x'));
    show::frmBrowser& browser = Open(QStringLiteral("det"));
    browser.ShowDetails(0);
    EXPECT_EQ(browser.pnlStatus->Caption(), QStringLiteral("tre.png:   40x30   True Color   0 Kb"));
    browser.ShowDetails(1);
    EXPECT_EQ(browser.pnlStatus->Caption(), QStringLiteral("uno.bmp:   16x8   256 colori   1 Kb"));
    EXPECT_EQ(browser.ImgCnt->Caption(), QStringLiteral(" Immagine: 2/3"));
    // The folder as the system writes it; a long one keeps its end.
    browser.ShowFolderStatus();
    EXPECT_TRUE(browser.pnlStatus->Caption().startsWith(QLatin1Char('/'))) << browser.pnlStatus->Caption().toStdString();
    EXPECT_TRUE(browser.pnlStatus->Caption().endsWith(QStringLiteral("/det"))) << browser.pnlStatus->Caption().toStdString();
}

TEST_F(Browser, CancelledFolderChooserLeavesItAsItWas)
{
    Picture(QStringLiteral("uno/a.png"), Qt::red);
    Picture(QStringLiteral("due/b.png"), Qt::red);
    Picture(QStringLiteral("due/c.png"), Qt::red);
    show::frmBrowser& browser = Open(QStringLiteral("uno"));
    // An empty answer stands for a cancelled chooser. It is set before the click because the
    // handler asks for the folder and has finished when it returns.
    Prompts().AnswerFolder(std::nullopt);
    browser.cmbApri_Click();
    EXPECT_EQ(browser.Pictures(), QStringList{QStringLiteral("a.png")});
    Prompts().AnswerFolder(Suite(QStringLiteral("due")));
    browser.cmbApri_Click();
    EXPECT_EQ(browser.Pictures(), (QStringList{QStringLiteral("b.png"), QStringLiteral("c.png")}));
    EXPECT_TRUE(browser.pnlStatus->Caption().endsWith(QStringLiteral("/due"))) << browser.pnlStatus->Caption().toStdString();
}

TEST_F(Browser, ThumbnailDraggedOntoTheSurfaceIsInsertedThere)
{
    NewSlide(QStringLiteral("lavoro/s.ply"), 640, 480);
    Picture(QStringLiteral("lavoro/img/foto.png"), Qt::green, QSize(60, 40));
    show::frmBrowser& browser = Open(QStringLiteral("lavoro/img"));
    // The drop the system's drag loop would deliver, on the surface at 100, 50.
    int drags = 0;
    // The runner is static and this one captures locals of the test, so the former one is kept and
    // put back after the drag.
    const auto kept = show::frmBrowser::setDragRunner([&](QDrag& drag) {
        ++drags;
        EXPECT_EQ(drag.mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile(Host(QStringLiteral("lavoro/img/foto.png")))});
        QDragEnterEvent enter(QPoint(100, 50), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Surface(), &enter);
        // A failed ASSERT here leaves only the lambda; the test goes on and still restores the
        // runner.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(100, 50), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Surface(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    });
    QLabel* thumbnail = browser.imgPrev(0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), thumbnail->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(thumbnail, &press);
    // The pointer has moved 35 pixels each way since the press, well past Qt's default drag
    // distance of 10. A move names no button of its own; the held one is in the buttons argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), thumbnail->mapToGlobal(QPointF(40, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(thumbnail, &move);
    show::frmBrowser::setDragRunner(kept);
    // sendEvent returns only after the handler has run, so the drag is already over and can be
    // counted.
    EXPECT_EQ(drags, 1);

    // The new slide already held one object, so the inserted picture is number 2, counting from
    // one.
    ASSERT_EQ(Slide()->Count(), 2);
    const auto image = std::dynamic_pointer_cast<model::classMxObjImage>(Object(2));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->FileName().toLower(), QStringLiteral("foto.png"));
    // Objects are placed in units of 15 to the pixel: the drop at 100, 50 gives 1500 and 750.
    EXPECT_EQ(image->Left(), 100 * 15);
    EXPECT_EQ(image->top(), 50 * 15);
}

} // namespace
