// The box a text needs: the room of its caption as the stage draws it, in
// every language, with what moves or turns it, and a box that grows to it.
#include "tests/runtime/StageTestSupport.h"

#include "model/classFxBorder.h"
#include "model/classMovement.h"
#include "runtime/SlideContent.h"

using namespace stagetest;
using model::SlideObject;
using runtime::SlideContent::FitTextBox;
using runtime::SlideContent::TextBoxSize;

namespace {

const QString kLong = QStringLiteral("Benvenuti nella presentazione del nuovo anno");

class TextBoxTest : public StageTest
{
protected:
    std::shared_ptr<model::classMxObjText> Text(qint32 kind, const QString& caption) const
    {
        auto text = std::make_shared<model::classMxObjText>(kind);
        text->Initialize();
        text->setText(caption);
        text->setWidth(2500);
        text->setHeight(1000);
        return text;
    }
};

// The caption's pixels as the stage's viewer draws the object: their box
// inside the viewer.
QRect CaptionInk(const QImage& look, QRgb colour)
{
    QRect box;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x)
            if ((look.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) && qAlpha(look.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST_F(TextBoxTest, ALongTextGrowsItsBoxUntilTheStageShowsItWholeAndABoxNeverShrinks)
{
    auto slide = Slide(640, 480, kWhite);
    auto text = Text(SlideObject::KindText, QStringLiteral("Testo1"));
    slide->AddObj(text);
    EXPECT_FALSE(FitTextBox(*text));
    EXPECT_EQ(text->Width(), 2500);
    EXPECT_EQ(text->Height(), 1000);

    text->setText(kLong);
    ASSERT_TRUE(FitTextBox(*text));
    EXPECT_GT(text->Width(), 2500);
    EXPECT_EQ(text->Height(), 1000); // one line fits the height it had
    EXPECT_FALSE(FitTextBox(*text));

    stage->Show(slide, false, false, 1);
    auto* viewer = dynamic_cast<platform::fx::FxControl*>(stage->GetObjViewer(text));
    ASSERT_TRUE(viewer);
    const QImage look = viewer->RenderImage();
    const QRect ink = CaptionInk(look, qRgb(0, 0, 128)); // the default navy characters
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(look.rect().adjusted(1, 1, -1, -1).contains(ink))
        << look.width() << " wide, the text from " << ink.left() << " to " << ink.right();

    // A shorter text leaves the box as it is.
    text->setText(QStringLiteral("Ciao"));
    const int width = text->Width();
    EXPECT_FALSE(FitTextBox(*text));
    EXPECT_EQ(text->Width(), width);
}

TEST_F(TextBoxTest, TheRoomFollowsWhatMovesTurnsOrFramesTheCaption)
{
    const auto room = [&](const std::function<void(model::classMxObjText&)>& change,
                          qint32 kind = SlideObject::KindText) {
        auto text = Text(kind, kLong);
        if (change)
            change(*text);
        return TextBoxSize(*text);
    };
    const QSize plain = room({});
    ASSERT_GT(plain.width(), plain.height());

    // Offsets in pixels: a centred caption needs them on both sides, one kept
    // to a side once, or not at all when they push it towards its side.
    struct Offset
    {
        const char* name;
        int alignment, x, y;
        QSize grows; // pixels
    };
    const Offset offsets[] = {
        {"centred", 7, 10, 4, QSize(20, 8)},
        {"left and top, moved right and down", 0, 10, 4, QSize(10, 4)},
        {"right and bottom, moved past them", 5, 10, 4, QSize(0, 0)},
        {"right and bottom, moved left and up", 5, -10, -4, QSize(10, 4)},
    };
    for (const Offset& c : offsets) {
        SCOPED_TRACE(c.name);
        const QSize moved = room([&](model::classMxObjText& t) {
            t.setAlignment(qint16(c.alignment));
            t.setTextX(c.x);
            t.setTextY(c.y);
        });
        EXPECT_EQ(moved - plain, c.grows * kTwips);
    }

    // A border of 3 pixels frames it on every side.
    const QSize framed = room([](model::classMxObjText& t) { t.FxBorder().setBorderWidth(3); });
    EXPECT_EQ(framed - plain, QSize(6, 6) * kTwips);

    // Turned a right angle, width and height change places; turning through
    // every angle takes the circle around it.
    const QSize upright = room({}, SlideObject::KindRotatingText);
    const QSize turned = room([](model::classMxObjText& t) { t.MoveEffect().setRotStart(90); },
                              SlideObject::KindRotatingText);
    EXPECT_EQ(turned, upright.transposed());
    const QSize turning = room([](model::classMxObjText& t) { t.MoveEffect().setRotationMode(1); },
                               SlideObject::KindRotatingText);
    EXPECT_EQ(turning.width(), turning.height());
    EXPECT_GE(turning.width(), upright.width());

    // Each language's part counts; the longest decides.
    const QSize languages = room([](model::classMxObjText& t) {
        t.setText(QStringLiteral("[ITA]Ciao[ING]") + kLong);
    });
    EXPECT_GE(languages.width(), plain.width());
}

TEST_F(TextBoxTest, ABoxGrowsNoFurtherThanTheRecordTakes)
{
    auto text = Text(SlideObject::KindText, kLong + kLong + kLong);
    text->setFontSize(400);
    ASSERT_TRUE(FitTextBox(*text));
    EXPECT_EQ(text->Width(), 32767);
}

// Within a slide, a box never grows past it: a normal text wider than the
// slide takes the slide's width and goes on in more lines, which the stage
// draws inside the box; a turning text stays as wide as the slide.
TEST_F(TextBoxTest, ATextWiderThanTheSlideWrapsAtItsWidthInsideItsBox)
{
    const QSize room(640 * kTwips, 480 * kTwips);
    auto slide = Slide(640, 480, kWhite);
    auto text = Text(SlideObject::KindText, kLong + QLatin1Char(' ') + kLong + QLatin1Char(' ') + kLong);
    text->setFontSize(20);
    slide->AddObj(text);
    ASSERT_TRUE(FitTextBox(*text, room));
    EXPECT_EQ(text->Width(), room.width());
    EXPECT_GT(text->Height(), 1000);
    EXPECT_LE(text->Height(), room.height());
    EXPECT_FALSE(FitTextBox(*text, room));

    stage->Show(slide, false, false, 1);
    auto* viewer = dynamic_cast<platform::fx::FxControl*>(stage->GetObjViewer(text));
    ASSERT_TRUE(viewer);
    const QImage look = viewer->RenderImage();
    const QRect ink = CaptionInk(look, qRgb(0, 0, 128));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(look.rect().contains(ink)) << ink.right() << " in " << look.width();
    // Two lines at the least: taller than one line's room.
    auto line = Text(SlideObject::KindText, kLong);
    line->setFontSize(20);
    EXPECT_GT(ink.height(), TextBoxSize(*line).height() / kTwips);

    // A box grown wider than the slide before comes back to its width.
    auto wide = Text(SlideObject::KindText, kLong);
    wide->setWidth(qint16(room.width() + 3000));
    ASSERT_TRUE(FitTextBox(*wide, room));
    EXPECT_EQ(wide->Width(), room.width());

    auto turning = Text(SlideObject::KindRotatingText, kLong + QLatin1Char(' ') + kLong + QLatin1Char(' ') + kLong);
    FitTextBox(*turning, room);
    EXPECT_EQ(turning->Width(), room.width());
}
