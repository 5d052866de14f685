#pragma once

#include <QString>
#include <array>

// The presentation settings dialog that classShwDocument::ShowDialog opens.
// As with the other openers, the model fills an exchange named after the
// dialog's controls, the opener shows the dialog modally and answers true
// when it was confirmed ("Ok") with its own Modified set; the model then
// reads the values back. Only the slide-show program installs it; elsewhere
// ShowDialog is an empty operation.
namespace model {

// frmPresentPreferences. Check boxes are 0 or 1.
struct PresentPreferencesDialog
{
    int optPresDelayMode = -1; // 0 each slide's wait, 1 vsbDelay seconds, 2 a click; -1 none
    int vsbDelay = 0;          // 0 to 180
    int chkPresLoop = 0;
    int chkPresSlideOnSlide = 1;
    int chkStopSound = 0;
    int chkCountry = 0;
    std::array<QString, 4> txtSound;    // the names shown, without folder; "" an empty row
    std::array<QString, 4> txtSoundTag; // the full path of each row's file
    int chkLoopSound = 0;
    QString txtVolWave, txtVolMidi; // set: the volumes as numbers
    int sldVolWave = 100;           // read back: the volumes, 0 to 100
    int sldVolMidi = 100;
};

class PresentationDialogOpener
{
public:
    virtual ~PresentationDialogOpener() = default;

    virtual bool ShowPresentPreferences(PresentPreferencesDialog& dialog) = 0;
};

// The opener of the running program (ModelServices), or null where this
// dialog is an empty operation.
PresentationDialogOpener* PresentationDialogs();

} // namespace model
