/*
 * Tests the shape, label, rotated text and picture controls, mostly by drawing them into an image
 * and looking at single pixels. Make builds a control of a given size in pixels, a test sets its
 * properties, and RenderImage gives the picture that Px reads. Further tests reach the same
 * properties by number and by name, and check locking, mouse hits and twip geometry. The last ones
 * deal with LookKey, which stands for everything that shows, and with rendered images that
 * controls of the same look share instead of drawing them again.
 */
#include "platform/fx/FxColor.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxRotText.h"
#include "platform/fx/FxShape.h"

#include "platform/core/Error.h"
#include "tests/support/CountingShape.h"

#include <QTemporaryDir>
#include <functional>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::fx;

namespace {

// A control of w x h pixels.
template <class T>
std::unique_ptr<T> Make(int w, int h)
{
    auto c = std::make_unique<T>();
    // Move takes twips, at 15 to the pixel: a width of 100 pixels is passed as 1500.
    c->Move(0, 0, w * 15, h * 15);
    return c;
}

// The value includes the alpha channel, so a comparison with a qRgb colour also demands that the
// pixel is fully opaque.
QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y); }
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

TEST(FxShape, BorderCoversExactlyItsWidth)
{
    auto s = Make<FxShape>(100, 60);
    s->setBackStyle(1);
    s->setBackColor(0xFFFFFF);
    s->setBorderStyle(1);
    s->setBorderWidth(3);
    s->setBorderColor(0);
    const QImage img = s->RenderImage();
    // Walks inwards from all four sides at once: for x = 2 it checks the columns 2 and 97 and the
    // rows 2 and 57. The columns 3 and 96 must then be face again, so the border is neither
    // thinner nor thicker than 3.
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Px(img, x, 30), kBlack) << x;
        EXPECT_EQ(Px(img, 99 - x, 30), kBlack) << x;
        EXPECT_EQ(Px(img, 50, x), kBlack) << x;
        EXPECT_EQ(Px(img, 50, 59 - x), kBlack) << x;
    }
    EXPECT_EQ(Px(img, 3, 30), kWhite);
    EXPECT_EQ(Px(img, 96, 30), kWhite);
}

namespace {

// One outline with one border width. The name is printed with a failed check, since the shape
// number says little by itself.
struct SlantedCase
{
    const char* name;
    int shape;
    int width;
    bool band; // a raised inner band instead of a plain border
};

const SlantedCase kSlanted[] = {
    {"star w2", 7, 2, false},          {"star w4", 7, 4, false},
    {"equilateral w2", 8, 2, false},   {"equilateral w4", 8, 4, false},
    {"right w2", 9, 2, false},         {"up w4", 10, 4, false},
    {"left w2", 11, 2, false},         {"down w4", 12, 4, false},
    {"rhombus w2", 13, 2, false},      {"rhombus w4", 13, 4, false},
    {"star band w4", 7, 4, true},      {"rhombus band w2", 13, 2, true},
};

class SlantedOutline : public ::testing::TestWithParam<SlantedCase> {};

} // namespace

