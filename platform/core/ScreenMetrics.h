#pragma once

#include <QSize>

// Screen size and the twips-per-pixel factors. A pixel is 15 twips whatever
// the device, so that stored sizes never depend on the screen.
namespace platform {

class ScreenMetrics
{
public:
    static constexpr int kTwipsPerPixel = 15;

    static int TwipsPerPixelX() { return kTwipsPerPixel; }
    static int TwipsPerPixelY() { return kTwipsPerPixel; }

    // Screen size in pixels: the primary screen's, or what a test set.
    static QSize SizeInPixels();
    // Screen width and height in twips.
    static int Width() { return SizeInPixels().width() * kTwipsPerPixel; }
    static int Height() { return SizeInPixels().height() * kTwipsPerPixel; }

    // Fixes the screen size (tests); an empty size goes back to the screen.
    static void SetSizeForTests(QSize pixels);

    static int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
    // Twips to pixels, halves to the even neighbour.
    static int TwipsToPixels(double twips);
};

} // namespace platform
