#pragma once

#include <QPixmap>
#include <QString>

// The pictures of the wizard window, drawn in code: the column at the left
// of the ordinary pages, the program group of the installed package (page
// 9), the monitor that frames the installer preview (page 10) and the
// autorun window (page 12). Sizes are pixels.
namespace builder::WizardPictures {

QPixmap Column(int width, int height);
QPixmap ProgramGroup(int width, int height);
QPixmap Monitor(int width, int height);
QPixmap Autorun(int width, int height);
// The monitor's screen inside the picture of Monitor(width, height).
QRect MonitorScreen(int width, int height);

} // namespace builder::WizardPictures