// Every row through the shape enters and leaves it through the whole width
// of the border: no pixel of the face shows within it, on slanted edges too.
TEST_P(SlantedOutline, BorderIsItsWidthAcrossOnEveryRow)
{
    const SlantedCase c = GetParam();
    auto s = Make<FxShape>(160, 140);
    s->setShape(c.shape);
    s->setBackStyle(1);
    s->setBackColor(0xFFFFFF);
    if (c.band) {
        s->setBInnerRelief(2);
        s->setBInnerWidth(c.width);
        // Neither red nor green can be mistaken for the white face, so any white pixel within the
        // band is a gap.
        s->setBInnerColor1(0x0000FF);
        s->setBInnerColor2(0x00FF00);
    } else {
        s->setBorderStyle(1);
        s->setBorderWidth(c.width);
        s->setBorderColor(0);
    }
    const QImage img = s->RenderImage();
    const QRgb face = qRgb(255, 255, 255);
    // Counts runs and not image rows: a row that crosses two points of a star adds two.
    int rows = 0;
    for (int y = 0; y < img.height(); ++y) {
        // Runs of drawn pixels along the row.
        for (int x = 0; x < img.width();) {
            // Transparent pixels lie outside the outline.
            if (qAlpha(img.pixel(x, y)) == 0) {
                ++x;
                continue;
            }
            // The run goes from x up to, but not including, end.
            int end = x;
            while (end < img.width() && qAlpha(img.pixel(end, y)) != 0)
                ++end;
            // Near a tip a run can be narrower than the border. With a width of 4 and a run of 1
            // pixel, just that pixel is checked, and the loop stays inside the run.
            const int covered = std::min(c.width, end - x);
            for (int k = 0; k < covered; ++k) {
                // Setting the alpha bits makes a half-transparent white edge pixel compare equal
                // to the face, so the face may not show even faintly at the edge.
                ASSERT_NE(img.pixel(x + k, y) | 0xFF000000u, face) << c.name << " row " << y << " from " << x;
                ASSERT_NE(img.pixel(end - 1 - k, y) | 0xFF000000u, face) << c.name << " row " << y << " to " << end;
            }
            ++rows;
            x = end;
        }
    }
    // Without this, an image with nothing drawn would pass, because the checks above would have
    // had no run to look at.
    EXPECT_GT(rows, 60) << c.name;
    // The face still shows inside.
    EXPECT_EQ(img.pixel(80, 80) | 0xFF000000u, face) << c.name;
}

// Runs the test once for each entry of the table.
INSTANTIATE_TEST_SUITE_P(Table, SlantedOutline, ::testing::ValuesIn(kSlanted));

TEST(FxShape, RaisedOuterBandIsLightAboveAndDarkBelow)
{
    auto s = Make<FxShape>(40, 40);
    // Style 2 is a raised band: light along the top, mid grey along the bottom. With a width of 2
    // it fills the rows 0 and 1, and the border of 1 follows in row 2.
    s->setBOuterStyle(2);
    s->setBOuterWidth(2);
    s->setBorderStyle(1);
    s->setBorderWidth(1);
    const QImage img = s->RenderImage();
    EXPECT_EQ(Px(img, 20, 0), kWhite);
    EXPECT_EQ(Px(img, 20, 1), kWhite);
    EXPECT_EQ(Px(img, 20, 39), qRgb(128, 128, 128));
    EXPECT_EQ(Px(img, 20, 2), kBlack); // the border lies inside the band
    EXPECT_EQ(Px(img, 20, 3), kWhite); // then the face
}

TEST(FxShape, ReliefAndGradientAreTwoMembers)
{
    // The combined code 2 stands for raised without gradient; a single
    // gradient without relief has a code of its own and a look of its own.
    auto raised = Make<FxShape>(40, 40);
    raised->setBOuterRelief(2);
    raised->setBOuterWidth(4);
    auto gradient = Make<FxShape>(40, 40);
    // The combined style is worked out from relief and gradient: relief 2 alone gives 2, gradient
    // 1 alone gives 4.
    gradient->setBOuterGrad(1);
    gradient->setBOuterWidth(4);
    EXPECT_EQ(raised->BOuterStyle(), 2);
    EXPECT_EQ(gradient->BOuterStyle(), 4);
    EXPECT_NE(raised->RenderImage(), gradient->RenderImage());
    // Setting the combined style goes the other way and splits it: 5 becomes relief 0 and gradient
    // 2, replacing the gradient of 1 set before.
    gradient->setBOuterStyle(5);
    EXPECT_EQ(gradient->BOuterRelief(), 0);
    EXPECT_EQ(gradient->BOuterGrad(), 2);
}

TEST(FxShape, RoundShapeMissesPressesInItsCorners)
{
    QWidget stage;
    stage.resize(200, 200);
    FxShape s(&stage);
    s.Move(0, 0, 100 * 15, 100 * 15);
    // Shape 3 is round. In a box of 100 by 100 pixels the point (2, 2) is about 68 pixels from the
    // centre, well outside the radius of 50.
    s.setShape(3);
    stage.show();
    EXPECT_FALSE(s.HitTest(QPoint(2, 2)));
    EXPECT_TRUE(s.HitTest(QPoint(50, 50)));
    // No press inside the control can give -1, so these values would show that the signal did not
    // come.
    double x = -1, y = -1;
    QObject::connect(&s, &FxControl::MouseDown, [&](int, int, double tx, double ty) { x = tx; y = ty; });
    // A press in the empty corner still sends MouseDown, with its place in twips: pixel (3, 4)
    // becomes (45, 60). It is member 57 that tells the corner from the shape: false after this
    // press, true after the release in the middle.
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_FALSE(s.Member(57).toBool());
    EXPECT_DOUBLE_EQ(x, 45.0);
    EXPECT_DOUBLE_EQ(y, 60.0);
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(s.Member(57).toBool());
}

