/*
 * Holds a form in memory as an ordered list of objects and moves it to and from one binary file.
 * Adding, inserting and removing edit that list, and the click lookup relies on its order. Loading
 * builds the objects and both name lists in local variables and hands them to the form after the
 * whole file has been read; saving writes the same sequence back. FormObject supplies what depends
 * on an object's kind. The file name and saved flag live in a shared FileState, so holders of
 * File() see later changes.
 */
#include "dbforms/classFrxDocument.h"

#include "dbforms/FormObject.h"
#include "dbforms/classDataBase.h"

#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/Remarks.h"
#include "model/classMxButton.h"
#include "platform/core/Ansi.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"

#include <QFile>

namespace dbforms {

namespace {

constexpr int kIdLength = 8;
const char kFileID[kIdLength] = {0x08, 0x0C, 0x09, 0x0D, 0x17, 0x05, 0x02, 0x12};

const QChar kLineBreak(10);

model::LoadResult Unreadable(const QString& text)
{
    return model::LoadResult::Failure(model::LoadResult::Kind::Failed, text);
}

// Shapes and lines are numbered together, and so are text fields and lists;
// every other kind numbers its own objects.
qint32 IndexGroup(qint32 objType)
{
    switch (objType) {
    case 4: return 3;
    case 13: case 14: return 10;
    default: return objType;
    }
}

} // namespace

// The length goes with the identifier because the array has no terminating zero. Clear(true) then
// creates the lists and the database, which the other members use without testing for null.
classFrxDocument::classFrxDocument()
    : m_File(std::make_shared<FileState>()), m_FileID(QString::fromLatin1(kFileID, kIdLength))
{
    Clear(true);
}

classFrxDocument::~classFrxDocument()
{
    // Other owners may still hold the shared database, so its end is requested here instead of
    // being left to the last pointer.
    if (m_Database)
        m_Database->Finish();
}

void classFrxDocument::Clear(bool resetLists)
{
    m_Doc.clear();
    // Missing lists are created even when resetLists is false, so both pointers are set after any
    // call. New lists are made rather than the old ones emptied, because buttons loaded earlier
    // may still share the old ones.
    if (resetLists || !m_FileList || !m_FontList) {
        m_FileList = std::make_shared<common::classRefCntArray>();
        m_FontList = std::make_shared<common::classRefCntArray>();
    }
    m_Database = std::make_shared<classDataBase>();
    m_Modified = false;
}

QString classFrxDocument::Path() const
{
    return common::Utility::GetPath(FileName());
}

void classFrxDocument::setFileID(const QString& value)
{
    if (value.isEmpty()) {
        model::ReportInternal(QStringLiteral("classFrxDocument.FileID: identificativo non valido"));
        return;
    }
    m_FileID = value;
}

QByteArray classFrxDocument::IdBytes() const
{
    // The result is exactly 8 bytes, since both the header check in LoadQuietly and the header
    // written by SaveQuietly depend on that length. A longer identifier is cut and a shorter one
    // padded: "ABC" gives three letters and five spaces.
    QByteArray id = platform::ToAnsi(m_FileID).left(kIdLength);
    id.append(QByteArray(kIdLength - id.size(), ' '));
    return id;
}

void classFrxDocument::AddObj(const std::shared_ptr<model::ModelObject>& object)
{
    if (!FormObject::IsFormClass(object.get())) {
        model::ReportInternal(QStringLiteral("classFrxDocument.AddObj: oggetto non valido"));
        return;
    }
    // The number is worked out before the object joins the list, so an Index it already carries
    // does not count towards the highest one.
    if (FormObject::HasIndex(*object))
        FormObject::setIndex(*object, NewObjIndex(FormObject::ObjType(*object)));
    m_Doc.push_back(object);
}

void classFrxDocument::InsertObj(const std::shared_ptr<model::ModelObject>& object, int index)
{
    if (!FormObject::IsFormClass(object.get())) {
        model::ReportInternal(QStringLiteral("classFrxDocument.InsertObj: oggetto non valido"));
        return;
    }
    // The 1-based position, used unchanged as an iterator offset, points just behind the object at
    // that position: index 2 of 5 makes the new object number 3. Index 0 and an empty form are
    // refused, so a first object has to come through AddObj.
    if (ValidObjNumber(index))
        m_Doc.insert(m_Doc.begin() + index, object);
}

void classFrxDocument::RemoveObj(int index)
{
    if (ValidObjNumber(index))
        m_Doc.erase(m_Doc.begin() + (index - 1));
}

bool classFrxDocument::ValidObjNumber(int index) const
{
    if (index > 0 && index <= Count())
        return true;
    model::ReportInternal(QStringLiteral("classFrxDocument.ValidObjNumber: fallito"));
    return false;
}

// One more than the highest Index in the group, or 1 when the group is empty. Gaps are not filled:
// with 1, 2 and 3 in use, removing 2 makes the next number 4, while removing 3 gives 3 out again.
// A text field numbered 2 makes the next list 3, as both belong to group 10.
qint16 classFrxDocument::NewObjIndex(qint32 objType) const
{
    const qint32 group = IndexGroup(objType);
    qint16 highest = 0;
    for (const auto& object : m_Doc) {
        if (IndexGroup(FormObject::ObjType(*object)) == group)
            highest = qMax(highest, FormObject::Index(*object));
    }
    return static_cast<qint16>(highest + 1);
}

int classFrxDocument::ClickedObj(float x, float y) const
{
    int found = -1;
    // Runs from bottom to top without stopping, so a later hit replaces an earlier one and the
    // topmost object remains.
    for (int position = 1; position <= Count(); ++position) {
        const model::ModelObject& object = *m_Doc[size_t(position - 1)];
        const qint32 kind = FormObject::ObjType(object);
        if (kind == 0)
            continue;
        const FormObject::Rect r = FormObject::Geometry(object);
        // The left and top edges belong to the object, while the right and bottom limits are drawn
        // in by 1 and excluded. With Left 100 and Width 50, x hits from 100 up to but not
        // including 149.
        if (r.Left <= x && x < r.Left + r.Width - 1 && r.top <= y && y < r.top + r.Height - 1) {
            found = position;
            // A grid takes the click whatever lies above it.
            if (kind == 12)
                return found;
        }
    }
    return found;
}

bool classFrxDocument::Load()
{
    const model::LoadResult result = LoadQuietly();
    model::Present(result);
    return result.Done();
}

model::LoadResult classFrxDocument::LoadQuietly()
{
    // The internal errors on the way come back as remarks.
    model::RemarkScope remarks;
    const QString name = FileName();
    // Everything is read into these locals first. An error part of the way through drops them and
    // leaves the members untouched.
    Objects objects;
    auto files = std::make_shared<common::classRefCntArray>();
    auto fonts = std::make_shared<common::classRefCntArray>();
    try {
        QFile device;
        platform::OpenToRead(device, platform::HostPath(name), name, platform::FileLimit::Form);
        platform::BinaryReader file(&device, name);
        // The length is tested first, so a file shorter than the identifier gets the unknown
        // format message and not a read error. The comparison uses the current FileID, so a
        // changed identifier must be set before loading.
        if (file.BytesLeft() < kIdLength || file.ReadBytes(kIdLength) != IdBytes()) {
            return remarks.Finish(
                Unreadable(platform::ShownPath(name) + kLineBreak + QStringLiteral("Il formato del file è sconosciuto.")));
        }
        const qint32 count = file.ReadInt32();
        if (count < 0)
            throw platform::Error(platform::ErrorNumber::BadFileFormat, QStringLiteral("Formato del file non valido"),
                                  name);
        // Each object starts with a 4-byte kind, which makes 4 the least space one can take.
        file.CheckCount(count, 4);
        for (qint32 i = 0; i < count; ++i) {
            const qint32 kind = file.ReadInt32();
            std::shared_ptr<model::ModelObject> object = FormObject::NewOfKind(kind);
            if (!object) {
                model::ReportInternal(QStringLiteral("classFrxDocument.Load: tipo di oggetto non riconosciuto"));
                throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                      QStringLiteral("Formato del file non valido"), name);
            }
            FormObject::GetFromFile(*object, file);
            // The buttons receive the lists while these are still empty, because the names follow
            // the objects in the file. Sharing the pointers lets them see the names once the lists
            // have been read below.
            if (auto* button = dynamic_cast<model::classMxButton*>(object.get())) {
                button->setFileList(files);
                button->setFontList(fonts);
                button->setDocPath(Path());
            }
            objects.push_back(std::move(object));
        }
        files->GetFromFile(file);
        fonts->GetFromFile(file);
        // The font list ends the form.
        if (!file.AtEnd())
            throw platform::Error(
                platform::ErrorNumber::BadFileFormat,
                QStringLiteral("Il file è danneggiato: dopo la fine del modulo seguono %1 byte estranei").arg(file.BytesLeft()),
                name);
    } catch (const platform::Error& error) {
        return remarks.Finish(Unreadable(QStringLiteral("Errore di lettura nel file ") + platform::ShownPath(name)
                                         + QStringLiteral(" (") + error.description() + QLatin1Char(')')));
    }
    // From here on the form is replaced. Clear must come before the assignments, as it empties Doc
    // and puts new lists in place; it also supplies a new database and resets Modified.
    Clear(true);
    m_Doc = std::move(objects);
    m_FileList = std::move(files);
    m_FontList = std::move(fonts);
    return remarks.Finish(model::LoadResult());
}

