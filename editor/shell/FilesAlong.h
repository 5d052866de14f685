#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace model {
class classOvdDocument;
} // namespace model

namespace editor {

// The files a document names inside its folder's tree (its windows' files,
// node sounds, button pictures, the files its links name, and the files of
// its slides and forms), brought into another folder when the document is
// saved there under the same relative names. A different file already there
// is never replaced: a name of the document's file list takes a free one
// instead ("name_2.ext" ...); a name a link or a slide gives that meets a
// different file stops the bringing. Nothing of the old folder changes.
class FilesAlong
{
public:
    // Brings the files from the document's old folder into the new one
    // (both suite paths). The same folder brings nothing. False after the
    // user was told why; whatever was copied is removed again.
    bool Bring(model::classOvdDocument& document, const QString& fromFolder, const QString& toFolder);
    // Removes the copies made (unless changed since) and gives back the
    // names changed, as before Bring (when the save that followed failed).
    void Undo(model::classOvdDocument& document);

private:
    // Puts one file at target (a free name beside it when slot is given and
    // a different file stands there): its path there, or "" after telling.
    QString Place(model::classOvdDocument& document, const QString& source, const QString& target, int slot);
    void BringUsed(model::classOvdDocument& document, const QString& source, const QString& placed);

    QString m_from;
    QString m_to;
    bool m_failed = false;
    // Each copy made, with the file it copies.
    std::vector<std::pair<QString, QString>> m_madeFiles;
    QStringList m_madeFolders;
    std::vector<std::pair<int, QString>> m_renamed;
};

} // namespace editor
