/*
 * Keeps the value in m_value and lets an inner QScrollBar show it, mirrored when Max is below Min.
 * Changes from code are clamped and pushed to the bar by SyncBar; the user's moves return through
 * TakeFromBar, which turns positions into values and emits the signals.
 */
#include "platform/ui/ScrollBar.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace platform {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_bar(new QScrollBar(orientation, this))
{
    auto* layout = new QVBoxLayout(this); // the bar fills the control
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_bar);
    m_bar->setTracking(false); // Change when the thumb is let go, Scroll while it moves
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    SyncBar();
    connect(m_bar, &QScrollBar::sliderMoved, this, [this](int position) { TakeFromBar(position, true); });
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int position) { TakeFromBar(position, false); });
}

int ScrollBar::SmallChange() const { return m_bar->singleStep(); }
int ScrollBar::LargeChange() const { return m_bar->pageStep(); }
void ScrollBar::setSmallChange(int change) { m_bar->setSingleStep(change); }
void ScrollBar::setLargeChange(int change) { m_bar->setPageStep(change); }

void ScrollBar::setMin(int min)
{
    m_min = min;
    // The bar is synced here because setValue returns early when the value still fits, which would
    // leave the old range showing.
    SyncBar();
    setValue(m_value);
}

void ScrollBar::setMax(int max)
{
    m_max = max;
    SyncBar();
    setValue(m_value);
}

void ScrollBar::setValue(int value)
{
    value = qBound(Low(), value, High());
    if (value == m_value)
        return;
    m_value = value;
    SyncBar();
    emit Change();
}

int ScrollBar::FromBar(int position) const
{
    // With Min 10 and Max 0, position 3 gives 0 + 10 - 3 = 7, and 7 gives 3 again.
    return CountsUpwards() ? Low() + High() - position : position;
}

int ScrollBar::ToBar(int value) const
{
    // The mapping is its own inverse.
    return FromBar(value);
}

void ScrollBar::SyncBar()
{
    // Unblocked, a new range or position would emit valueChanged, and TakeFromBar would take it
    // for a user's move.
    const QSignalBlocker block(m_bar);
    m_bar->setRange(Low(), High());
    m_bar->setValue(ToBar(m_value));
}

void ScrollBar::TakeFromBar(int position, bool dragging)
{
    const int value = FromBar(position);
    if (dragging) {
        m_value = value;
        emit Scroll();
        return;
    }
    // After a drag Value already follows the thumb; the release still counts
    // as a change.
    m_value = value;
    emit Change();
}


} // namespace platform
