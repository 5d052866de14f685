/*
 * Keeps a document's nodes, properties and two name lists, and loads, checks and saves them.
 * Windows, buttons and fields refer to files and fonts by index, so nodes and lists must always be
 * replaced together. LoadQuietly reads into a second document and Adopt takes its contents over
 * once everything has been checked; SaveQuietly builds the bytes in memory and commits them with
 * the side files as one set. The quiet methods return a result, while Load, CheckPassword and Save
 * show it. The document must be owned by a shared_ptr before nodes are added or loaded, since
 * shared_from_this is used.
 */
#include "model/classMxWinBackg.h"
#include "model/Remarks.h"
#include "model/WindowKinds.h"
#include "model/classMxWinImage.h"
#include "model/classOvdDocument.h"

#include "model/Document45Reader.h"
#include "model/ReadDocument45.h"
#include "model/OvdFileSet.h"
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWindow.h"
#include "model/classOvdProperties.h"
#include "model/classMxTextField.h"

#include "common/AppContext.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Events.h"

#include <QFile>

namespace model {

namespace {

constexpr char kNormal[] = {0x08, 0x0C, 0x03, 0x05, 0x00, 0x1A, 0x0D, 0x09};
constexpr char kReadOnly[] = {0x0A, 0x2C, 0x7C, 0x7F, 0x2C, 0x7E, 0x1B, 0x13};
constexpr int kIdLength = 8;
// Node numbers are handed out as qint16, whose highest value this is.
constexpr qint32 kMaxNodes = 32767;

const QChar kLineBreak(10);

QString Described(const QString& head, const QString& file, const platform::Error& error)
{
    return head + platform::ShownPath(file) + QStringLiteral(" (") + error.description() + QLatin1Char(')');
}

// The player (version 2) and the programs whose variant says so.
bool PlayerOnlyAccepted()
{
    return common::App().variant().acceptPlayerOnlyDocuments || common::IsPlayer();
}

// A name list as its side file holds it; nullopt for an empty list.
std::optional<QByteArray> SideFile(const common::classRefCntArray& list)
{
    // An empty list gives no content instead of empty bytes; this fits LoadQuietly, where a
    // missing side file counts as an empty list.
    if (list.IsEmpty())
        return std::nullopt;
    return list.SideFileContent();
}

// Checks an index against a list read from its side file, or makes room
// for it in a list whose side file is missing.
void CheckIndex(qint16 index, common::classRefCntArray& list, bool read)
{
    // Index 4 with a missing side file grows the list to 5 entries and passes; index 4 in a list
    // read with 4 entries throws. -1 means no name and passes, while -2 throws in either case.
    if (index >= 0 && !read)
        list.GrowTo(index + 1);
    if (index < -1 || index >= list.Count())
        throw platform::Error(platform::ErrorNumber::BadFileFormat,
                              QStringLiteral("Riferimento a un elenco di nomi non valido"));
}

} // namespace

// The identifier is set here because Clear doesn't touch it. While the constructor runs there is
// no owning shared_ptr yet, so Clear gives the properties an empty document pointer, which Prop
// fills in later.
classOvdDocument::classOvdDocument()
    : m_FileID(msID_Normal())
{
    Clear();
}

classOvdDocument::~classOvdDocument() = default;

QByteArray classOvdDocument::msID_Normal()
{
    // The length is passed because the array has no terminator and holds a zero byte of its own.
    return QByteArray(kNormal, kIdLength);
}

QByteArray classOvdDocument::msID_ReadOnly()
{
    return QByteArray(kReadOnly, kIdLength);
}

// Empty for a document without a file name.
QString classOvdDocument::Path() const
{
    if (m_FileName.isEmpty())
        return QString();
    return common::Utility::GetPath(m_FileName);
}

// A value of another length is reported and the old identifier stays. Written puts it at the head
// of the file, and the loading code picks the format by those bytes.
void classOvdDocument::setFileID(const QByteArray& value)
{
    if (value.size() != kIdLength) {
        ReportInternal(QStringLiteral("classPlyDocument.FileID: identificativo non valido"));
        return;
    }
    m_FileID = value;
}

// Completes the link from the properties back to the document on first use, so other methods
// should come through here when the properties need their Doc. The cast is needed because a const
// method yields a pointer to a const document. If nothing owns the document yet, the link stays
// null.
const std::shared_ptr<classOvdProperties>& classOvdDocument::Prop() const
{
    // Made in the constructor, before this document had an owner.
    if (!m_Prop->Doc())
        m_Prop->setDoc(std::const_pointer_cast<classOvdDocument>(weak_from_this().lock()));
    return m_Prop;
}

// Numbers start at 1, so node 1 is slot 0. A number out of range gives null in silence, where
// ValidNodeNumber would report it.
std::shared_ptr<classMxNode> classOvdDocument::Node(int i) const
{
    if (i < 1 || i > static_cast<int>(m_Nodes.size()))
        return nullptr;
    return m_Nodes[static_cast<size_t>(i - 1)];
}

// Makes new lists instead of emptying the old ones, so buttons and fields still held elsewhere
// keep the names they point at. FileID and the status callback stay.
void classOvdDocument::Clear()
{
    m_Nodes.clear();
    m_FileList = std::make_shared<common::classRefCntArray>();
    m_FontList = std::make_shared<common::classRefCntArray>();
    m_Prop = std::make_shared<classOvdProperties>();
    m_Prop->setDoc(weak_from_this());
    m_FileName.clear();
    m_Modified = false;
}

// Reports a bad number itself, so callers just return.
bool classOvdDocument::ValidNodeNumber(int i) const
{
    if (i >= 1 && i <= static_cast<int>(m_Nodes.size()) && i <= kMaxNodes)
        return true;
    ReportInternal(QStringLiteral("classOvdDocument.ValidNodeNumber: fallito"));
    return false;
}

// State 0 marks a free slot. An invalid number is reported and counts as not free.
bool classOvdDocument::IsFree(int i) const
{
    return ValidNodeNumber(i) && m_Nodes[static_cast<size_t>(i - 1)]->State() == 0;
}

// Returns the number of the first free slot, or 0 if there is none: states 1, 0, 0 give 2. The
// limit in the loop keeps the result within qint16.
qint16 classOvdDocument::FindFreeNode() const
{
    for (size_t i = 0; i < m_Nodes.size() && i < size_t(kMaxNodes); ++i)
        if (m_Nodes[i]->State() == 0)
            return static_cast<qint16>(i + 1);
    return 0;
}

// Appends at the end, so the node's number is the new size of the list. The document must already
// be owned by a shared_ptr, or shared_from_this throws.
void classOvdDocument::AddNode(const std::shared_ptr<classMxNode>& node)
{
    if (!node)
        return;
    node->setDoc(shared_from_this());
    m_Nodes.push_back(node);
}

// Marks the slot as used again, so FindFreeNode passes it by; nothing else in the node changes.
void classOvdDocument::RecycleNode(int i)
{
    if (ValidNodeNumber(i))
        m_Nodes[static_cast<size_t>(i - 1)]->setState(1);
}

// Empties a node but leaves it in its slot: erasing it would shift the numbers of the nodes after
// it. The names its windows, buttons and sound refer to are released from the shared lists on the
// way.
void classOvdDocument::FreeNode(int i)
{
    if (!ValidNodeNumber(i))
        return;
    const auto& node = m_Nodes[static_cast<size_t>(i - 1)];
    // A copy, because RemoveWindow is called on the node inside the loop.
    const classMxNode::WindowList windows = node->Win();
    for (const auto& window : windows) {
        const WindowKindInfo* kind = FindWindowKind(window->WinType());
        // The kind table decides whether a window's buttons are released; the null test covers a
        // window that has no collection.
        if (kind && kind->carries == WindowCarries::Buttons && window->Btn()) {
            for (const auto& button : *window->Btn()) {
                m_FileList->RemoveItem(static_cast<int>(button->UpImageIndex()));
                m_FileList->RemoveItem(static_cast<int>(button->DownImageIndex()));
                m_FontList->RemoveItem(static_cast<int>(button->FontNameIndex()));
            }
        }
        m_FileList->RemoveItem(static_cast<int>(window->FileIndex()));
        node->RemoveWindow(window->Id());
    }
    m_FileList->RemoveItem(static_cast<int>(node->SoundIndex()));
    node->setState(0);
    node->Prop()->Initialize();
}

// Does nothing when no callback is set.
void classOvdDocument::Status(qint16 percentage) const
{
    if (m_Status)
        m_Status(percentage);
}

// Reads what Written puts after the identifier, in the same order: properties, node count, nodes.
// It appends to m_Nodes, so it expects a document without nodes, and an exception leaves it partly
// filled; LoadQuietly therefore calls it on a separate document.
void classOvdDocument::ReadBody(platform::BinaryReader& file, bool progress)
{
    Prop()->GetFromFile(file);
    const qint32 count = file.ReadInt32();
    if (count > kMaxNodes)
        throw platform::Error(platform::ErrorNumber::BadFileFormat, QStringLiteral("Numero di nodi non valido"));
    // Zero or a negative count means a document without nodes, not an error.
    if (count <= 0)
        return;
    // Comes before reserve, so the count is tested against the smallest node record before memory
    // is set aside for it.
    file.CheckCount(count, kMinimumNodeRecord);
    m_Nodes.reserve(static_cast<size_t>(count));
    const auto self = shared_from_this();
    for (qint32 i = 1; i <= count; ++i) {
        auto node = std::make_shared<classMxNode>();
        // Set before the record is read, because windows look up the font and file lists through
        // their document while they read.
        node->setDoc(self);
        node->GetFromFile(file);
        m_Nodes.push_back(std::move(node));
        // Whole percent, rounded down: node 3 of 8 gives 37, the last one 100.
        if (progress)
            Status(static_cast<qint16>(qint64(i) * 100 / count));
    }
}

// Must run after the nodes and both lists have been read. It visits the indexes in the properties,
// nodes, windows, buttons and fields; a list that was read must already contain them, while one
// with no side file grows to the highest index met.
void classOvdDocument::CheckIndexes(bool fileListRead, bool fontListRead)
{
    const auto file = [&](qint16 index) { CheckIndex(index, *m_FileList, fileListRead); };
    const auto font = [&](qint16 index) { CheckIndex(index, *m_FontList, fontListRead); };
    file(m_Prop->DefaultPointerIndex());
    file(m_Prop->ButtonPointerIndex());
    file(m_Prop->OnClickSoundIndex());
    for (const auto& node : m_Nodes) {
        file(node->SoundIndex());
        for (const auto& window : node->Win()) {
            file(window->FileIndex());
            if (window->Btn())
                for (const auto& button : *window->Btn()) {
                    file(button->UpImageIndex());
                    file(button->DownImageIndex());
                    font(button->FontNameIndex());
                }
            if (window->Txf())
                for (const auto& field : *window->Txf())
                    font(field->FontNameIndex());
        }
    }
}

// Takes over nodes, lists and properties but neither FileName nor FileID. The windows hold a weak
// pointer to the document they were read with, which ends with the load, so the document is set
// anew on the properties, nodes and windows; without that their Doc would be null.
void classOvdDocument::Adopt(classOvdDocument& read)
{
    // The buttons and fields keep pointing at the lists they were read
    // with, which become this document's.
    m_Nodes = std::move(read.m_Nodes);
    // The lists have to come along with the nodes, whose indexes mean nothing in other lists.
    m_FileList = read.m_FileList;
    m_FontList = read.m_FontList;
    m_Prop = read.m_Prop;
    const auto self = shared_from_this();
    m_Prop->setDoc(self);
    for (const auto& node : m_Nodes) {
        node->setDoc(self);
        for (const auto& window : node->Win())
            window->setDoc(self);
    }
    m_Modified = false;
}

// Until Adopt is called this document is unchanged, so after a failed or refused load the caller
// still has the old contents.
LoadResult classOvdDocument::LoadQuietly()
{
    // What the records would show in a box comes back as remarks.
    RemarkScope remarks;
    const bool progress = common::App().variant().documentLoadProgress;
    if (progress) {
        Status(0);
        platform::DoEvents();
    }
    auto read = std::make_shared<classOvdDocument>();
    // The file name is needed during the read, since buttons are given the document's folder; the
    // callback lets the second document report progress.
    read->m_FileName = m_FileName;
    read->m_FileID = m_FileID;
    read->m_Status = m_Status;
    try {
        // No save lands between the reading of the document and of its
        // side files.
        const OvdFileSet::Reading reading(m_FileName);
        platform::BinaryReader reader(platform::ReadWholeFile(m_FileName, platform::FileLimit::Document),
                                      m_FileName);
        const QByteArray id = reader.ReadBytes(kIdLength);
        // Three ways from here: the normal identifier goes straight on, the read-only one goes on
        // where player-only documents are accepted, and anything else is handed to the converter
        // for the older format.
        if (id != msID_Normal()) {
            if (id != msID_ReadOnly()) {
                LoadResult converted = Document45().ConvertDocument45(m_FileName, *read);
                // A conversion that isn't done leaves this document alone and passes its own
                // result on.
                if (converted.Done())
                    Adopt(*read);
                return remarks.Finish(converted);
            }
            if (!PlayerOnlyAccepted())
                return remarks.Finish(LoadResult::Failure(
                    LoadResult::Kind::Refused,
                    QStringLiteral("Il documento è stato protetto e può essere letto solo da Brevano Player")));
        }
        read->ReadBody(reader, progress);
        // The last node ends the document: anything after it is damage.
        if (!reader.AtEnd())
            throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                  QStringLiteral("Il file è danneggiato: dopo l'ultimo nodo seguono %1 byte estranei")
                                      .arg(reader.BytesLeft()),
                                  m_FileName);
        // A missing side file is an empty list.
        OvdFileSet names(m_FileName);
        const QString fileNames = names.Target(OvdFileSet::FileNames);
        const QString fontNames = names.Target(OvdFileSet::FontNames);
        // The lists are filled in place, after the nodes: buttons and fields already point at
        // these objects, and new lists would leave them with the empty ones.
        read->m_FileList->LoadFromFile(fileNames);
        read->m_FontList->LoadFromFile(fontNames);
        // Whether the files exist is passed along because an empty list alone doesn't show if its
        // side file was missing.
        read->CheckIndexes(common::Utility::FileExists(fileNames), common::Utility::FileExists(fontNames));
    } catch (const platform::Error& error) {
        return remarks.Finish(LoadResult::Failure(
            LoadResult::Kind::Failed, Described(QStringLiteral("Errore di lettura del file "), m_FileName, error)));
    }
    // Reached when the body, the end of the file and the indexes have all passed.
    Adopt(*read);
    return remarks.Finish(LoadResult());
}

