/*
 * Fills the screen with a background label and a title label above it, both hidden until Activate
 * shows them. Each resize lays them out again in twips. The choice about effects counts at the
 * moment of Activate, so it has to be made before.
 */
#include "installer/frmMain.h"

#include "platform/fx/FxLabel.h"
#include "platform/ui/Events.h"

#include <QGuiApplication>
#include <QScreen>

namespace installer {

frmMain::frmMain(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Programma di installazione di Brevano"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fxtBackg = new platform::fx::FxLabel(this);
    fxtBackg->setObjectName(QStringLiteral("fxtBackg"));
    fxtTitle = new platform::fx::FxLabel(this);
    fxtTitle->setObjectName(QStringLiteral("fxtTitle"));
    fxtBackg->setVisible(false);
    fxtTitle->setVisible(false);
    fxtTitle->setBackStyle(0);
    // Each label's effect plays once: when it ends it is set to none.
    for (platform::fx::FxLabel* label : {fxtBackg, fxtTitle}) {
        connect(label, &platform::fx::FxControl::Notify, label, [label] {
            label->setFXEnabled(false);
            label->setMEffect(0);
        });
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->size());
}

void frmMain::Activate()
{
    if (m_activated)
        return;
    // Set before the loop, because DoEvents may run handlers that call Activate again.
    m_activated = true;
    for (platform::fx::FxLabel* label : {fxtBackg, fxtTitle}) {
        if (!m_playEffects) {
            label->setFXEnabled(false);
            label->setMEffect(0);
        }
        label->setVisible(true);
        // Handles pending events between the labels, so the background can appear before the
        // title.
        platform::DoEvents();
    }
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Twips: 15 to the pixel.
    fxtBackg->Move(0, 0, width() * 15, height() * 15);
    // The title keeps 240 twips free at each side and is two and a half times the font size high:
    // size 24 gives 60 * 15 = 900 twips. Neither side falls below one pixel.
    fxtTitle->Move(240, 180, qMax(15, width() * 15 - 480), qMax(15, int(fxtTitle->FontSize() * 2.5) * 15));
}

} // namespace installer
