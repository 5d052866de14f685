/*
 * Builds the shape picker and reports the shape chosen in it. The constructor lays out the buttons
 * from one fixed table, which also supplies each tooltip and shape code, and ShapePicture renders
 * the icons through FxShape. A click passes the code, not the button number, to the function set
 * with setInsertShape; until one is set, a click only closes the picker.
 */
#include "designer/frmShapeMenu.h"

#include "common/UtilityDialogs.h"
#include "platform/fx/FxShape.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace designer {

namespace {

struct ShapeButton
{
    const char* name;
    int code;
};

// Button order of the picker, row by row.
constexpr std::array<ShapeButton, 16> kButtons{{
    {"Rettangolo", 0},
    {"Rettangolo smussato", 4},
    {"Quadrato", 1},
    {"Quadrato smussato", 5},
    {"Ovale", 2},
    {"Cerchio", 3},
    {"Esagono", 15},
    {"Ottagono", 6},
    {"Stella", 7},
    {"Pentagono", 14},
    {"Rombo", 13},
    {"Triangolo equilatero", 8},
    {"Triangolo con punta in basso", 12},
    {"Triangolo con punta in alto", 10},
    {"Triangolo con punta a sinistra", 11},
    {"Triangolo con punta a destra", 9},
}};

// At 15 twips to the pixel this is 25 pixels, which leaves room around the 18 pixel icon.
constexpr int kButtonTwips = 375;

} // namespace

frmShapeMenu::frmShapeMenu(QWidget* parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmShapeMenu"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    SetSizeTwips(4 * kButtonTwips + 75, 4 * kButtonTwips + 90);
    tlbShapeBar = Add<QWidget>(QStringLiteral("tlbShapeBar"), QString(), 0, 0, 4 * kButtonTwips + 75,
                               4 * kButtonTwips + 90);
    common::Utility::FlatToolbar(tlbShapeBar, 15, nullptr);
    for (int n = 1; n <= 16; ++n) {
        // Buttons count from 1, so one is taken off first: button 6 falls in row 1, column 1, at
        // left 405 and top 390.
        const int row = (n - 1) / 4;
        const int column = (n - 1) % 4;
        auto* button = Add<QToolButton>(QStringLiteral("btnShape(%1)").arg(n), QString(), 30 + column * kButtonTwips,
                                        15 + row * kButtonTwips, kButtonTwips, kButtonTwips, tlbShapeBar);
        button->setAutoRaise(true);
        button->setToolTip(ShapeName(n));
        button->setIcon(QIcon(QPixmap::fromImage(ShapePicture(ShapeCode(n), 18))));
        button->setIconSize(QSize(18, 18));
        // The number is captured by value, as the loop variable is gone when the click comes. The
        // picker hides before the insert runs, so it is out of the way of whatever that opens.
        connect(button, &QToolButton::clicked, this, [this, n] {
            hide();
            if (m_insert)
                m_insert(ShapeCode(n));
        });
        btnShape[size_t(n - 1)] = button;
    }
}

int frmShapeMenu::ShapeCode(int button)
{
    // Numbers outside 1 to 16 give -1, because 0 is a real code, the rectangle's.
    return button >= 1 && button <= 16 ? kButtons[size_t(button - 1)].code : -1;
}

QString frmShapeMenu::ShapeName(int button)
{
    return button >= 1 && button <= 16 ? QString::fromUtf8(kButtons[size_t(button - 1)].name) : QString();
}

QImage frmShapeMenu::ShapePicture(int code, int pixels)
{
    platform::fx::FxShape shape;
    shape.setShape(code);
    // The size is turned into twips at 15 to the pixel: 18 pixels become 270.
    shape.Move(0, 0, pixels * 15, pixels * 15);
    shape.setBackStyle(1);
    shape.setBackColor(0xC0C0C0);
    shape.setBorderStyle(1);
    shape.setBorderWidth(1);
    shape.setBorderColor(0);
    return shape.RenderImage();
}

bool frmShapeMenu::event(QEvent* event)
{
    // A click anywhere else closes the picker.
    if (event->type() == QEvent::WindowDeactivate)
        hide();
    return platform::Form::event(event);
}

} // namespace designer
