#include "platform/ui/DriveList.h"

#include "platform/core/HostPaths.h"

namespace platform {

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    for (const QString& letter : Drives())
        addItem(letter.toLower() + QLatin1Char(':'));
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

void DriveList::setDrive(const QString& drive)
{
    const QString name = drive.left(2).toLower();
    int index = findText(name, Qt::MatchFixedString);
    if (index < 0) {
        // A drive that is not mapped is still listed, as the path named it.
        addItem(name);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

} // namespace platform
