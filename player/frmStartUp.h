#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QProgressBar;

namespace player {

// The loading window of the player: a small fixed frame without a control
// box, centred on the screen, with the hourglass over it, that shows how far
// the start has come until the document plays.
class frmStartUp : public platform::Form
{
    Q_OBJECT

public:
    explicit frmStartUp(QWidget* parent = nullptr);

    QLabel* lblLabel;
    QProgressBar* pgrProgress;

private:
    void FitText();

protected:
    // The hourglass stays while the window is up.
    void OnActivate() override;
    // The window has no close box and Esc does not close it.
    void OnEscape() override {}
};

} // namespace player
