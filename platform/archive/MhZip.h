#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

// The compression control of the suite: ZIP archives (deflate, level 6,
// names with "/" and in UTF-8) made from a list of files relative to a base
// folder, listed and extracted again, cut into disk volumes "Name.001",
// "Name.002" ... when written into the root of a removable medium.
//
// Callers drive it through its members, by name or by the numbers of the
// table Members(): the archive (6), the keep-folders switch (11), the file
// list (13), the result code (15), the cancel switch (16) and the action
// (17), whose setting runs the action at once: 1 lists the archive's entries,
// 2 compresses the file list into the archive, 6 extracts. While an action
// runs the control raises Progress and Prompt; their handlers may set Cancel
// to stop it. No current folder is changed: compressing reads from BaseFolder,
// extracting writes into TargetFolder.
//
// Extraction writes only plain files and folders below the target: an entry
// that is a link or a device, that is absolute, names a drive ("C:\x") or
// holds ".." is refused, and every file is written under a temporary name and
// renamed into place only once whole. What a file may take is bounded: never
// more than the size its entry declares, nor more than the free space of the
// target when it declares one, and an entry that grows past kExpansionFloor
// at more than kMaxExpansion times the compressed bytes it took is refused.
// A failed action tells why (FailureReason, FailureText) and in which entry
// (FailedEntry).
namespace platform::archive {

// Result codes of an action (member 15), also the message types of the
// Progress events that report them.
namespace ZipCode {
constexpr int Ok = 0;                // Progress: a step of the work
constexpr int ArchiveNotFound = -1;  // the archive or one of its volumes cannot be found
constexpr int BadArchive = -2;       // not a ZIP archive, or damaged
constexpr int WriteError = -3;       // the archive or a volume cannot be written
constexpr int Stopped = -4;          // stopped by the cancel switch or a disk request refused
constexpr int EntryRefused = -5;     // an entry that may not be extracted
constexpr int ExtractError = -6;     // an extracted file or folder cannot be written
constexpr int NothingToExtract = -7; // no entry matches the specification outside the exclusions
constexpr int NothingToCompress = -8;// no file of the list could be found
constexpr int BadSettings = -9;      // no archive named, an unknown action, or an action already running
constexpr int ReadError = -10;       // a listed file cannot be read
// Progress only: a listed file is missing (or lies outside the base folder)
// and is left out; the archive goes on.
constexpr int MissingFile = 102;
// Prompt only: the next disk is needed.
constexpr int NextDisk = 1;
} // namespace ZipCode

// Why an action failed, finer than its result code (FailureReason).
namespace ZipFailure {
constexpr int None = 0;
constexpr int NotAnArchive = 1;       // not a ZIP archive, or its records are damaged
constexpr int Truncated = 2;          // the archive ends before its end: cut short, or its next volume is missing
constexpr int DamagedEntry = 3;       // an entry's data do not decompress or fail their check sum
constexpr int UnsafeName = 4;         // an entry's name would leave the target folder
constexpr int LinkEntry = 5;          // an entry that is a link
constexpr int SpecialEntry = 6;       // an entry that is a device, a pipe or a socket
constexpr int FolderBlocked = 7;      // a link or a file stands in the target where an entry's folder goes
constexpr int LargerThanDeclared = 8; // an entry's data are larger than the size it declares
constexpr int AbsurdExpansion = 9;    // an entry expands beyond any reasonable ratio
constexpr int DiskFull = 10;          // no room left on the target's disk
constexpr int AccessDenied = 11;      // the target cannot be written
constexpr int WriteFailed = 12;       // another error writing into the target
constexpr int MissingVolume = 13;     // the archive or one of its volumes cannot be found
constexpr int ReadFailed = 14;        // the archive or one of its volumes cannot be read
} // namespace ZipFailure

// The reason, in words for the user.
QString ZipFailureText(int reason);

// The bounds of an entry's expansion (see above).
constexpr qint64 kExpansionFloor = 64 * 1024 * 1024;
constexpr qint64 kMaxExpansion = 256;

// Actions (member 17).
namespace ZipAction {
constexpr int List = 1;
constexpr int Compress = 2;
constexpr int Extract = 6;
} // namespace ZipAction

// Prompt replies.
namespace ZipReply {
constexpr int GoOn = 1;
constexpr int Stop = 2;
} // namespace ZipReply

class MhZip : public QObject
{
    Q_OBJECT

public:
    explicit MhZip(QObject* parent = nullptr);
    ~MhZip() override;

