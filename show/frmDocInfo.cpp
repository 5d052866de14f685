/*
 * Collects the files a slide depends on and shows them with their total size. LoadSlide goes
 * through the slide's objects in order, picks the file names that belong to each kind and passes
 * them to the inherited list with a word for the object and an icon number. The sounds of the
 * drag-and-drop settings follow, and the slide's own file is added to the total alone. The total
 * is written last, when all the sizes are in.
 */
#include "show/frmDocInfo.h"

#include "common/Utility.h"
#include "editor/shell/FileSizeList.h"
#include "model/SlideObject.h"
#include "model/classDragDropProp.h"
#include "model/classFXSound.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

#include <QLabel>
#include <QLineEdit>

namespace show {

namespace {

using model::SlideObject;

constexpr qint16 kPicture = 1;
constexpr qint16 kSound = 2;
constexpr qint16 kVideo = 3;

// A kind not listed gives an empty word, so the row of such an object bears just its number.
QString KindWord(qint32 kind)
{
    switch (kind) {
    case SlideObject::KindBackground: return QStringLiteral("Sfondo");
    case SlideObject::KindPicture: return QStringLiteral("Immagine");
    case SlideObject::KindShape: return QStringLiteral("Figura");
    case SlideObject::KindLine: return QStringLiteral("Linea");
    case SlideObject::KindText: return QStringLiteral("Testo");
    case SlideObject::KindRotatingText: return QStringLiteral("Testo ruotato");
    case SlideObject::KindMovingText: return QStringLiteral("Testo in movimento");
    case SlideObject::KindAnimation: return QStringLiteral("Animazione");
    case SlideObject::KindVideo: return QStringLiteral("Video");
    default: return QString();
    }
}

} // namespace

frmDocInfo::frmDocInfo(QWidget* parent) : editor::frmDocInfo(parent)
{
    // The text is replaced only when the inherited window has a label of this name.
    if (auto* label = findChild<QLabel*>(QStringLiteral("lblListObj")))
        label->setText(QStringLiteral("File collegati alla diapositiva:"));
    Files().setCounting(editor::FileSizeList::Counting::Slide);
}

void frmDocInfo::LoadSlide(const model::classPlyDocument& slide)
{
    CenterOnScreen();
    editor::FileSizeList& files = Files();
    // The window can be filled again: the list is emptied and the base folder set before the first
    // file goes in.
    files.Clear();
    files.setBaseFolder(slide.Path());
    txtWorkDir->setText(platform::ShownPath(slide.Path()));
    for (const auto& object : slide.Doc()) {
        if (!object)
            continue;
        const qint32 kind = object->ObjType();
        // The background's word bears no number, the others carry their index: the picture with
        // index 3 reads "Immagine3".
        const QString word = kind == SlideObject::KindBackground ? KindWord(kind)
                                                                  : KindWord(kind) + QString::number(object->Index());
        const auto add = [&](const QString& file, qint16 icon) { AddFileInList(file, word, icon); };
        // The casts below are unchecked and rely on ObjType matching the object's class. A new
        // kind needs its own case here for its files to be listed.
        switch (kind) {
        case SlideObject::KindBackground: {
            const auto& background = static_cast<const model::classMxObjBackg&>(*object);
            // From 4 on, the file name is left out even if the background still holds one.
            if (background.Autosize() <= 3)
                add(background.FileName(), kPicture);
            break;
        }
        case SlideObject::KindPicture: add(static_cast<const model::classMxObjImage&>(*object).FileName(), kPicture); break;
        case SlideObject::KindText:
        case SlideObject::KindRotatingText:
            add(static_cast<const model::classMxObjText&>(*object).PictureFile(), kPicture);
            break;
        case SlideObject::KindMovingText:
            // A moving text's picture is taken from its movement effect, not from the text's own
            // picture as in the case above.
            add(static_cast<const model::classMxObjText&>(*object).MoveEffect().PictureFile(), kPicture);
            break;
        case SlideObject::KindShape: {
            const auto& shape = static_cast<const model::classMxObjShape&>(*object);
            // Other back styles do not list the picture, though the shape may still have a name
            // stored.
            if (shape.BackStyle() == 5)
                add(shape.PictureFile(), kPicture);
            break;
        }
        case SlideObject::KindAnimation:
            // The frame list can be missing; the animation then adds no pictures.
            if (const auto& frames = static_cast<const model::classMxObjAnimation&>(*object).FrameList())
                for (const QString& frame : *frames)
                    add(frame, kPicture);
            break;
        case SlideObject::KindVideo: {
            const QString file = static_cast<const model::classMxObjVideo&>(*object).FileName();
            add(file, kVideo);
            // A video brings a second file, the bitmap whose name is derived from the video's.
            add(common::Utility::TempBitmapName(file), kPicture);
            break;
        }
        default: break;
        }
        // Stands after the switch, so that an object of whatever kind lists its sound.
        add(object->FXSound().SndFile(), kSound);
    }
    // The drop sounds of the slide's quiz, target by target, and its
    // completion sound.
    model::classDragDropProp drops = slide.DragDropProp();
    for (int target = 0; target < 3; ++target) {
        drops.setIndex(target);
        AddFileInList(drops.CorrectPosSound(), QStringLiteral("Trascinamento"), kSound);
        AddFileInList(drops.NotCorrectPosSound(), QStringLiteral("Trascinamento"), kSound);
    }
    AddFileInList(drops.CoposeCompleteSound(), QStringLiteral("Trascinamento"), kSound);
    const qint64 own = platform::FileSize(slide.FileName());
    // Cut to whole thousands like the listed files: 12345 bytes add 12000. A size of 0 or less
    // adds nothing.
    if (own > 0)
        files.AddToTotal(own / 1000 * 1000);
    // KB means 1000 bytes here, in step with the whole thousands added: 12000 and 3000 give 15.
    txtTotal->setText(QLatin1Char(' ') + QString::number(files.TotalBytes() / 1000) + QStringLiteral(" KB  "));
}

} // namespace show
