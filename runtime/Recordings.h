#pragma once

#include "common/Notices.h"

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

// The full path of a recording named by a document. The name must be a bare
// ".wav" file name: no folder separators, drive, "..", double quotes or
// control characters. A name that is not is refused: nothing is returned,
// and the caller shows NameRefusal.
std::optional<QString> PathOf(const QString& name);
// The same under a given recordings folder.
std::optional<QString> PathIn(const QString& folder, const QString& name);
// The warning that refuses a recording's name, naming it.
common::Notice NameRefusal(const QString& name);

} // namespace runtime::Recordings