TEST(FxShape, ShapeNumbers)
{
    auto s = Make<FxShape>(30, 20);
    s->setBackStyle(1);
    // 100 is accepted as another way to say shape 0 and is not kept as 100.
    s->setShape(100);
    EXPECT_EQ(s->Shape(), 0);
    const QImage rectangle = s->RenderImage();
    // In contrast to 100, 17 is kept as the shape's number, though it draws the same plain
    // rectangle.
    s->setShape(17);
    EXPECT_EQ(s->Shape(), 17);
    EXPECT_EQ(s->RenderImage(), rectangle);
    try {
        // Must throw error 380 and leave the number 17 in place.
        s->setShape(19);
        FAIL() << "shape 19 taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_EQ(s->Shape(), 17);
    // Each of the 16 outlines looks different.
    std::set<QByteArray> looks;
    for (int shape = 0; shape < 16; ++shape) {
        s->setShape(shape);
        const QImage img = s->RenderImage();
        // The byte array takes its own copy of the pixels, so the entry outlives the image. Equal
        // images fall together in the set, so 16 entries mean that no two outlines look alike.
        looks.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    }
    EXPECT_EQ(looks.size(), 16u);
}

TEST(FxShape, SurroundColourFillsOutsideTheOutlineOnlyWithFillTwo)
{
    auto s = Make<FxShape>(40, 40);
    s->setShape(3);
    s->setSurroundColor(0x0000FF);
    // Setting the surround colour alone changes nothing: the corner stays transparent until member
    // 88 is 2.
    EXPECT_EQ(qAlpha(Px(s->RenderImage(), 0, 0)), 0);
    s->SetMember(88, 2);
    EXPECT_EQ(Px(s->RenderImage(), 0, 0), qRgb(255, 0, 0));
    // The surround colour stops at the outline, and the face inside keeps its own white.
    EXPECT_EQ(Px(s->RenderImage(), 20, 20), kWhite);
}

TEST(FxShape, FaceStyles)
{
    auto s = Make<FxShape>(64, 8);
    s->setGColor1(0x0000FF);
    s->setGColor2(0xFF0000);
    // Style 3 runs from the first gradient colour at the left edge to the second at the right, and
    // reaches both exactly in the outermost pixels.
    s->setBackStyle(3);
    EXPECT_EQ(Px(s->RenderImage(), 0, 4), qRgb(255, 0, 0));
    EXPECT_EQ(Px(s->RenderImage(), 63, 4), qRgb(0, 0, 255));
    // Style 0 draws no face at all. Style 2 lies between that and a solid face; the test asks for
    // partial transparency without fixing how much.
    s->setBackStyle(0);
    EXPECT_EQ(qAlpha(Px(s->RenderImage(), 10, 4)), 0);
    s->setBackStyle(2);
    const int alpha = qAlpha(Px(s->RenderImage(), 10, 4));
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 255);
}

TEST(FxShape, ShadowFallsOnTheSideOfItsOffset)
{
    auto s = Make<FxShape>(40, 40);
    // With 4 for both offsets the shadow falls to the lower right: (38, 38) is black, the lower
    // left corner stays empty, and the face still begins at the upper left.
    s->SetMember(13, 1);
    s->SetMember(27, 4);
    s->SetMember(28, 4);
    s->SetMember(26, 0x000000);
    const QImage img = s->RenderImage();
    EXPECT_EQ(Px(img, 38, 38), kBlack);
    EXPECT_EQ(qAlpha(Px(img, 1, 38)), 0);
    EXPECT_EQ(Px(img, 1, 1), kWhite);
}

