// What an MxCoolButton shows for each style and state, pixel by pixel.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <memory>

#include "controls/MxCoolButton.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controls_test;
using mx3d::MxCoolButton;

namespace {

// Moves the pointer for one widget only, by sending the event directly, so the real pointer plays
// no part in the picture.
void Hover(QWidget* widget, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Checked is down with the pointer elsewhere and CheckedHover is down with the pointer over it;
// the two differ in how the face is filled.
enum class State { Rest, Hover, Pressed, Disabled, Checked, CheckedHover };

// One pixel in the button's own coordinates and the colour it must have.
struct Probe
{
    int x, y;
    QRgb colour;
};

// One row of the table: a style, the state to bring the button into and the pixels to check. The
// name becomes part of the test's name.
struct LookCase
{
    const char* name;
    int style;
    State state;
    std::vector<Probe> probes;
};

// A 20 x 16 button on a form of window colour; corners, the pixel inside
// each corner and the middle.
const QRgb W = kWindow, F = kFace, H = kHighlight, S = kShadow, D = kDark;

std::vector<LookCase> Looks()
{
    // Takes the four outer corners, then the pixels just inside the top-left and bottom-right
    // corners, then the middle. The inner two tell a single frame from a double one.
    auto corners = [](QRgb tl, QRgb tr, QRgb bl, QRgb br, QRgb in1, QRgb inBr, QRgb mid) {
        return std::vector<Probe>{{0, 0, tl}, {19, 0, tr}, {0, 15, bl}, {19, 15, br},
                                  {1, 1, in1}, {18, 14, inBr}, {10, 8, mid}};
    };
    // In a raised frame only the top-left corner is light, as the other two shared corners belong
    // to the dark sides; a sunken frame swaps the colours. A double frame adds an inner line, seen
    // at (18, 14) when raised and at (1, 1) when sunken. In the checkerboard, (2, 1) and (11, 8)
    // have odd sums, 3 and 19, and are highlighted, while (10, 8) with 18 keeps the face colour.
    return {
        {"toolbar_rest", 0, State::Rest, corners(W, W, W, W, W, W, W)},
        {"toolbar_hover_single_raised", 0, State::Hover, corners(H, S, S, S, F, F, F)},
        {"toolbar_pressed_single_sunken", 0, State::Pressed, corners(S, H, H, H, F, F, F)},
        {"toolbar_disabled_ignores_hover", 0, State::Disabled, corners(W, W, W, W, W, W, W)},
        {"flat_rest", 1, State::Rest, corners(W, W, W, W, W, W, W)},
        {"flat_hover_double_raised", 1, State::Hover, corners(H, D, D, D, F, S, F)},
        {"flat_pressed_double_sunken", 1, State::Pressed, corners(D, H, H, H, S, F, F)},
        {"flat_disabled", 1, State::Disabled, corners(W, W, W, W, W, W, W)},
        {"standard_rest_double_raised", 5, State::Rest, corners(H, D, D, D, F, S, F)},
        {"standard_hover", 5, State::Hover, corners(H, D, D, D, F, S, F)},
        {"standard_pressed", 5, State::Pressed, corners(D, H, H, H, S, F, F)},
        {"standard_disabled", 5, State::Disabled, corners(H, D, D, D, F, S, F)},
        {"updown_rest", 4, State::Rest, corners(W, W, W, W, W, W, W)},
        {"updown_hover", 4, State::Hover, corners(H, S, S, S, F, F, F)},
        {"updown_pressed", 4, State::Pressed, corners(S, H, H, H, F, F, F)},
        // Down and away from the pointer: checkerboard, highlight where x + y is odd.
        {"updown_checked_dither", 4, State::Checked,
         {{0, 0, S}, {19, 15, H}, {1, 1, F}, {2, 1, H}, {10, 8, F}, {11, 8, H}, {18, 14, F}}},
        {"updown_checked_hover_plain_face", 4, State::CheckedHover,
         {{0, 0, S}, {19, 15, H}, {1, 1, F}, {2, 1, F}, {11, 8, F}}},
    };
}

// The base is already a gtest fixture, so only the parameter interface is added to it. One test
// then runs for each row of the table.
class CoolButtonLook : public FixedPaletteTest, public ::testing::WithParamInterface<LookCase>
{
};

TEST_P(CoolButtonLook, PixelsOfTheState)
{
    const LookCase& look = GetParam();
    QWidget form;
    auto* button = new MxCoolButton(&form);
    button->setGeometry(4, 4, 20, 16);
    button->setStyle(look.style);
    // Shown before the state is set up, so the button reacts to the events and changes as a
    // visible control.
    form.show();
    const QPoint middle(10, 8);
    switch (look.state) {
    case State::Rest:
        break;
    case State::Hover:
        Hover(button, middle);
        break;
    case State::Pressed:
        QTest::mousePress(button, Qt::LeftButton, {}, middle);
        break;
    case State::Disabled:
        button->setEnabled(false);
        // The move comes after disabling, to show that a disabled button doesn't react to the
        // pointer.
        Hover(button, middle);
        break;
    case State::Checked:
        button->setValue(true);
        break;
    case State::CheckedHover:
        button->setValue(true);
        Hover(button, middle);
        break;
    }
    const QImage shown = Shown(button);
    for (const Probe& probe : look.probes)
        EXPECT_EQ(Pixel(shown, probe.x, probe.y), probe.colour)
            << look.name << " at (" << probe.x << ", " << probe.y << ")";
    // Ends the press before the form goes. The point is outside the button, so the release isn't a
    // click.
    if (look.state == State::Pressed)
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-5, -5));
}

