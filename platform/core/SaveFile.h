#pragma once

#include <QString>
#include <memory>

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

class SaveFile
{
public:
    // suitePath is a suite path (C:\...) of the file to write.
    explicit SaveFile(const QString& suitePath);
    ~SaveFile();

    // Opens the temporary file; throws platform::Error on failure.
    void Open();
    QIODevice* Device() const;
    // Writes the bytes at the end; throws platform::Error, in Italian, when
    // the disk does not take them all.
    void Write(const QByteArray& bytes);
    // Renames the finished file over the target; throws on failure.
    void Commit();

private:
    void Discard();

    QString m_suitePath;
    QString m_target;    // the host file written, links followed
    QString m_temporary; // the host name of the file being written
    int m_fd = -1;
    std::unique_ptr<QFile> m_file;
};

// Writes the whole content at once through SaveFile.
void WriteFileAtomically(const QString& suitePath, const QByteArray& content);

} // namespace platform
