#include "platform/backdrop/AnimatedButton.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/backdrop/BackdropMemberTable.h"

#include "platform/core/Error.h"
#include "tests/support/CountingShape.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxShape.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::backdrop;
using namespace platform::fx;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, QRgb expected)
{
    const QRgb got = image.pixel(x, y);
    if (Near(got, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << (got & 0xFFFFFF)
                                         << ", expected " << (expected & 0xFFFFFF);
}

// A backdrop of 100 x 60 pixels on a host window that tests show or leave
// hidden (a stage without a screen).
struct Stage
{
    QWidget host;
    Backdrop* backdrop;

    explicit Stage(qint32 backColor = 0xFF0000) // blue
    {
        host.resize(120, 80);
        backdrop = new Backdrop(&host);
        backdrop->Move(0, 0, 100 * 15, 60 * 15);
        backdrop->setBackColor(backColor);
    }

    // A plain rectangle, in pixels.
    FxShape* Shape(int x, int y, int w, int h, qint32 color, bool shown = true)
    {
        auto* s = new FxShape(backdrop);
        s->Move(x * 15, y * 15, w * 15, h * 15);
        s->setBackColor(color);
        s->setVisible(shown);
        return s;
    }
};

} // namespace

TEST(Backdrop, ObjectsDrawInOrderAndTransparencyShowsThoseUnder)
{
    Stage s; // never shown
    s.backdrop->setComposition(true);
    FxShape* a = s.Shape(10, 10, 40, 30, 0x0000FF);  // red
    FxShape* b = s.Shape(30, 20, 40, 30, 0x00FF00);  // green, see-through face
    b->setBackStyle(2);
    // A picture whose white half is its key colour, over the red one.
    auto* keyed = new FxPicture(s.backdrop);
    QImage half(20, 20, QImage::Format_RGB32);
    half.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            half.setPixel(x, y, kBlack);
    keyed->Move(5 * 15, 5 * 15, 20 * 15, 20 * 15);
    keyed->setPicture(half);
    keyed->setAutosize(0);
    keyed->setTransparent(true);
    keyed->setTransparentColor(0xFFFFFF);
    keyed->show();

    const QImage picture = s.backdrop->hDib();
    ASSERT_EQ(picture.size(), QSize(100, 60));
    EXPECT_TRUE(PixelIs(picture, 90, 5, kBlue));            // the backdrop
    EXPECT_TRUE(PixelIs(picture, 15, 35, kRed));            // the first object
    EXPECT_TRUE(PixelIs(picture, 40, 30, qRgb(127, 128, 0))); // half green over red
    EXPECT_TRUE(PixelIs(picture, 60, 45, qRgb(0, 128, 127))); // half green over blue
    EXPECT_TRUE(PixelIs(picture, 12, 12, kRed));            // the key colour shows the red under it
    EXPECT_TRUE(PixelIs(picture, 20, 12, kBlack));
    // Each object is told what lies under it.
    EXPECT_TRUE(PixelIs(b->UnderPicture(), 5, 5, kRed));
    EXPECT_TRUE(PixelIs(b->UnderPicture(), 35, 25, kBlue));

    // Raised above the green one, the red one covers the overlap.
    b->setZLevel(1);
    a->setZLevel(2);
    EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 40, 30, kRed));
}

TEST(Backdrop, ObjectsShownWhileItIsHiddenAppearAtItsFirstRender)
{
    Stage s;
    s.backdrop->hide();
    s.host.show();
    FxShape* a = s.Shape(10, 10, 20, 20, 0x0000FF);
    FxShape* b = s.Shape(50, 10, 20, 20, 0x00FF00);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(PixelIs(s.host.grab().toImage(), 20, 20, kRed));

    s.backdrop->setVisible(true);
    s.backdrop->SetMember(2, true);
    EXPECT_TRUE(a->isVisible() && b->isVisible());
    const QImage screen = s.host.grab().toImage();
    EXPECT_TRUE(PixelIs(screen, 20, 20, kRed));
    EXPECT_TRUE(PixelIs(screen, 60, 20, kGreen));
    const QImage picture = s.backdrop->Member(112).value<QImage>();
    EXPECT_TRUE(PixelIs(picture, 20, 20, kRed));
    EXPECT_TRUE(PixelIs(picture, 60, 20, kGreen));
}

