#pragma once

#include "common/DocumentViews.h"

#include <QString>

namespace dbforms {

// The file dialog's picture of a form document (DocumentViews::DrawForm): the
// form read from its file and laid out, without data, by a hidden and
// disabled viewer at the scale 0.9, in the language given (a classCountry
// code). Unreadable after the form's own message when it cannot be read;
// NoBackground when its first object is not its background.
common::DocumentViews::Picture DrawFormPreview(const QString& path, int language);

} // namespace dbforms
