#pragma once

#include "platform/core/Error.h"

// The numbered errors of the picture layer. A failed load, resize or save
// throws platform::Error with one of these numbers and its Italian text, so
// that the image window can show "Errore: <number> (<description>)."
namespace platform::imaging {

namespace ImagingError {
constexpr int FileNotFound = 53;       // the file does not exist
constexpr int FileAccess = 75;         // the file exists but cannot be read
constexpr int DamagedPicture = 321;    // the bytes are not a whole picture of the format
constexpr int InvalidValue = 380;      // a quality, zoom or size out of range
constexpr int NotSupported = 438;      // a member name the control does not have
constexpr int NoPicture = 481;         // nothing loaded to resize or save
constexpr int UnsupportedFormat = 20001; // no decoder for the format here
constexpr int RefusedFormat = 20002;   // a format whose reading would run an interpreter
} // namespace ImagingError

// The error of one of the numbers above with its description.
Error MakeImagingError(int number, const QString& source);

} // namespace platform::imaging