TEST(Backdrop, WhatLiesUnderFollowsObjectsThatMoveOrChange)
{
    Stage s;
    s.host.show();
    s.backdrop->setComposition(true);
    FxShape* moving = s.Shape(10, 10, 20, 20, 0x0000FF);           // red
    FxShape* over = s.Shape(0, 0, 100, 60, 0x00FF00, false);        // hidden, above it
    QCoreApplication::processEvents();
    ASSERT_TRUE(PixelIs(over->UnderPicture(), 15, 15, kRed));

    moving->Move(60 * 15, 30 * 15, 20 * 15, 20 * 15);
    QCoreApplication::processEvents();
    EXPECT_TRUE(PixelIs(over->UnderPicture(), 15, 15, kBlue));
    EXPECT_TRUE(PixelIs(over->UnderPicture(), 65, 35, kRed));

    moving->setBackColor(0x00FFFF); // yellow
    QCoreApplication::processEvents();
    EXPECT_TRUE(PixelIs(over->UnderPicture(), 65, 35, qRgb(255, 255, 0)));
    EXPECT_TRUE(PixelIs(over->UnderPicture(), 15, 15, kBlue));

    // Moved half off the backdrop while the composition is off: once it is
    // on again, what lies under it off the backdrop is black.
    s.backdrop->setComposition(false);
    moving->Move(90 * 15, 50 * 15, 20 * 15, 20 * 15);
    s.backdrop->setComposition(true);
    EXPECT_TRUE(PixelIs(over->UnderPicture(), 95, 55, qRgb(255, 255, 0)));
    EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 95, 55, qRgb(255, 255, 0)));
    EXPECT_TRUE(PixelIs(moving->UnderPicture(), 15, 15, kBlack));
}

// What lies under an object below a moving one does not change: it is left
// as it was, never written again (writing copies a picture the cache shares,
// all of it for an object as large as the stage), nor made when it is the
// plain colour.
TEST(Backdrop, WhatLiesUnderAnObjectBelowAMovingOneIsLeftAlone)
{
    Stage s;
    s.host.show();
    s.backdrop->setComposition(true);
    FxShape* below = s.Shape(0, 0, 100, 60, 0x00FF00);
    FxShape* moving = s.Shape(10, 10, 20, 20, 0x0000FF);
    QCoreApplication::processEvents();
    moving->Move(15 * 15, 10 * 15, 20 * 15, 20 * 15);
    QCoreApplication::processEvents();
    // On the plain colour it is told that colour alone, and stays so while
    // only that colour is under it: no picture of its size is made.
    EXPECT_TRUE(below->UnderPixel().has_value());
    const qint64 under = below->UnderPicture().cacheKey();
    for (int x = 20; x <= 60; x += 10) {
        moving->Move(x * 15, 10 * 15, 20 * 15, 20 * 15);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(below->UnderPicture().cacheKey(), under);
    EXPECT_TRUE(PixelIs(below->UnderPicture(), 15, 15, kBlue));
    const QImage picture = s.backdrop->hDib();
    EXPECT_TRUE(PixelIs(picture, 65, 15, kRed));
    EXPECT_TRUE(PixelIs(picture, 15, 15, kGreen));
}

TEST(Backdrop, PictureIsDrawnWithoutAScreenFromButtonsAndFramesOnly)
{
    Stage s; // never shown
    // A button face with a black border of 2 pixels.
    FxShape* button = s.Shape(5, 5, 30, 20, 0x0000FF);
    button->setBorderStyle(1);
    button->setBorderWidth(2);
    button->setBorderColor(0);
    // An input box, and a picture kept out of the composition (member 92 off).
    auto* box = new QLineEdit(s.backdrop);
    box->setGeometry(40, 5, 20, 20);
    box->show();
    auto* still = new FxPicture(s.backdrop);
    still->Move(40 * 15, 30 * 15, 20 * 15, 20 * 15);
    still->setFillEnabled(true);
    still->setBackColor(0x00FF00);
    still->SetMember(92, false);
    still->show();
    // An animated button's present frame is in the picture.
    auto* animation = new AnimatedButton(s.backdrop);
    animation->Move(70 * 15, 30 * 15);
    animation->setWidth(10 * 15);
    animation->setHeight(10 * 15);
    QImage frame(10, 10, QImage::Format_RGB32);
    frame.fill(Qt::green);
    animation->setFrameImage(0, frame);
    animation->show();

    s.backdrop->setComposition(true);
    const QImage picture = s.backdrop->hDib();
    EXPECT_TRUE(PixelIs(picture, 5, 15, kBlack));
    EXPECT_TRUE(PixelIs(picture, 6, 15, kBlack));
    EXPECT_TRUE(PixelIs(picture, 7, 15, kRed));
    EXPECT_TRUE(PixelIs(picture, 50, 15, kBlue));
    EXPECT_TRUE(PixelIs(picture, 50, 40, kBlue));
    EXPECT_TRUE(PixelIs(picture, 75, 35, kGreen));
}

TEST(Backdrop, WithTheCompositionOffThePictureWaitsFor101Or102)
{
    const struct
    {
        const char* name;
        std::function<void(Backdrop&)> bringUpToDate;
    } cases[] = {
        {"101", [](Backdrop& b) { b.SetMember(101); }},
        {"102", [](Backdrop& b) { b.SetMember(102); }},
        {"on again", [](Backdrop& b) { b.SetMember(2, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.backdrop->setComposition(true);
        FxShape* a = s.Shape(10, 10, 20, 20, 0x0000FF, false);
        s.backdrop->hDib();
        s.backdrop->SetMember(2, false);
        a->show();
        EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 20, 20, kBlue));
        EXPECT_TRUE(a->UnderPicture().isNull() || PixelIs(a->UnderPicture(), 0, 0, kBlue));
        c.bringUpToDate(*s.backdrop);
        EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 20, 20, kRed));
    }
}

