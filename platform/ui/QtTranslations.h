#pragma once

// Qt's own dialogs (colour, font and file choosers) speak Italian when Qt's
// Italian translations are installed. Each program calls this once at start.
namespace platform {

// Loads Qt's Italian translations; false when they are not installed, and
// the choosers then keep Qt's English texts.
bool InstallQtTranslations();

} // namespace platform
