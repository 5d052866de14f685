#pragma once

#include <QString>
#include <QStringList>

// The program menu of the user's desktop in place of the old platform's Start
// menu: its special folders are the user's applications folder, a folder in it
// is a menu folder (a folder entry gives its name), and a shortcut is a
// desktop entry that its own merged menu places in that menu folder, so that
// entries come and go one by one. Every path here is a suite path.
namespace platform::registry {

class ChangeLog;

// The folder of the old shell's number: Programs (2) and Start Menu (11) are
// the user's applications folder, with a final backslash; "" for any other.
QString SpecialFolder(int csidl);

// Makes a menu folder inside the applications folder, with each missing
// folder above it; each one made gets its folder entry, named by its folder
// name (the last by the display name when one is given). Throws
// platform::Error when the folder lies outside the applications folder, a
// name in it is not one file-name segment, or it cannot be made.
void CreateMenuFolder(const QString& folder, ChangeLog& log, const QString& displayName = QString());

// Makes the desktop entry of a shortcut "...\Name.lnk" in the applications
// folder or a menu folder in it: "Name.desktop" beside where the link would
// be, shown as the display name or else Name. An executable target starts
// with the arguments (each one argument, as given) in the target's folder;
// any other file opens as a link (an internet shortcut ".url" as its web
// address). A readable icon file, ".ico" included, shows as a PNG copy.
// Returns false, writing nothing, when the target is missing. Throws
// platform::Error for a link outside the applications folder or a name that
// is not one file-name segment, and when writing fails.
bool CreateShortcut(const QString& linkPath, const QString& targetPath, const QStringList& arguments,
                    const QString& iconPath, ChangeLog& log, const QString& displayName = QString());

// A short, stable, file-name-safe id of a text: its lower-case ASCII letters
// and digits (other runs become "-") and eight hex digits of its digest.
QString StableId(const QString& text);

} // namespace platform::registry