namespace {
// Grabs what the control shows while its effect plays.
std::vector<QImage> FramesWhilePlaying(FxControl* control)
{
    std::vector<QImage> frames;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (control->PlayingEffect())
            frames.push_back(control->grab().toImage().convertToFormat(QImage::Format_RGB32));
    });
    probe.start(5);
    control->setVisible(true);
    return frames;
}
} // namespace

TEST(Backdrop, ALaterObjectsEffectStartsOverTheObjectsBeforeIt)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "composition on" : "composition off, then 102");
        Stage s(0); // black
        s.host.show();
        FxShape* earlier = s.Shape(0, 0, 100, 60, 0x0000FF, false); // red, under it
        FxShape* later = s.Shape(10, 10, 80, 40, 0x00FF00, false);
        later->setMEffect(1); // a wipe from the left
        later->setMGrain(128);
        later->setMDelay(2);
        later->setFXEnabled(true);
        s.backdrop->setComposition(true); // the later one is told: black under it
        s.backdrop->setComposition(on);
        earlier->show();
        if (!on)
            s.backdrop->UpdatePicture();
        const auto frames = FramesWhilePlaying(later);
        ASSERT_FALSE(frames.empty());
        EXPECT_TRUE(PixelIs(frames.front(), 75, 20, kRed));
        EXPECT_TRUE(PixelIs(later->grab().toImage(), 75, 20, kGreen));
    }
}

TEST(Backdrop, KeepingItsOwnPictureAsBaseOutlivesTheObjectsInIt)
{
    // What starts again from the plain colour.
    const struct
    {
        const char* name;
        std::function<void(Backdrop&)> reset;
    } cases[] = {
        {"BackColor", [](Backdrop& b) { b.SetByName("BackColor", 0xFF0000); }},
        {"composition on again", [](Backdrop& b) { b.SetMember(2, false); b.SetMember(2, true); }},
        {"hidden", [](Backdrop& b) { b.hide(); b.show(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.backdrop->setComposition(true);
        auto* fill = new FxPicture(s.backdrop);
        fill->Move(0, 0, 100 * 15, 60 * 15);
        fill->setFillEnabled(true);
        fill->setFillMode(8);
        fill->setFillColor1(0x00FF00);
        fill->setFillColor2(0x00FF00);
        fill->show();
        ASSERT_TRUE(PixelIs(s.backdrop->hDib(), 50, 30, kGreen));

        s.backdrop->SetMember(112, s.backdrop->Member(112));
        fill->hide();
        EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 50, 30, kGreen));
        EXPECT_TRUE(PixelIs(s.backdrop->grab().toImage(), 50, 30, kGreen)); // on the screen too

        c.reset(*s.backdrop);
        EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 50, 30, kBlue));
    }
}

