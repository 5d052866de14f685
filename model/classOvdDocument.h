#pragma once

#include "model/DocumentResult.h"
#include "model/ModelObject.h"

#include "common/classRefCntArray.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace model {

class classMxNode;
class classOvdProperties;

// The document of the authoring program and of the player: its numbered
// nodes, its properties, and the two name lists that every record indexes.
// It reads and writes the document file and its side files, and checks
// whether a file may be opened at all. One object lives for the whole run
// (held in a shared_ptr: nodes and windows refer back to it).
//
// File: the 8-byte identifier, the properties record, the node count i32
// (free slots included), the node records. Nothing after them is read. Side
// files: the file list ("ovf") and the font list ("ovt") as text; an empty
// list has none.
class classOvdDocument : public ModelObject, public std::enable_shared_from_this<classOvdDocument>
{
public:
    using NodeList = std::vector<std::shared_ptr<classMxNode>>;

    classOvdDocument();
    ~classOvdDocument() override;

    QString ClassName() const override { return QStringLiteral("classOvdDocument"); }

    // The identifiers: an ordinary document, and one that only the player
    // opens.
    static QByteArray msID_Normal();
    static QByteArray msID_ReadOnly();

    // Full suite path of the document file.
    const QString& FileName() const { return m_FileName; }
    void setFileName(const QString& value) { m_FileName = value; }
    // The folder of FileName without a final "\"; "" without a file name.
    QString Path() const;

    // Names of the files and fonts that records use, by position (-1 none).
    const std::shared_ptr<common::classRefCntArray>& FileList() const { return m_FileList; }
    const std::shared_ptr<common::classRefCntArray>& FontList() const { return m_FontList; }

    // What Save writes at the head of the file; exactly 8 characters.
    const QByteArray& FileID() const { return m_FileID; }
    void setFileID(const QByteArray& value);

    bool Modified() const { return m_Modified; }
    void setModified(bool value) { m_Modified = value; }

    // Node slots; node i is Nodes()[i - 1]. Free slots have State 0.
    const NodeList& Nodes() const { return m_Nodes; }
    // Node i (from 1), or null.
    std::shared_ptr<classMxNode> Node(int i) const;
    // The properties; their Doc is this document.
    const std::shared_ptr<classOvdProperties>& Prop() const;

    // No nodes, new lists and properties, no file name, not modified.
    void Clear();
    // False for an invalid number (reported) or a slot in use.
    bool IsFree(int i) const;
    // The first free slot from 1, 0 when none.
    qint16 FindFreeNode() const;
    void AddNode(const std::shared_ptr<classMxNode>& node);
    void RecycleNode(int i);
    // Releases the names of the node's windows, buttons and sound, removes
    // its windows, frees the slot and resets its properties.
    void FreeNode(int i);

    // Reads FileName with its side files into a new document, and takes its
    // content only when the whole file was read. Shows nothing: a refused
    // file or an error comes back as the result (an older document's
    // conversion notes as its notice).
    LoadResult LoadQuietly();
    // LoadQuietly, then its message (or the conversion's notes) shown. False
    // after a message.
    bool Load();
    // Whether the file may be opened: it exists, has an identifier this
    // program accepts, and its password (if any) is the one given. Shows
    // nothing: Kind::PasswordNeeded (its message the request) when the file
    // has a password and none was given. Never touches this document.
    LoadResult CheckQuietly(const QString& sFileName, const std::optional<QString>& password);
    // CheckQuietly, asking for the password the file needs; a refusal or an
    // error is shown.
    bool CheckPassword(const QString& sFileName);
    // How a save treats a document file that is read-only.
    enum class ReadOnlyFile { Refuse, MakeWritable };
    // Writes the file and its side files as one set and clears Modified.
    // Shows nothing: a read-only file refused (or one that cannot be made
    // writable) and an error at any step of the set's save come back as the
    // result, and Modified stays.
    SaveResult SaveQuietly(ReadOnlyFile readOnly);
    // SaveQuietly, asking first whether a read-only file is to be made
    // writable; a refusal or an error is shown. Returns what came of it.
    SaveResult Save();
    // The question Save asks about a read-only file.
    QString ReadOnlyQuestion() const;

    // Load's progress, 0 to 100.
    void setStatusHandler(std::function<void(qint16 percentage)> handler) { m_Status = std::move(handler); }

    // The smallest node record in a file.
    static constexpr qint64 kMinimumNodeRecord = 24;

private:
    bool ValidNodeNumber(int i) const;
    void Status(qint16 percentage) const;
    // The body after the identifier; errors pass to the caller.
    void ReadBody(platform::BinaryReader& file, bool progress);
    QByteArray Written() const;
    // Every stored index names a slot of its list; throws otherwise. A list
    // whose side file is missing lost every name: it is given free slots
    // for the indexes the records hold, so that their windows report a
    // missing file instead of the whole document being refused.
    void CheckIndexes(bool fileListRead, bool fontListRead);
    // Takes the content of a document read from a file.
    void Adopt(classOvdDocument& read);

    QString m_FileName;
    QByteArray m_FileID;
    bool m_Modified = false;
    NodeList m_Nodes;
    std::shared_ptr<classOvdProperties> m_Prop;
    std::shared_ptr<common::classRefCntArray> m_FileList = std::make_shared<common::classRefCntArray>();
    std::shared_ptr<common::classRefCntArray> m_FontList = std::make_shared<common::classRefCntArray>();
    std::function<void(qint16)> m_Status;
};

} // namespace model