// The outcome is shown first and the conversion notice after it.
bool classOvdDocument::Load()
{
    const LoadResult result = LoadQuietly();
    Present(result);
    modOvdConversion::TellNotice(result.notice);
    return result.Done();
}

// Tells whether a file could be opened, without touching this document. No password given and one
// needed answers PasswordNeeded, so the caller can ask and call again; a wrong one answers
// Refused.
LoadResult classOvdDocument::CheckQuietly(const QString& sFileName, const std::optional<QString>& password)
{
    const auto refused = [](const QString& text) { return LoadResult::Failure(LoadResult::Kind::Refused, text); };
    const auto failed = [&sFileName](const platform::Error& error) {
        return LoadResult::Failure(LoadResult::Kind::Failed,
                                   Described(QStringLiteral("Errore di lettura del file "), sFileName, error));
    };
    try {
        // Runs before the file is opened, so the check sees the state that Recover leaves.
        OvdFileSet::Recover(sFileName);
    } catch (const platform::Error& error) {
        return failed(error);
    }
    // Receives the properties in place of m_Prop, which belongs to the document now open.
    classOvdProperties scratch;
    try {
        // Only the properties at its start are read.
        QFile file;
        // The inner try turns a missing file or folder into a message of its own; other errors are
        // thrown on to the outer catch, which adds their description.
        try {
            platform::OpenToRead(file, platform::HostPath(sFileName), sFileName, platform::FileLimit::Document);
        } catch (const platform::Error& error) {
            // A file that is there but cannot be read says why.
            if (error.number() != platform::ErrorNumber::FileNotFound
                && error.number() != platform::ErrorNumber::PathNotFound)
                throw;
            return LoadResult::Failure(LoadResult::Kind::Failed,
                                       QStringLiteral("Non è possibile trovare il file ")
                                           + platform::ShownPath(sFileName));
        }
        platform::BinaryReader reader(&file, sFileName);
        const QByteArray id = reader.ReadBytes(kIdLength);
        // Told by the identifiers themselves, whatever FileID is now.
        if (id != msID_Normal()) {
            if (id != msID_ReadOnly()) {
                // The older format has its own check: 0 accepts the file, 1 means it is protected,
                // and other codes mean the format isn't recognised.
                switch (Document45().CheckDocument45(sFileName)) {
                case 0:
                    return LoadResult();
                case 1:
                    return refused(QStringLiteral("Il file è protetto è non può essere letto da Brevano Orvanto"));
                default:
                    return refused(QStringLiteral("Formato del file non riconosciuto"));
                }
            }
            if (!PlayerOnlyAccepted())
                return refused(QStringLiteral("Il documento è stata protetto e può essere letto solo da Brevano Player"));
        }
        scratch.GetFromFile(reader);
    } catch (const platform::Error& error) {
        return failed(error);
    }
    // An empty stored password means the document isn't protected.
    if (scratch.Password().isEmpty())
        return LoadResult();
    if (!password)
        return LoadResult::Failure(LoadResult::Kind::PasswordNeeded,
                                   QStringLiteral("Questo documento è stato protetto. Per poterlo aprire è necessario "
                                                  "inserire la password."),
                                   platform::MsgIcon::None);
    if (!scratch.PasswordMatches(*password))
        return refused(QStringLiteral("La password inserita non è corretta."));
    return LoadResult();
}

