#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// Where a module of the suite (a library of ours loaded with its first use,
// named by its file name: "libbrevano_media.so") is: beside the running
// program, in its "lib" folder (as the suite's installer lays an
// installation out) or in the library folder of its prefix ("../lib", as in
// a tree of cmake --install and in the build folder, whose programs lie in
// "bin"). For a test program of the build folder, which runs outside "bin",
// last in the build's own library folder (SetBuildFoldersForTests). The
// programs find their modules as they find their shared libraries, relative
// to themselves: nothing of the machine that built them is needed. Empty
// when no such folder holds it.
QString SuiteModulePath(const QString& name);

// A helper program of the suite ("webenginecheck") beside the running
// program; for a test program, in the build's folder of programs. Empty
// when it is not there or cannot be run.
QString SuiteHelperProgram(const QString& name);

// For the test programs of a build folder: the folders where the build puts
// the suite's modules and its programs, looked in after the running
// program's own.
void SetBuildFoldersForTests(const QString& modules, const QString& programs);

// Loads the module (SuiteModulePath(name)) and finds its function; null
// when either fails, with the loader's words in *why. The module stays
// loaded for the rest of the run.
QFunctionPointer SuiteModuleFunction(const QString& name, const char* function, QString* why);

// The object the module's function (extern "C", no arguments) hands out:
// the module's backend. Null when the module cannot be loaded or gives
// nothing; then *failure reads "<module> non si carica (<the loader's
// words>)", which also goes to the log. Callers load once (std::call_once).
template <typename Backend>
Backend* LoadSuiteModule(const QString& name, const char* function, const QString& module, QString* failure)
{
    QString why;
    const auto make = reinterpret_cast<Backend* (*)()>(SuiteModuleFunction(name, function, &why));
    Backend* backend = make ? make() : nullptr;
    if (!backend) {
        *failure = module + QStringLiteral(" non si carica (") + why + QStringLiteral(")");
        qWarning("%s", qUtf8Printable(*failure));
    }
    return backend;
}

} // namespace platform
