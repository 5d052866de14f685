#pragma once

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

// A colour scheme fixed for the tests, with a colour of its own for each
// system colour the controls draw with.
namespace controls_test {

inline const QRgb kFace = qRgb(200, 200, 200);
inline const QRgb kHighlight = qRgb(250, 250, 250);
inline const QRgb kShadow = qRgb(120, 120, 120);
inline const QRgb kDark = qRgb(10, 10, 10);
inline const QRgb kWindow = qRgb(230, 220, 210);
inline const QRgb kButtonText = qRgb(20, 30, 40);

inline QPalette FixedPalette()
{
    QPalette palette = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button, QColor(kFace));
        palette.setColor(group, QPalette::Light, QColor(kHighlight));
        palette.setColor(group, QPalette::Dark, QColor(kShadow));
        palette.setColor(group, QPalette::Shadow, QColor(kDark));
        palette.setColor(group, QPalette::Window, QColor(kWindow));
        palette.setColor(group, QPalette::ButtonText, QColor(kButtonText));
    }
    return palette;
}

// Installs the fixed scheme for the test's life, before the members of a
// derived fixture are made.
class FixedPaletteTest : public ::testing::Test
{
protected:
    FixedPaletteTest()
        : m_saved(QApplication::palette())
    {
        QApplication::setPalette(FixedPalette());
    }
    ~FixedPaletteTest() override { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// What the widget shows on the screen.
inline QImage Shown(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

} // namespace controls_test
