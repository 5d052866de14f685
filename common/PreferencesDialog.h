#pragma once

namespace common {

class classAppEnvirom;

// A program's own preferences dialog, which classAppEnvirom::ShowDialog runs
// in place of the authoring program's: it fills the dialog from the
// settings, shows it and, when it was confirmed with changes, stores them
// through the settings' setters. A program that has one keeps it as a
// singleton of its context (App().Set<PreferencesDialog>).
class PreferencesDialog
{
public:
    virtual ~PreferencesDialog() = default;
    virtual void Show(classAppEnvirom& settings) = 0;
};

} // namespace common
