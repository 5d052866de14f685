#pragma once

#include <QString>
#include <optional>

// Where recorded sounds live, for the record-sound link and the recorded-sound
// kind of the sound link alike: the folder "Registrazioni" of the
// installation folder, created when missing. When the installation folder
// cannot take it (it is missing, or not writable, as a system-wide
// installation is for its users), the recordings go to "Registrazioni" in the
// user's data folder ($XDG_DATA_HOME/brevano, by default
// ~/.local/share/brevano).
namespace runtime::Recordings {

// The recordings folder of the running program's installation folder.
QString Folder();
// The recordings folder for an installation folder (a suite path, "" for
// none).
QString FolderIn(const QString& installPath);
// The same rule for another folder of the installation folder ("Pulsanti"):
// there when it can be written, else under the user's data folder.
QString UserFolderIn(const QString& installPath, const QString& folderName);

// The full path of a recording named by a document. The name must be a bare
// ".wav" file name: no folder separators, drive, "..", double quotes or
// control characters. A name that is not is refused with a warning box
// naming it, and nothing is returned.
std::optional<QString> PathOf(const QString& name);
// The same under a given recordings folder.
std::optional<QString> PathIn(const QString& folder, const QString& name);
// The warning box that refuses a recording's name.
void RefuseName(const QString& name);

} // namespace runtime::Recordings
