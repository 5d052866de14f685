#pragma once

#include <QStringList>

namespace platform {

// The folders that this program made to have its settings folder
// (WindowsFolder, platform/core/HostPaths.h), outermost first, as suite
// paths; empty when the folder was there when first asked for. An
// installation records them as its own, so that its removal takes them
// back once they hold nothing.
QStringList WindowsFolderMade();

} // namespace platform
