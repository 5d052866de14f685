#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace text {

// The backup copies of a text beside it, by level: 1 keeps the version
// before the last save as ".tbk"; 2 also the one before as ".tb2"; 3 also
// the one before that as ".tb3"; any other level keeps none. A copy's name
// is the file's path less the extension of its file name ("C:\a\notes.old.atx"
// gives "C:\a\notes.old.tbk", "C:\my.dir\notes" gives "C:\my.dir\notes.tbk").
//
// Turning the chain moves the file and each copy one place on and puts the
// oldest copy aside; a save then writes the new file in the file's place.
// Until Finish, Undo puts every file back where it was, so a save that fails
// leaves the file and its copies as they were. Missing files are passed over.
class BackupChain
{
public:
    BackupChain(QString path, int level);
    BackupChain(BackupChain&&) = default;
    BackupChain& operator=(BackupChain&&) = default;
    ~BackupChain();

    // The name of copy n (1 ".tbk", 2 ".tb2", 3 ".tb3").
    QString Copy(int n) const;
    // The path less the extension of its file name.
    static QString BaseName(const QString& path);

    // Throws platform::Error, after putting back what it moved, when a file
    // cannot be moved.
    void Turn();
    // Puts back whatever Turn moved.
    void Undo();
    // The turn stands: the oldest copy put aside goes.
    void Finish();

    // Called before each move with a word for it ("aside", "copy", "file");
    // tests make a move fail by throwing there.
    static void SetStepHook(std::function<void(const QString& step)> hook);

private:
    struct Move
    {
        QString from;
        QString to;
    };
    void Rename(const QString& step, const QString& from, const QString& to);

    QString m_path;
    int m_level;
    std::vector<Move> m_done;
    QString m_aside; // the oldest copy, put aside until Finish
};

} // namespace text
