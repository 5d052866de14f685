#pragma once

#include "designer/Canvas.h"

#include <memory>

namespace model {
class classPlyDocument;
} // namespace model

namespace runtime {
class MxSlide;
} // namespace runtime

namespace show {

// The editing surface: the MDI child of the main window that shows the
// current slide on its stage mxsSlide, on which the user selects, moves and
// sizes the slide's objects; the background is selected but stays. A
// picture file dropped on it is inserted there.
class frmBuilder : public designer::Canvas
{
    Q_OBJECT

public:
    explicit frmBuilder(QWidget* parent = nullptr);
    ~frmBuilder() override;

    runtime::MxSlide* mxsSlide;

    // A picture file dropped at a place of the surface.
    void Form_DropFile(const QString& suitePath, double x, double y);
    // Writes the selected object's place and size into the status cells.
    void WriteObjectCells();

protected:
    bool Designing() const override;
    void SelectAt(double x, double y) override;
    bool HasSelection() const override;
    void PressedOnNothing() override;
    QWidget* MovableControl() const override;
    void SetLimits(editor::classControlMove& mover) const override;
    void PressedOnSelection() override;
    std::optional<QRect> GripPlace() const override;
    void WritePlaceCells(int left, int top, int width, int height) override;
    void ReleasedWithoutDrag() override;
    void BeforeDragEnds() override;
    void TakePlace(QWidget* control, bool undoable) override;
    bool SpaceBarStops() const override { return true; }
    void PopupObjectMenu() override;
    void ShowProperties() override;

    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void mxsSlide_Status(int percentage);

    // The slide as it was when a drag ended, for the undo copy.
    std::unique_ptr<model::classPlyDocument> m_before;
};

} // namespace show
