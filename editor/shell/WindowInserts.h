#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {
class Error;
} // namespace platform

namespace editor {

// The file questions of the insert commands: each kind of window, and the
// node's sound, has its own title, file types, preview and copy box.
class WindowInserts
{
public:
    enum class Kind { Background, Image, Text, Movie, Ole, Database, Internet, NodeSound };

    struct Question
    {
        QString title;
        QStringList types;
        qint32 preview = 0;
        // Whether the box for copying the file into the document's folder shows.
        bool copyOffered = false;
    };
    static Question QuestionOf(Kind kind);

    // Asks for the file of the kind in open mode. True when confirmed; the
    // chosen suite path goes to file and whether the copy box was ticked to
    // collect. A kind without the box never hands back a file outside the
    // document's folder tree as it is: collect is then True, and the caller
    // copies it in. The player has no such dialog: False.
    static bool AskFile(Kind kind, QString& file, bool& collect);
    // Whether a file lies outside the folder's tree (links followed), where
    // a document may name nothing. False for an empty folder.
    static bool LiesOutside(const QString& file, const QString& folder);

    // Copies a chosen file into the document's folder (asking before a
    // different file of the same name is replaced) and gives its name there;
    // an empty name when the copy failed.
    static QString CollectIntoDocument(const QString& file);
    // Copies a file into a folder without a question: under its own name,
    // or, when a different file has that name, under the first free one of
    // "name_2.ext", "name_3.ext" ...; a file there of the same name and
    // bytes serves as it is. The path of the file in the folder; "" when
    // the copy failed (told). copied, when given, says whether a copy was
    // made.
    static QString CollectUnderFreeName(const QString& file, const QString& folder, bool* copied = nullptr);
    // Tells the user that a file could not be copied into a folder, with
    // what follows from it on a line of its own.
    static void TellCopyFailed(const QString& file, const QString& folder, const platform::Error& error,
                               const QString& after = QString());
    // Whether two files hold the same bytes, read a piece at a time.
    static bool SameBytes(const QString& first, const QString& second);
};

} // namespace editor
