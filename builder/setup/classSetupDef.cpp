/*
 * Carries a package definition between the fields of classSetupDef and an INI file, and turns
 * installation folders into their "~" form and back. SaveToFile builds the new content in a
 * scratch copy through Write and puts it in place at the end; LoadFromFile goes through Read,
 * ReadBool and ReadNumber straight into the fields. Both share the section names and name tables
 * below, so a key spelled differently on one side is no longer found by the other.
 * HomeRelativeFolder is applied on a save without paths, while loading leaves the "~" form in the
 * field for ResolveHomeFolder to expand.
 */
#include "builder/setup/classSetupDef.h"

#include "common/Utility.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <limits>

namespace builder {

namespace {

const QString kBrevano = QStringLiteral("Brevano");
const QString kGeneral = QStringLiteral("General");
const QString kRuntime = QStringLiteral("Runtime");
const QString kOptions = QStringLiteral("Options");
const QString kSetupPref = QStringLiteral("SetupPref");
const QString kAutorun = QStringLiteral("Autorun");
const QString kReadme = QStringLiteral("Readme");

// The position of a name is the value of its ExportType constant: DocOnFdWithRuntime is 2 and
// takes the third entry. Saving indexes the table and loading searches it, so a reordered entry
// would change the meaning of files already written. HtmlPages, 4, lies past the end and has no
// name.
const std::array<QString, 4> kExportNames = {
    QStringLiteral("DocOnFd"), QStringLiteral("DocOnHd"), QStringLiteral("DocOnFdWithRuntime"),
    QStringLiteral("DocOnCdWithRuntime")};
// Indexed in the same way by StpBackgStyle: 0 is Gradient, 1 is Image.
const std::array<QString, 2> kBackgNames = {QStringLiteral("Gradient"), QStringLiteral("Image")};

// A profile write with a non-null text: a null one would delete the key.
void Write(const QString& section, const QString& key, const QString& value, const QString& file)
{
    platform::WriteProfileString(section, key, value.isNull() ? QStringLiteral("") : value, file);
}

// Decimal text, for colours too: the initial 0x00FF0000 is written as 16711680.
QString Number(qint64 value)
{
    return QString::number(value);
}

// A read into the old platform's 1000-character buffer: at most 999 come
// back.
QString Read(const QString& section, const QString& key, const QString& defaultValue, const QString& file)
{
    return platform::GetProfileString(section, key, defaultValue, file).left(999);
}

// The text is converted by Val and kept only if the rounded value fits T. For a qint16 the top is
// 32767, so "40000" is reported with its key and file and comes back as 0. The caller's field is
// overwritten either way; its earlier value is not a fallback.
template<typename T>
T ReadNumber(const QString& section, const QString& key, const QString& file)
{
    const QString text = Read(section, key, QString(), file);
    const auto value = common::Utility::RoundInRange(platform::Val(text), std::numeric_limits<T>::min(),
                                                     std::numeric_limits<T>::max());
    if (value)
        return T(*value);
    common::Utility::ReportError(QStringLiteral("classSetupDef.LoadFromFile: valore non valido per ") + key
                                     + QStringLiteral(" (") + text + QStringLiteral(") in ") + file,
                                 true);
    return T(0);
}

// "On" and "1" therefore read as false, and so does an empty default.
bool ReadBool(const QString& section, const QString& key, const QString& defaultValue, const QString& file)
{
    // Only the exact lower-case text counts as true.
    return Read(section, key, defaultValue, file) == QLatin1String("on");
}

} // namespace

// Copies the old file, writes the keys into the copy, then replaces the file. The fields are not
// changed, and a platform::Error from reading or replacing becomes a false result instead of
// reaching the caller.
bool classSetupDef::SaveToFile(const QString& sFileName, bool bSavePaths, const QString& sMainDocRelPath) const
{
    const QString suitePath = platform::AbsoluteSuitePath(sFileName);
    const QString path = platform::HostPath(suitePath);
    if (path.isEmpty())
        return false;

    // The keys go into a private copy of the file (other keys, comments and
    // their order stay), whose final content then replaces the file in one
    // save: a template that is a link stays one, the file keeps its
    // permissions, and a new one gets the usual ones.
    QTemporaryDir scratchFolder;
    // The scratch folder and the copy in it are deleted when scratchFolder goes out of scope,
    // whichever return is taken.
    if (!scratchFolder.isValid())
        return false;
    const QString scratchHost = scratchFolder.filePath(QStringLiteral("stpdef.ini"));
    try {
        const QString target = platform::FollowLinks(path, sFileName);
        if (QFileInfo::exists(target)) {
            // Local to this block so that the copy is flushed and closed before the first profile
            // write opens it by name.
            QFile scratch(scratchHost);
            const QByteArray old = platform::ReadWholeHostFile(target, sFileName, platform::FileLimit::Settings);
            if (!scratch.open(QIODevice::WriteOnly) || scratch.write(old) != old.size())
                return false;
        }
    } catch (const platform::Error&) {
        return false;
    }
    // The profile functions are given suite paths, while QTemporaryDir works with host paths.
    const QString file = platform::SuitePath(scratchHost);

    // Used for the file fields other than DocFile, which may also need a folder in front. The
    // parameter hides the outer path.
    auto name = [&](const QString& path) { return bSavePaths ? path : common::Utility::StripPath(path); };
    // Without paths, "C:\Corsi\Storia" and a sMainDocRelPath of "Doc" give "Doc\Storia".
    QString docFile = DocFile;
    if (!bSavePaths) {
        docFile = common::Utility::StripPath(DocFile);
        if (!sMainDocRelPath.isEmpty())
            docFile = sMainDocRelPath + QLatin1Char('\\') + docFile;
    }
    auto onOff = [](bool flag) { return common::Utility::BoolToOnOff(flag); };

    // Written whatever SetupType holds: LoadFromFile goes on to the remaining keys only for this
    // kind of file.
    Write(kBrevano, QStringLiteral("SetupType"), QStringLiteral("MxRuntimeFiles"), file);
    Write(kGeneral, QStringLiteral("DocFile"), docFile, file);
    // The test keeps the index inside the name table. For HtmlPages the key is left alone, so an
    // existing file keeps its old export type.
    if (ExportType >= DocOnFd && ExportType <= DocOnCdWithRuntime)
        Write(kGeneral, QStringLiteral("ExportType"), kExportNames[size_t(ExportType)], file);
    Write(kGeneral, QStringLiteral("DestDrive"), DestDrive, file);
    Write(kGeneral, QStringLiteral("DestDir"), DestDir, file);
    Write(kGeneral, QStringLiteral("AllFiles"), onOff(AllFiles), file);
    Write(kGeneral, QStringLiteral("Recurse"), onOff(Recurse), file);
    Write(kRuntime, QStringLiteral("Win98"), onOff(Win98), file);
    Write(kOptions, QStringLiteral("SetupInEnglish"), onOff(SetupInEnglish), file);
    Write(kOptions, QStringLiteral("SpeakPresent"), onOff(SpeakPresent), file);
    Write(kOptions, QStringLiteral("ProtectDoc"), onOff(ProtectDoc), file);
    Write(kOptions, QStringLiteral("IconFile"), name(IconFile), file);
    Write(kOptions, QStringLiteral("IconCaption"), IconCaption, file);
    // A package proposes its folder in the home of whoever installs it,
    // never in the author's own.
    Write(kOptions, QStringLiteral("DefaultInstallDir"),
          bSavePaths ? DefaultInstallDir
                     : HomeRelativeFolder(DefaultInstallDir, platform::SuitePath(QDir::homePath())),
          file);
    // A style outside the table is skipped likewise, and the key keeps what the file held.
    if (StpBackgStyle == BackgGradient || StpBackgStyle == BackgImage)
        Write(kSetupPref, QStringLiteral("BackgStyle"), kBackgNames[size_t(StpBackgStyle)], file);
    Write(kSetupPref, QStringLiteral("BackgEffect"), Number(StpBackgEffect), file);
    Write(kSetupPref, QStringLiteral("BackgEffGrain"), Number(StpBackgEffGrain), file);
    Write(kSetupPref, QStringLiteral("BackgEffDelay"), Number(StpBackgEffDelay), file);
    Write(kSetupPref, QStringLiteral("GradientStartColor"), Number(StpGradientStartColor), file);
    Write(kSetupPref, QStringLiteral("GradientEndColor"), Number(StpGradientEndColor), file);
    Write(kSetupPref, QStringLiteral("GradientSteps"), Number(StpGradientSteps), file);
    Write(kSetupPref, QStringLiteral("GradientStyle"), Number(StpGradientStyle), file);
    Write(kSetupPref, QStringLiteral("ImageFile"), name(StpImageFile), file);
    Write(kSetupPref, QStringLiteral("Title"), StpTitle, file);
    Write(kSetupPref, QStringLiteral("TitleColor"), Number(StpTitleColor), file);
    Write(kSetupPref, QStringLiteral("TitleSize"), Number(StpTitleSize), file);
    Write(kSetupPref, QStringLiteral("TitleShadow"), onOff(StpTitleShadow), file);
    Write(kSetupPref, QStringLiteral("TitleEffect"), Number(StpTitleEffect), file);
    Write(kSetupPref, QStringLiteral("TitleEffGrain"), Number(StpTitleEffGrain), file);
    Write(kSetupPref, QStringLiteral("TitleEffDelay"), Number(StpTitleEffDelay), file);
    Write(kAutorun, QStringLiteral("Autorun"), onOff(Autorun), file);
    Write(kAutorun, QStringLiteral("AutorunImage"), name(AutorunImage), file);
    Write(kAutorun, QStringLiteral("AutorunSound"), name(AutorunSound), file);
    Write(kAutorun, QStringLiteral("AutorunLegend"), Number(AutorunLegend), file);
    Write(kReadme, QStringLiteral("Readme"), onOff(ShowReadme), file);
    Write(kReadme, QStringLiteral("ReadmeFile"), name(ReadmeFile), file);

    // The profile writes replace the scratch file as they go; its final
    // state is saved over the file.
    try {
        platform::WriteFileAtomically(
            suitePath, platform::ReadWholeHostFile(scratchHost, sFileName, platform::FileLimit::Settings));
    } catch (const platform::Error&) {
        return false;
    }
    return true;
}

// Fields are set one after another as they are read, so the object is best given fresh: a name
// that is not recognised leaves the earlier value standing.
void classSetupDef::LoadFromFile(const QString& sFileName)
{
    const QString file = sFileName;
    // A missing file or key reads as MxProgramFiles and ends the load at the test below. An
    // unknown text leaves SetupType as it was, so whether the load goes on then depends on the
    // value held before the call.
    const QString setupType = Read(kBrevano, QStringLiteral("SetupType"), QStringLiteral("MxProgramFiles"), file);
    if (setupType == QLatin1String("MxProgramFiles"))
        SetupType = MxProgramFiles;
    else if (setupType == QLatin1String("MxRuntimeFiles"))
        SetupType = MxRuntimeFiles;
    if (SetupType != MxRuntimeFiles)
        return;

    DocFile = Read(kGeneral, QStringLiteral("DocFile"), QString(), file);
    // A missing key means DocOnCdWithRuntime here, not the field's initial DocOnFd.
    const QString exportType = Read(kGeneral, QStringLiteral("ExportType"), QStringLiteral("DocOnCdWithRuntime"), file);
    for (size_t i = 0; i < kExportNames.size(); ++i) {
        if (exportType == kExportNames[i])
            ExportType = qint32(i);
    }
    DestDrive = Read(kGeneral, QStringLiteral("DestDrive"), QString(), file);
    DestDir = Read(kGeneral, QStringLiteral("DestDir"), QString(), file);
    AllFiles = ReadBool(kGeneral, QStringLiteral("AllFiles"), QStringLiteral("off"), file);
    Recurse = ReadBool(kGeneral, QStringLiteral("Recurse"), QStringLiteral("off"), file);
    Win98 = ReadBool(kRuntime, QStringLiteral("Win98"), QStringLiteral("off"), file);
    SetupInEnglish = ReadBool(kOptions, QStringLiteral("SetupInEnglish"), QStringLiteral("off"), file);
    SpeakPresent = ReadBool(kOptions, QStringLiteral("SpeakPresent"), QStringLiteral("off"), file);
    ProtectDoc = ReadBool(kOptions, QStringLiteral("ProtectDoc"), QStringLiteral("off"), file);
    IconFile = Read(kOptions, QStringLiteral("IconFile"), QString(), file);
    IconCaption = Read(kOptions, QStringLiteral("IconCaption"), QString(), file);
    DefaultInstallDir = Read(kOptions, QStringLiteral("DefaultInstallDir"), QString(), file);
    const QString backgStyle = Read(kSetupPref, QStringLiteral("BackgStyle"), QStringLiteral("Gradient"), file);
    for (size_t i = 0; i < kBackgNames.size(); ++i) {
        if (backgStyle == kBackgNames[i])
            StpBackgStyle = qint32(i);
    }
    StpBackgEffect = ReadNumber<qint16>(kSetupPref, QStringLiteral("BackgEffect"), file);
    StpBackgEffGrain = ReadNumber<qint16>(kSetupPref, QStringLiteral("BackgEffGrain"), file);
    StpBackgEffDelay = ReadNumber<qint16>(kSetupPref, QStringLiteral("BackgEffDelay"), file);
    // Colours need the 32-bit read: 16711680 would not fit a qint16 and would come back as 0.
    StpGradientStartColor = ReadNumber<qint32>(kSetupPref, QStringLiteral("GradientStartColor"), file);
    StpGradientEndColor = ReadNumber<qint32>(kSetupPref, QStringLiteral("GradientEndColor"), file);
    StpGradientSteps = ReadNumber<qint16>(kSetupPref, QStringLiteral("GradientSteps"), file);
    StpGradientStyle = ReadNumber<qint16>(kSetupPref, QStringLiteral("GradientStyle"), file);
    StpImageFile = Read(kSetupPref, QStringLiteral("ImageFile"), QString(), file);
    StpTitle = Read(kSetupPref, QStringLiteral("Title"), QString(), file);
    StpTitleColor = ReadNumber<qint32>(kSetupPref, QStringLiteral("TitleColor"), file);
    StpTitleSize = ReadNumber<qint16>(kSetupPref, QStringLiteral("TitleSize"), file);
    // The only switch that is on when its key is missing.
    StpTitleShadow = ReadBool(kSetupPref, QStringLiteral("TitleShadow"), QStringLiteral("on"), file);
    StpTitleEffect = ReadNumber<qint16>(kSetupPref, QStringLiteral("TitleEffect"), file);
    StpTitleEffGrain = ReadNumber<qint16>(kSetupPref, QStringLiteral("TitleEffGrain"), file);
    StpTitleEffDelay = ReadNumber<qint16>(kSetupPref, QStringLiteral("TitleEffDelay"), file);
    // The empty default is not "on", so a missing key means no autorun.
    Autorun = ReadBool(kAutorun, QStringLiteral("Autorun"), QString(), file);
    AutorunImage = Read(kAutorun, QStringLiteral("AutorunImage"), QString(), file);
    AutorunSound = Read(kAutorun, QStringLiteral("AutorunSound"), QString(), file);
    AutorunLegend = ReadNumber<qint16>(kAutorun, QStringLiteral("AutorunLegend"), file);
    ShowReadme = ReadBool(kReadme, QStringLiteral("Readme"), QString(), file);
    ReadmeFile = Read(kReadme, QStringLiteral("ReadmeFile"), QString(), file);
}

// With the home "C:\home\ada", "C:\home\ada\Corsi" becomes "~\Corsi" and the home folder itself
// becomes "~". A folder elsewhere comes back exactly as given, untrimmed.
QString HomeRelativeFolder(const QString& folder, const QString& home)
{
    const QString root = common::Utility::SetBackslash(home, true);
    const QString path = common::Utility::SetBackslash(folder.trimmed(), true);
    // An empty home would be a prefix of every path, so it is ruled out first. Case is ignored in
    // the comparison.
    if (root.isEmpty() || !path.startsWith(root, Qt::CaseInsensitive))
        return folder;
    if (path.size() == root.size())
        return kHomeFolderMark;
    // A shared prefix is not enough: "C:\home\adam" also starts with "C:\home\ada", but the
    // character after it is "m", not a backslash.
    if (path.at(root.size()) != QLatin1Char('\\'))
        return folder;
    return kHomeFolderMark + path.mid(root.size());
}

// The reverse of HomeRelativeFolder, which also accepts "~/" and folders without drive or root.
QString ResolveHomeFolder(const QString& folder, const QString& home)
{
    const QString path = folder.trimmed();
    const QString root = common::Utility::SetBackslash(home, true);
    if (path == kHomeFolderMark)
        return root;
    // mid(2) drops the mark and its separator, so "~\Corsi" gives "C:\home\ada\Corsi" for the home
    // "C:\home\ada".
    if (path.startsWith(kHomeFolderMark + QLatin1Char('\\')) || path.startsWith(kHomeFolderMark + QLatin1Char('/')))
        return root + QLatin1Char('\\') + path.mid(2);
    // A colon in second place counts as a drive, whatever follows it.
    const bool absolute = path.startsWith(QLatin1Char('\\')) || path.startsWith(QLatin1Char('/'))
                          || (path.size() >= 2 && path.at(1) == QLatin1Char(':'));
    // An empty folder stays empty instead of turning into the home folder.
    if (path.isEmpty() || absolute)
        return folder;
    // A "~" without a separator, as in "~Corsi", also ends here and is taken as a plain folder
    // name.
    return root + QLatin1Char('\\') + path;
}

} // namespace builder
