#pragma once

#include "model/classPlyDocument.h"

#include <QString>
#include <QStringList>

namespace model {
class SlideObject;
} // namespace model

// What the program knows of a slide's files: whether a slide file may be
// edited here, which files its objects name, and bringing them into another
// folder when the slide or an object moves there.
namespace show {

// The slide file is a copy protected for the player, or a version-2.0
// slide marked as protected: this program must not open it.
bool SlideIsProtected(const QString& path);

// The reader of version-2.0 slides as this program runs it: a protected old
// slide is refused with "La diapositiva è protetta e non può essere
// modificata"; any other goes to the model's reader.
bool ReadOlderSlide(const QString& path, model::classPlyDocument::Objects& objects);

// The bare file names an object uses (pictures, frames, video and its still
// picture, sound).
QStringList ObjectFiles(const model::SlideObject& object);

// Copies the files of the object (of every object and the slide's drop
// sounds) that lie in the source folder into the target folder, asking
// before replacing a different file there. False when a copy failed (the
// user was told).
bool CopyObjectFiles(const model::SlideObject& object, const QString& fromFolder, const QString& toFolder);
bool CopySlideFiles(const model::classPlyDocument& slide, const QString& fromFolder, const QString& toFolder);

} // namespace show
