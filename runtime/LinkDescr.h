#pragma once

#include "model/classMxLink.h"

#include <QString>

namespace runtime {

// The program that downloads a document's data (action 18), named in its
// description.
inline constexpr const char* kDownloadProgram = "MxAggiorna";

// One line in Italian that says what a set of links does: the description of
// its first link, by its action and the fields of its Data. Empty, after an
// error report, for a set without links; empty for an action that has no
// description.
QString LinkDescr(const model::MxLinks& links);

} // namespace runtime
