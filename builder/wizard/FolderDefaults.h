#pragma once

#include <QString>

// The folders the wizard proposes for the export ("CDRom", "Documento",
// "DocumentoHTML") and for the installation ("Brevano"): in the user's home
// folder, since a user cannot write at the top of the host's root, so that
// the folder checks pass without a whole path being typed. The installation
// folder is proposed in the home folder of whoever installs the package.
namespace builder {

// The folder `name` in the user's home folder, as a suite path.
QString ProposedFolder(const QString& name);
// The installation folder a package proposes: `name` in the home folder of
// whoever installs it ("~\Brevano").
QString ProposedInstallFolder(const QString& name);
// The installation folder as it would be for the author: the "~" forms in
// the author's home folder.
QString InstallFolderForAuthor(const QString& folder);
// The installation folder as typed in its box: the "~" forms stay the home
// folder of whoever installs the package ("~/Corsi" is kept as "~\Corsi");
// any other folder is read as every path box reads it (platform::TypedPath).
QString TypedInstallFolder(const QString& text);

} // namespace builder
