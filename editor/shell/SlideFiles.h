#pragma once

#include <QStringList>

namespace model {
class SlideObject;
} // namespace model

namespace editor {

// The files a slide object uses by its kind, as names relative to the slide's
// folder, its sound apart: a background's and an image's file, the picture of
// a shape, a text or a rotating text, the movement's picture of a moving text,
// every frame of an animation, a video's file with its companion still
// picture. A background in a colour or gradient layout names its file only
// when pictureBackgroundsOnly is false.
QStringList SlideObjectFiles(const model::SlideObject& object, bool pictureBackgroundsOnly);

} // namespace editor
