#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {
class ScrollBar;
}

// The scrolling surface of an image window that shows its picture with
// buttons: it holds one content widget (the composing backdrop with the
// picture and the button shapes), two scroll bars counting in twips and the
// square between them. A bar's change moves the content to minus its value
// and widens it by the value, so the visible area stays filled.
//
// Mouse events that reach the surface itself, and those its content lets
// through, are reported in twips of the surface plus the scroll values,
// which is where they fall on the content.
namespace platform::imaging {

class ScrollSurface : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSmallChange = 150;
    static constexpr int kLargeChange = 1500;

    explicit ScrollSurface(QWidget* parent = nullptr);
    ~ScrollSurface() override;

    // The content, re-parented into the surface.
    QWidget* Content() const { return m_content; }
    void setContent(QWidget* content);
    // Size of what scrolls (the picture's), in twips.
    void setContentSize(int widthTwips, int heightTwips);

    // The scroll-bar code: only 3 shows bars, each where the content exceeds
    // the room left for it. Setting a code puts both bars at 0 and lays out.
    int ScrollBars() const { return m_code; }
    void setScrollBars(int code);
    // Which bars are visible: 3 both, 2 vertical, 1 horizontal, 0 none.
    int VisibleBars() const;

    // Values and maxima of the bars, twips. A value is kept inside 0..maximum.
    int HScroll() const;
    int VScroll() const;
    void setHScroll(int twips);
    void setVScroll(int twips);
    int HMax() const;
    int VMax() const;

    // While on, resizing the surface does not lay it out.
    bool NoResizeContent() const { return m_noResizeContent; }
    void setNoResizeContent(bool on) { m_noResizeContent = on; }
    // Maxima from the content's size and the room, bars and square placed,
    // values kept inside their range; the content fills the room.
    void Layout();

    ScrollBar* HBar() const { return m_hBar; }
    ScrollBar* VBar() const { return m_vBar; }
    QWidget* Corner() const { return m_corner; }

signals:
    // A bar changed; raised before the content moves.
    void ScrollChanging();
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y
    // twips of the surface plus the scroll values.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void DblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PlaceContent();
    void OnBarChange();
    QPointF ContentTwips(QPointF surfacePixel) const;

    QPointer<QWidget> m_content;
    ScrollBar* m_hBar;
    ScrollBar* m_vBar;
    QWidget* m_corner;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_code = 0;
    bool m_noResizeContent = false;
    // The room the content is shown in, twips.
    int m_roomWidth = 0;
    int m_roomHeight = 0;
};

} // namespace platform::imaging
