#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// Where a module of the suite (a library of ours loaded with its first use)
// is: in the installed tree's library folder, "lib" beside the programs
// (the suite's installer) or the prefix's library folder, when that holds
// it; else where the build put it (built, the full path), as the programs
// and tests of a build folder find it.
QString SuiteModulePath(const QString& built);

// Loads the module (SuiteModulePath(built)) and finds its function; null
// when either fails, with the loader's words in *why. The module stays
// loaded for the rest of the run.
QFunctionPointer SuiteModuleFunction(const QString& built, const char* function, QString* why);

// The object the module's function (extern "C", no arguments) hands out:
// the module's backend. Null when the module cannot be loaded or gives
// nothing; then *failure reads "<module> non si carica (<the loader's
// words>)", which also goes to the log. Callers load once (std::call_once).
template <typename Backend>
Backend* LoadSuiteModule(const QString& built, const char* function, const QString& module, QString* failure)
{
    QString why;
    const auto make = reinterpret_cast<Backend* (*)()>(SuiteModuleFunction(built, function, &why));
    Backend* backend = make ? make() : nullptr;
    if (!backend) {
        *failure = module + QStringLiteral(" non si carica (") + why + QStringLiteral(")");
        qWarning("%s", qUtf8Printable(*failure));
    }
    return backend;
}

} // namespace platform
