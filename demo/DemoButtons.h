#pragma once

#include <QString>

namespace demo {

// The button library that comes with the suite ("btnlib.ubl" with its two
// name lists) written into a folder (a host path): ready-made buttons drawn
// with colours, gradients and greys alone, in every shape family of the
// library's categories, so that a fresh installation offers them.
void WriteButtonLibrary(const QString& folder);

} // namespace demo
