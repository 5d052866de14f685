#pragma once

#include <QString>

// The boxes of the suite that take a folder or a file typed by the user,
// each in its real dialog of the program that shows it. Each function types
// the text into the box key by key, as a user does, confirms the dialog and
// gives back what the program took from it: a suite path, "" when it took
// none.
namespace pathboxes {

// The installer's destination ("Installa in:"), confirmed with OK.
QString InstallerDestination(const QString& typed);
// A folder box of the package builder's wizard: "txtDestPathCD" (page 6),
// "txtHtmlDestDir" (page 16) or "txtDefaultInstallDir" (page 9).
QString WizardFolder(const QString& box, const QString& typed);
// A path box of the link editor: "txtExePath" (the folder a link shows) or
// "txtQSTSave" (the folder of the questionnaire's results).
QString LinkFolder(const QString& box, const QString& typed);
// The file dialog's "File:" box, confirmed with OK.
QString FileDialogFile(const QString& typed);

} // namespace pathboxes
