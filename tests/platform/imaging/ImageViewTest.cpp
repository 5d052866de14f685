/*
 * Drives ImageView through its setters, mouse input, scroll bars and member names, and checks both
 * what it reports and what it paints. Pictures come from Coordinates, whose colours encode
 * positions, so Where can turn a pixel grabbed from the view back into the picture point shown
 * there. Expected points follow from the widget's size, the zoom and the offsets, which a test
 * sets before it looks. Refused calls run through ErrorNumber, which turns a thrown error into a
 * number to compare.
 */
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/ImageViewMembers.h"
#include "platform/imaging/ImagingError.h"

#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::imaging;

namespace {

// Each pixel tells where it lies: red is x, green is y.
QImage Coordinates(int width, int height)
{
    // qRgb keeps the low eight bits of a channel, so positions stay distinct only up to 255; the
    // pictures here are at most 200 wide.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

QPointF Where(QRgb pixel)
{
    return {double(qRed(pixel)), double(qGreen(pixel))};
}

int ErrorNumber(const std::function<void()>& action)
{
    // A result of 0 means that nothing was thrown. Exceptions of other types pass through and fail
    // the test.
    try {
        action();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

struct ViewCase
{
    const char* name;
    int zoom;
    int fit;
    int xOffset;
    int yOffset;
    QPoint control;
    QPointF picture;
    bool drawnExactly; // no smoothing at this scale
};

} // namespace

TEST(ImageViewTest, ShownPartAndPicturePixels)
{
    // A picture point is the offset plus the control point divided by the scale: at 200 percent,
    // 50 + 10 / 2 = 55 and 25 + 20 / 2 = 35. When fitted, the offsets of 70 must not count: 200 x
    // 100 in 100 x 50 is half scale, so (50, 25) shows (100, 50).
    const ViewCase cases[] = {
        {"natural size", 100, 0, 0, 0, {10, 20}, {10, 20}, true},
        {"zoomed from an origin", 200, 0, 50, 25, {10, 20}, {55, 35}, true},
        {"zoomed out", 50, 0, 20, 0, {10, 20}, {40, 40}, false},
        {"fitted", 100, 1, 70, 70, {50, 25}, {100, 50}, false},
    };
    ImageView view;
    view.resize(100, 50);
    view.setDib(Coordinates(200, 100));
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One view serves all the cases, so each sets all four values and inherits none from the
        // case before.
        view.setZoom(c.zoom);
        view.setFit(c.fit);
        view.setXOffset(c.xOffset);
        view.setYOffset(c.yOffset);
        EXPECT_EQ(view.PictureAt(c.control), c.picture);
        EXPECT_EQ(view.ControlPointOf(c.picture), QPointF(c.control));
        const QRgb shown = view.grab().toImage().pixel(c.control);
        // Smoothing blends neighbouring pixels, so a reduced picture may be off by 3 in red and
        // green together.
        if (c.drawnExactly)
            EXPECT_EQ(Where(shown), c.picture);
        else
            EXPECT_LE((Where(shown) - c.picture).manhattanLength(), 3.0);
    }
    // The last case left the view fitted, and a fitted view shows the whole picture whatever the
    // zoom.
    view.setFit(0);
    view.setZoom(300);
    EXPECT_EQ(view.ViewWidth(), 33); // 100 / 3, rounded
    EXPECT_EQ(view.ViewHeight(), 17);
    view.setFit(1);
    EXPECT_EQ(view.ViewWidth(), 200);
    EXPECT_EQ(view.ViewHeight(), 100);
}

TEST(ImageViewTest, NegativeOffsetsCentreASmallPicture)
{
    ImageView view;
    view.resize(100, 50);
    view.setBackColor(0xFF0000); // blue
    view.setDib(Coordinates(20, 10));
    // At natural size the view spans 100 x 50 picture pixels, more than the picture has, so the
    // offsets become (20 - 100) / 2 = -40 and (10 - 50) / 2 = -20. The picture then covers control
    // columns 40 to 59 and rows 20 to 29, with the back colour around it.
    view.setXOffset((20 - view.ViewWidth()) / 2);
    view.setYOffset((10 - view.ViewHeight()) / 2);
    EXPECT_EQ(view.XOffset(), -40);
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(95, 45), qRgb(0, 0, 255));
    EXPECT_EQ(Where(shown.pixel(45, 25)), QPointF(5, 5));
}

TEST(ImageViewTest, MouseAndSelectionInPicturePixels)
{
    ImageView view;
    view.resize(100, 50);
    view.setDib(Coordinates(200, 100));
    view.setZoom(200);
    view.setXOffset(50);
    view.setYOffset(25);
    view.show();
    QSignalSpy downs(&view, &ImageView::MouseDown);
    QSignalSpy ups(&view, &ImageView::MouseUp);
    QSignalSpy selects(&view, &ImageView::Select);

    QTest::mousePress(&view, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(&view, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(downs.size(), 1);
    // The values are button, shift state, x and y; the point is 50 + 10 / 2 and 25 + 20 / 2.
    EXPECT_EQ(downs.at(0), (QVariantList{2, 1, 55.0, 35.0}));
    EXPECT_EQ(selects.size(), 0);

    view.setSelection(true);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(&view, QPoint(20, 30));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(31, 41));
    ASSERT_EQ(selects.size(), 1);
    // The release at (31, 41) falls on 65.5, 45.5 in the picture and is reported as whole pixels,
    // 65 and 45.
    EXPECT_EQ(selects.at(0), (QVariantList{55.0, 30.0, 65.0, 45.0}));
    EXPECT_EQ(ups.last(), (QVariantList{1, 0, 65.0, 45.0}));
    EXPECT_EQ(downs.last(), (QVariantList{1, 0, 55.0, 30.0}));

    // A right button never draws a selection.
    QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_EQ(selects.size(), 1);
}

namespace {

// Counts the presses that reach the widget underneath the view.
class Behind : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

TEST(ImageViewTest, DisabledViewLetsTheMouseThrough)
{
    Behind behind;
    behind.resize(120, 60);
    auto* view = new ImageView(&behind);
    view->setGeometry(0, 0, 100, 50);
    view->setDib(Coordinates(200, 100));
    behind.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));
    QSignalSpy downs(view, &ImageView::MouseDown);

    // The click goes to the window, not to the view, so that Qt itself picks the widget that
    // receives it. The window handle exists only once the widget has been shown.
    QTest::mouseClick(behind.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(downs.size(), 1);
    EXPECT_EQ(behind.presses, 0);

    view->setEnabled(false);
    QTest::mouseClick(behind.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    EXPECT_EQ(downs.size(), 1);
    EXPECT_EQ(behind.presses, 1);
}

TEST(ImageViewTest, ScrollBarsMoveTheShownPart)
{
    ImageView view;
    view.resize(100, 50);
    view.setDib(Coordinates(200, 100));
    view.setScrollBars(true);
    QScrollBar* across = nullptr;
    QScrollBar* down = nullptr;
    for (QScrollBar* bar : view.findChildren<QScrollBar*>())
        (bar->orientation() == Qt::Horizontal ? across : down) = bar;
    ASSERT_TRUE(across && down);
    // The view is not shown in this test, so isVisible would be false for both bars; isVisibleTo
    // asks whether they would appear along with it.
    EXPECT_TRUE(across->isVisibleTo(&view));
    EXPECT_TRUE(down->isVisibleTo(&view));
    // The limit is taken from ViewWidth, not written as a number, because the thickness of a
    // scroll bar depends on the style.
    EXPECT_EQ(across->maximum(), 200 - view.ViewWidth());
    EXPECT_EQ(down->maximum(), 100 - view.ViewHeight());
    across->setValue(30);
    EXPECT_EQ(view.XOffset(), 30);
    EXPECT_EQ(view.PictureAt(QPointF(0, 0)), QPointF(30, 0));

    view.setFit(1);
    EXPECT_FALSE(across->isVisibleTo(&view));
    view.setFit(0);
    view.setZoom(10); // the whole picture fits
    EXPECT_FALSE(across->isVisibleTo(&view));
    EXPECT_FALSE(down->isVisibleTo(&view));
}

TEST(ImageViewTest, RefusedValuesAndFilesLeaveTheView)
{
    QTemporaryDir dir;
    QFile damaged(dir.filePath(QStringLiteral("bad.png")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A valid PNG signature followed by junk: recognised as a PNG, but not decodable.
    damaged.write("\x89PNG\r\n\x1a\n broken");
    damaged.close();
    const QString good = platform::SuitePath(dir.filePath(QStringLiteral("good.png")));
    ASSERT_TRUE(Coordinates(30, 20).save(platform::HostPath(good)));

    ImageView view;
    view.setFileName(good);
    view.setZoom(250);
    EXPECT_EQ(ErrorNumber([&] { view.setZoom(1001); }), ImagingError::InvalidValue);
    EXPECT_EQ(ErrorNumber([&] { view.setZoom(0); }), ImagingError::InvalidValue);
    EXPECT_EQ(view.Zoom(), 250);
    // A failed load must leave both the file name and the picture as they were, so nothing may be
    // replaced before decoding succeeds.
    EXPECT_EQ(ErrorNumber([&] { view.setFileName(platform::SuitePath(damaged.fileName())); }),
              ImagingError::DamagedPicture);
    EXPECT_EQ(view.FileName(), good);
    EXPECT_EQ(view.PictureWidth(), 30);
    // An empty name takes the picture away, which leaves SaveJpeg nothing to write.
    view.setFileName(QString());
    EXPECT_TRUE(view.hDib().isNull());
    EXPECT_EQ(ErrorNumber([&] { view.SaveJpeg(good + QStringLiteral(".jpg")); }), ImagingError::NoPicture);
}

TEST(ImageViewTest, MembersByName)
{
    QTemporaryDir dir;
    ImageView view;
    view.resize(100, 50);
    view.SetByName(QStringLiteral("hDib"), Coordinates(40, 30));
    for (const ImageViewMember& m : ImageViewMembers()) {
        if (m.get) {
            EXPECT_NO_THROW(view.ByName(QString::fromLatin1(m.name))) << m.name;
        }
    }
    view.SetByName(QStringLiteral("zoom"), 250);
    EXPECT_EQ(view.Zoom(), 250);
    // 100 control pixels at 250 percent show 100 / 2.5 = 40 picture pixels.
    EXPECT_EQ(view.ByName(QStringLiteral("ViewWidth")).toInt(), 40);
    // Methods are called through SetByName too, with their arguments as a list; a list of the
    // wrong length is an InvalidValue, while an unknown or read-only name is NotSupported.
    view.SetByName(QStringLiteral("Resize"), QVariantList{20, 10});
    EXPECT_EQ(view.ByName(QStringLiteral("PictureHeight")).toInt(), 10);
    view.SetByName(QStringLiteral("JpegQuality"), 60);
    const QString jpeg = platform::SuitePath(dir.filePath(QStringLiteral("out.jpg")));
    view.SetByName(QStringLiteral("SaveJpeg"), QVariantList{jpeg});
    EXPECT_TRUE(platform::IsFile(jpeg));
    EXPECT_EQ(ErrorNumber([&] { view.SetByName(QStringLiteral("PictureWidth"), 3); }), ImagingError::NotSupported);
    EXPECT_EQ(ErrorNumber([&] { view.ByName(QStringLiteral("Nothing")); }), ImagingError::NotSupported);
    EXPECT_EQ(ErrorNumber([&] { view.SetByName(QStringLiteral("Resize"), QVariantList{20}); }),
              ImagingError::InvalidValue);
}

TEST(ImageViewTest, PrintsTheWholePictureIntoARectangle)
{
    ImageView view;
    view.setDib(Coordinates(20, 10));
    // Zoom and offset belong to the screen and must not affect printing: 20 x 10 pixels fill 40 x
    // 20, so page pixel (48, 38) shows ((48 - 10) / 2, (38 - 20) / 2) = (19, 9).
    view.setZoom(400);
    view.setXOffset(15);
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    view.Print(painter, QRect(10, 20, 40, 20));
    painter.end();
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_LE((Where(page.pixel(11, 21)) - QPointF(0, 0)).manhattanLength(), 2.0);
    EXPECT_LE((Where(page.pixel(48, 38)) - QPointF(19, 9)).manhattanLength(), 2.0);
}