TEST(FxPainter, AlignmentsRunColumnByColumn)
{
    const QRect area(0, 0, 100, 100);
    const QSize size(10, 10);
    // The numbers run down the left column (0 to 2), then down the right one (3 to 5), and last
    // down the middle one (6 to 8). A box of 10 in an area of 100 leaves 90 free, so centred means
    // 45.
    EXPECT_EQ(AlignedRect(0, area, size).topLeft(), QPoint(0, 0));
    EXPECT_EQ(AlignedRect(1, area, size).topLeft(), QPoint(0, 45));
    EXPECT_EQ(AlignedRect(2, area, size).topLeft(), QPoint(0, 90));
    EXPECT_EQ(AlignedRect(3, area, size).topLeft(), QPoint(90, 0));
    EXPECT_EQ(AlignedRect(5, area, size).topLeft(), QPoint(90, 90));
    EXPECT_EQ(AlignedRect(7, area, size).topLeft(), QPoint(45, 45));
    // 8 is the bottom of the middle column, (45, 90); the offset (1, -2) is then added, which
    // gives (46, 88).
    EXPECT_EQ(AlignedRect(8, area, size, QPoint(1, -2)).topLeft(), QPoint(46, 88));
}

TEST(FxPainter, ReliefGrowsTheCaption)
{
    CaptionStyle s;
    s.text = QStringLiteral("Prova");
    // The drops 3 and -2 differ in size and in sign. For style 5 the caption grows by 3 and 2, so
    // a negative drop takes room as well and does not shrink the box.
    s.dropX = 3;
    s.dropY = -2;
    s.blockSize = 4;
    const QSize plain = CaptionSize(s);
    s.font3D = 5;
    EXPECT_EQ(CaptionSize(s), plain + QSize(3, 2));
    // Styles 6 and 7 grow with the block size instead and by the same amount both ways: with a
    // block of 4 by 4 and by 6 pixels.
    s.font3D = 6;
    EXPECT_EQ(CaptionSize(s), plain + QSize(4, 4));
    s.font3D = 7;
    EXPECT_EQ(CaptionSize(s), plain + QSize(6, 6));
    // A caption of nothing but blanks takes no room, and the relief of style 7, still set, adds
    // none.
    s.text = QStringLiteral("   ");
    EXPECT_EQ(CaptionSize(s), QSize(0, 0));
}

TEST(FxLabel, Font3DLooksDiffer)
{
    auto l = Make<FxLabel>(120, 40);
    l->setCaption(QStringLiteral("Ab"));
    l->setFontSize(18);
    std::set<QByteArray> looks;
    // Compares the raw pixels of the eight styles from 0 to 7. Each must add a new entry to the
    // set.
    for (int f = 0; f <= 7; ++f) {
        l->setFont3D(f);
        const QImage img = l->RenderImage();
        looks.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    }
    EXPECT_EQ(looks.size(), 8u);
}

TEST(FxLabel, FontSizeZeroIsDrawnAtOnePoint)
{
    EXPECT_EQ(PointsToPixels(0), PointsToPixels(1));
    auto l = Make<FxLabel>(40, 20);
    l->setCaption(QStringLiteral("MMMM"));
    // The property keeps the 0 it was given and reads it back; only the font used for drawing is
    // raised to the size of one point.
    l->setFontSize(0);
    EXPECT_EQ(l->FontSize(), 0);
    EXPECT_EQ(l->Font().pixelSize(), PointsToPixels(1));
}

TEST(FxLabel, FontNameRefusesUnknownFonts)
{
    auto l = Make<FxLabel>(40, 20);
    // The faces documents name most are taken on any machine.
    for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
        EXPECT_NO_THROW(l->setFontName(QString::fromLatin1(face))) << face;
        EXPECT_EQ(l->FontName(), QString::fromLatin1(face));
    }
    EXPECT_NO_THROW(l->setFontName(QStringLiteral("DejaVu Sans")));
    // A refused name must not disturb the font set before it.
    EXPECT_THROW(l->setFontName(QStringLiteral("Nessun Carattere Così")), Error);
    EXPECT_EQ(l->FontName(), QStringLiteral("DejaVu Sans"));
}

