#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class DocumentLock;
}

// The three files of a document (".ovd" and the side files ".ovf", ".ovt")
// replaced as one set, so that a reader never pairs new indexes with old
// names, even when two programs save the same document at once.
//
// A save takes the document's lock (platform/core/DocumentLock.h) for its
// whole length; readers take it while they read the set. Each save gives
// its files a tag of its own ("s<process>-<count>"): it stages each new
// file complete and synced under "<file>.<tag>.new", beside the file it
// replaces (beside the target of a symbolic link: the link stays a link),
// with that file's permissions and owner; a member whose file goes is
// staged as an empty "<file>.<tag>.new". Once the staged files' folders are
// synced (their names on the disk), it creates the empty commit marker
// "<document>.<tag>.commit" and syncs it and its folder: from the marker on
// the new set is decided, and what to do with each member is told by its
// staged file. The staged files are renamed over their targets (an empty
// one removes its target, then itself), the folders are synced, and the
// marker goes last. The untagged names of earlier versions ("<file>.new",
// "<document>.commit", and a marker that lists the action of each member)
// are still honoured.
// Whoever takes the lock first after a save was interrupted (a reader, or
// the next save) finishes it: with a marker it completes the renames (each
// done step is skipped), without one it removes the staged files of a save
// that never reached its marker. So a save killed at any moment leaves the
// whole old set or the whole new one.
namespace model {

class OvdFileSet
{
public:
    enum Member { Document, FileNames, FontNames };
    static constexpr int kMembers = 3;

    explicit OvdFileSet(const QString& documentPath);
    ~OvdFileSet();

    // The suite path of a member. The side files are named after the
    // document's file once its symbolic links are followed.
    QString Target(Member member) const;
    // The suite paths of the side files of the document at documentPath.
    static QStringList SideFiles(const QString& documentPath);

    // The new content of a member; nullopt (or no bytes) removes the
    // member's file.
    void SetContent(Member member, std::optional<QByteArray> content);
    // Locks, finishes an interrupted save, stages, marks, renames and clears
    // the marker; throws platform::Error. A failure before the marker leaves
    // the old set and no staged files.
    void Commit();

    // Holds the document's set still while it is read: finishes an
    // interrupted save first, then keeps every save out until it goes.
    // Throws platform::Error when an interrupted save cannot be completed.
    class Reading
    {
    public:
        explicit Reading(const QString& documentPath);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        std::unique_ptr<platform::DocumentLock> m_lock;
    };

    // Completes or undoes a save interrupted at the document's path.
    // Throws platform::Error when an interrupted save cannot be completed.
    static void Recover(const QString& documentPath);

    // Called at each step of Commit with the step's name ("locked",
    // "writing <member>", "syncing <member>", "staged <member>", "marked",
    // "renamed <member>"); tests stop the process there, or throw
    // platform::Error to stand for a failure of that step.
    static void SetStepHook(std::function<void(const QString& step)> hook);

private:
    // The host paths of the members (symbolic links followed), resolved
    // once for the whole save.
    struct HostNames
    {
        std::array<QString, kMembers> target;
        QString folder; // the document's
    };
    HostNames Hosts() const;
    // Under the lock: finishes or undoes what earlier saves left.
    void RecoverLocked(const HostNames& hosts) const;

    void Step(const QString& name) const;
    // Actions per member: 'R' replace, 'D' remove, 0 nothing left to do.
    void Apply(const HostNames& hosts, const QString& tag, const std::array<char, kMembers>& actions) const;

    QString m_documentPath;
    std::array<std::optional<QByteArray>, kMembers> m_content;
};

} // namespace model
