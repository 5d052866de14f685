#pragma once

#include <QString>

// The folders the wizard proposes for the export ("CDRom", "Documento",
// "DocumentoHTML") and for the installation ("Brevano"): in the user's home
// folder, since a user cannot write at the top of the host's root, so that
// the folder checks pass without a whole path being typed.
namespace builder {

// The folder `name` in the user's home folder, as a suite path.
QString ProposedFolder(const QString& name);

} // namespace builder