TEST(FxLabel, MovingTheTextMovesItsPixels)
{
    auto l = Make<FxLabel>(100, 40);
    l->setCaption(QStringLiteral("X"));
    // Alignment 0 puts the text in the upper left corner, so its pixels lie in the patch compared
    // below.
    l->setAlignment(0);
    l->setFontSize(12);
    const QImage at0 = l->RenderImage();
    l->SetTextPos(30, 5);
    const QImage moved = l->RenderImage();
    // The patch at (0, 0) must turn up unchanged at (30, 5): moving shifts the drawing by whole
    // pixels and does not reshape the letters.
    EXPECT_EQ(at0.copy(0, 0, 20, 20), moved.copy(30, 5, 20, 20));
}

TEST(FxRotText, AngleTurnsTheText)
{
    // The box is square, so neither direction has more room than the other.
    auto r = Make<FxRotText>(80, 80);
    r->setCaption(QStringLiteral("Testo lungo"));
    r->setFontSize(10);
    // Angles are brought into one turn: 370 is kept as 10.
    r->setAngle(370);
    EXPECT_EQ(r->Angle(), 10);
    r->setAngle(0);
    const QImage flat = r->RenderImage();
    r->setAngle(90);
    const QImage upright = r->RenderImage();
    // Flat text spreads across, upright text down.
    auto spread = [](const QImage& img, bool across) {
        // Starts with the bounds the wrong way round, 1000 being beyond any coordinate of an 80
        // pixel image, so the first drawn pixel sets both.
        int lo = 1000, hi = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y))) {
                    const int v = across ? x : y;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
        return hi - lo;
    };
    EXPECT_GT(spread(flat, true), 2 * spread(flat, false));
    EXPECT_GT(spread(upright, false), 2 * spread(upright, true));
}

TEST(FxPicture, SizingModesAndFill)
{
    // One red and one blue pixel, so a single look at each side of the control tells how the
    // picture was laid out.
    QImage pic(2, 1, QImage::Format_RGB32);
    pic.setPixel(0, 0, qRgb(255, 0, 0));
    pic.setPixel(1, 0, qRgb(0, 0, 255));
    auto p = Make<FxPicture>(40, 20);
    p->setDib(pic);
    // FXWidth and FXHeight give the size of the picture in twips, not that of the control: 2 by 1
    // pixels are 30 by 15.
    EXPECT_EQ(p->FXWidth(), 30);
    EXPECT_EQ(p->FXHeight(), 15);
    // Mode 2 stretches the picture over the control, so red fills the left half and blue the
    // right.
    p->SetMember(12, 2);
    EXPECT_EQ(Px(p->RenderImage(), 5, 15), qRgb(255, 0, 0));
    EXPECT_EQ(Px(p->RenderImage(), 35, 15), qRgb(0, 0, 255));
    p->SetMember(12, 4); // proportional: 40 x 20 fits exactly
    EXPECT_EQ(Px(p->RenderImage(), 35, 15), qRgb(0, 0, 255));
    // Mode 1 keeps the picture at its own 2 by 1 pixels. With alignment 0 it sits in the upper
    // left corner and leaves (35, 15) empty.
    p->SetMember(12, 1);
    p->setPictureAlign(0);
    EXPECT_EQ(qAlpha(Px(p->RenderImage(), 35, 15)), 0);
    // A colour fill as the stage sets it for a plain background.
    p->SetMember(58, QString());
    p->SetMember(84, true);
    p->SetMember(79, 0x00FF00);
    // Both colours are the same green, so the pixel checked is green whichever of the two the fill
    // uses there.
    p->SetMember(80, 0x00FF00);
    p->SetMember(87, 8);
    EXPECT_EQ(Px(p->RenderImage(), 20, 10), qRgb(0, 255, 0));
}

