#pragma once

#include <QPoint>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;

namespace editor {
class classControlMove;
} // namespace editor

namespace runtime {
class MxSlide;
} // namespace runtime

namespace show {

// The editing surface: the MDI child of the main window that shows the
// current slide on its stage mxsSlide and lets the user select an object,
// move or size it with the mouse, its eight grips or the arrow keys, open its
// property dialog with a double click and pop up the "&Proprietà" menu with
// the right button. The stage takes no mouse input of its own (the surface
// gets every press, without greying the stage) and the surface sees every
// key of the stage first.
//
// Places passed to the handlers are twips of the surface.
class frmBuilder : public QWidget
{
    Q_OBJECT

public:
    explicit frmBuilder(QWidget* parent = nullptr);
    ~frmBuilder() override;

    runtime::MxSlide* mxsSlide;
    // The grips around the selected object, clockwise from the top-left corner.
    std::array<QLabel*, 8> picHandle{};
    // The pointers while moving and while sizing.
    QLabel* Cur_Move;
    QLabel* Cur_Size;

    // Shows or hides the grips around the band of the control mover.
    void ShowHandles(bool show);
    bool HandlesVisible() const;

    // The handlers, as the window's events and the tests drive them. Button
    // 1 left, 2 right; shift 1 Shift, 2 Ctrl.
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    void Form_DblClick();
    void Form_KeyDown(int key, int shift);
    void Form_KeyUp(int key, int shift);
    void picHandle_MouseDown(int index, int button, int shift, double x, double y);
    void picHandle_MouseMove(int index, int button, int shift, double x, double y);
    void picHandle_MouseUp(int index, int button, int shift, double x, double y);
    // A picture file dropped at a place of the surface.
    void Form_DropFile(const QString& suitePath, double x, double y);
    // Writes the selected object's place and size into the status cells.
    void WriteObjectCells();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void mxsSlide_Status(int percentage);
    // Ends a drag whose mouse release will never come.
    void EndLostDrag();
    // Where the viewers' parent lies on the surface, twips.
    QPoint ViewerOrigin() const;

    // The program's mover, kept so that the window's own events need no program.
    std::shared_ptr<editor::classControlMove> m_mover;
    int m_handleX = 0;
    int m_handleY = 0;
    int m_dragButton = 0;
    double m_lastX = 0;
    double m_lastY = 0;
};

} // namespace show
