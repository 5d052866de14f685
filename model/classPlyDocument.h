#pragma once

#include "model/DocumentResult.h"
#include "model/SlideObject.h"
#include "model/classDragDropProp.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace model {

// One slide in memory: its objects in display order (each later object is
// drawn over the earlier ones) and its drag-and-drop settings, read from and
// written to a ".ply" file.
//
// File, little-endian: the 8-byte identifier (normal or protected copy), the
// i32 number of objects, for each object its ObjType i32 and its record,
// then the drag-and-drop settings record. A file that begins with neither
// identifier is an older slide, read by the converter of version-2.0 slides.
class classPlyDocument
{
public:
    using Objects = std::vector<std::shared_ptr<SlideObject>>;

    classPlyDocument();

    // The identifiers of a slide and of a protected copy.
    static const QByteArray& msID_Normal();
    static const QByteArray& msID_ReadOnly();

    // The objects, counted from 1.
    const Objects& Doc() const { return m_Doc; }
    int Count() const { return static_cast<int>(m_Doc.size()); }
    std::shared_ptr<SlideObject> Item(int position) const;

    // Kept by Clear.
    classDragDropProp& DragDropProp() { return *m_DragDropProp; }
    const classDragDropProp& DragDropProp() const { return *m_DragDropProp; }

    // Full suite path of the slide file.
    const QString& FileName() const { return m_FileName; }
    void setFileName(const QString& value) { m_FileName = value; }
    // The folder part of FileName.
    QString Path() const;
    // The identifier Save writes first; an empty one is refused.
    const QByteArray& FileID() const { return m_FileID; }
    void setFileID(const QByteArray& value);
    bool Modified() const { return m_Modified; }
    void setModified(bool value) { m_Modified = value; }

    // A new empty collection; FileName, FileID and DragDropProp stay.
    void Clear();
    // Appends one of the six slide-object classes, giving all but a
    // background the next Index of its kind.
    void AddObj(const std::shared_ptr<ModelObject>& object);
    // Inserts after position i (1 to Count); the Index stays as it is.
    void InsertObj(const std::shared_ptr<ModelObject>& object, int i);
    void RemoveObj(int i);
    // The first object of the kind, or null.
    std::shared_ptr<SlideObject> ContainsObj(qint32 eObjType) const;
    // The position of the topmost object under a point in twips of the
    // slide, the background only when nothing else is hit, or -1.
    int ClickedObj(int x, int y) const;

    // Reads FileName. Shows nothing: a refused file or a read error comes
    // back as the result, and a failed load leaves the slide as it was.
    LoadResult LoadQuietly();
    // LoadQuietly, then its message shown; true on success.
    bool Load();
    // Writes FileName, first copying an existing file to the backup (".sbk")
    // when DoBackup is True (a failed copy is a remark, and the save goes
    // on). A read-only file is made writable. The file is written whole and
    // renamed over the old one, so a failed save keeps the old file;
    // Modified then stays True. Shows nothing.
    SaveResult SaveQuietly(bool DoBackup);
    // SaveQuietly, then its remarks and message shown; true on success.
    bool Save(bool DoBackup);


private:
    bool ValidObjNumber(int i) const;
    int NextObjIndex(qint32 eObjType) const;
    static bool IsSlideObject(const std::shared_ptr<ModelObject>& object);
    // Reads a file that begins with a known identifier; throws on damage.
    bool ReadObjects(class QIODevice& device, Objects& objects, classDragDropProp& settings) const;
    // The bodies of the quiet pair, run inside their remark scope.
    LoadResult ReadFile();
    SaveResult WriteFile(bool DoBackup);

    Objects m_Doc;
    std::shared_ptr<classDragDropProp> m_DragDropProp;
    QString m_FileName;
    QByteArray m_FileID;
    bool m_Modified = false;
};

} // namespace model
