/*
 * Lays out the buttons of a tool bar side by side, numbers them from 1 as they are added and
 * reports clicks by that number. AddButton ties a button's clicked signal to Clicked, which
 * settles the state of a group first and only then emits ButtonClick, so a receiver finds the
 * buttons in their new state.
 */
#include "text/ToolBar.h"

#include <QPainter>

namespace text {

ToolBarButton::ToolBarButton(Kind kind, const QString& toolTip, const QPixmap& picture, QWidget* parent)
    : QToolButton(parent)
    , m_kind(kind)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(toolTip);
    if (!picture.isNull()) {
        setIcon(QIcon(picture));
        setIconSize(picture.size());
    }
    setCheckable(kind == Check || kind == ButtonGroup);
    // A separator takes a number like the other buttons; disabled, it cannot be clicked.
    if (kind == Separator)
        setEnabled(false);
}

void ToolBarButton::setValue(bool down)
{
    setChecked(down);
}

void ToolBarButton::setMixedState(bool mixed)
{
    if (mixed == m_mixed)
        return;
    m_mixed = mixed;
    update();
}

void ToolBarButton::paintEvent(QPaintEvent* event)
{
    if (m_kind == Separator) {
        QPainter painter(this);
        const int x = width() / 2;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(x - 1, 2, x - 1, height() - 3);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(x, 2, x, height() - 3);
        return;
    }
    QToolButton::paintEvent(event);
    if (m_mixed) {
        // A mixed value: the button neither up nor down, its face hatched.
        QPainter painter(this);
        QColor hatch = palette().color(QPalette::Dark);
        hatch.setAlpha(110);
        painter.fillRect(rect().adjusted(1, 1, -1, -1), QBrush(hatch, Qt::Dense5Pattern));
    }
}

ToolBar::ToolBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kButtonHeight);
}

ToolBarButton* ToolBar::AddButton(ToolBarButton::Kind kind, const QString& toolTip, const QPixmap& picture)
{
    auto* button = new ToolBarButton(kind, toolTip, picture, this);
    // The number is taken before the button joins the list, and the lambda below keeps its own
    // copy. After two buttons and a separator the next one is number 4 and starts at x = 24 + 24 +
    // 8 = 56.
    const int position = Count() + 1;
    const int width = kind == ToolBarButton::Separator ? kSeparatorWidth : kButtonWidth;
    button->setGeometry(m_width, 0, width, kButtonHeight);
    m_width += width;
    setFixedWidth(m_width);
    m_buttons.push_back(button);
    connect(button, &QToolButton::clicked, this, [this, position] { Clicked(position); });
    return button;
}

ToolBarButton* ToolBar::Buttons(int position) const
{
    if (position < 1 || position > Count())
        return nullptr;
    return m_buttons[size_t(position - 1)];
}

void ToolBar::Clicked(int position)
{
    ToolBarButton* button = Buttons(position);
    // Qt has toggled the button before this runs, so a click on the one that is down has just
    // raised it, and setValue puts it down again. setChecked sends no clicked signal, so Clicked
    // is not entered again.
    if (button->ButtonKind() == ToolBarButton::ButtonGroup) {
        // The buttons of a group stand side by side: the clicked one goes down, the others up.
        button->setValue(true);
        for (int step : {-1, 1})
            for (int p = position + step; Buttons(p) && Buttons(p)->ButtonKind() == ToolBarButton::ButtonGroup;
                 p += step)
                Buttons(p)->setValue(false);
    }
    emit ButtonClick(position);
}

} // namespace text
