#pragma once

#include "common/Notices.h"
#include "model/classMxLink.h"

#include <QString>

namespace runtime {

// The program that downloads a document's data (action 18), named in its
// description.
inline constexpr const char* kDownloadProgram = "MxAggiorna";

// One line in Italian that says what a set of links does: the description of
// its first link, by its action and the fields of its Data. Empty for a set
// without links and for an action that has no description.
QString LinkDescr(const model::MxLinks& links);
// A set without links is an internal error where a description is asked
// for: the report, logged, for the caller to show; empty for a set with
// links.
common::Notice NoLinksError(const model::MxLinks& links);

} // namespace runtime