    // 6: the archive's suite path (its first volume).
    const QString& ArchiveFile() const { return m_archiveFile; }
    void setArchiveFile(const QString& suitePath) { m_archiveFile = suitePath; }
    // 11: entries keep their folders: compressing stores each file's path
    // relative to the base folder, extracting recreates it below the
    // target. Off: bare file names both ways. Off when created.
    bool KeepFolders() const { return m_keepFolders; }
    void setKeepFolders(bool on) { m_keepFolders = on; }
    // 13: the files to compress, relative to BaseFolder, separated by blanks
    // (QuoteListEntry). An entry naming a folder brings its whole tree (no
    // symbolic link followed); "*" and "?" in an entry's last part pick the
    // matching files of its folder. Entries that are missing, absolute, on
    // another drive or above the base are reported (MissingFile) and left out.
    const QString& FileList() const { return m_fileList; }
    void setFileList(const QString& list) { m_fileList = list; }
    // A file stored under a name of its own, relative to the base folder
    // ("Corso\Font\Font.lst"), read from anywhere (a suite path): what a
    // program makes for the archive alone, without writing it into the
    // folder the archive is made from. Placed files come before the file
    // list, in the order placed; a name that is absolute or holds ".." is
    // left out as missing. ClearPlacedFiles forgets them.
    void PlaceFile(const QString& entryName, const QString& suitePath);
    void ClearPlacedFiles() { m_placed.clear(); }
    // 15: the result code of the last action (ZipCode).
    int Result() const { return m_result; }
    // 16: set while an action runs, it stops the action (result Stopped).
    // Cleared when an action starts.
    bool Cancel() const { return m_cancel; }
    void setCancel(bool on) { m_cancel = on; }
    // 17: the last action; setting it runs the action (ZipAction).
    int Action() const { return m_action; }
    void setAction(int action);

    // The folder the file list is relative to; empty: the program's current
    // folder.
    const QString& BaseFolder() const { return m_baseFolder; }
    void setBaseFolder(const QString& suiteFolder) { m_baseFolder = suiteFolder; }
    // The folder extraction writes into (created when missing); empty: the
    // program's current folder.
    const QString& TargetFolder() const { return m_targetFolder; }
    void setTargetFolder(const QString& suiteFolder) { m_targetFolder = suiteFolder; }
    // The entries to extract (MatchesItem; "*.*" for all), blank-separated.
    const QString& FileSpec() const { return m_fileSpec; }
    void setFileSpec(const QString& list) { m_fileSpec = list; }
    // Entries not to extract, blank-separated like FileSpec.
    const QString& ExcludeList() const { return m_excludeList; }
    void setExcludeList(const QString& list) { m_excludeList = list; }

    // After a listing: the number of entries, the selected entry (from 0)
    // and its name as stored (folders end with "/"). A failed listing leaves
    // no entries.
    int EntryCount() const { return int(m_entries.size()); }
    int EntryIndex() const { return m_entryIndex; }
    void setEntryIndex(int index) { m_entryIndex = index; }
    QString EntryName() const;

    // After a failed action: why (ZipFailure), the reason in words, and the
    // name of the entry it failed in as stored ("" when it failed outside
    // any entry: opening the archive, between two entries, a missing
    // volume). None and "" after a success.
    int FailureReason() const { return m_failureReason; }
    QString FailureText() const { return ZipFailureText(m_failureReason); }
    const QString& FailedEntry() const { return m_failedEntry; }

    struct Member
    {
        int number; // 0 when the member has no number
        const char* name;
        std::function<QVariant(const MhZip&)> get;
        std::function<void(MhZip&, const QVariant&)> set; // empty: read only
    };
    static const std::vector<Member>& Members();
    // Read and write a member; throws platform::Error 438 for a member the
    // control does not have or that cannot be written.
    QVariant Property(int number) const;
    void SetProperty(int number, const QVariant& value);
    QVariant Property(const QString& name) const;
    void SetProperty(const QString& name, const QVariant& value);

signals:
    // operation: the running action; messageType: ZipCode (0 while working,
    // MissingFile, or the code of an error or of the stop); percent: of the
    // whole list while compressing, of the entry while extracting; method: 8
    // (deflate) while compressing, else 0; archiveFile: the volume at work;
    // fileName: the suite path of the file read or written. While extracting,
    // an error names the file of the entry it happened in, or none when it
    // happened outside an entry.
    void Progress(int operation, int messageType, int percent, int method, const QString& archiveFile,
                  const QString& fileName);
    // messageType NextDisk: the disk `*diskNumber` (1 for the archive's first
    // volume) is needed for the volume `fileName` of `archiveFile`. A handler
    // may rewrite the number and answers *reply: ZipReply::GoOn once the disk
    // is in, ZipReply::Stop to stop (the default). With no handler connected
    // nothing is asked: a missing volume gives ArchiveNotFound, a full disk
    // WriteError.
    void Prompt(int operation, int messageType, int* diskNumber, const QString& archiveFile,
                const QString& fileName, int* reply);

private:
    int Compress();
    int List();
    int Extract();
    // Raises Progress; false when a handler has set Cancel.
    bool Report(int operation, int messageType, int percent, const QString& volume, const QString& fileName);
    // The request for a disk that raises Prompt.
    std::function<bool(int, const QString&)> DiskAsker(int operation);

    QString m_archiveFile;
    bool m_keepFolders = false;
    QString m_fileList;
    struct Placed
    {
        QString entryName;
        QString suitePath;
    };
    std::vector<Placed> m_placed;
    int m_result = 0;
    bool m_cancel = false;
    int m_action = 0;
    bool m_running = false;
    QString m_baseFolder;
    QString m_targetFolder;
    QString m_fileSpec = QStringLiteral("*.*");
    QString m_excludeList;
    QStringList m_entries;
    int m_entryIndex = 0;
    int m_failureReason = ZipFailure::None;
    QString m_failedEntry;
};

} // namespace platform::archive
