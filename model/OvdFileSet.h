#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The three files of a document (".ovd" and the side files ".ovf", ".ovt")
// replaced as one set, so that a reader never pairs new indexes with old
// names.
//
// A save stages each new file complete under "<file>.new" (each through the
// atomic save, so a staged name only ever shows whole, synced content); a
// member whose file goes is staged as an empty "<file>.new". Then it creates
// the empty commit marker "<document>.commit": from the marker on the new
// set is decided, and what to do with each member is told by its staged
// file. The staged files are renamed over their targets (an empty one
// removes its target, then itself), the folder is synced, and the marker
// goes last. The marker holds nothing, so it costs no sync of its own; a
// marker of older saves, which lists the action of each member, is still
// honoured.
// Whoever opens the document first finishes an interrupted save: with a
// marker it completes the renames (each done step is skipped), without one
// it removes the staged files of a save that never reached its marker. So a
// save killed at any moment leaves the whole old set or the whole new one.
namespace model {

class OvdFileSet
{
public:
    enum Member { Document, FileNames, FontNames };
    static constexpr int kMembers = 3;

    explicit OvdFileSet(const QString& documentPath);

    // The suite path of a member and of its staged copy.
    QString Target(Member member) const;
    QString Staged(Member member) const;
    QString Marker() const;

    // The new content of a member; nullopt (or no bytes) removes the
    // member's file.
    void SetContent(Member member, std::optional<QByteArray> content);
    // Stages, marks, renames and clears the marker; throws platform::Error.
    // A failure before the marker leaves the old set and no staged files.
    void Commit();

    // Completes or undoes a save interrupted at the document's path.
    // Throws platform::Error when an interrupted save cannot be completed.
    static void Recover(const QString& documentPath);

    // Called at each step of Commit with the step's name; tests stop the
    // process there.
    static void SetStepHook(std::function<void(const QString& step)> hook);

private:
    // The host paths of the members, their staged copies and the marker,
    // resolved once: the staged files and the marker are the save's own and
    // keep the exact names it gave them.
    struct HostNames
    {
        std::array<QString, kMembers> target;
        std::array<QString, kMembers> staged;
        QString marker;
        QString folder;
    };
    HostNames Hosts() const;

    void Step(const QString& name) const;
    // Actions per member: 'R' replace, 'D' remove, 0 nothing left to do.
    void Apply(const HostNames& hosts, const std::array<char, kMembers>& actions) const;
    void RemoveStaged(const HostNames& hosts) const;

    QString m_documentPath;
    std::array<std::optional<QByteArray>, kMembers> m_content;
};

} // namespace model