// gtest needs these names to be unique and made of letters, digits and underscores only, which the
// names in the table must respect.
INSTANTIATE_TEST_SUITE_P(Styles, CoolButtonLook, ::testing::ValuesIn(Looks()),
                         [](const auto& info) { return std::string(info.param.name); });

class CoolButtonPaint : public FixedPaletteTest
{
protected:
    // A picture of one colour whose top-left pixel is the magenta key.
    static QPixmap KeyedPicture(int size, QRgb colour)
    {
        // Only one pixel has the key colour, so a single look at the picture's corner tells
        // whether the key is left transparent.
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(colour);
        image.setPixel(0, 0, qRgb(255, 0, 255));
        return QPixmap::fromImage(image);
    }

    // The bounds of the pixels of one colour.
    static QRect Extent(const QImage& image, QRgb colour)
    {
        // Starts as a null rectangle, which takes on the first matching pixel and grows with the
        // others. If the colour doesn't occur, it stays empty, and the tests use that to show that
        // a picture was not drawn.
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Pixel(image, x, y) == (colour | 0xFF000000u))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
};

// The last row of the picture is left out, and the rest is centred with halves rounded to the even
// number. For 40 and 32, x is (40 - 32) / 2 = 4 and y is (40 - 31) / 2 = 4.5, so 4. Pressing adds
// 1 before the rounding, so y becomes 5.5 and then 6: the picture moves down by two rows, but only
// one column.
TEST_F(CoolButtonPaint, PicturePlacedOneRowShortHalvesToEven)
{
    const QRgb red = qRgb(220, 0, 0);
    struct Case
    {
        int buttonSize, pictureSize;
        QPoint raised, pressed;
    } cases[] = {
        {40, 32, {4, 4}, {5, 6}}, // y 4.5 -> 4, pressed 5.5 -> 6
        {23, 16, {4, 4}, {4, 5}}, // x 3.5 -> 4, pressed 4.5 -> 4
    };
    for (const Case& c : cases) {
        QWidget form;
        auto* button = new MxCoolButton(&form);
        button->setGeometry(0, 0, c.buttonSize, c.buttonSize);
        button->setPicture(KeyedPicture(c.pictureSize, red));
        form.show();
        const QSize drawn(c.pictureSize, c.pictureSize - 1);

        QImage shown = Shown(button);
        // The missing key pixel doesn't shrink the bounds, because the rest of the first row and
        // column is red.
        EXPECT_EQ(Extent(shown, red), QRect(c.raised, drawn)) << c.buttonSize;
        EXPECT_EQ(Pixel(shown, c.raised.x(), c.raised.y()), kWindow) << "key pixel shows the background";

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(c.buttonSize / 2, c.buttonSize / 2));
        shown = Shown(button);
        EXPECT_EQ(Extent(shown, red), QRect(c.pressed, drawn)) << c.buttonSize;
        // While pressed, the button is filled with the face colour, so that is what shows through
        // the key pixel.
        EXPECT_EQ(Pixel(shown, c.pressed.x(), c.pressed.y()), kFace);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(c.buttonSize / 2, c.buttonSize / 2));
    }
}

