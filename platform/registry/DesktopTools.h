#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The desktop's own tools that rebuild the caches programs read: the file-type
// database, the index of which entries open which types, and the font cache.
// They run with an argument list, never through a shell, and may take a
// minute at the most.
namespace platform::registry {

// Runs a tool found on PATH and waits for it, in the environment given (the
// program's own when it is empty); throws platform::Error when it is
// missing, fails or does not end in time.
void RunDesktopTool(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment = QProcessEnvironment());

// update-mime-database on the user's file-type database, when it has sources.
void RefreshMimeDatabase();
// update-desktop-database on the user's applications folder, when it exists.
void RefreshDesktopDatabase();
// fc-cache on the suite's fonts folder (on the user's fonts folder once the
// suite's is gone, whose caches are then removed), writing the caches into
// the user's cache folder, never the system's, also for the administrator.
void RefreshFontCache();

// True when the dynamic loader's cache lists the libraries of the folder (a
// host path): one of the loader's own folders, or one that its configuration
// file (with the files it includes) names.
bool LoaderCacheCovers(const QString& hostFolder, const QString& configFile = QStringLiteral("/etc/ld.so.conf"));
// ldconfig for a shared library just installed (a host path), and only when
// that is needed and allowed: the loader's cache lists the library's folder
// and the program runs as the administrator. Anywhere else the programs find
// their libraries through their own run path and nothing runs. True when the
// tool ran.
bool RefreshLibraryCache(const QString& hostLibrary);

} // namespace platform::registry
