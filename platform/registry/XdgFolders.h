#pragma once

#include <QString>

// Where the suite's desktop effects live for the user who runs it: the XDG
// base folders and the folders under them that menus, file types and fonts
// read. Every path here is a host path without a final slash; nothing is
// created.
namespace platform::registry {

QString DataHome();   // $XDG_DATA_HOME when absolute, else ~/.local/share
QString ConfigHome(); // $XDG_CONFIG_HOME when absolute, else ~/.config

QString ApplicationsFolder();  // desktop entries: DataHome/applications
QString DirectoriesFolder();   // menu folder entries: DataHome/desktop-directories
QString MergedMenusFolder();   // ConfigHome/menus/applications-merged
QString MimeFolder();          // the user's file-type database: DataHome/mime
QString MimePackagesFolder();  // its sources: DataHome/mime/packages
QString FontsFolder();         // the suite's fonts: DataHome/fonts/brevano
QString IconsFolder();         // pictures of the suite's entries: DataHome/brevano/icons
QString MimeAppsListFile();    // default programs: ConfigHome/mimeapps.list

// A text made one visible file-name segment: separators and control
// characters dropped, then dots and blanks at its start and blanks at its end;
// "" when nothing is left. A title like "../../.config/autostart" gives
// "configautostart", never a path or a hidden name.
QString FileNameSegment(const QString& text);

// True when the host path lies inside the folder (or is it), after the links
// of both are resolved as far as they exist.
bool IsInsideFolder(const QString& hostPath, const QString& hostFolder);

} // namespace platform::registry
