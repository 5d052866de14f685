/*
 * Holds the objects of one slide in order, and reads and writes them together with the slide's
 * drag-and-drop settings. Positions count from 1, so position p is element p - 1 of the list.
 * Loading builds a separate list and takes it over only when the whole file was read; files
 * without a known identifier go to the conversion of older slides. Saving writes the identifier,
 * the object count, each kind with its record, and last the settings, and reading depends on
 * exactly that order. The quiet methods return errors and remarks as a result, which Load and Save
 * then show.
 */
#include "model/classPlyDocument.h"
#include "model/Remarks.h"

#include "model/ModelServices.h"
#include "model/ReadSlide20.h"

#include "common/Utility.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"

#include <QFile>

namespace model {

namespace {

// Used for reading, skipping and padding the identifier alike, so all three must agree on it.
constexpr int kIdLength = 8;

// Shapes and lines are numbered together.
qint32 IndexKind(qint32 objType)
{
    return objType == SlideObject::KindLine ? SlideObject::KindShape : objType;
}

QString ErrorText(const platform::Error& error)
{
    return QStringLiteral("Errore ") + QString::number(error.number()) + QStringLiteral(" (")
           + error.description() + QLatin1Char(')');
}

// A record of a kind no slide has: an internal error for the log, and the
// read fails for the reason the user reads.
struct ReadFailure
{
    QString report;
    QString reason;
};

} // namespace

classPlyDocument::classPlyDocument() : m_DragDropProp(std::make_shared<classDragDropProp>())
{
    m_FileID = msID_Normal();
    Clear();
}

const QByteArray& classPlyDocument::msID_Normal()
{
    static const QByteArray id("\x08\x0C\x12\x02\x05\x17\x0D\x09", kIdLength);
    return id;
}

const QByteArray& classPlyDocument::msID_ReadOnly()
{
    static const QByteArray id("\x0A\x2C\x90\x2F\x2E\x2D\x1B\x13", kIdLength);
    return id;
}

// A position out of range gives null without a report, unlike InsertObj and RemoveObj.
std::shared_ptr<SlideObject> classPlyDocument::Item(int position) const
{
    if (position < 1 || position > Count())
        return nullptr;
    return m_Doc[static_cast<size_t>(position - 1)];
}

QString classPlyDocument::Path() const
{
    return common::Utility::GetPath(m_FileName);
}

// An empty value is refused and the old identifier stays. Other lengths are accepted here;
// WriteFile cuts or pads them to eight bytes.
void classPlyDocument::setFileID(const QByteArray& value)
{
    if (value.isEmpty()) {
        ReportInternal(QStringLiteral("classPlyDocument.FileID: identificativo non valido"));
        return;
    }
    m_FileID = value;
}

// Empties the list only: the file name, the identifier and the drag-and-drop settings stay.
void classPlyDocument::Clear()
{
    m_Doc.clear();
    m_Modified = false;
}

// A null object gives false, because each cast of a null pointer is null; AddObj and InsertObj
// thereby refuse null as well.
bool classPlyDocument::IsSlideObject(const std::shared_ptr<ModelObject>& object)
{
    const ModelObject* p = object.get();
    return dynamic_cast<const classMxObjBackg*>(p) || dynamic_cast<const classMxObjImage*>(p)
           || dynamic_cast<const classMxObjShape*>(p) || dynamic_cast<const classMxObjText*>(p)
           || dynamic_cast<const classMxObjAnimation*>(p) || dynamic_cast<const classMxObjVideo*>(p);
}

int classPlyDocument::NextObjIndex(qint32 eObjType) const
{
    int highest = 0;
    for (const auto& object : m_Doc)
        if (IndexKind(object->ObjType()) == IndexKind(eObjType))
            highest = qMax(highest, int(object->Index()));
    return highest + 1;
}

void classPlyDocument::AddObj(const std::shared_ptr<ModelObject>& object)
{
    if (!IsSlideObject(object)) {
        ReportInternal(QStringLiteral("classPlyDocument.AddObj: oggetto non valido"));
        return;
    }
    auto slideObject = std::static_pointer_cast<SlideObject>(std::dynamic_pointer_cast<SlideObject>(object));
    // The number is worked out before the object joins the list, so an index it brings along does
    // not count towards the highest.
    if (slideObject->HasIndex())
        slideObject->setIndex(NextObjIndex(slideObject->ObjType()));
    m_Doc.push_back(std::move(slideObject));
}

bool classPlyDocument::ValidObjNumber(int i) const
{
    if (i >= 1 && i <= Count())
        return true;
    ReportInternal(QStringLiteral("classPlyDocument.ValidObjNumber: fallito"));
    return false;
}

// Inserts after object i, not before it: with A, B, C and i = 1 the result is A, X, B, C. The
// first place and an empty slide are therefore out of reach here; AddObj serves the empty one. The
// object keeps the index it has, as no new one is given.
void classPlyDocument::InsertObj(const std::shared_ptr<ModelObject>& object, int i)
{
    if (!IsSlideObject(object)) {
        ReportInternal(QStringLiteral("classPlyDocument.InsertObj: oggetto non valido"));
        return;
    }
    if (!ValidObjNumber(i))
        return;
    m_Doc.insert(m_Doc.begin() + i, std::dynamic_pointer_cast<SlideObject>(object));
}

// The objects behind move down one position but keep their indexes, which leaves gaps in the
// numbering.
void classPlyDocument::RemoveObj(int i)
{
    if (ValidObjNumber(i))
        m_Doc.erase(m_Doc.begin() + (i - 1));
}

// Compares the exact kind, so a line is not found when a shape is asked for, although both share
// one numbering. The lowest position wins.
std::shared_ptr<SlideObject> classPlyDocument::ContainsObj(qint32 eObjType) const
{
    for (const auto& object : m_Doc)
        if (object->ObjType() == eObjType)
            return object;
    return nullptr;
}

// Searches from the last object to the first, so where objects overlap the later one is returned.
// A background is only remembered, and is the answer when nothing else lies under the point; -1
// means no hit at all.
int classPlyDocument::ClickedObj(int x, int y) const
{
    int background = -1;
    for (int position = Count(); position >= 1; --position) {
        const SlideObject& object = *m_Doc[static_cast<size_t>(position - 1)];
        if (object.ObjType() == SlideObject::KindUnset)
            continue;
        const int left = object.Left(), top = object.top();
        // With left 10 and width 100, x from 10 to 108 is a hit; the height works the same way.
        const bool hit = left <= x && x < left + object.Width() - 1 && top <= y
                         && y < top + object.Height() - 1;
        if (!hit)
            continue;
        if (object.ObjType() != SlideObject::KindBackground)
            return position;
        background = position;
    }
    return background;
}

// Fills the caller's list and settings, never the slide's own members, and reports trouble by
// throwing, so the caller decides whether to take the content.
bool classPlyDocument::ReadObjects(QIODevice& device, Objects& objects, classDragDropProp& settings) const
{
    platform::BinaryReader file(&device, m_FileName);
    // The identifier was only peeked at by ReadFile, so it is still ahead of the count and has to
    // be passed over.
    file.ReadBytes(kIdLength);
    const qint32 count = file.ReadInt32();
    // Every object takes at least the 4 bytes of its kind, which gives a lower limit for what a
    // file with this count must hold.
    file.CheckCount(count, 4);
    for (qint32 n = 0; n < count; ++n) {
        const qint32 objType = file.ReadInt32();
        std::shared_ptr<SlideObject> object = SlideObject::NewOfKind(objType);
        if (!object) {
            throw ReadFailure{QStringLiteral("classPlyDocument.Load: tipo di oggetto non riconosciuto"),
                              QStringLiteral("Il file è danneggiato: l'oggetto %1 è di un tipo sconosciuto (%2)")
                                  .arg(n + 1)
                                  .arg(objType)};
        }
        // The kind is set before the record is read: a text's record depends on it.
        object->setObjType(objType);
        object->GetFromFile(file);
        objects.push_back(std::move(object));
    }
    settings.GetFromFile(file);
    return true;
}

// The scope has to exist before the read starts, since it gathers the remarks made during it.
LoadResult classPlyDocument::LoadQuietly()
{
    // What the records would show in a box comes back as remarks.
    RemarkScope remarks;
    return remarks.Finish(ReadFile());
}

// Objects and settings are read into locals; each error path returns before the slide's list is
// replaced, so a failed load leaves the open slide and its modified flag alone.
LoadResult classPlyDocument::ReadFile()
{
    Objects objects;
    auto settings = std::make_shared<classDragDropProp>();
    LoadResult result;
    const auto readError = [this, &result](const QString& description) {
        return result.Fail(LoadResult::Kind::Failed, QStringLiteral("Errore di lettura nel file ")
                                                         + platform::ShownPath(m_FileName)
                                                         + QStringLiteral(" (") + description + QLatin1Char(')'));
    };
    try {
        QFile device;
        platform::OpenToRead(device, platform::HostPath(m_FileName), m_FileName, platform::FileLimit::Slide);
        // Without this check an empty file, having no identifier, would be taken for an older
        // slide and sent to conversion.
        if (device.size() == 0)
            throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                  QStringLiteral("Il file è vuoto: non contiene una diapositiva"), m_FileName);
        // Peeking leaves the position at the start, where ReadObjects expects it.
        const QByteArray id = device.peek(kIdLength);
        if (id != msID_Normal() && id != msID_ReadOnly()) {
            // The readers of older slides get the file's name and not this device, so it is closed
            // first.
            device.close();
            // Older slides convert in every program; a test may put another
            // reader in the converter's place.
            if (const auto& older = Services().olderSlides) {
                if (!older(m_FileName, objects))
                    return LoadResult::Failure(LoadResult::Kind::Failed, QString());
            } else {
                // The conversion's result replaces the local one, so whatever it has to tell the
                // user is still returned after a successful load.
                result = modPLYConversion::ReadSlide20Quietly(m_FileName, objects);
                if (!result.Done())
                    return result;
            }
        } else {
            ReadObjects(device, objects, *settings);
            // The drag-and-drop settings end the slide: anything after them
            // is damage.
            if (!device.atEnd())
                throw platform::Error(
                    platform::ErrorNumber::BadFileFormat,
                    QStringLiteral("Il file è danneggiato: dopo la fine della diapositiva seguono %1 byte estranei")
                        .arg(device.size() - device.pos()),
                    m_FileName);
            // Taken only after the check for extra bytes, so a damaged file does not bring in its
            // settings.
            m_DragDropProp = settings;
        }
    } catch (const ReadFailure& failure) {
        ReportInternal(failure.report);
        return readError(failure.reason);
    } catch (const platform::Error& error) {
        return readError(error.description());
    }
    m_Doc = std::move(objects);
    m_Modified = false;
    return result;
}

