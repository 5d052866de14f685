#include "ControlsTestSupport.h"

#include "controls/MxCoolButton.h"
#include "controls/MxPanel.h"
#include "controls/OleColor.h"
#include "platform/fx/FxColor.h"
#include "platform/ui/SystemColours.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using controls_test::Pixel;
using controls_test::Shown;

int Brightness(QRgb c) { return QColor(c).value(); }

// The light scheme Qt gives when nothing else is set: a face nearly as light
// as the white highlight.
QPalette LightScheme()
{
    QPalette palette = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button, QColor(0xEF, 0xEF, 0xEF));
        palette.setColor(group, QPalette::Light, Qt::white);
        palette.setColor(group, QPalette::Mid, QColor(0xB8, 0xB8, 0xB8));
        palette.setColor(group, QPalette::Dark, QColor(0x9F, 0x9F, 0x9F));
        palette.setColor(group, QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    }
    return palette;
}

class SystemColours : public ::testing::Test
{
protected:
    SystemColours() : m_saved(QApplication::palette()) { QApplication::setPalette(LightScheme()); }
    ~SystemColours() override { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

} // namespace

TEST_F(SystemColours, DrawingLayerAndControlLibraryShareOneTable)
{
    for (quint32 index = 0; index <= 30; ++index) {
        const quint32 ole = 0x80000000u | index;
        EXPECT_EQ(platform::fx::ColorFromRef(qint32(ole)).rgb(),
                  mx3d::TranslateColor(ole, QApplication::palette()).rgb())
            << "system colour " << index;
    }
    // The button shadow is one grey for both.
    EXPECT_EQ(platform::fx::RgbFromRef(qint32(0x80000010)) | 0xFF000000u, qRgb(0x9F, 0x9F, 0x9F));
}

TEST_F(SystemColours, HeldButtonAndSunkenPanelShowTheirLightEdges)
{
    QWidget form;
    auto* button = new mx3d::MxCoolButton(&form);
    button->setGeometry(4, 4, 20, 16);
    button->setStyle(4);
    auto* panel = new mx3d::MxPanel(&form);
    panel->setGeometry(4, 30, 80, 20);
    panel->setCaption(QString());
    form.show();
    button->setValue(true);

    // The checkerboard of a held up-down button: face and highlight apart.
    const QImage held = Shown(button);
    EXPECT_GE(std::abs(Brightness(Pixel(held, 2, 1)) - Brightness(Pixel(held, 1, 1))), platform::kFaceContrast);

    // The white bottom edge of a sunken panel stands out from its face.
    const QImage cell = Shown(panel);
    const QRgb face = Pixel(cell, 40, 10);
    const QRgb edge = Pixel(cell, 40, 19);
    EXPECT_EQ(edge, qRgb(255, 255, 255));
    EXPECT_GE(Brightness(edge) - Brightness(face), platform::kFaceContrast);
}
