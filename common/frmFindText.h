#pragma once

#include "common/DialogForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace mx3d {
class MxPanel;
}

namespace common {

// "Trova": the text to find in the node's text windows, the direction, the
// starting point and whether case matters. The find command fills TextWhat's
// list with the last searched text and reads the choices back.
class frmFindText : public DialogForm
{
    Q_OBJECT

public:
    explicit frmFindText(QWidget* parent = nullptr);

    QString FindWhat() const;
    bool Forward() const;
    bool FromCurrentPosition() const;
    bool CaseSensitive() const;

    mx3d::MxPanel* pnlPanel;
    QLabel* LabelWhat;
    QComboBox* TextWhat;
    QGroupBox* FrameDir;
    QRadioButton* OptionFwd;
    QRadioButton* OptionBck;
    QGroupBox* FrameStart;
    QRadioButton* OptionCur;
    QRadioButton* OptionTopBot;
    QCheckBox* CheckCaseSen;
    QPushButton* Search;
    QPushButton* Cancel;

protected:
    void OnActivate() override;
};

} // namespace common
