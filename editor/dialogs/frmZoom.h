#pragma once

#include "editor/dialogs/DialogSupport.h"

#include "platform/ui/ControlArray.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class ScrollBar;
} // namespace platform

namespace editor {

// "Zoom": what the reader of an image window may do with its picture (zoom,
// move, both), the initial zoom, the kind of zoom with the magnifier's size
// and scale, and the kind and speed of moving. Zooming with the mouse and
// moving need an initial zoom, which the dialog keeps on. While on screen it
// shows the initial zoom at once on the image window behind it.
class frmZoom : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmZoom(QWidget* parent = nullptr);

    // The image window's viewer (its ZoomActive and ZoomFactor), or none.
    void setWinImage(QObject* viewer) { m_WinImage = viewer; }

    // The first checked option of a group, 0 when none.
    static int Checked(const platform::ControlArray<QRadioButton>& options);

    QTabWidget* tabZoom;
    platform::ControlArray<QRadioButton> optActionMode{QStringLiteral("optActionMode")};
    QCheckBox* chkActive;
    QLineEdit* txtFactor;
    platform::ScrollBar* vsbFactor;
    platform::ControlArray<QRadioButton> OptZoomMode{QStringLiteral("OptZoomMode")};
    QLineEdit* txtWidth;
    platform::ScrollBar* vsbWidth;
    QLineEdit* txtHeight;
    platform::ScrollBar* vsbHeight;
    QLineEdit* txtGlassesFactor;
    platform::ScrollBar* vsbGlassesFactor;
    platform::ControlArray<QRadioButton> optMoveMode{QStringLiteral("optMoveMode")};
    QLineEdit* txtMoveStep;
    platform::ScrollBar* vsbMoveStep;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    // Puts box and bar in the blanks of the check box's caption after before.
    static void PlaceInGap(QCheckBox* check, const QString& before, QLineEdit* box, QWidget* bar);
    QLineEdit* AddNumber(const QString& name, QWidget* frame, int left, int top, int lowest, int highest, int step,
                         platform::ScrollBar*& bar);
    void ActionModeChosen(int mode);
    void ZoomModeChosen(int mode);
    void MoveModeChosen();
    void ActiveClicked();
    void ApplyInitialZoom();

    QPointer<QObject> m_WinImage;
};

} // namespace editor
