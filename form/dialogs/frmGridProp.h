#pragma once

#include "designer/ObjectDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class FlexGrid;
class ScrollBar;
} // namespace platform

namespace form {

// "Proprietà - Griglia": cell size, line width, font, colours and the text
// and cell styles of the header row and of the cells of a table form's grid,
// each shown at once on the preview grid msgPreview.
class frmGridProp : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmGridProp(QWidget* parent = nullptr);

    QTabWidget* tabProp = nullptr;
    QLineEdit* txtWidth = nullptr;
    platform::ScrollBar* vsbWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    platform::ScrollBar* vsbHeight = nullptr;
    QLineEdit* txtBorderWidth = nullptr;
    platform::ScrollBar* vsbBorderWidth = nullptr;
    QLabel* lblBackColorBkg = nullptr;
    QLabel* lblGridColor = nullptr;
    QLabel* lblGridColorFixed = nullptr;
    QPushButton* cmdFont = nullptr;
    QComboBox* cboTextStyleFixed = nullptr;
    QComboBox* cboGridLinesFixed = nullptr;
    QLabel* lblForeColorFixed = nullptr;
    QLabel* lblBackColorFixed = nullptr;
    QComboBox* cboTextStyle = nullptr;
    QComboBox* cboGridLines = nullptr;
    QLabel* lblForeColor = nullptr;
    QLabel* lblBackColor = nullptr;
    platform::FlexGrid* msgPreview = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void OnActivate() override;
    void OnUnload() override;
};

} // namespace form
