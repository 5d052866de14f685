#pragma once

#include <QPoint>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;

namespace form {

class MxForm;

// The design canvas: the borderless child of the main window holding the
// form control mxfForm, sized to the form's background. In design mode the
// form control takes no input (without greying): the canvas gets every
// press and, through an event filter, every key first.
//
// Places passed to the handlers are twips of the canvas.
class frmBuilder : public QWidget
{
    Q_OBJECT

public:
    explicit frmBuilder(QWidget* parent = nullptr);
    ~frmBuilder() override;

    MxForm* mxfForm;
    // The grips around the selected object, clockwise from the top-left corner.
    std::array<QLabel*, 8> picHandle{};
    QLabel* Cur_Move;
    QLabel* Cur_Size;
    // The dashed line round a selected line.
    QFrame* SelezioneLinea;

    void ShowHandles(bool show);
    bool HandlesVisible() const;
    // Puts the grips round the rectangle (twips of the canvas).
    void PlaceHandles(int left, int top, int width, int height);

    // The handlers, as the window's events and the tests drive them. Button
    // 1 left, 2 right; shift 1 Shift, 2 Ctrl; arrow keys 37 to 40.
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    void Form_DblClick();
    void Form_KeyDown(int key, int shift);
    void Form_KeyUp(int key, int shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void mxfForm_Status(int percentage);
    // The selected object's control, its limits and the room set on the mover.
    QWidget* TakeSelected(int shift);
    // Writes the object's place and size from its control; true when it moved.
    bool TakeControlPlace(QWidget* control);

    // A grip's mouse events run the canvas's handlers at the grip's centre
    // plus the pointer's travel.
    bool GripEvent(int index, QEvent* event);

    QPoint m_gripGrab;
    bool m_holding = false;
    bool m_keyHandled = false;
};

} // namespace form
