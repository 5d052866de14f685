/*
 * Builds a frameless, maximized dialog that replays a setup background and its title. The
 * constructor copies the look from the two controls it is given and takes the effect codes from
 * the setup definition, while its own controls stay hidden. The first show event queues Activate,
 * which reveals the background and then the title, running events after each. Keys, mouse presses
 * on the window and presses on either control lead to Close, which can therefore arrive while
 * Activate is still at work.
 */
#include "builder/wizard/frmSetup.h"

#include "builder/setup/classSetupDef.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/ui/Events.h"
#include "platform/ui/SystemColours.h"

#include <QPointer>

namespace builder {

frmSetup::frmSetup(const platform::fx::FxPicture& preview, const platform::fx::FxLabel& title,
                   const classSetupDef& def, QWidget* parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::SystemColour(1, palette));
    setPalette(palette);
    setAutoFillBackground(true);

    fxiPreview = new platform::fx::FxPicture(this);
    fxiPreview->setObjectName(QStringLiteral("fxiPreview"));
    fxiTitle = new platform::fx::FxLabel(this);
    fxiTitle->setObjectName(QStringLiteral("fxiTitle"));
    // Both stay hidden while they are set up, because Activate's show calls are what bring them
    // on, one after the other.
    fxiPreview->hide();
    fxiTitle->hide();
    fxiPreview->Move(0, 0, 15, 15);
    fxiTitle->Move(360, 300, 15, 1500);

    // The background as the small preview shows it.
    fxiPreview->Lock();
    fxiPreview->setPicture(preview.Picture());
    fxiPreview->setAutosize(preview.Autosize());
    fxiPreview->setPictureVisible(preview.PictureVisible());
    fxiPreview->setFillEnabled(preview.FillEnabled());
    fxiPreview->setFillMode(preview.FillMode());
    fxiPreview->setFillColor1(preview.FillColor1());
    fxiPreview->setFillColor2(preview.FillColor2());
    fxiPreview->setFillGSteps(preview.FillGSteps());
    fxiPreview->setFillGStyle(preview.FillGStyle());
    // The one stored effect code goes to a different property by background style: MEffect for an
    // image, TEffect for the others. Code 0 leaves effects disabled in either case.
    if (def.StpBackgStyle == classSetupDef::BackgImage) {
        fxiPreview->setMEffect(def.StpBackgEffect);
    } else {
        fxiPreview->setTEffect(def.StpBackgEffect);
        fxiPreview->setTEnabled(def.StpBackgEffect != 0);
    }
    fxiPreview->setFXEnabled(def.StpBackgEffect != 0);
    // The full screen plays at the small preview's pace: half the delays.
    fxiPreview->setMGrain(preview.MGrain());
    fxiPreview->setTGrain(preview.TGrain());
    fxiPreview->setMDelay(preview.MDelay() / 2);
    fxiPreview->setTDelay(preview.TDelay() / 2);
    fxiPreview->UnLock();

    fxiTitle->Lock();
    fxiTitle->setBackStyle(0);
    fxiTitle->setCaption(title.Caption());
    fxiTitle->setForeColor(title.ForeColor());
    fxiTitle->setFont3D(title.Font3D());
    fxiTitle->setFontBold(title.FontBold());
    fxiTitle->setAlignment(title.Alignment());
    // A StpTitleSize of 2 gives 2 * 6 + 34 = 46.
    fxiTitle->setFontSize(def.StpTitleSize * 6 + 34);
    fxiTitle->setMEffect(def.StpTitleEffect);
    fxiTitle->setMDelay(title.MDelay());
    fxiTitle->setMGrain(title.MGrain());
    fxiTitle->setFXEnabled(def.StpTitleEffect != 0);
    fxiTitle->UnLock();

    // An effect that has played is not played again.
    connect(fxiPreview, &platform::fx::FxControl::Notify, this, [this] {
        fxiPreview->setFXEnabled(false);
        fxiPreview->setMEffect(0);
        fxiPreview->setTEnabled(false);
        fxiPreview->setTEffect(0);
    });
    connect(fxiTitle, &platform::fx::FxControl::Notify, this, [this] {
        fxiTitle->setFXEnabled(false);
        fxiTitle->setMEffect(0);
    });
    // A click on the controls closes the window as a click on it does.
    for (platform::fx::FxControl* control : {static_cast<platform::fx::FxControl*>(fxiPreview),
                                             static_cast<platform::fx::FxControl*>(fxiTitle)})
        connect(control, &platform::fx::FxControl::MouseDown, this, [this] { Close(); });
}

void frmSetup::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // The queued call lets this handler return before Activate runs events. If two shows queue it
    // twice, the second call finds m_activated set and returns.
    if (!m_activated)
        QMetaObject::invokeMethod(this, &frmSetup::Activate, Qt::QueuedConnection);
}

void frmSetup::Activate()
{
    if (m_activated || IsUnloaded())
        return;
    // Set before events run, so that an Activate call arriving during DoEvents returns at once.
    m_activated = true;
    QPointer<frmSetup> self(this);
    fxiPreview->show();
    platform::DoEvents();
    // The events just run may have closed or destroyed the window, so the guarded pointer is
    // tested before any member is used.
    if (!self || IsUnloaded())
        return;
    fxiTitle->show();
    platform::DoEvents();
}

void frmSetup::resizeEvent(QResizeEvent* event)
{
    platform::Form::resizeEvent(event);
    fxiPreview->Move(0, 0, Width(), Height());
    // A width of 12000 gives a title of 11100; at 900 or less the lower bound of 15 keeps it
    // positive.
    fxiTitle->setWidth(std::max(15, Width() - 900));
}

void frmSetup::keyPressEvent(QKeyEvent*)
{
    Close();
}

void frmSetup::mousePressEvent(QMouseEvent*)
{
    Close();
}

void frmSetup::Close()
{
    // A further key or click on an already unloaded form ends here.
    if (IsUnloaded())
        return;
    // Hiding a control stops an effect that still plays.
    fxiTitle->hide();
    fxiPreview->hide();
    Unload();
    platform::DoEvents();
}

void frmSetup::ChiudiPreview()
{
    fxiTitle->hide();
    fxiPreview->hide();
    platform::DoEvents();
    Close();
}

} // namespace builder