// Checks without a password first and asks once if one is needed, then checks the file again from
// the start. Cancelling the input returns false without a message; a wrong password is shown and
// not asked for again.
bool classOvdDocument::CheckPassword(const QString& sFileName)
{
    LoadResult result = CheckQuietly(sFileName, std::nullopt);
    if (result.kind == LoadResult::Kind::PasswordNeeded) {
        QString typed;
        if (!common::Utility::InputValue(result.message, typed, true, 1))
            return false;
        result = CheckQuietly(sFileName, typed);
    }
    Present(result);
    return result.Done();
}

// The order must match ReadBody, with the identifier in front, where the loading code expects it.
QByteArray classOvdDocument::Written() const
{
    // The size passed grows with the nodes: 10 of them give 4096 + 20480 = 24576 bytes.
    auto writer = platform::BinaryWriter::InMemory(4096 + static_cast<qsizetype>(m_Nodes.size()) * 2048, m_FileName);
    writer.WriteBytes(m_FileID);
    Prop()->PutInFile(writer);
    writer.WriteInt32(static_cast<qint32>(m_Nodes.size()));
    for (const auto& node : m_Nodes)
        node->PutInFile(writer);
    return writer.TakeBytes();
}

QString classOvdDocument::ReadOnlyQuestion() const
{
    return QStringLiteral("Il file ") + platform::ShownPath(m_FileName) + QStringLiteral(" è di sola lettura.")
               + kLineBreak
           + QStringLiteral("Renderlo modificabile e salvarlo?");
}

