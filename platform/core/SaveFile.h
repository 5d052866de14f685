#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFile;
class QIODevice;

// The one way the suite writes a file: into a temporary file of its own in
// the same folder, renamed over the target on Commit, so a failed save never
// loses the old file and two programs saving at once never write into each
// other's temporary file. Destroying it without Commit leaves the target
// untouched.
//
// The new file keeps what the old one had: its permissions (a file only its
// owner could read stays so) and, where the system lets the program, its
// owner and group. A target that is a symbolic link is written through: the
// link stays a link and the file it points to gets the new content.
//
// The temporary file, ".<name>.<8 letters>.tmp", carries its writer's mark
// until it is renamed or removed: a lock on its first byte that the system
// drops when the writer ends in any way. A save stopped midway (a program
// killed) leaves its temporary file behind, unmarked; the next save of the
// same file removes such files (RemoveStaleTemporaries), never one whose
// writer still runs.
namespace platform {

// The host file a path stands for once symbolic links are followed; the
// last link's target may not exist yet. Throws platform::Error naming source
// on a loop of links.
QString FollowLinks(const QString& hostPath, const QString& source);

// The permissions and owner of an existing file, to give the file that
// replaces it.
struct FileKeeping
{
    bool exists = false;
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
};
FileKeeping KeepingOf(const QString& hostPath);
// Gives an open file the owner (where the system allows it) and then the
// permissions kept.
void ApplyKeeping(int fd, const FileKeeping& keeping);

// Makes what was written durable, through the one call the suite syncs
// with: an open file's content (SyncFile), or the names of a folder, given
// by its host path (SyncFolder: a new, renamed or removed file's name stays
// after a crash only once its folder is synced). 0, or the system's error
// number.
int SyncFile(int fd);
int SyncFolder(const QString& hostFolder);
// Puts a call in the place of fsync for both, for tests that follow what is
// synced; an empty function puts the system's back.
void SetFileSyncForTests(std::function<int(int fd)> sync);

// Removes the temporary files a save of the file (host path) left behind
// when its writer stopped midway: those of its name whose mark no one holds.
// Files it cannot open to mark, or cannot tell, stay. Every SaveFile does it
// before it writes outside a batch; a program opening a document to change
// it does it too (common::DocumentClaim::ToOpen).
void RemoveStaleTemporaries(const QString& hostPath);

class SaveBatch;

class SaveFile
{
public:
    // suitePath is a suite path (C:\...) of the file to write.
    explicit SaveFile(const QString& suitePath);
    // The host file the caller already found for suitePath (a folder it
    // listed once), which suitePath names in messages.
    SaveFile(const QString& suitePath, const QString& hostPath);
    ~SaveFile();

    // Opens the temporary file; throws platform::Error on failure.
    void Open();
    QIODevice* Device() const;
    // Writes the bytes at the end; throws platform::Error, in Italian, when
    // the disk does not take them all.
    void Write(const QByteArray& bytes);
    // Syncs the finished file and renames it over the target; throws on
    // failure. A file opened while a SaveBatch stood on this thread is
    // handed to that batch instead, and reaches its name when the batch
    // finishes; once that batch has finished or is gone, the file is
    // committed alone, as one opened outside any batch.
    void Commit();

private:
    void Discard();
    // Lets go of the writer's mark (the file is renamed or gone).
    void ReleaseMark();

    QString m_suitePath;
    QString m_host;      // the host file when the caller found it
    quint64 m_batch = 0; // the batch standing when it was opened (0: none)
    QString m_target;    // the host file written, links followed
    QString m_temporary; // the host name of the file being written
    int m_fd = -1;
    // The descriptor that holds the writer's mark until the rename.
    int m_markFd = -1;
    std::unique_ptr<QFile> m_file;
};

// Writes the whole content at once through SaveFile.
void WriteFileAtomically(const QString& suitePath, const QByteArray& content);

// Many files saved as one piece of work (a site of pages and pictures),
// synced to the disk once rather than file by file. Every SaveFile this
// thread opens while a batch stands is written into its temporary file as
// always, but its Commit neither syncs nor renames it: the batch takes it
// (one committed after the batch finished or went is committed alone).
// Finish then
//   1. syncs the file systems that hold the temporary files (one flush of
//      each, where a sync per file would wait for the disk once a file),
//   2. renames each temporary file over its target, in the order saved,
//   3. syncs the folders, so that the new names are on the disk too,
// and only then returns; a failure of any step throws platform::Error in
// Italian and removes the temporary files not renamed yet. A batch
// destroyed without Finish (a failed save, an exception) removes its
// temporary files and leaves every target as it was.
//
// What a crash leaves: before the renames, every target as it was (and
// hidden temporary files beside them); during them, each target either its
// old content or its whole new content, never part of one, since nothing is
// renamed before every new content is on the disk; after Finish, the new
// files. A file of the batch shows at its name only once the batch finished,
// and carries no writer's mark while it waits (a batch may hold more files
// than a program may keep open): no save of the same name should clean up
// meanwhile. Batches nest: a file goes to the innermost.
class SaveBatch
{
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    void Finish();
    // Files handed to the batch and not renamed yet.
    int Pending() const { return int(m_files.size()); }

    // The call that syncs a file system through a descriptor of one of its
    // folders (syncfs unless a test puts a failing one in its place); an
    // empty function puts the system's back.
    static void SetFileSystemSyncForTests(std::function<int(int fd)> sync);

private:
    friend class SaveFile;
    struct Saved
    {
        QString temporary; // host paths
        QString target;
        QString suitePath;
    };
    struct Folder
    {
        QString hostPath;
        int fd = -1;
        unsigned long long device = 0;
    };
    // The batch of that serial while it stands on this thread and has not
    // finished; nullptr once it has (a file committed late goes alone).
    static SaveBatch* Standing(quint64 serial);
    // Opens the folder of a file before its temporary file is written, so
    // that a failure of the disk meanwhile is reported by the sync.
    void Watch(const QString& hostFolder, const QString& suitePath);
    void Take(Saved file) { m_files.push_back(std::move(file)); }
    void Discard();

    SaveBatch* m_outer;
    // Told apart by serial, never by address: a batch made later in the
    // place of an ended one is another batch.
    quint64 m_serial;
    bool m_finished = false;
    std::vector<Saved> m_files;
    std::vector<Folder> m_folders;
};

} // namespace platform
