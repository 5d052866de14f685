#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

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
    // the copy failed (told).
    static QString CollectUnderFreeName(const QString& file, const QString& folder);
};

} // namespace editor
