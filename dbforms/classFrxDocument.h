#pragma once

#include "model/DocumentResult.h"
#include "model/classFrxDocument.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace dbforms {

class classDataBase;

// A form document: the layout of a database form over its companion
// database. The extension alone tells the kind: ".frt" a table form (one
// record at a time), ".frl" a list form (a chain of lists). The objects stand
// in Doc in drawing order, a later one above an earlier one; records name
// files and fonts by their place in FileList and FontList.
//
// File (little-endian): FileID (8 raw bytes 08 0C 09 0D 17 05 02 12), the
// object count i32, per object its ObjType i32 and its record, then FileList
// and FontList as name-list records. The companion database is the file of
// the same name with the extension "mdb"; the backup made by Save is the
// name with its extension replaced by "frk".
//
// Positions handed to and given by the members are 1-based, as in Doc's
// reports. Only Save changes the file, atomically; a Load that fails leaves
// the form as it was.
class classFrxDocument : public model::classFrxDocument
{
public:
    // What a database bound to the form reads of it, kept apart so that it
    // outlives the form object.
    struct FileState
    {
        QString fileName;
        bool saved = false; // the form was written to its file by Save
    };

    classFrxDocument();
    // Finishes the form's own database (which deletes a database that it
    // created for a form never saved).
    ~classFrxDocument() override;
    classFrxDocument(const classFrxDocument&) = delete;
    classFrxDocument& operator=(const classFrxDocument&) = delete;

    // Empties Doc, gives a new Database and clears Modified; resetLists also
    // gives new empty FileList and FontList.
    void Clear(bool resetLists) override;
    QString FileName() const override { return m_File->fileName; }
    void setFileName(const QString& value) override { m_File->fileName = value; }
    // The folder of FileName without its final backslash; "." without one;
    // "" for an empty name.
    QString Path() const override;
    // The identifier of the file; an empty one is refused with an internal
    // error and the old one kept.
    QString FileID() const { return m_FileID; }
    void setFileID(const QString& value);
    bool Modified() const override { return m_Modified; }
    void setModified(bool value) override { m_Modified = value; }
    const std::shared_ptr<common::classRefCntArray>& FileList() const override { return m_FileList; }
    const std::shared_ptr<common::classRefCntArray>& FontList() const override { return m_FontList; }
    const Objects& Doc() const override { return m_Doc; }
    // The form's own database.
    const std::shared_ptr<classDataBase>& Database() const { return m_Database; }
    std::shared_ptr<const FileState> File() const { return m_File; }

    // Appends an object of a class a form holds (any other is refused with an
    // internal error) and, unless it is a background, a grid or a button,
    // gives it the next Index of its group. Modified is the caller's.
    void AddObj(const std::shared_ptr<model::ModelObject>& object);
    // Inserts the object after position index (1 to Count); no Index given.
    void InsertObj(const std::shared_ptr<model::ModelObject>& object, int index);
    // Removes the object at position index (1 to Count).
    void RemoveObj(int index);
    // The position of the topmost object under the point (twips), -1 for
    // none; a grid under the point answers at once, whatever lies above it.
    int ClickedObj(float x, float y) const;

    // Reads FileName; the form is as it was unless the result is done. An
    // object of an unknown kind is an internal error among its remarks.
    model::LoadResult LoadQuietly();
    // LoadQuietly, its result put before the user. False when not done.
    bool Load() override;
    // Writes FileName, first copying an existing file to the backup when
    // doBackup is set (a backup that fails is a remark). Objects without a
    // kind are left out. A failure keeps Modified.
    model::SaveResult SaveQuietly(bool doBackup);
    // SaveQuietly, its result put before the user.
    void Save(bool doBackup) override;

private:
    bool ValidObjNumber(int index) const;
    qint16 NewObjIndex(qint32 objType) const;
    QByteArray IdBytes() const;

    std::shared_ptr<FileState> m_File;
    QString m_FileID;
    Objects m_Doc;
    std::shared_ptr<common::classRefCntArray> m_FileList;
    std::shared_ptr<common::classRefCntArray> m_FontList;
    std::shared_ptr<classDataBase> m_Database;
    bool m_Modified = false;
};

} // namespace dbforms