void classFrxDocument::Save(bool doBackup)
{
    model::Present(SaveQuietly(doBackup));
}

model::SaveResult classFrxDocument::SaveQuietly(bool doBackup)
{
    model::SaveResult result;
    const QString name = FileName();
    if (doBackup && platform::IsFile(name)) {
        const QString trimmed = name.trimmed();
        // Dropping three characters keeps the dot, so "orders.frt" becomes "orders.frk". This
        // counts on an extension of three letters.
        const QString backup = trimmed.left(trimmed.size() - 3) + QStringLiteral("frk");
        try {
            platform::CopyFile(trimmed, backup);
        } catch (const platform::Error& error) {
            // A failed backup is noted as a remark and the save goes on.
            result.remarks.push_back({QStringLiteral("Errore nella creazione della copia di backup ") + backup
                                          + QStringLiteral("Errore ") + QString::number(error.number())
                                          + QStringLiteral(" (") + error.description() + QStringLiteral(")."),
                                      platform::MsgIcon::Exclamation});
        }
    }
    try {
        platform::SaveFile save(name);
        save.Open();
        platform::BinaryWriter file(save.Device(), name);
        file.WriteBytes(IdBytes());
        // An object whose kind was never set has no place in the file.
        qint32 count = 0;
        // Counted in a pass of its own because the number stands before the records. The test must
        // match the one in the writing loop, or a later load would read the wrong number of
        // objects.
        for (const auto& object : m_Doc) {
            if (FormObject::ObjType(*object) != 0)
                ++count;
        }
        file.WriteInt32(count);
        for (const auto& object : m_Doc) {
            const qint32 kind = FormObject::ObjType(*object);
            if (kind == 0)
                continue;
            file.WriteInt32(kind);
            FormObject::PutInFile(*object, file);
        }
        m_FileList->PutInFile(file);
        m_FontList->PutInFile(file);
        save.Commit();
    } catch (const platform::Error& error) {
        return result.Fail(model::SaveResult::Kind::Failed,
                           QStringLiteral("Errore di scrittura nel file ") + platform::ShownPath(name)
                               + QStringLiteral(" (") + error.description() + QLatin1Char(')'));
    }
    // Reached only after Commit, so a failed save leaves Modified and the saved flag as they were.
    m_Modified = false;
    m_File->saved = true;
    return result;
}

} // namespace dbforms
