#pragma once

#include "editor/dialogs/DialogSupport.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class ScrollBar;
} // namespace platform

namespace platform::fx {
class FxShape;
} // namespace platform::fx

namespace editor {

// "Sfumatura": the two colours, the steps and the style of a gradient, with
// the gradient painted by a preview shape. Choosing the style (also by the
// caller's filling), leaving the steps box and choosing a colour set
// Modified; moving the steps bar alone does not.
class frmGradient : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmGradient(QWidget* parent = nullptr);

    // Hands the preview both colours, the steps and the style.
    void UpdatePreview();

    QLabel* lblStartColor;
    QLabel* lblEndColor;
    QLineEdit* txtSteps;
    platform::ScrollBar* vsbSteps;
    QComboBox* cboStyle;
    platform::fx::FxShape* fxsPreview;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;
};

} // namespace editor