// With Refuse, a read-only file is answered with ReadOnlyRefusal before anything is built or
// written; with MakeWritable the same answer comes back if the file can't be made writable. A file
// that doesn't exist yet skips this test.
SaveResult classOvdDocument::SaveQuietly(ReadOnlyFile readOnly)
{
    RemarkScope remarks;
    if (platform::IsFile(m_FileName) && platform::IsReadOnly(m_FileName)
        // Never made writable behind the user's back.
        && (readOnly == ReadOnlyFile::Refuse || !platform::MakeOwnerWritable(m_FileName)))
        return remarks.Finish(SaveResult::ReadOnlyRefusal(m_FileName));
    try {
        OvdFileSet set(m_FileName);
        // The three contents are handed over before the single Commit, so an error while building
        // them ends the save before Commit is called.
        set.SetContent(OvdFileSet::Document, Written());
        set.SetContent(OvdFileSet::FileNames, SideFile(*m_FileList));
        set.SetContent(OvdFileSet::FontNames, SideFile(*m_FontList));
        set.Commit();
    } catch (const platform::Error& error) {
        return remarks.Finish(SaveResult::Failure(
            SaveResult::Kind::Failed, Described(QStringLiteral("Errore di scrittura del file "), m_FileName, error)));
    }
    // Cleared after Commit has returned; a failed save leaves the document marked as modified.
    m_Modified = false;
    return remarks.Finish(SaveResult());
}

// The first attempt refuses read-only files, so the question is asked just for those, and a yes
// leads to a second attempt. After a no, the read-only result is the one shown and returned.
SaveResult classOvdDocument::Save()
{
    SaveResult result = SaveQuietly(ReadOnlyFile::Refuse);
    if (result.kind == SaveResult::Kind::ReadOnly
        && Confirm(ReadOnlyQuestion()))
        result = SaveQuietly(ReadOnlyFile::MakeWritable);
    Present(result);
    return result;
}

} // namespace model
