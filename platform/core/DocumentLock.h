#pragma once

#include <QString>
#include <memory>
#include <optional>

// Locks on a document that programs share: a small hidden lock file beside
// the document (".<name>.lock"; beside the file a symbolic link points to),
// which is made once and left in place, and locks on its bytes that the
// system drops when the program that took them ends in any way:
// - byte 0 guards the document's files while they are read or replaced: a
//   save holds it alone (DocumentLock::Exclusive), readers together
//   (DocumentLock::Shared), so a reader never pairs files of two saves and
//   two saves never mix;
// - byte 1 is the claim of the one program that has the document open to
//   change it (EditClaim); the lock file's text names it, for the others to
//   say who has it open, and its process, so that a claim whose process
//   has ended (kept alive only by a process it started) is taken over.
// Where the lock file cannot be made (a read-only folder or disk, which no
// one saves into) nothing is locked and readers go on.
namespace platform {

// The host path of the lock file of a document (host path).
QString LockFileOf(const QString& hostDocument);

class DocumentLock
{
public:
    enum Kind { Shared, Exclusive };

    // Takes the lock, waiting while other programs hold it; throws
    // platform::Error naming source when it stays held for long (a program
    // that stopped in the middle of a save).
    DocumentLock(const QString& hostDocument, Kind kind, const QString& source);
    ~DocumentLock();
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    // False when no lock file could be made or opened.
    bool Held() const { return m_fd >= 0 || m_nested; }

private:
    QString m_lockFile;
    int m_fd = -1;
    bool m_nested = false;
};

// A program's claim on a document it has open for changing.
class EditClaim
{
public:
    // Who has a document open: the program's title, the user and the
    // computer, as the holder wrote them.
    struct Holder
    {
        QString program;
        QString user;
        QString host;
    };

    // Claims the document for this program (its title as users know it). A
    // claim this process already holds on the same file is shared, never
    // refused. Taken() tells whether the claim is this program's.
    static std::shared_ptr<EditClaim> Take(const QString& hostDocument, const QString& program);
    ~EditClaim();
    EditClaim(const EditClaim&) = delete;
    EditClaim& operator=(const EditClaim&) = delete;

    bool Taken() const { return m_fd >= 0; }
    // Who holds the document when another program has claimed it (empty
    // texts for what the holder did not tell); nothing when the claim is
    // this program's, or when no claim can be made there (a read-only
    // folder).
    const std::optional<Holder>& Other() const { return m_other; }
    // The holder whose claim this program took over because its process,
    // on this machine, no longer runs; nothing otherwise.
    const std::optional<Holder>& StaleHolder() const { return m_staleHolder; }

private:
    EditClaim() = default;
    // A fresh lock file, claimed, in place of one a process that ended
    // still seems to claim; -1 when it cannot be done safely now.
    static int TakeOver(const QString& hostDocument, const QString& lockFile, int staleFd);
    // The lock file's text: the program, the user, the computer and the
    // process.
    void WriteHolder(const QString& program);

    QString m_lockFile;
    int m_fd = -1;
    std::optional<Holder> m_other;
    std::optional<Holder> m_staleHolder;
};

// "Brevano Orvanto (utente anna, computer studio)": the holder as the
// messages name it.
QString DescribeHolder(const EditClaim::Holder& holder);

} // namespace platform
