#pragma once

#include <QRect>
#include <QWidget>

namespace editor {

// The band of a mouse drag on the stage: a frame two pixels wide drawn over
// the whole top-level window, black and white in turn so that it shows on any
// background. Drawing the same band a second time takes it away again, so the
// mover draws and erases it in pairs; nothing below it repaints meanwhile.
class BandOverlay : public QWidget
{
public:
    explicit BandOverlay(QWidget* window);

    // Draws the band at place (pixels of the window), or takes it away when it
    // stands there already.
    void Toggle(const QRect& place);
    void Clear();
    bool Shown() const { return m_shown; }
    QRect Place() const { return m_place; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_place;
    bool m_shown = false;
};

} // namespace editor
