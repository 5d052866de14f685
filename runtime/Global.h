#pragma once

#include "common/Notices.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class QWidget;

namespace model {
class classMxNode;
} // namespace model

namespace runtime {
class frmInternet;
} // namespace runtime

// Procedures of the presentation runtime that the link actions, the
// navigator bars and the runtime's forms share.
namespace runtime::Global {

// Sends one command string to the media-control interface and keeps its
// result as the last media-control error (RuntimeState). The warning with
// the interface's text for the error when the command failed, for the
// caller to show where the failure matters; empty when it was accepted.
common::Notice MciCommand(const QString& command);

// Loads a further viewer of a window kind (a WinTypeCode whose secondary
// windows have viewers of their own: database, image, Internet, movie, OLE
// object, text), from the stage's table of kinds (Visual::FurtherViewer):
// the lowest free element of its set above 0, in the stage container and
// hidden. Null for the other kinds and when none could be loaded (errors are
// not reported).
QWidget* GetViewer(qint32 winType);
// Enables the viewers of every window of the current node, or disables those
// of its primary windows only (the windows shown by links keep taking
// clicks); either way the list of windows shown by links is emptied.
void EnableNodeWindows(bool enabled);
// The same for the node's windows.
void EnableNodeWindows(const std::shared_ptr<model::classMxNode>& node, bool enabled);
// Hides every secondary window of the current node.
void HideSecondaryWindows();

// The form of the Internet viewers, loaded on first use; throws
// platform::Error where the web engine cannot start.
frmInternet& InternetForm();
// The form when it is loaded, else null.
frmInternet* LoadedInternetForm();

} // namespace runtime::Global
