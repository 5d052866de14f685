/*
 * Checks the size, the place and the closing of a note that pops up on its stage. The fixture puts
 * one note on a plain widget. The tests set its caption first, because the place depends on the
 * size the text gives it, then name a click and read back where the note went. Sizes and places of
 * the note are twips, while the Qt geometry of its parts is pixels, so comparisons multiply by
 * kTwips.
 */
#include "runtime/TextNote.h"

#include "tests/runtime/StageTestSupport.h"

#include "platform/fx/FxLabel.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using stagetest::kTwips;

// A note on a stage of 400 × 300 pixels (6000 × 4500 twips).
class TextNoteTest : public ::testing::Test
{
protected:
    TextNoteTest()
    {
        stage.resize(400, 300);
        // The fixture keeps a plain pointer and does not delete the note itself.
        note = new runtime::TextNote(&stage);
        stage.show();
    }

    // A note of about the given width in pixels.
    void Write(int pixels)
    {
        // Starts empty and grows letter by letter in the label's own font, so the result passes
        // the wanted width by less than one "x".
        QString text;
        while (note->lblNote->fontMetrics().horizontalAdvance(text) < pixels)
            text += QLatin1Char('x');
        note->setCaption(text);
    }

    QWidget stage;
    runtime::TextNote* note;
};

} // namespace

TEST_F(TextNoteTest, TheTextSizesTheBoxItsShadowAndTheNote)
{
    note->setCaption(QStringLiteral("Prima riga\r\nseconda riga più lunga"));
    EXPECT_EQ(note->Caption(), QStringLiteral("Prima riga\nseconda riga più lunga"));
    const QRect label = note->lblNote->geometry();
    EXPECT_EQ(label.topLeft() * kTwips, QPoint(75, 75)); // 80 twips, whole pixels
    EXPECT_GT(label.height(), note->lblNote->fontMetrics().height()); // two lines
    const QRect box = note->picContainer->geometry();
    EXPECT_EQ(box.topLeft(), QPoint(0, 0));
    // 160 is the margin of 80 on both sides. It is no whole number of pixels (160 / 15 = 10.67),
    // hence the tolerance of one pixel.
    EXPECT_NEAR(box.width() * kTwips, label.width() * kTwips + 160, kTwips);
    EXPECT_NEAR(box.height() * kTwips, label.height() * kTwips + 160, kTwips);
    EXPECT_EQ(note->fxtShadow->Left(), 80);
    EXPECT_EQ(note->fxtShadow->top(), 80);
    EXPECT_EQ(note->fxtShadow->Width(), label.width() * kTwips + 160);
    EXPECT_NEAR(note->Width(), box.width() * kTwips + 80, kTwips);
    EXPECT_NEAR(note->Height(), box.height() * kTwips + 80, kTwips);
}

struct PlaceCase
{
    const char* what;
    int notePixels;  // about the text's width
    QPoint click;    // twips of the stage
    // -3 stands for a note whose right edge meets the stage's: 6000 less its width.
    int expectLeft;  // -1: centred under the click
    int expectTop;   // -1: 300 twips below the click; -2: 300 above it
};

class NotePlaceTest : public TextNoteTest, public ::testing::WithParamInterface<PlaceCase>
{
};

TEST_P(NotePlaceTest, TheNoteStandsNearTheClickAndInsideItsStage)
{
    const PlaceCase c = GetParam();
    Write(c.notePixels);
    note->SetMousePosition(c.click.x(), c.click.y());
    const int width = note->Width(), height = note->Height();
    const int left = c.expectLeft == -1 ? c.click.x() - width / 2 : c.expectLeft == -3 ? 6000 - width : c.expectLeft;
    const int top = c.expectTop == -1 ? c.click.y() + 300 : c.expectTop == -2 ? c.click.y() - height - 300 : c.expectTop;
    EXPECT_NEAR(note->Left(), left, kTwips);
    EXPECT_NEAR(note->top(), top, kTwips);
    EXPECT_GE(note->Left(), 0);
    EXPECT_GE(note->top(), 0);
}

// A text of 200 pixels is at least 3000 twips wide: centred under a click at 100 it would start
// below zero, and under one at 5900 it would pass 6000. A click at 4200 leaves nothing below, as
// 4200 + 300 is already the stage's height of 4500.
INSTANTIATE_TEST_SUITE_P(
    Clicks, NotePlaceTest,
    ::testing::Values(PlaceCase{"in_the_middle", 100, QPoint(3000, 1500), -1, -1},
                      PlaceCase{"near_the_left_edge", 200, QPoint(100, 1500), 0, -1},
                      PlaceCase{"near_the_right_edge", 200, QPoint(5900, 1500), -3, -1},
                      PlaceCase{"near_the_bottom", 100, QPoint(3000, 4200), -1, -2},
                      // Wider than the stage and clicked at its top: still inside.
                      PlaceCase{"wider_than_the_stage", 600, QPoint(3000, 100), 0, -1}),
    stagetest::RowName());

TEST_F(TextNoteTest, AClickOnTheNoteHidesItAndSaysSo)
{
    note->setCaption(QStringLiteral("Nota"));
    note->SetMousePosition(1500, 1500);
    // Made after the note, this widget lies above it and covers the whole stage. The click goes to
    // the window, so it reaches the note only if Show brought the note to the front.
    auto* other = new QWidget(&stage);
    other->setGeometry(0, 0, 400, 300);
    other->show();
    note->Show();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->fxtShadow->isVisible());

    QSignalSpy clicked(note, &runtime::TextNote::Clicked);
    QTest::mouseClick(stage.windowHandle(), Qt::LeftButton, {}, note->geometry().center());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(note->isVisible());
    EXPECT_FALSE(note->fxtShadow->isVisible());
}

TEST_F(TextNoteTest, ANoteWithNoRoomAboveOrBelowStartsAtTheTop)
{
    // 20 pixels are 300 twips: 300 below the click is 400, past the bottom, and 300 above it is
    // negative.
    stage.resize(400, 20);
    note->setCaption(QStringLiteral("Nota"));
    note->SetMousePosition(3000, 100);
    EXPECT_EQ(note->top(), 0);
}
