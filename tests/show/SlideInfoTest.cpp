// The slide information window: its rows, sizes and total.
#include "ShowTestSupport.h"

#include "model/classFXSound.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/core/UserPaths.h"
#include "show/frmDocInfo.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTreeWidget>

using namespace showtest;

namespace {

// Each test begins with the program already started with default arguments, since the window under
// test is built on top of it.
class SlideInfo : public ShowTest
{
protected:
    void SetUp() override { Start(); }

    // The rows as "name|size|description".
    static QStringList Rows(const show::frmDocInfo& form)
    {
        QStringList rows;
        for (int i = 0; i < form.lvwListObj->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = form.lvwListObj->topLevelItem(i);
            rows << row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|') + row->text(2);
        }
        return rows;
    }

    // Integer division drops the remainder, so 2500 bytes give 2 and 999 give 0. The totals are
    // expected to follow this rule.
    qint64 Thousands(const QString& name) const { return QFileInfo(Host(name)).size() / 1000; }
};

TEST_F(SlideInfo, RowsSizesAndTotal)
{
    // The contents are plain filler, because the expected values depend on the lengths: 2500, 999
    // and 4000 bytes.
    Write(QStringLiteral("info/sfondo.png"), QByteArray(2500, 'x'));
    Write(QStringLiteral("info/poco.wav"), QByteArray(999, 'x'));
    Write(QStringLiteral("info/film.avi"), QByteArray(4000, 'x'));
    const QString file = SlideFile(QStringLiteral("info/s.ply"), 320, 240, [](model::classPlyDocument& slide) {
        // SlideFile adds the background before it calls this function, so item 1 is the
        // background.
        auto& background = static_cast<model::classMxObjBackg&>(*slide.Item(1));
        background.setFileName(QStringLiteral("sfondo.png"));
        // With 2 the background's picture gets a row; the next test sets 4 and expects none.
        background.setAutosize(2);
        auto image = std::make_shared<model::classMxObjImage>();
        image->Initialize();
        // The background's picture again, in capitals: listed, not counted again.
        image->setFileName(QStringLiteral("SFONDO.PNG"));
        // The sound belongs to the image, so its row follows the image's row and carries the same
        // description.
        image->FXSound().setSndFile(QStringLiteral("poco.wav"));
        slide.AddObj(image);
        auto shape = std::make_shared<model::classMxObjShape>();
        shape->Initialize();
        shape->setPictureFile(QStringLiteral("nontrovata.png")); // not a picture fill: no row
        slide.AddObj(shape);
        auto video = std::make_shared<model::classMxObjVideo>();
        video->Initialize();
        // One video yields two rows: the film itself and film~avi.bmp, which is not on disk and so
        // shows 0 KB.
        video->setFileName(QStringLiteral("film.avi"));
        slide.AddObj(video);
    });
    auto slide = std::make_shared<model::classPlyDocument>();
    slide->setFileName(file);
    ASSERT_TRUE(slide->Load());

    show::frmDocInfo form;
    form.LoadSlide(*slide);
    EXPECT_EQ(form.txtWorkDir->text(), platform::ShownPath(slide->Path()));
    // Rows and total treat small files differently: 999 bytes show as 1 KB in a row but add 0 to
    // the total. The rows therefore sum to 9, while the files contribute 6.
    EXPECT_EQ(Rows(form), (QStringList{
                              QStringLiteral("sfondo.png|2 KB|Sfondo"),
                              QStringLiteral("SFONDO.PNG|2 KB|Immagine1"),
                              QStringLiteral("poco.wav|1 KB|Immagine1"),
                              QStringLiteral("film.avi|4 KB|Video1"),
                              QStringLiteral("film~avi.bmp|0 KB|Video1"),
                          }));
    // 2 (once) + 0 (999 bytes) + 4 + 0 (missing) + the slide's own thousands.
    EXPECT_EQ(form.txtTotal->text(),
              QStringLiteral(" %1 KB  ").arg(6 + Thousands(QStringLiteral("info/s.ply"))));
}

TEST_F(SlideInfo, SlideWithoutFilesShowsItsOwnSize)
{
    const QString file = SlideFile(QStringLiteral("sola/s.ply"), 320, 240, [](model::classPlyDocument& slide) {
        // A colour background names no picture to count.
        static_cast<model::classMxObjBackg&>(*slide.Item(1)).setAutosize(4);
        static_cast<model::classMxObjBackg&>(*slide.Item(1)).setFileName(QStringLiteral("vecchia.png"));
    });
    // The padding lifts the slide file above 3000 bytes, so the expected total is at least 3 KB. A
    // total stuck at zero could otherwise pass unnoticed. The expected figure is read from disk
    // after this write.
    Write(QStringLiteral("sola/s.ply"), Read(QStringLiteral("sola/s.ply")) + QByteArray(3000, '\0'));
    model::classPlyDocument slide;
    slide.setFileName(file);
    show::frmDocInfo form;
    form.LoadSlide(slide);
    EXPECT_EQ(Rows(form), QStringList());
    EXPECT_EQ(form.txtTotal->text(), QStringLiteral(" %1 KB  ").arg(Thousands(QStringLiteral("sola/s.ply"))));
}

} // namespace
