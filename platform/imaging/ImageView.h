#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

class QPainter;
class QRubberBand;
class QScrollBar;

// The picture control of the image windows, of printing and of the HTML
// export: one picture, shown fitted to the control or at a zoom from an
// origin in picture pixels, with an optional selection rectangle and scroll
// bars. A second instance over the first serves as the magnifier.
//
// Only the shown part of the picture is drawn, straight from the picture
// into the control; no scaled copy of the picture is ever made. Mouse
// positions are reported in picture pixels.
namespace platform::imaging {

class ImageView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 1000;

    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    // The picture file (suite path); "" clears. A file that cannot be read
    // throws platform::Error (see ImagingError) and leaves the view as it was.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& suitePath);

    // The picture itself, as a device-independent bitmap handle gives it;
    // taking one clears FileName.
    QImage hDib() const { return m_picture; }
    void setDib(const QImage& picture);

    int PictureWidth() const { return m_picture.width(); }
    int PictureHeight() const { return m_picture.height(); }

    // Zoom in percent, kMinZoom to kMaxZoom; other values raise InvalidValue.
    int Zoom() const { return m_zoom; }
    void setZoom(int percent);
    // 1: the picture is stretched over the control; 0: shown at Zoom.
    int Fit() const { return m_fit ? 1 : 0; }
    void setFit(int fit);

    // Origin of the shown part in picture pixels. Any value is taken; a
    // negative one shows the picture moved right (or down), which centres a
    // picture smaller than the shown part.
    int XOffset() const { return m_xOffset; }
    void setXOffset(int pixels);
    int YOffset() const { return m_yOffset; }
    void setYOffset(int pixels);
    // Size of the shown part in picture pixels: the control's inner size at
    // the zoom, or the picture's size when fitted.
    int ViewWidth() const;
    int ViewHeight() const;

    // While on, a drag with the left button draws a rectangle, reported by
    // Select when the button is let go.
    bool Selection() const { return m_selection; }
    void setSelection(bool on);
    // Scroll bars over the shown part, shown where the picture exceeds it.
    bool ScrollBars() const { return m_scrollBars; }
    void setScrollBars(bool on);

    qint32 BackColor() const { return m_backColor; } // 0x00BBGGRR
    void setBackColor(qint32 bgr);
    // 0 none, 1 a one-pixel black frame (the magnifier's).
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    // 0 the default pointer, 99 MouseIcon.
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    QCursor MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QCursor& icon);
    // The magnifying-glass pointer the control carries for its magnifier.
    static QCursor MagnifierCursor();

    void Refresh();

    // The export's operations: quality 1 to 100 for SaveJpeg, resizing the
    // picture in pixels, writing it as a JPEG file (suite path).
    int JpegQuality() const { return m_jpegQuality; }
    void setJpegQuality(int quality);
    void Resize(int width, int height);
    void SaveJpeg(const QString& suitePath) const;

    // Draws the whole picture stretched into a rectangle of a paint device
    // (a printer's page).
    void Print(QPainter& painter, const QRect& target) const;

    // The picture pixel under a point of the control (pixels of the control),
    // and the point of the control where a picture pixel lies.
    QPointF PictureAt(QPointF controlPixel) const;
    QPointF ControlPointOf(QPointF picturePixel) const;

    // Members by name (ImageViewMembers); methods take their arguments as a
    // QVariantList. An unknown name raises NotSupported.
    void SetByName(const QString& name, const QVariant& value = QVariant());
    QVariant ByName(const QString& name) const;

signals:
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y
    // the picture pixel under the pointer.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void DblClick();
    // A finished selection: where the drag began and where it ended, in
    // picture pixels.
    void Select(double x1, double y1, double x2, double y2);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The area the picture is drawn in: inside the frame, less the bars.
    QRect Viewport() const;
    QRect InnerRect() const;
    void Changed();
    void LayOutBars();
    void ApplyCursor();
    QPointF ReportedPoint(QPointF controlPixel) const;

    QImage m_picture;
    QString m_fileName;
    int m_zoom = 100;
    bool m_fit = false;
    int m_xOffset = 0;
    int m_yOffset = 0;
    bool m_selection = false;
    bool m_scrollBars = false;
    qint32 m_backColor = 0xFFFFFF;
    int m_borderStyle = 0;
    int m_mousePointer = 0;
    QCursor m_mouseIcon;
    int m_jpegQuality = 75;

    QScrollBar* m_hBar;
    QScrollBar* m_vBar;
    QRubberBand* m_band = nullptr;
    bool m_selecting = false;
    QPoint m_selectFrom;
    QPointF m_selectFromPicture;
};

} // namespace platform::imaging
