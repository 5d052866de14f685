/*
 * Builds each folder path by adding a fixed tail to one of two bases, and checks names and paths
 * given by callers. The bases are read from the environment at each call, so nothing is cached
 * here. FileNameSegment works on the text alone, while IsInsideFolder asks the file system through
 * ResolvedPath.
 */
#include "platform/registry/XdgFolders.h"

#include <QDir>
#include <QFileInfo>

namespace platform::registry {

namespace {

QString BaseFolder(const char* variable, const QString& fallback)
{
    // Relative values are invalid and must be ignored.
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallback);
}

// The path with the links of its existing part resolved.
QString ResolvedPath(const QString& hostPath)
{
    QString existing = QDir::cleanPath(QDir(QDir::rootPath()).absoluteFilePath(hostPath));
    QString rest;
    // Walks up to the deepest part that exists and gathers the rest: with only /a there, /a/b/c
    // leaves /a and the rest /b/c. A path still to be made can thus be compared too.
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath()) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        rest = existing.mid(slash) + rest;
        existing = slash > 0 ? existing.left(slash) : QDir::rootPath();
    }
    QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = existing;
    // The root already ends in a slash, so joining would give //b.
    if (canonical == QDir::rootPath() && rest.startsWith(QLatin1Char('/')))
        return rest;
    return canonical + rest;
}

} // namespace

QString DataHome()
{
    return BaseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString ConfigHome()
{
    return BaseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString ApplicationsFolder()
{
    return DataHome() + QStringLiteral("/applications");
}

QString DirectoriesFolder()
{
    return DataHome() + QStringLiteral("/desktop-directories");
}

QString MergedMenusFolder()
{
    return ConfigHome() + QStringLiteral("/menus/applications-merged");
}

QString MimeFolder()
{
    return DataHome() + QStringLiteral("/mime");
}

QString MimePackagesFolder()
{
    return MimeFolder() + QStringLiteral("/packages");
}

QString FontsFolder()
{
    return DataHome() + QStringLiteral("/fonts/brevano");
}

QString IconsFolder()
{
    return DataHome() + QStringLiteral("/brevano/icons");
}

QString MimeAppsListFile()
{
    return ConfigHome() + QStringLiteral("/mimeapps.list");
}

QString FileNameSegment(const QString& text)
{
    QString segment;
    segment.reserve(text.size());
    for (const QChar c : text) {
        // A dropped character leaves no gap: "a/b" becomes "ab", so two different titles can give
        // the same name.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            continue;
        segment.append(c);
    }
    // Leading dots would hide the name, and "." and ".." name no file.
    qsizetype start = 0;
    // Dots and blanks go in whatever order they come: ". .x" gives "x".
    while (start < segment.size() && (segment.at(start) == QLatin1Char('.') || segment.at(start).isSpace()))
        ++start;
    return segment.mid(start).trimmed();
}

bool IsInsideFolder(const QString& hostPath, const QString& hostFolder)
{
    const QString path = ResolvedPath(hostPath);
    const QString folder = ResolvedPath(hostFolder);
    if (path == folder)
        return true;
    // The slash keeps a sibling out: /a/bc starts with /a/b but does not lie in it.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

} // namespace platform::registry
