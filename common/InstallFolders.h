#pragma once

#include <QString>

// The suite's installation folder and the folders under it.
//
// Folders the programs write into under the installation folder (recorded
// sounds in "Registrazioni", questionnaire reports in "Questionario"). A
// system-wide installation cannot be written by its users: the folder of
// the same name in the user's data folder ($XDG_DATA_HOME/brevano, by
// default ~/.local/share/brevano) takes its place then.
namespace common {

// The installation a program runs from, for a user whose settings name none:
// for a program in a folder named "bin", the folder above it (the build
// folder, with "Help" and "Pulsanti" beside "bin"), or that folder's
// "share\brevano" where an installed tree keeps the suite's files there;
// for a program in a folder that holds "Help" (the installer's layout, the
// programs in the installation folder itself), that folder. "" otherwise.
// Suite paths without a final backslash; the second reads the layout around
// the program folder given.
QString RunningInstallation();
QString RunningInstallationOf(const QString& programFolder);

// The file of a program of the suite ("show", "text" ...), a suite path: in the
// "bin" folder of the installation folder, in the installation folder itself,
// or beside the running program, the first that has it; "" when none has.
QString SuiteProgram(const QString& installPath, const QString& name);

// The user's data folder of the suite ($XDG_DATA_HOME/brevano, by default
// ~/.local/share/brevano), created when missing; a suite path.
QString UserDataFolder();

// The error log "MxError.log" of a program in the folder given (a suite
// path): in that folder where it can be written, else in UserDataFolder().
QString ErrorLogPathFor(const QString& programFolder);

// The folder `name` of the running program's installation folder, created
// when missing; the user's when that cannot be written.
QString InstallFolder(const QString& name);
// The same for an installation folder (a suite path, "" for none).
QString InstallFolderIn(const QString& installPath, const QString& name);

} // namespace common
