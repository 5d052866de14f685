#pragma once

#include <QString>

namespace platform {

// Where a module of the suite (a library of ours loaded with its first use)
// is: in the installed tree's library folder, "lib" beside the programs
// (the suite's installer) or the prefix's library folder, when that holds
// it; else where the build put it (built, the full path), as the programs
// and tests of a build folder find it.
QString SuiteModulePath(const QString& built);

} // namespace platform
