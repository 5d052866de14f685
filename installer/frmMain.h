#pragma once

#include <QWidget>

namespace platform::fx {
class FxLabel;
}

// The installer's background window: full screen, the package's (or the
// suite's) background and title, each with its entrance effect.
namespace installer {

class frmMain : public QWidget
{
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    platform::fx::FxLabel* fxtBackg;
    platform::fx::FxLabel* fxtTitle;

    // Entrance effects play when the labels are shown; off, they show at
    // once (a screen nobody looks at).
    void setPlayEffects(bool play) { m_playEffects = play; }
    // Shows the window and its labels, background first.
    void Activate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_playEffects = true;
    bool m_activated = false;
};

} // namespace installer
