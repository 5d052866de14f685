#pragma once

class QWidget;

namespace mx3d {

// The library's about box: a small fixed dialog, shown modally; returns when
// it is closed.
void ShowAboutBox(QWidget* parent);

} // namespace mx3d