// The two pictures differ only in colour, so finding one colour and not the other tells which was
// drawn.
TEST_F(CoolButtonPaint, FlatPictureOnlyWhileThePointerIsElsewhere)
{
    const QRgb red = qRgb(220, 0, 0), blue = qRgb(0, 0, 220);
    QWidget form;
    auto* button = new MxCoolButton(&form);
    button->setGeometry(0, 0, 24, 24);
    button->setPicture(KeyedPicture(16, red));
    button->setFlatPicture(KeyedPicture(16, blue));
    form.show();
    EXPECT_FALSE(Extent(Shown(button), blue).isEmpty());
    EXPECT_TRUE(Extent(Shown(button), red).isEmpty());

    Hover(button, QPoint(12, 12));
    EXPECT_TRUE(Extent(Shown(button), blue).isEmpty());
    EXPECT_FALSE(Extent(Shown(button), red).isEmpty());

    // Disabled: the picture embossed instead, the flat one not used.
    button->setEnabled(false);
    // The button is still under the pointer from the hover above, and neither picture's own colour
    // may be left once it is disabled.
    const QImage disabled = Shown(button);
    EXPECT_TRUE(Extent(disabled, blue).isEmpty());
    EXPECT_TRUE(Extent(disabled, red).isEmpty());
}

// White areas of the picture leave the background as it is, and dark ones are drawn twice, in
// shadow and, one pixel to the right and down, in highlight.
TEST_F(CoolButtonPaint, DisabledWithoutDisabledPictureIsEmbossedUnpressed)
{
    // Ink: one dark pixel at (5, 5) of a white 16 x 16 picture.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(5, 5, qRgb(0, 0, 90));
    QWidget form;
    auto* button = new MxCoolButton(&form);
    button->setGeometry(0, 0, 23, 23);
    button->setPicture(QPixmap::fromImage(image));
    button->setEnabled(false);
    form.show();
    const QImage shown = Shown(button);
    // Raised place (4, 4): shadow on the ink, highlight below right.
    EXPECT_EQ(Pixel(shown, 9, 9), kShadow);
    // The ink at (5, 5) of a picture placed at (4, 4) falls on (9, 9), and its highlight on (10,
    // 10). The pixel before it, (8, 8), comes from a white part and shows the form.
    EXPECT_EQ(Pixel(shown, 10, 10), kHighlight);
    EXPECT_EQ(Pixel(shown, 8, 8), kWindow);
    EXPECT_EQ(Extent(shown, qRgb(0, 0, 90)), QRect());

    // With its own disabled picture, that one is drawn as it is.
    const QRgb green = qRgb(0, 160, 0);
    button->setDisabledPicture(KeyedPicture(16, green));
    // The row left out at the bottom applies to this picture too, hence 15 rows and not 16.
    EXPECT_EQ(Extent(Shown(button), green), QRect(4, 4, 16, 15));
}