TEST(Backdrop, DisabledItLetsNoObjectOnItTakeTheMouse)
{
    Stage s;
    s.host.show();
    FxShape* object = s.Shape(10, 10, 20, 20, 0x0000FF);
    int presses = 0;
    QObject::connect(object, &FxControl::MouseDown, [&] { ++presses; });
    QTest::mousePress(object, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(object, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(presses, 1);

    s.backdrop->SetByName("Enabled", false);
    EXPECT_FALSE(s.backdrop->ByName("Enabled").toBool());
    QTest::mousePress(object, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(object, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(presses, 1);

    s.backdrop->setEnabled(true);
    QTest::mousePress(object, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(presses, 2);
}

TEST(Backdrop, MembersByNumber)
{
    Stage s;
    for (const BackdropMember& m : BackdropMembers())
        if (m.number != 101 && m.number != 102) {
            EXPECT_NO_THROW(s.backdrop->Member(m.number)) << m.number;
        }
    s.backdrop->SetMember(2, true);
    EXPECT_TRUE(s.backdrop->Composition());
    s.backdrop->SetByName("Left", 150);
    EXPECT_EQ(s.backdrop->x(), 10);
    EXPECT_THROW(s.backdrop->SetMember(3, 1), Error);
    EXPECT_THROW(s.backdrop->Member(101), Error);
    EXPECT_THROW(s.backdrop->ByName("NonEsiste"), Error);
}

TEST(Backdrop, APictureIsComposedAgainOnlyWhenWhatItIsMadeOfChanged)
{
    // Each change leaves the stage's geometry alone or touches one thing
    // only, and nothing tells the backdrop: the stage is never shown.
    const struct
    {
        const char* name;
        std::function<void(Backdrop&, FxShape&)> change;
        QRgb at20;
    } cases[] = {
        {"colour of the same size", [](Backdrop&, FxShape& a) { a.setBackColor(0x00FFFF); }, qRgb(255, 255, 0)},
        {"moved", [](Backdrop&, FxShape& a) { a.Move(50 * 15, 10 * 15, 20 * 15, 20 * 15); }, kBlue},
        {"hidden", [](Backdrop&, FxShape& a) { a.hide(); }, kBlue},
        {"out of the composition", [](Backdrop&, FxShape& a) { a.setComposed(false); }, kBlue},
        {"base", [](Backdrop& b, FxShape& a) {
             QImage green(100, 60, QImage::Format_RGB32);
             green.fill(kGreen);
             b.sethDib(green);
             a.hide();
         }, kGreen},
        // Red traces behind a face that shows them, then the traces gone:
        // only what was left behind the same look differs.
        {"traces cleared", [](Backdrop& b, FxShape& a) {
             a.setCapture(2);
             a.ComposeTransparent();
             a.setBackStyle(0);
             EXPECT_TRUE(PixelIs(b.hDib(), 20, 20, kRed));
             a.setCapture(0);
         }, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.backdrop->setComposition(true);
        FxShape* a = s.Shape(10, 10, 20, 20, 0x0000FF); // red
        const QImage before = s.backdrop->hDib();
        ASSERT_TRUE(PixelIs(before, 20, 20, kRed));
        EXPECT_EQ(s.backdrop->hDib().cacheKey(), before.cacheKey()) << "nothing changed: the same picture";

        c.change(*s.backdrop, *a);
        const QImage after = s.backdrop->hDib();
        EXPECT_TRUE(PixelIs(after, 20, 20, c.at20));
    }

    // An animation shows frames the backdrop is not told of.
    Stage s;
    s.backdrop->setComposition(true);
    auto* animation = new AnimatedButton(s.backdrop);
    animation->setWidth(10 * 15);
    animation->setHeight(10 * 15);
    animation->show();
    EXPECT_NE(s.backdrop->hDib().cacheKey(), s.backdrop->hDib().cacheKey());
}

TEST(Backdrop, AStageComposedBeforeFindsItsPictureAndWhatLiesUnderItsObjects)
{
    // Two stages alike, as a node shown again in another window.
    const auto build = [](Stage& s) {
        s.backdrop->setComposition(true);
        FxShape* a = s.Shape(10, 10, 20, 20, 0x0000FF);              // red
        FxShape* over = s.Shape(0, 0, 100, 60, 0x00FF00, false);     // hidden, above it
        return std::pair{a, over};
    };
    Stage first;
    build(first);
    const QImage composed = first.backdrop->hDib();

    Stage again;
    const auto [a, over] = build(again);
    EXPECT_EQ(again.backdrop->hDib().cacheKey(), composed.cacheKey());
    EXPECT_TRUE(PixelIs(over->UnderPicture(), 15, 15, kRed));
    EXPECT_TRUE(PixelIs(over->UnderPicture(), 50, 50, kBlue));

    // Changed and changed back: the first picture again, and what lies
    // under follows.
    a->setBackColor(0x00FFFF);
    EXPECT_TRUE(PixelIs(again.backdrop->hDib(), 20, 20, qRgb(255, 255, 0)));
    EXPECT_TRUE(PixelIs(over->UnderPicture(), 15, 15, qRgb(255, 255, 0)));
    a->setBackColor(0x0000FF);
    EXPECT_EQ(again.backdrop->hDib().cacheKey(), composed.cacheKey());
    EXPECT_TRUE(PixelIs(over->UnderPicture(), 15, 15, kRed));
}

using testsupport::CountingShape;

TEST(Backdrop, AStageShownAgainDrawsNoneOfItsObjects)
{
    // The buttons of a node shown again, or of every node of a document
    // that has the same ones: what they are tells the picture.
    const auto build = [](Stage& s) {
        s.backdrop->setComposition(true);
        auto* button = new CountingShape(s.backdrop);
        button->Move(10 * 15, 10 * 15, 40 * 15, 20 * 15);
        button->setBOuterStyle(2);
        button->setCaption(QStringLiteral("Avanti (di nuovo)"));
        button->show();
        return button;
    };
    Stage first;
    build(first);
    const QImage composed = first.backdrop->hDib();

    Stage again;
    CountingShape* button = build(again);
    EXPECT_EQ(again.backdrop->hDib().cacheKey(), composed.cacheKey());
    EXPECT_EQ(button->drawn, 0);
    // What it is made of changed: drawn, and composed anew.
    button->setCaption(QStringLiteral("Indietro (di nuovo)"));
    EXPECT_NE(again.backdrop->hDib(), composed);
    EXPECT_EQ(button->drawn, 1);
}

TEST(Backdrop, PicturesWithTheSamePixelsAreKeptOnce)
{
    Stage s;
    s.backdrop->setComposition(true);
    s.Shape(0, 0, 100, 60, 0x0000FF);                      // red, over all of it
    FxShape* hidden = s.Shape(10, 10, 20, 20, 0x00FF00, false); // green, above
    const QImage red = s.backdrop->hDib();
    const QImage redUnder = hidden->UnderPicture();

    // A new colour under the cover: composed again, the same pixels.
    s.backdrop->setBackColor(0x00FF00);
    const QImage again = s.backdrop->hDib();
    EXPECT_EQ(again.constBits(), red.constBits());
    EXPECT_EQ(hidden->UnderPicture().constBits(), redUnder.constBits());

    // What changes later leaves the pictures kept before as they were.
    hidden->show();
    EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 20, 20, kGreen));
    EXPECT_TRUE(PixelIs(red, 20, 20, kRed));
    EXPECT_TRUE(PixelIs(again, 20, 20, kRed));
    EXPECT_TRUE(PixelIs(redUnder, 5, 5, kRed));
}

// Pictures that differ from a plain one in one pixel, wherever it lies (the
// last of a line, a line between those compared first, the last line), are
// neither taken for that colour nor share its pixels, and a stage found again
// among those composed before brings the pixel back.
TEST(Backdrop, APictureDifferingInOnePixelIsKeptApart)
{
    QImage plain;
    {
        Stage s;
        s.backdrop->setComposition(true);
        s.Shape(0, 0, 100, 60, 0x0000FF, false);
        plain = s.backdrop->hDib();
    }
    for (const QPoint dot : {QPoint(99, 0), QPoint(99, 3), QPoint(0, 59), QPoint(50, 30)}) {
        SCOPED_TRACE(testing::Message() << "pixel " << dot.x() << "," << dot.y());
        const auto build = [&dot](Stage& s) {
            s.backdrop->setComposition(true);
            s.Shape(dot.x(), dot.y(), 1, 1, 0x00FF00);
            return s.Shape(0, 0, 100, 60, 0x0000FF, false); // hidden, over all of it
        };
        Stage first;
        build(first);
        const QImage picture = first.backdrop->hDib();
        EXPECT_NE(picture.constBits(), plain.constBits());
        EXPECT_FALSE(PixelIs(picture, dot.x(), dot.y(), kBlue));

        Stage again;
        FxShape* cover = build(again);
        EXPECT_FALSE(PixelIs(again.backdrop->hDib(), dot.x(), dot.y(), kBlue));
        const QImage under = cover->UnderPicture();
        ASSERT_EQ(under.size(), QSize(100, 60));
        EXPECT_FALSE(PixelIs(under, dot.x(), dot.y(), kBlue));
        EXPECT_TRUE(PixelIs(under, (dot.x() + 50) % 100, (dot.y() + 30) % 60, kBlue));
    }
}

TEST(Backdrop, AStageOfOneColourComposedBeforeIsFoundWithItsPixels)
{
    // A plain background with an object hidden on it: the picture and what
    // lies under the object are of one colour, kept as that colour.
    const auto build = [](Stage& s) {
        s.backdrop->setComposition(true);
        return s.Shape(10, 10, 20, 20, 0x00FF00, false);
    };
    QImage composed;
    {
        Stage first;
        build(first);
        composed = first.backdrop->hDib().copy();
    }
    Stage again;
    FxShape* hidden = build(again);
    const QImage picture = again.backdrop->hDib();
    EXPECT_EQ(picture.format(), composed.format());
    EXPECT_EQ(picture, composed);
    const QImage under = hidden->UnderPicture();
    ASSERT_EQ(under.size(), QSize(20, 20));
    EXPECT_TRUE(PixelIs(under, 0, 0, kBlue));
    EXPECT_TRUE(PixelIs(under, 19, 19, kBlue));

    // Shown, the object starts over what lies under it.
    hidden->show();
    EXPECT_TRUE(PixelIs(again.backdrop->hDib(), 20, 20, kGreen));
    EXPECT_TRUE(PixelIs(again.backdrop->hDib(), 5, 5, kBlue));
}

// A grid or an input box is never in the picture, and raising an object
// above it keeps the objects of the picture in their order: neither composes
// anything again, which the pictures the objects were told lie under them
// show. A raise that does change their order composes at once.
TEST(Backdrop, ChangesThatLeaveThePictureAloneComposeNothing)
{
    Stage s;
    FxShape* low = s.Shape(10, 10, 40, 40, 0x0000FF);  // red
    FxShape* high = s.Shape(30, 10, 40, 40, 0x00FF00); // green, over the red where they meet
    auto* box = new QLineEdit(s.backdrop);
    box->setGeometry(20, 20, 40, 20);
    s.backdrop->setComposition(true);
    const qint64 lowUnder = low->UnderPicture().cacheKey();
    const qint64 highUnder = high->UnderPicture().cacheKey();

    box->raise();
    high->raise(); // above the box, still above the red
    box->raise();
    box->hide();
    box->show();
    box->move(25, 25);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(low->UnderPicture().cacheKey(), lowUnder);
    EXPECT_EQ(high->UnderPicture().cacheKey(), highUnder);
    EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 40, 20, kGreen));

    low->raise();
    EXPECT_TRUE(PixelIs(low->UnderPicture(), 30, 10, kGreen)) << "the green one lies under the red now";
    EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 40, 20, kRed));
}

