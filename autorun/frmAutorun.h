#pragma once

#include "autorun/AutorunDisc.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace platform::sound {
class FxSound;
}

namespace autorun {

// The autorun window: the disc's picture, the buttons to start the document,
// install it, remove it and leave, with their legends on the picture as
// "Autorun.ini" places them (all of them, the one of the button under the
// pointer, or none), and the disc's sound, played once when it shows.
class frmAutorun : public QWidget
{
    Q_OBJECT

public:
    explicit frmAutorun(const AutorunDisc& disc, QWidget* parent = nullptr);
    ~frmAutorun() override;

    // Starts a program detached; true when it started. Tests put their own.
    using Starter = std::function<bool(const Launch&)>;
    void setStarter(Starter starter) { m_starter = std::move(starter); }
    static bool StartDetached(const Launch& launch);

    QPushButton* cmdRun = nullptr;
    QPushButton* cmdInstall = nullptr;
    QPushButton* cmdUninstall = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblRun = nullptr;
    QLabel* lblInstall = nullptr;
    QLabel* lblUninstall = nullptr;
    platform::sound::FxSound* fxSound = nullptr;

    // Whether the disc's picture could be shown.
    bool HasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadPicture();
    void Arrange();
    void PlaySound();
    void Choose(const Launch& launch);

    const AutorunDisc& m_disc;
    QImage m_picture;
    double m_scale = 1.0;
    bool m_soundPlayed = false;
    Starter m_starter;
};

} // namespace autorun
