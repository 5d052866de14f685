/*
 * Tells protected slides by their first bytes, reads slides of the older format, and brings the
 * files a slide uses along to another folder. Copying goes in two steps: ObjectFiles collects an
 * object's names, and CopyNames copies those found in the old folder. CopySlideFiles does this
 * object by object and then for the slide's drag-and-drop sounds; the first failed copy ends it
 * with false.
 */
#include "show/SlideFiles.h"

#include "common/Utility.h"
#include "model/ReadSlide20.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/Prompt.h"

#include <QFile>

namespace show {

namespace {

// Where the first record of a version-2.0 slide keeps its identifier, and
// the identifier of such a slide and of a protected one.
constexpr int kIdentifierOffset20 = 14;
const QByteArray kIdentifier20 = QByteArrayLiteral(":-)bs20");
// Ten characters whose first seven are the plain identifier, so the whole length must be compared
// to tell the two apart.
const QByteArray kProtected20 = QByteArrayLiteral(":-)bs20:-(");

// A file that cannot be opened gives an empty array, and one shorter than `length` just its bytes;
// no error is told here.
QByteArray Head(const QString& path, int length)
{
    QFile file(platform::HostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(length);
}

void RefuseProtected()
{
    platform::MsgBox(QStringLiteral("La diapositiva è protetta e non può essere modificata"),
                     platform::MsgIcon::Critical);
}

bool CopyNames(const QStringList& names, const QString& fromFolder, const QString& toFolder)
{
    const QString from = common::Utility::SetBackslash(fromFolder, false);
    for (const QString& name : names) {
        // A blank name would leave `source` as the folder itself.
        if (name.trimmed().isEmpty())
            continue;
        const QString source = from + name;
        // A name that does not lie in the old folder has nothing to bring.
        if (!common::Utility::FileExists(source))
            continue;
        if (!common::Utility::CopyIntoFolder(source, toFolder))
            return false;
    }
    return true;
}

} // namespace

bool SlideIsProtected(const QString& path)
{
    // The mark stands at the very start in one format and at offset 14 in the other, bytes 14 to
    // 23, so both places are looked at.
    const QByteArray head = Head(path, model::modPLYConversion::kRecordLength20);
    if (head.startsWith(model::classPlyDocument::msID_ReadOnly()))
        return true;
    return head.mid(kIdentifierOffset20, kProtected20.size()) == kProtected20;
}

bool ReadOlderSlide(const QString& path, model::classPlyDocument::Objects& objects)
{
    const QByteArray head = Head(path, kIdentifierOffset20 + kProtected20.size());
    // Refused before `objects` is handed on, so a protected slide leaves it as it was.
    if (head.mid(kIdentifierOffset20, kProtected20.size()) == kProtected20) {
        RefuseProtected();
        return false;
    }
    return model::modPLYConversion::ReadSlide20(path, objects);
}

QStringList ObjectFiles(const model::SlideObject& object)
{
    QStringList names;
    if (const auto* background = dynamic_cast<const model::classMxObjBackg*>(&object))
        names << background->FileName();
    if (const auto* image = dynamic_cast<const model::classMxObjImage*>(&object))
        names << image->FileName();
    if (const auto* shape = dynamic_cast<const model::classMxObjShape*>(&object))
        names << shape->PictureFile();
    if (const auto* text = dynamic_cast<const model::classMxObjText*>(&object))
        names << text->PictureFile() << text->MoveEffect().PictureFile();
    if (const auto* animation = dynamic_cast<const model::classMxObjAnimation*>(&object)) {
        if (animation->FrameList())
            names << *animation->FrameList();
        names << animation->MoveEffect().PictureFile();
    }
    // The second name is derived from the video's; CopyNames passes over it when no such file is
    // there.
    if (const auto* video = dynamic_cast<const model::classMxObjVideo*>(&object))
        names << video->FileName() << common::Utility::TempBitmapName(video->FileName());
    names << object.FXSound().SndFile();
    names.removeAll(QString());
    return names;
}

bool CopyObjectFiles(const model::SlideObject& object, const QString& fromFolder, const QString& toFolder)
{
    // Nothing to bring from no folder or onto itself; the folders are compared as text, ignoring
    // case.
    if (fromFolder.isEmpty() || fromFolder.compare(toFolder, Qt::CaseInsensitive) == 0)
        return true;
    return CopyNames(ObjectFiles(object), fromFolder, toFolder);
}

bool CopySlideFiles(const model::classPlyDocument& slide, const QString& fromFolder, const QString& toFolder)
{
    for (const auto& object : slide.Doc())
        if (!CopyObjectFiles(*object, fromFolder, toFolder))
            return false;
    const model::classDragDropProp& settings = slide.DragDropProp();
    QStringList sounds{settings.CoposeCompleteSound()};
    // The indexed sounds are read through the settings' own slot index.
    model::classDragDropProp copy = settings;
    // setIndex() picks the slot the two getters read, so it comes first in each round, and on a
    // copy because `settings` is const.
    for (int slot = 0; slot < model::classDragDropProp::kSoundSlots; ++slot) {
        copy.setIndex(slot);
        sounds << copy.CorrectPosSound() << copy.NotCorrectPosSound();
    }
    sounds.removeAll(QString());
    return CopyNames(sounds, fromFolder, toFolder);
}

} // namespace show