TEST_F(CoolButtonPaint, SeparatorAndHandleColumns)
{
    QWidget form;
    auto* separator = new MxCoolButton(&form);
    separator->setGeometry(0, 0, 6, 12);
    separator->setStyle(mx3d::Separator);
    auto* handle = new MxCoolButton(&form);
    handle->setGeometry(10, 0, 10, 12);
    handle->setStyle(mx3d::ToolbarHandle);
    form.show();

    const QImage sep = Shown(separator);
    // The line is two columns wide in the middle of the 6, shadow then highlight, and runs the
    // full height without a gap at the ends.
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(Pixel(sep, 1, y), kWindow);
        EXPECT_EQ(Pixel(sep, 2, y), kShadow);
        EXPECT_EQ(Pixel(sep, 3, y), kHighlight);
        EXPECT_EQ(Pixel(sep, 4, y), kWindow);
    }

    // Grips at columns 1 and 5: highlight column, face column, shadow column.
    const QImage grip = Shown(handle);
    // Each grip is three columns wide, at 1 to 3 and 5 to 7. The top row is highlighted all
    // across, and the first two columns end in shadow in the bottom row, 11, which makes the grip
    // look raised.
    for (int g : {1, 5}) {
        EXPECT_EQ(Pixel(grip, g, 0), kHighlight);
        EXPECT_EQ(Pixel(grip, g, 10), kHighlight);
        EXPECT_EQ(Pixel(grip, g, 11), kShadow);
        EXPECT_EQ(Pixel(grip, g + 1, 0), kHighlight);
        EXPECT_EQ(Pixel(grip, g + 1, 5), kFace);
        EXPECT_EQ(Pixel(grip, g + 1, 11), kShadow);
        EXPECT_EQ(Pixel(grip, g + 2, 0), kHighlight);
        EXPECT_EQ(Pixel(grip, g + 2, 5), kShadow);
    }
    // The columns before, between and after the grips keep the background.
    EXPECT_EQ(Pixel(grip, 0, 5), kWindow);
    EXPECT_EQ(Pixel(grip, 4, 5), kWindow);
    EXPECT_EQ(Pixel(grip, 8, 5), kWindow);
}

TEST_F(CoolButtonPaint, BackgroundFollowsBackStyleAndNotTheContainerLater)
{
    QWidget form;
    auto* container = new QWidget(&form);
    container->setProperty("BackColor", QVariant::fromValue<quint32>(0x00336699));
    auto* button = new MxCoolButton(container);
    button->setGeometry(0, 0, 12, 12);
    form.show();
    // The property holds the colour with blue in the high byte and red in the low one, so 0x336699
    // is red 0x99, green 0x66 and blue 0x33.
    const QRgb containerColour = qRgb(0x99, 0x66, 0x33);
    EXPECT_EQ(Pixel(Shown(button), 5, 5), containerColour);

    // The container's later colour is not followed ...
    container->setProperty("BackColor", QVariant::fromValue<quint32>(0x000000FF));
    button->setStyle(mx3d::FlatButton);
    // Changing the style repaints the button but doesn't read the container's colour again, so the
    // old one stays.
    EXPECT_EQ(Pixel(Shown(button), 5, 5), containerColour);

    // ... until BackStyle or BackColor is written again.
    button->setBackColor(0x00FF00);
    // The button is still transparent, so its own new green isn't seen. Writing it only made the
    // button fetch the container's colour again, 0x0000FF, which is red in this byte order.
    EXPECT_EQ(Pixel(Shown(button), 5, 5), qRgb(255, 0, 0));
    button->setBackStyle(mx3d::Opaque);
    EXPECT_EQ(Pixel(Shown(button), 5, 5), qRgb(0, 255, 0));
    // A system colour goes through the colour scheme.
    button->setBackColor(0x8000000F);
    // The high bit marks the value as an index into the system colours instead of a plain colour,
    // and this index gives the button face of the fixed palette.
    EXPECT_EQ(Pixel(Shown(button), 5, 5), kFace);
}

} // namespace
