#pragma once

#include "model/classPlyDocument.h"

#include <QString>

// The reader of version-2.0 slides: files of fixed 1270-byte records, the
// first a header whose identifier field begins ":-)bs20", each further one
// an object in display order. They are read into the current slide objects
// and never written.
namespace model::modPLYConversion {

// Length of one record of a version-2.0 slide.
constexpr int kRecordLength20 = 1270;

// Reads the slide at a suite path into a new collection in objects. Shows
// nothing: an unknown file is refused with a message; a file that ends
// inside its header fails without one; an empty file is an empty slide. An
// unknown object type is an internal error (logged) that stops the reading,
// leaving the objects read so far. Damage after the header throws
// platform::Error, which the slide's load reports.
LoadResult ReadSlide20Quietly(const QString& path, classPlyDocument::Objects& objects);
// ReadSlide20Quietly, then its message shown; true on success.
bool ReadSlide20(const QString& path, classPlyDocument::Objects& objects);

// The move of a moving text from its old start and end places (0 to 7 on
// the old grid); 0 for a pair the current moves do not have.
qint32 MoveModeOfPlaces(int start, int end);

} // namespace model::modPLYConversion
