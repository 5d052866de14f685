#include "platform/ui/DriveList.h"

#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

namespace platform {

namespace {
// What the list shows for a drive: its root as the system writes it ("/"
// for c:), the drive's own name where it has no place on the system.
QString ShownDrive(const QString& name)
{
    const QString root = ShownPath(name.toUpper() + QLatin1Char('\\'));
    return root.startsWith(QLatin1Char('/')) ? root : name;
}
} // namespace

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    for (const QString& letter : Drives()) {
        const QString name = letter.toLower() + QLatin1Char(':');
        addItem(ShownDrive(name), name);
    }
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

QString DriveList::Drive() const
{
    return currentData().toString();
}

void DriveList::setDrive(const QString& drive)
{
    const QString name = drive.left(2).toLower();
    int index = findData(name);
    if (index < 0) {
        // A drive that is not mapped is still listed, as the path named it.
        addItem(ShownDrive(name), name);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

} // namespace platform
