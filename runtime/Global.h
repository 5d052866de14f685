#pragma once

#include <QString>

// Procedures of the presentation runtime that the link actions, the
// navigator bars and the runtime's forms share.
namespace runtime::Global {

// Sends one command string to the media-control interface and keeps its
// result as the last media-control error (RuntimeState). When the command
// fails and showError is set, the interface's text for the error is shown in
// a warning box. True when the command was accepted.
bool MciCommand(const QString& command, bool showError);

} // namespace runtime::Global