TEST(FxPicture, PictureFileErrors)
{
    auto p = Make<FxPicture>(10, 10);
    try {
        // A file that does not exist gives error 53. One that exists but holds no picture gives
        // 481, as the second half shows, so a caller can tell the two apart.
        p->SetMember(58, QStringLiteral("/nessuna/cartella/a.bmp"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 53);
    }
    QTemporaryDir dir;
    const QString bad = dir.filePath("rotto.bmp");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non un bitmap");
    // Closed before it is loaded, so that the text is really in the file by then.
    f.close();
    try {
        p->setPictureFile(bad);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 481);
    }
    const QString good = dir.filePath("a.png");
    QImage(3, 2, QImage::Format_RGB32).save(good);
    // The same control takes a good file after two failures. Its path reads back through member
    // 58, and 3 pixels give 45 twips.
    p->setPictureFile(good);
    EXPECT_EQ(p->Member(58).toString(), good);
    EXPECT_EQ(p->FXWidth(), 45);
    // A picture of another format under a name that says PNG is read by
    // what it holds.
    const QString renamed = dir.filePath("foto.png");
    QImage photo(4, 2, QImage::Format_RGB32);
    photo.fill(Qt::white);
    // Saves JPEG data under a .png name. The new width of 4 pixels, 60 twips, shows that it was
    // read and replaced the picture before it.
    ASSERT_TRUE(photo.save(renamed, "JPG"));
    p->setPictureFile(renamed);
    EXPECT_EQ(p->FXWidth(), 60);
}

TEST(FxControl, EveryNumberedMemberIsReachableByName)
{
    FxPicture picture;
    FxShape shape;
    FxLabel label;
    FxRotText rot;
    for (const NumberedMember& m : NumberedMembers()) {
        const QString name = QString::fromLatin1(m.member);
        // These are skipped because they are not values to read; Lock and UnLock, for example, are
        // actions run through SetMember.
        if (name == "Paint" || name == "Lock" || name == "UnLock")
            continue;
        // Picks the control of the kind the number belongs to; a kind that is none of the first
        // three goes to the rotated text. The casts give all branches of the expression one common
        // type.
        FxControl* c = m.kind == FxKind::Picture ? static_cast<FxControl*>(&picture)
                       : m.kind == FxKind::Shape ? static_cast<FxControl*>(&shape)
                       : m.kind == FxKind::Label ? static_cast<FxControl*>(&label)
                                                 : static_cast<FxControl*>(&rot);
        EXPECT_NO_THROW(c->Member(m.number)) << m.number << " " << m.member;
    }
}

TEST(FxControl, NumbersAndNamesReachTheSameMember)
{
    FxShape s;
    s.SetMember(29, 4);
    EXPECT_EQ(s.BorderWidth(), 4);
    s.SetByName("BorderColor", 0x123456);
    EXPECT_EQ(s.Member(30).toInt(), 0x123456);
    s.SetMember(44, true);
    EXPECT_TRUE(s.FXEnabled());
    s.SetMember(18, 0);
    EXPECT_EQ(s.ByName("MEffect").toInt(), 0);
    s.SetMember(36, 100);
    EXPECT_EQ(s.Shape(), 0);
    // Without a value, SetMember runs an action: 161 locks the control and 162 unlocks it.
    s.SetMember(161);
    EXPECT_TRUE(s.Locked());
    s.SetMember(162);
    EXPECT_FALSE(s.Locked());
    // An unknown number and an unknown name both raise an error. So does writing FXWidth, which
    // can be read but follows from the picture.
    EXPECT_THROW(s.SetMember(999, 1), Error);
    EXPECT_THROW(s.ByName("NonEsiste"), Error);
    EXPECT_THROW(s.SetByName("FXWidth", 10), Error);
    for (const char* name : {"BInnerStyle", "BOuterWidth", "TGColor1", "WandColor", "TBackColor", "DEffect3",
                             "FontBlockSize"})
        EXPECT_TRUE(FxControl::MemberNames().contains(name)) << name;
}

TEST(FxControl, LockedChangesWaitForUnLock)
{
    FxShape s;
    s.Move(0, 0, 300, 300);
    s.Lock();
    s.setBackColor(0x0000FF);
    s.setBorderWidth(2);
    // Locks are counted: after two calls of Lock, the first UnLock leaves the control locked and
    // the second one frees it.
    s.Lock();
    s.UnLock();
    EXPECT_TRUE(s.Locked());
    s.UnLock();
    EXPECT_FALSE(s.Locked());
    // The control is 20 pixels wide, so (10, 10) is its middle, clear of the border of 2. The
    // colour set under the lock has arrived there.
    EXPECT_EQ(Px(s.RenderImage(), 10, 10), qRgb(255, 0, 0));
}

