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
// atomic save), then writes the commit marker "<document>.commit", which
// lists what the save does to each of the three. From the marker on the new
// set is decided: the staged files are renamed over their targets, a list
// that is now empty has its side file removed, and the marker goes last.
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

    // The new content of a member; nullopt removes the member's file.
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
    void Step(const QString& name) const;
    void Apply(const std::array<char, kMembers>& actions) const;
    void RemoveStaged() const;

    QString m_documentPath;
    std::array<std::optional<QByteArray>, kMembers> m_content;
};

} // namespace model
