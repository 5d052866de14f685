// The look of the background window, from the package definition or the
// suite's own values.
#include "installer/StartUp.h"

#include "installer/SetupRun.h"
#include "installer/frmMain.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxLabel.h"
#include "platform/ui/Prompt.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

namespace installer::StartUp {

namespace {

// Gradient mode: the face painted with the gradient, the entrance effect
// armed.
void SetGradient(platform::fx::FxLabel& label, quint32 start, quint32 end, int steps, int style)
{
    label.setBackStyle(3);
    label.setGColor1(qint32(start));
    label.setGColor2(qint32(end));
    label.setGSteps(steps);
    label.setGStyle(style);
}

// Effect 0 switches the label's effects off; grain and delay are stored all the same.
void SetEffect(platform::fx::FxLabel& label, int effect, int grain, int delay)
{
    label.setMEffect(effect);
    label.setMGrain(grain);
    label.setMDelay(delay);
    label.setFXEnabled(effect != 0);
}

// Picture mode: the picture repeated over the screen. False when it cannot
// be read.
bool SetTiledPicture(platform::fx::FxLabel& label, const QString& suitePath)
{
    const QImage tile = QImageReader(platform::HostPath(suitePath)).read();
    if (suitePath.isEmpty() || tile.isNull())
        return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    QImage tiled(size, QImage::Format_RGB32);
    QPainter painter(&tiled);
    // An image brush repeats from the top left corner: a tile 300 pixels wide on a 1024 pixel
    // screen gives three whole columns and one cut to 124 pixels.
    painter.fillRect(tiled.rect(), QBrush(tile));
    // Painting has to be finished before the image is handed on, as an active painter still refers
    // to its pixels.
    painter.end();
    label.setBackStyle(1);
    label.setPicture(tiled);
    return true;
}

// The shadow is one offset for both directions. Above 0 it also selects 3D font style 5, while 0
// resets style and offset.
void SetTitle(platform::fx::FxLabel& label, const QString& caption, int points, int shadow, quint32 colour)
{
    label.setBackStyle(0);
    label.setFontSize(points);
    label.setFontBold(true);
    label.setFont3D(shadow > 0 ? 5 : 0);
    label.setFontDropX(shadow);
    label.setFontDropY(shadow);
    label.setForeColor(qint32(colour));
    label.setAlignment(0);
    label.setCaption(caption);
}

} // namespace

// Creates the main window on the first call and reuses it afterwards. A suite run takes fixed
// values and returns early; a package run takes its look from run.Def, which has to be filled by
// then.
void ShowBackground()
{
    SetupRun& run = Setup();
    if (!run.MainWindow)
        run.MainWindow = new frmMain;
    frmMain& window = *run.MainWindow;
    platform::fx::FxLabel& backg = *window.fxtBackg;
    platform::fx::FxLabel& title = *window.fxtTitle;
    // Effects are not played on Qt's offscreen platform, where no window is visible.
    window.setPlayEffects(QGuiApplication::platformName() != QLatin1String("offscreen"));

    if (run.IsSuite()) {
        SetGradient(backg, 0x00808000, 0x00808000, 2, 2);
        SetEffect(backg, 109, 10, 20);
        SetTitle(title, QStringLiteral("Brevano 5.0 - Setup"), 34, 8, 0x00FFFFFF);
        SetEffect(title, 96, 20, 10);
        platform::SetDefaultPromptTitle(QStringLiteral("Brevano Setup"));
        run.Def.SetupInEnglish = false;
        return;
    }

    const auto& def = run.Def;
    // A style other than 0 or 1 leaves the background label as the window made it; the title is
    // still set below.
    if (def.StpBackgStyle == 0) {
        SetGradient(backg, quint32(def.StpGradientStartColor), quint32(def.StpGradientEndColor), def.StpGradientSteps,
                    def.StpGradientStyle);
        SetEffect(backg, def.StpBackgEffect, def.StpBackgEffGrain, def.StpBackgEffDelay);
    } else if (def.StpBackgStyle == 1) {
        // The picture's name comes from the package: it is read only from
        // the installation files' folder.
        const auto picture = platform::SafeJoin(run.SourcePath, def.StpImageFile);
        // A name that cannot be joined and a picture that cannot be read end in the same message.
        // Neither stops the setup: effect and title are set afterwards.
        if (!picture || !SetTiledPicture(backg, *picture))
            platform::MsgBox(QStringLiteral("Errore nel caricamento del file ") + platform::ShownPath(def.StpImageFile),
                             platform::MsgIcon::Critical);
        SetEffect(backg, def.StpBackgEffect, def.StpBackgEffGrain, def.StpBackgEffDelay);
    }
    // The title size is a step, not a point count: 0 gives 34 points and 2 gives 2 * 6 + 34 = 46.
    // The shadow is only on or off here, so it becomes an offset of 5 or 0.
    SetTitle(title, def.StpTitle, def.StpTitleSize * 6 + 34, def.StpTitleShadow ? 5 : 0, quint32(def.StpTitleColor));
    SetEffect(title, def.StpTitleEffect, def.StpTitleEffGrain, def.StpTitleEffDelay);
    platform::SetDefaultPromptTitle(def.StpTitle);
    window.setWindowTitle(def.StpTitle);
}

} // namespace installer::StartUp
