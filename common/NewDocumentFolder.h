#pragma once

#include <QString>

namespace common {

// The folder proposed for a new document (or slide, form, presentation)
// when no open document names one: "Nuova cartella" in the user's documents
// folder (the desktop's, when it is there), else in the home folder. A suite
// path with a final backslash.
QString NewDocumentFolder();

} // namespace common
