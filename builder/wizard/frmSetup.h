#pragma once

#include "platform/ui/Form.h"

namespace platform::fx {
class FxLabel;
class FxPicture;
} // namespace platform::fx

namespace builder {

class classSetupDef;

// The full-screen preview of the installer's background window: the small
// preview's background and title copied, the delays of the background
// halved, the title at the installer's size (StpTitleSize x 6 + 34 points).
// Shown, it plays the background's entrance effect, then the title's; any
// key or mouse button closes it.
class frmSetup : public platform::Form
{
    Q_OBJECT

public:
    frmSetup(const platform::fx::FxPicture& preview, const platform::fx::FxLabel& title, const classSetupDef& def,
             QWidget* parent = nullptr);

    // Hides the title and the background, lets events run and closes.
    void ChiudiPreview();
    // Shows the background, then the title, each with its effect. Runs once,
    // when the window is first shown.
    void Activate();

    platform::fx::FxPicture* fxiPreview;
    platform::fx::FxLabel* fxiTitle;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Close();
    bool m_activated = false;
};

} // namespace builder
