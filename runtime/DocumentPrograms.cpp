#include "runtime/DocumentPrograms.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/UserPaths.h"
#include "platform/shell/Opener.h"
#include "platform/ui/Prompt.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <algorithm>

namespace runtime::DocumentPrograms {

namespace {

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// A name that stands on its own: a drive, or the root of the drive.
bool IsAbsolute(const QString& name)
{
    return (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        || (!name.isEmpty() && IsSeparator(name.at(0)));
}

bool IsBare(const QString& name)
{
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return IsSeparator(c) || c == QLatin1Char(':'); });
}

// The host file with every link followed; "" when it is missing.
QString RealFile(const QString& host)
{
    const QFileInfo info(host);
    return info.isFile() ? info.canonicalFilePath() : QString();
}

bool InsideFolder(const QString& realFile, const QString& documentFolder)
{
    QString folder = QFileInfo(platform::HostPath(documentFolder)).canonicalFilePath();
    if (folder.isEmpty() || realFile.isEmpty())
        return false;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return realFile.startsWith(folder);
}

// The key of a document and a program: the answer must not depend on how
// either was spelt, and the INI file's keys take no "=" nor every character
// a path may hold.
QString AnswerKey(const QString& documentFile, const QString& program)
{
    const QString document = platform::HostPath(platform::AbsoluteSuitePath(documentFile));
    const QString file = platform::HostPath(platform::AbsoluteSuitePath(program));
    return QString::fromLatin1(
        QCryptographicHash::hash((document + QChar(0) + file).toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

Found Find(const QString& documentFolder, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (IsAbsolute(trimmed)) {
        // Named as it stands: the user is asked about the name the document
        // gives, unless it resolves into the document's own folder.
        const QString file = platform::AbsoluteSuitePath(trimmed, documentFolder);
        const QString real = RealFile(platform::HostPath(file));
        if (real.isEmpty())
            return {Place::Missing, file};
        return {InsideFolder(real, documentFolder) ? Place::InFolder : Place::Outside, file};
    }
    const auto joined = platform::SafeJoin(documentFolder, trimmed);
    if (!joined) {
        if (trimmed.isEmpty())
            return {Place::Missing, common::Utility::SetBackslash(documentFolder, false)};
        return {Place::LeavesFolder, QString()};
    }
    const QString real = RealFile(platform::HostPath(*joined));
    if (!real.isEmpty()) {
        // A link in the folder runs the file it leads to: that file is named.
        if (InsideFolder(real, documentFolder))
            return {Place::InFolder, *joined};
        return {Place::Outside, platform::SuitePath(real)};
    }
    if (IsBare(trimmed)) {
        const QString onPath = platform::shell::FindProgram(trimmed);
        if (!onPath.isEmpty())
            return {Place::Outside, platform::SuitePath(onPath)};
    }
    return {Place::Missing, *joined};
}

bool MayStart(const QString& documentFile, const QString& program)
{
    const QString ini = common::App().variant().iniFile;
    const QString key = AnswerKey(documentFile, program);
    const QString section = QString::fromLatin1(kSection);
    const QString kept = common::Utility::GetToken(platform::GetProfileString(section, key, QString(), ini), 1);
    if (kept == QLatin1String("1"))
        return true;
    if (kept == QLatin1String("0"))
        return false;
    // The user reads both paths as the system writes them.
    const bool yes = platform::MsgBox(QStringLiteral("Il documento ") + platform::ShownPath(documentFile)
                                          + QStringLiteral(" vuole avviare il programma ")
                                          + platform::ShownPath(program) + QStringLiteral(". Consentire?"),
                                      platform::MsgIcon::Question, platform::MsgButtons::YesNo)
        == platform::MsgResult::Yes;
    // The value names the pair for whoever reads the file; only its first
    // field is read back.
    const QString value = (yes ? QStringLiteral("1|") : QStringLiteral("0|")) + documentFile + QLatin1Char('|') + program;
    if (!platform::WriteProfileString(section, key, value, ini))
        common::Utility::ReportError(QStringLiteral("DocumentPrograms.MayStart: impossibile scrivere la risposta in ")
                                         + ini,
                                     true);
    return yes;
}

} // namespace runtime::DocumentPrograms
