/*
 * Only builds the path and creates nothing. The documents location must be an existing folder to
 * replace the home folder, since writableLocation may name one that is absent.
 */
#include "common/NewDocumentFolder.h"

#include "common/Utility.h"

#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace common {

QString NewDocumentFolder()
{
    QString base = QDir::homePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        base = documents;
    return Utility::SetBackslash(platform::SuitePath(base), false) + QStringLiteral("Nuova cartella\\");
}

} // namespace common