TEST(FxControl, GeometryIsInTwips)
{
    QWidget stage;
    FxShape s(&stage);
    // In pixels this is 10, 20, 100 and 757 / 15 = 50.47, of which the widget gets 50. The control
    // keeps the 757 it was given, so rounding does not creep into the height a caller reads back.
    s.Move(150, 300, 1500, 757);
    EXPECT_EQ(s.geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(s.Height(), 757);
    EXPECT_EQ(s.ByName("top").toInt(), 300);
}

TEST(Color, ColorRefIsBlueGreenRed)
{
    EXPECT_EQ(ColorFromRef(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromRef(0xFF0000), QColor(0, 0, 255));
    // Blue is in the highest byte and red in the lowest: blue 255, green 128 and red 0 give
    // 0xFF8000.
    EXPECT_EQ(RefFromColor(QColor(0, 128, 255)), 0xFF8000);
}

using testsupport::CountingShape;

TEST(FxControl, EveryMemberThatShowsChangesTheLookKey)
{
    // What never shows: the place, the stacking, the mouse, what the
    // composition does with the control, and the two texts never drawn.
    const QStringList unseen = {"Tag", "ToolTipText", "Left", "top", "Composed", "Visible", "Enabled", "ZLevel",
                                "MousePointer", "MouseIcon", "Capture", "PictureFile", "FXWidth", "FXHeight",
                                "MouseInside", "MouseColor"};
    FxShape shape;
    shape.Move(0, 0, 600, 300);
    // Goes through the list of names itself, so a member added later is tested without a change
    // here. If it does not show, it has to be named among the unseen ones, or the test fails.
    for (const QString& name : FxControl::MemberNames()) {
        if (unseen.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QByteArray before = shape.LookKey();
        const QVariant value = shape.ByName(name);
        QVariant other;
        // The type of the current value decides how to make another one that the member will
        // accept.
        switch (value.typeId()) {
        case QMetaType::Bool: other = !value.toBool(); break;
        case QMetaType::Double: other = value.toDouble() + 1; break;
        case QMetaType::QString:
            // setFontName throws on an unknown font, so a name with an "x" added would not do
            // here; any other text may simply grow by a letter.
            other = name == "FontName" ? QStringLiteral("Courier New") : value.toString() + QLatin1Char('x');
            break;
        case QMetaType::QImage: {
            QImage picture(2, 2, QImage::Format_RGB32);
            picture.fill(Qt::red);
            other = picture;
            break;
        }
        // A size in twips by a whole pixel.
        default: other = value.toInt() + (name == "Width" || name == "Height" ? 15 : 1); break;
        }
        // Changes one member and then sets it back. The key must follow both ways, so it depends
        // on the present values and not on the number of changes, and each member is tested from
        // the same starting point.
        shape.SetByName(name, other);
        EXPECT_NE(shape.LookKey(), before);
        shape.SetByName(name, value);
        EXPECT_EQ(shape.LookKey(), before) << "set back, the same key";
    }
    // Two kinds never share a look.
    FxLabel label;
    label.Move(0, 0, 600, 300);
    EXPECT_NE(label.LookKey(), shape.LookKey());
}

TEST(FxControl, ControlsOfOneLookDrawItOnce)
{
    const auto make = [] {
        auto c = std::make_unique<CountingShape>();
        c->Move(0, 0, 1500, 600);
        c->setBOuterStyle(2);
        // The first control draws only if nothing has drawn this very look before it, so the
        // caption is one that no other test here uses.
        c->setCaption(QStringLiteral("Vai avanti (una volta)"));
        return c;
    };
    auto first = make();
    const QImage look = first->RenderImage();
    EXPECT_EQ(first->drawn, 1);
    auto second = make();
    // Compares the addresses of the pixels, not their colours: the second control must hand out
    // the very image the first one drew, and its own counter stays at 0.
    EXPECT_EQ(second->RenderImage().constBits(), look.constBits());
    EXPECT_EQ(second->drawn, 0);

    // A change draws the look anew, and leaves the other control's alone.
    second->setCaption(QStringLiteral("Vai indietro (una volta)"));
    EXPECT_NE(second->RenderImage(), look);
    EXPECT_EQ(second->drawn, 1);
    // The second control's new caption must not have written into the image the two shared until
    // then.
    EXPECT_EQ(first->RenderImage(), look);
}

TEST(FxPicture, APictureFileIsKnownByItsNameSizeAndTime)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("sfondo.png");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(file));
    auto a = Make<FxPicture>(4, 4);
    auto b = Make<FxPicture>(4, 4);
    a->setPictureFile(file);
    b->setPictureFile(file);
    // Two controls that load the same unchanged file must agree on the key, which is what lets
    // them share one image.
    EXPECT_EQ(a->LookKey(), b->LookKey());
    EXPECT_EQ(Px(b->RenderImage(), 1, 1), qRgb(255, 0, 0));

    // The file written again with another picture: the key, and the look,
    // follow it.
    QImage blue(64, 64, QImage::Format_RGB32);
    // The new picture is larger, so the file differs in size as well, and the key can tell them
    // apart even if both were written at the same time as far as the file system's clock shows.
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(file));
    // The path is the same as before, but setting it again must look at the file anew. The other
    // control is not set again and keeps the key of the old picture.
    b->setPictureFile(file);
    EXPECT_NE(a->LookKey(), b->LookKey());
    EXPECT_EQ(Px(b->RenderImage(), 1, 1), qRgb(0, 0, 255));
    // A picture given as a picture, not as a file, draws its own look.
    auto c = Make<FxPicture>(4, 4);
    c->setPicture(blue);
    EXPECT_EQ(Px(c->RenderImage(), 1, 1), qRgb(0, 0, 255));
    // No file name is involved here, so the look must follow the pixels of the picture itself.
    c->setPicture(red);
    EXPECT_EQ(Px(c->RenderImage(), 1, 1), qRgb(255, 0, 0));
}

