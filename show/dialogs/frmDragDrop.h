#pragma once

#include "designer/ObjectDialog.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace show::dialogs {

// "Proprietà - Trascinamento": whether an object can be dragged, whether a
// wrong drop puts it back, and its four possible right places in pixels.
class frmDragDrop : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmDragDrop(QWidget* parent = nullptr);

    // Enables the places and the reset by "L'oggetto può essere trascinato".
    void DragSwitched();

    QCheckBox* chkDragObj;
    QCheckBox* chkResetPos;
    QLabel* lblResetPos;
    QGroupBox* fmePosition;
    std::array<QCheckBox*, 4> chkCorrectPosition{};
    std::array<QLineEdit*, 4> txtLeft{};
    std::array<platform::ScrollBar*, 4> vsbLeft{};
    std::array<QLineEdit*, 4> txtTop{};
    std::array<platform::ScrollBar*, 4> vsbTop{};
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};

} // namespace show::dialogs
