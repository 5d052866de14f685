#pragma once

#include <QString>

// Folders the programs write into under the installation folder (recorded
// sounds in "Registrazioni", questionnaire reports in "Questionario"). A
// system-wide installation cannot be written by its users: the folder of
// the same name in the user's data folder ($XDG_DATA_HOME/brevano, by
// default ~/.local/share/brevano) takes its place then.
namespace common {

// The folder `name` of the running program's installation folder, created
// when missing; the user's when that cannot be written.
QString InstallFolder(const QString& name);
// The same for an installation folder (a suite path, "" for none).
QString InstallFolderIn(const QString& installPath, const QString& name);

} // namespace common
