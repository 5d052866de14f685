#pragma once

#include "designer/Canvas.h"

class QFrame;

namespace form {

class MxForm;

// The design canvas: the borderless child of the main window holding the
// form control mxfForm, sized to the form's background, on which the user
// selects, moves and sizes the form's objects; the background is selected
// but stays. In data entry the form control takes the keys itself.
class frmBuilder : public designer::Canvas
{
    Q_OBJECT

public:
    explicit frmBuilder(QWidget* parent = nullptr);
    ~frmBuilder() override;

    MxForm* mxfForm;
    // The dashed line round a selected line.
    QFrame* SelezioneLinea;

protected:
    bool Designing() const override;
    void SelectAt(double x, double y) override;
    bool HasSelection() const override;
    QWidget* MovableControl() const override;
    void SetLimits(editor::classControlMove& mover) const override;
    std::optional<QRect> GripPlace() const override;
    void WritePlaceCells(int left, int top, int width, int height) override;
    void BeforeDragEnds() override;
    void TakePlace(QWidget* control, bool undoable) override;
    void KeysReleased() override;
    void PopupObjectMenu() override;
    void ShowProperties() override;

    void resizeEvent(QResizeEvent* event) override;

private:
    void mxfForm_Status(int percentage);
};

} // namespace form