bool classPlyDocument::Load()
{
    const LoadResult result = LoadQuietly();
    Present(result);
    return result.Done();
}

SaveResult classPlyDocument::SaveQuietly(bool DoBackup)
{
    RemarkScope remarks;
    return remarks.Finish(WriteFile(DoBackup));
}

// The order matters: the backup is copied before the file is opened for writing, so it holds the
// previous content. A failed backup only adds a remark, while a file that cannot be made writable
// ends the save.
SaveResult classPlyDocument::WriteFile(bool DoBackup)
{
    SaveResult result;
    if (DoBackup && platform::IsFile(m_FileName)) {
        const QString name = m_FileName.trimmed();
        // Replaces the last three characters, which counts on a three-letter extension:
        // "lesson.abc" gives "lesson.sbk". An earlier backup has the same name.
        const QString backup = name.left(name.size() - 3) + QStringLiteral("sbk");
        try {
            platform::CopyFile(name, backup);
        } catch (const platform::Error& error) {
            // The save goes on without its backup.
            result.remarks.push_back({QStringLiteral("Errore nella creazione della copia di backup ")
                                      + platform::ShownPath(backup)
                                      + ErrorText(error) + QLatin1Char('.')});
        }
    }
    // A slide's file is made writable without a question.
    if (platform::IsFile(m_FileName) && platform::IsReadOnly(m_FileName) && !platform::MakeOwnerWritable(m_FileName))
        return result.Fail(SaveResult::Kind::ReadOnly, SaveResult::ReadOnlyRefusal(m_FileName).message);
    try {
        platform::SaveFile save(m_FileName);
        save.Open();
        platform::BinaryWriter file(save.Device(), m_FileName);
        // The identifier always fills eight bytes: a longer one is cut, and one of five bytes gets
        // three spaces. A shorter one would shift the count and everything after it.
        QByteArray id = m_FileID.left(kIdLength);
        id.append(QByteArray(kIdLength - id.size(), ' '));
        file.WriteBytes(id);
        qint32 count = 0;
        // Objects of unset kind are not written, so they must not be counted either: five objects
        // with one unset give 4. This test and the one in the writing loop have to stay the same.
        for (const auto& object : m_Doc)
            if (object->ObjType() != SlideObject::KindUnset)
                ++count;
        file.WriteInt32(count);
        for (const auto& object : m_Doc) {
            if (object->ObjType() == SlideObject::KindUnset)
                continue;
            // The kind goes ahead of the record because the reader needs it to create the right
            // object before reading the rest.
            file.WriteInt32(object->ObjType());
            object->PutInFile(file);
        }
        // Nothing may be written after the settings, as ReadFile treats any further byte as
        // damage.
        m_DragDropProp->PutInFile(file);
        // Comes after the last record, so an error in any of them leaves the save uncommitted.
        save.Commit();
    } catch (const platform::Error& error) {
        return result.Fail(SaveResult::Kind::Failed, QStringLiteral("Errore di scrittura nel file ")
                                                         + platform::ShownPath(m_FileName)
                                                         + QLatin1Char('.') + QChar(10) + ErrorText(error));
    }
    // Reached only after the commit; a failed save returns earlier and the slide still counts as
    // modified.
    m_Modified = false;
    return result;
}

bool classPlyDocument::Save(bool DoBackup)
{
    const SaveResult result = SaveQuietly(DoBackup);
    Present(result);
    return result.Done();
}

} // namespace model
