/*
 * Answers which files a slide object uses, chosen by its kind number and then read from the
 * matching model class. Each case casts the object before asking for its names, so an object whose
 * class does not fit its number falls through to the empty list, as an unlisted kind does.
 */
#include "editor/shell/SlideFiles.h"

#include "common/Utility.h"
#include "model/SlideObject.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"

namespace editor {

namespace {

constexpr qint32 kSlideBackground = 1;
constexpr qint32 kSlideImage = 2;
constexpr qint32 kSlideShape = 3;
constexpr qint32 kSlideText = 5;
constexpr qint32 kSlideRotatingText = 6;
constexpr qint32 kSlideMovingText = 7;
constexpr qint32 kSlideAnimation = 8;
constexpr qint32 kSlideVideo = 9;
// The highest Autosize value that counts as a picture layout: with pictureBackgroundsOnly set, a
// background with 3 names its file and one with 4 gives an empty list.
constexpr qint16 kLastPictureLayout = 3;

} // namespace

QStringList SlideObjectFiles(const model::SlideObject& object, bool pictureBackgroundsOnly)
{
    switch (object.ObjType()) {
    case kSlideBackground:
        if (const auto* background = dynamic_cast<const model::classMxObjBackg*>(&object);
            background && (!pictureBackgroundsOnly || background->Autosize() <= kLastPictureLayout))
            return {background->FileName()};
        break;
    case kSlideImage:
        // The name is handed on as it stands, here and for backgrounds, shapes and texts: an empty
        // one gives a list with one empty entry, not an empty list.
        if (const auto* image = dynamic_cast<const model::classMxObjImage*>(&object))
            return {image->FileName()};
        break;
    case kSlideVideo:
        if (const auto* video = dynamic_cast<const model::classMxObjVideo*>(&object)) {
            // Checked first so that no still picture's name is derived from an empty video name.
            if (video->FileName().isEmpty())
                return {};
            return {video->FileName(), common::Utility::TempBitmapName(video->FileName())};
        }
        break;
    case kSlideShape:
        if (const auto* shape = dynamic_cast<const model::classMxObjShape*>(&object))
            return {shape->PictureFile()};
        break;
    case kSlideText:
    case kSlideRotatingText:
        if (const auto* text = dynamic_cast<const model::classMxObjText*>(&object))
            return {text->PictureFile()};
        break;
    case kSlideMovingText:
        // A moving text is the same class as the other texts, but its picture comes from its
        // movement effect instead of from the text itself.
        if (const auto* text = dynamic_cast<const model::classMxObjText*>(&object))
            return {text->MoveEffect().PictureFile()};
        break;
    case kSlideAnimation:
        if (const auto* animation = dynamic_cast<const model::classMxObjAnimation*>(&object);
            animation && animation->FrameList())
            return *animation->FrameList();
        break;
    default:
        break;
    }
    return {};
}

} // namespace editor
