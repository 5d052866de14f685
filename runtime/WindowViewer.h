#pragma once

#include <QWidget>

namespace model {
class classFxBorder;
} // namespace model

namespace platform {
class Error;
} // namespace platform

namespace platform::fx {
class FxPicture;
} // namespace platform::fx

// What the window viewers (image, text, movie, OLE and Internet) share: the
// FX picture fxiBackg that draws the window's frame behind the content, the
// frame thickness by which the content is inset on every side, the switch
// that keeps resizing from laying the content out (an entrance effect holds
// it while it moves the viewer), WinEnabled, and the mouse events.
//
// Places and sizes are twips; mouse positions are twips of the viewer
// unless a viewer says otherwise.
namespace runtime {

class WindowViewer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool NoResizeContent READ NoResizeContent WRITE setNoResizeContent)

public:
    explicit WindowViewer(QWidget* parent = nullptr);
    ~WindowViewer() override;

    // Enables or disables the whole control.
    void setWinEnabled(bool enabled) { setEnabled(enabled); }

    // While True, resizing the viewer does not lay its content out.
    bool NoResizeContent() const { return m_noResizeContent; }
    void setNoResizeContent(bool on) { m_noResizeContent = on; }

    // Copies the border record into the frame picture and lays out again.
    virtual void setFxBorder(const model::classFxBorder& border);

    // Copies a border record into an FX picture inside one update: inner
    // colours, relief, gradient and width, border colour and width, outer
    // colours, relief, gradient and width; then redraws it.
    static void ApplyFxBorder(platform::fx::FxPicture& picture, const model::classFxBorder& border);
    // Twips per pixel x (border width, plus the inner width when the inner
    // band is drawn, plus the outer width when the outer band is drawn), as
    // the picture draws them.
    static int FrameThickness(const platform::fx::FxPicture& picture);
    int FrameThickness() const;

    platform::fx::FxPicture* FramePicture() const { return m_fxiBackg; }

    // Lays the content out now, whatever NoResizeContent says.
    void LayOut() { LayOutContent(); }

signals:
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void DblClick();

protected:
    virtual void LayOutContent() = 0;
    void resizeEvent(QResizeEvent* event) override;

    // Raises MouseDown or MouseUp for a press or release on a part of the
    // viewer, in twips of the viewer; false for any other event.
    bool ForwardMouse(const QWidget* part, const QEvent* event);

    // Refuses to write over a file the user may not change.
    static void CheckWritable(const QString& file);
    // The warning box of a save that failed.
    static void ReportSaveError(const QString& file, const platform::Error& error);

    // Passes the frame picture's mouse events and double-clicks on as the
    // viewer's (the frame lies at the viewer's corner, so its twips are the
    // viewer's).
    void ForwardFrameMouse();

    platform::fx::FxPicture* m_fxiBackg;

private:
    bool m_noResizeContent = false;
};

} // namespace runtime
