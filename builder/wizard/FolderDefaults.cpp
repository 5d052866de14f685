#include "builder/wizard/FolderDefaults.h"

#include "common/Utility.h"
#include "platform/core/HostPaths.h"

#include <QDir>

namespace builder {

QString ProposedFolder(const QString& name)
{
    return common::Utility::SetBackslash(platform::SuitePath(QDir::homePath()), false) + name;
}

} // namespace builder