TEST(Backdrop, AWholePictureSharesThePixelsOfWhatCoversItAndDrawingOnLeavesThemAlone)
{
    Stage s;
    s.backdrop->setComposition(true);
    FxShape* cover = s.Shape(0, 0, 100, 60, 0x00FF00); // green, opaque, the whole backdrop
    const QImage picture = s.backdrop->hDib();
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_TRUE(PixelIs(picture, 50, 30, kGreen));
    EXPECT_TRUE(PixelIs(cover->UnderPicture(), 50, 30, kBlue)) << "what lies under it is the colour";

    // An object over it draws on a picture of its own: the look stays.
    FxShape* small = s.Shape(40, 20, 10, 10, 0x0000FF); // red
    const QImage over = s.backdrop->hDib();
    EXPECT_TRUE(PixelIs(over, 45, 25, kRed));
    EXPECT_TRUE(PixelIs(over, 20, 20, kGreen));
    EXPECT_TRUE(PixelIs(small->UnderPicture(), 5, 5, kGreen));
    EXPECT_TRUE(PixelIs(cover->RenderImage(), 45, 25, kGreen));
    EXPECT_TRUE(PixelIs(picture, 45, 25, kGreen)) << "a picture handed out before never changes";

    // Taken as the base with the cover hidden: the base is the picture and
    // what lies under the cover, without a copy.
    small->hide();
    s.backdrop->sethDib(s.backdrop->hDib());
    cover->hide();
    const QImage base = s.backdrop->hDib();
    EXPECT_TRUE(PixelIs(base, 45, 25, kGreen));
    EXPECT_EQ(cover->UnderPicture().constBits(), base.constBits());

    // A cover that lets the colour through is drawn over it.
    cover->setBackStyle(0);
    cover->show();
    s.backdrop->setBackColor(0xFF0000);
    EXPECT_TRUE(PixelIs(s.backdrop->hDib(), 50, 30, kBlue));
}