TEST(FxPicture, APictureThatIsTheWholeLookIsNotDrawnAgain)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    // Red grows with the column and green with the row, so no two pixels are alike and a shifted
    // or mirrored picture cannot pass for the original. The highest values, 210 and 200, still fit
    // in a byte.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, qRgb(x * 30, y * 40, 90));
    QImage translucent = picture.convertToFormat(QImage::Format_ARGB32);
    // One pixel that is not opaque is enough to make the picture need drawing.
    translucent.setPixel(2, 2, qRgba(10, 20, 30, 128));
    const struct
    {
        const char* name;
        std::function<void(FxPicture&)> set;
        // Whether RenderImage may hand out the picture's own pixels. That holds just for the
        // picture left as it is; each other case changes one thing that makes the look differ from
        // it or need drawing.
        bool shared;
    } cases[] = {
        {"as it is", [](FxPicture&) {}, true},
        {"moved", [](FxPicture& p) { p.SetPicturePos(1, 0); }, false},
        {"mirrored", [](FxPicture& p) { p.setReversed(true); }, false},
        {"keyed", [](FxPicture& p) { p.setTransparent(true); }, false},
        {"framed", [](FxPicture& p) { p.setBorderStyle(1); p.setBorderWidth(1); }, false},
        {"raised", [](FxPicture& p) { p.setBOuterStyle(2); }, false},
        {"filled", [](FxPicture& p) { p.setFillEnabled(true); p.setFillMode(8); }, false},
        {"of another size", [](FxPicture& p) { p.Move(0, 0, 10 * 15, 6 * 15); }, false},
        {"translucent", [&](FxPicture& p) { p.setPicture(translucent); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The control has exactly the size of the picture, which sharing depends on: the case "of
        // another size" is 10 pixels wide instead of 8.
        auto p = Make<FxPicture>(8, 6);
        p->setPicture(picture);
        p->setAutosize(2);
        c.set(*p);
        const QImage look = p->RenderImage();
        // The layers a picture has, drawn anew.
        const QImage drawn = p->RenderImage(FxControl::FaceLayer | FxControl::FrameLayer | FxControl::PictureLayer);
        // Whether shared or not, the result must match the drawn one pixel by pixel, so the
        // shortcut cannot change what is seen.
        EXPECT_EQ(look, drawn);
        // Equal addresses mean that the picture's own memory was handed out without a copy. This
        // must be so where the case says shared, and must not be so in the others.
        EXPECT_EQ(look.constBits() == p->Picture().constBits(), c.shared);
    }
}
