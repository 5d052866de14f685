#include "player/frmStartUp.h"

#include "common/UtilityDialogs.h"
#include "platform/ui/ScreenPointer.h"

#include <QLabel>
#include <QProgressBar>

namespace player {

frmStartUp::frmStartUp(QWidget* parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmStartUp"));
    // A fixed frame without control box that the task bar does not list.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetSizeTwips(3480, 810);
    setFixedSize(size());
    lblLabel = Add<QLabel>(QStringLiteral("lblLabel"), QStringLiteral("Caricamento in corso. Attendere prego..."),
                           180, 120, 3120, 255);
    pgrProgress = Add<QProgressBar>(QStringLiteral("pgrProgress"), QString(), 180, 480, 3075, 195);
    pgrProgress->setRange(0, 100);
    pgrProgress->setValue(0);
    pgrProgress->setTextVisible(false);
    FitText();

    // Form_Load: the hourglass on the screen, the window centred.
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    common::Utility::CenterForm(this);
}

void frmStartUp::FitText()
{
    // The text on one line in the window's font, whatever it measures: the
    // label, the bar and the window widen by what the text lacks.
    const int lacking = lblLabel->sizeHint().width() - lblLabel->width();
    if (lacking <= 0)
        return;
    lblLabel->resize(lblLabel->width() + lacking, lblLabel->height());
    pgrProgress->resize(pgrProgress->width() + lacking, pgrProgress->height());
    setFixedSize(width() + lacking, height());
}

void frmStartUp::OnActivate()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
}

} // namespace player