TEST(Backdrop, AnObjectTakenOutOfTheCompositionOnTheScreenLeavesThePicture)
{
    Stage s;
    s.host.show();
    FxShape* low = s.Shape(10, 10, 40, 40, 0x0000FF);        // red
    FxShape* high = s.Shape(0, 0, 100, 60, 0x00FF00, false); // hidden, over it
    s.backdrop->setComposition(true);
    ASSERT_TRUE(PixelIs(high->UnderPicture(), 20, 20, kRed));
    const QImage look = low->RenderImage();

    low->setComposed(false);
    EXPECT_EQ(low->RenderImage().cacheKey(), look.cacheKey()) << "its look is the same";
    // The backdrop hears of it when the object is drawn again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return PixelIs(high->UnderPicture(), 20, 20, kBlue); }));
    low->setComposed(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PixelIs(high->UnderPicture(), 20, 20, kRed); }));
}

TEST(Backdrop, WithoutKeptPicturesEachIsComposedInTheMemoryOfTheOneBeforeOnceLetGo)
{
    Stage s;
    s.backdrop->setKeepsPictures(false);
    s.backdrop->setComposition(true);
    FxShape* cover = s.Shape(0, 0, 100, 60, 0x00FF00); // green, opaque, the whole backdrop
    FxShape* small = s.Shape(40, 20, 10, 10, 0x0000FF); // red
    QImage held = s.backdrop->hDib();
    ASSERT_TRUE(PixelIs(held, 45, 25, kRed));

    // Held by its reader, the picture is never drawn into again.
    small->Move(10 * 15, 10 * 15, 10 * 15, 10 * 15);
    QImage second = s.backdrop->hDib();
    EXPECT_NE(second.constBits(), held.constBits());
    EXPECT_TRUE(PixelIs(held, 45, 25, kRed));
    EXPECT_TRUE(PixelIs(held, 15, 15, kGreen));
    EXPECT_TRUE(PixelIs(second, 15, 15, kRed));
    EXPECT_TRUE(PixelIs(second, 45, 25, kGreen));

    // Let go, its memory takes the next picture, which shows nothing of it.
    const uchar* memory = second.constBits();
    held = QImage();
    second = QImage();
    small->Move(70 * 15, 40 * 15, 10 * 15, 10 * 15);
    QImage third = s.backdrop->hDib();
    EXPECT_EQ(third.constBits(), memory);
    EXPECT_TRUE(PixelIs(third, 75, 45, kRed));
    EXPECT_TRUE(PixelIs(third, 15, 15, kGreen));
    EXPECT_TRUE(PixelIs(third, 45, 25, kGreen));

    // An emptied stage is the plain colour in the same memory.
    third = QImage();
    small->hide();
    cover->hide();
    const QImage plain = s.backdrop->hDib();
    EXPECT_EQ(plain.constBits(), memory);
    for (const QPoint at : {QPoint(75, 45), QPoint(15, 15), QPoint(45, 25), QPoint(99, 59)})
        EXPECT_TRUE(PixelIs(plain, at.x(), at.y(), kBlue));
}
