#pragma once

#include "editor/dialogs/DialogSupport.h"

#include "platform/ui/ControlArray.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mx3d {
class MxPanel;
class MxTextField;
} // namespace mx3d

namespace editor {

// "Proprietà - Stile campo testo": the look of a text field. It keeps no
// copy of the field: the preview imtPreview (a text field that cannot be
// typed into) holds the font, colours, alignment and scroll bar, the colour
// labels hold the colours and "Trasparente" the transparent background. The
// owner fills them before the show and reads them back after OK.
class frmMxTextField : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmMxTextField(QWidget* parent = nullptr);

    mx3d::MxPanel* pnlPanel = nullptr;
    QLabel* lblForeColor = nullptr;
    QLabel* lblBackColor = nullptr;
    mx3d::MxTextField* imtPreview = nullptr;
    QPushButton* cmdFont = nullptr;
    QCheckBox* chkTransparent = nullptr;
    platform::ControlArray<QRadioButton> optScrollBar{QStringLiteral("optScrollBar")};
    platform::ControlArray<QRadioButton> optAlign{QStringLiteral("optAlign")};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace editor
