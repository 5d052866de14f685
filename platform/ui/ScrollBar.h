#pragma once

#include <QWidget>

class QScrollBar;

// A scroll bar that keeps Min and Max as given, also when Max is below Min:
// such a bar counts upwards (its top or left end is Min, the larger number),
// which QScrollBar cannot hold since it orders its range. The bar inside
// shows the ordered range, inverted for such bars.
namespace platform {

class ScrollBar : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollBar(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);
    // A vertical bar, as forms place them (MakeControl<ScrollBar>).
    explicit ScrollBar(QWidget* parent) : ScrollBar(Qt::Vertical, parent) {}

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const { return m_value; }
    int SmallChange() const;
    int LargeChange() const;
    // Setting a bound moves Value inside the new range.
    void setMin(int min);
    void setMax(int max);
    // A value outside Min..Max is taken to the nearer bound.
    void setValue(int value);
    void setSmallChange(int change);
    void setLargeChange(int change);

    bool CountsUpwards() const { return m_max < m_min; }
    QScrollBar* Bar() const { return m_bar; }

signals:
    // The value changed (in code, by a click, or when the thumb is let go).
    void Change();
    // The thumb is being dragged; Value follows it.
    void Scroll();

private:
    int Low() const { return qMin(m_min, m_max); }
    int High() const { return qMax(m_min, m_max); }
    int FromBar(int position) const;
    int ToBar(int value) const;
    void SyncBar();
    void TakeFromBar(int position, bool dragging);

    QScrollBar* m_bar;
    int m_min = 0;
    int m_max = 32767;
    int m_value = 0;
};

} // namespace platform
