#pragma once

#include <QString>
#include <QtGlobal>

// The package definition: every choice of the package builder's wizard and
// everything the installer needs to know about a package. Kept in one INI
// format in two kinds of file: a template (".pkm", full paths), from which
// a later run of the wizard takes its settings again, and a package's own
// "StpProp.ini" (file names without their folders), which the installer
// reads. The fields are public: the wizard, the export and the installer
// read and write them directly.
namespace builder {

class classSetupDef
{
public:
    // SetupType
    static constexpr qint32 MxProgramFiles = 0; // installation of the suite
    static constexpr qint32 MxRuntimeFiles = 1; // installation of a document package
    // ExportType
    static constexpr qint32 DocOnFd = 0;            // document on floppy disks
    static constexpr qint32 DocOnHd = 1;            // document into a folder
    static constexpr qint32 DocOnFdWithRuntime = 2; // with player and installer on floppy disks
    static constexpr qint32 DocOnCdWithRuntime = 3; // with player and installer in a CD-ROM folder
    static constexpr qint32 HtmlPages = 4;          // never written to a file
    // StpBackgStyle
    static constexpr qint32 BackgGradient = 0;
    static constexpr qint32 BackgImage = 1;

    qint32 SetupType = MxProgramFiles;
    QString DocFile;
    qint32 ExportType = DocOnFd;
    QString DestDrive = QStringLiteral("A:");
    QString DestDir = QStringLiteral("C:\\CDRom");
    bool AllFiles = false;
    bool Recurse = false;
    bool Win98 = false;
    bool ProtectDoc = false;
    bool SetupInEnglish = false;
    bool SpeakPresent = false;
    QString IconFile;
    QString IconCaption = QStringLiteral("Documento Brevano");
    QString DefaultInstallDir = QStringLiteral("C:\\Brevano");
    qint32 StpBackgStyle = BackgGradient;
    qint16 StpBackgEffect = 111;
    qint16 StpBackgEffGrain = 5;
    qint16 StpBackgEffDelay = 10;
    qint32 StpGradientStartColor = 0x00FF0000; // blue (0x00BBGGRR)
    qint32 StpGradientEndColor = 0;
    qint16 StpGradientSteps = 124;
    qint16 StpGradientStyle = 18;
    QString StpImageFile;
    QString StpTitle = QStringLiteral("Brevano Setup");
    qint32 StpTitleColor = 0x0000FFFF; // yellow
    qint16 StpTitleSize = 1;
    bool StpTitleShadow = true;
    qint16 StpTitleEffect = 96;
    qint16 StpTitleEffGrain = 5;
    qint16 StpTitleEffDelay = 10;
    bool Autorun = false;
    QString AutorunImage;
    QString AutorunSound;
    qint16 AutorunLegend = 1;
    bool ShowReadme = false;
    QString ReadmeFile;

    // Writes the 36 keys in their order into sFileName (a suite path), key by
    // key over what the file holds: keys not written keep their values. With
    // bSavePaths the file fields are written as held (a template); without,
    // as names without folders, and DocFile as sMainDocRelPath, a backslash
    // and the document's name (the bare name when sMainDocRelPath is empty).
    // The file is replaced whole once every key is written, so a failed save
    // leaves the old file. Returns false when it cannot be written.
    bool SaveToFile(const QString& sFileName, bool bSavePaths, const QString& sMainDocRelPath) const;

    // Reads the file into the fields. A missing file or key gives the
    // defaults of the format (not the initial values above); a file of the
    // suite's own installation (SetupType MxProgramFiles) sets nothing else.
    // A number that does not fit its field reads as 0 and leaves a line in
    // the error log.
    void LoadFromFile(const QString& sFileName);
};

// The proposed installation folder (DefaultInstallDir) is kept relative to
// the home folder of whoever installs the package: "~" is that home folder,
// "~\Corsi\Storia" a folder below it. A folder with neither drive nor root
// ("Storia") lies below it too; an absolute folder ("C:\Brevano", as older
// packages keep it) is used as it is.
inline const QString kHomeFolderMark = QStringLiteral("~");
// The folder as a package keeps it: a folder below `home` (both suite paths)
// in the "~" form, any other as it is.
QString HomeRelativeFolder(const QString& folder, const QString& home);
// The folder on the installing machine, for the user whose home is `home`.
QString ResolveHomeFolder(const QString& folder, const QString& home);

} // namespace builder
