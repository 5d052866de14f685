#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

// The dialogs that the document's own records open from ShowDialog: the
// document properties and the movie window's settings. As with the other
// openers, the model fills an exchange named after the dialog's controls,
// the opener shows the dialog modally and answers true when it was confirmed
// ("Ok") with its own Modified set, the values then read back from the
// exchange. The editor installs the real dialogs (ModelServices); where a
// program has none ShowDialog is an empty operation.
namespace model {

// frmOvdProperties. Check boxes are 0 or 1; a text field's Tag is what
// the model reads back as the chosen file (a full path, or the name shown).
struct OvdPropertiesDialog
{
    int chkKeepSoundTrack = 0;
    int chkKeepLanguage = 0;
    int chkPassword = 0;
    QString txtPassword; // a masked entry, at most 9 characters
    int optResolut = 0;  // 0: 640 x 480, 1: 800 x 600, 2: vsbWidth x vsbHeight
    int vsbWidth = 640;  // 320 to 1280
    int vsbHeight = 480; // 240 to 1024
    QString txtPointer, txtPointerTag;
    QString txtSelectionPointer, txtSelectionPointerTag;
    QString txtClickSound, txtClickSoundTag;
    qint32 lblBackColor = 0;
    std::array<QString, 4> txtSound;    // bare names
    std::array<QString, 4> txtSoundTag; // the chosen file, or the name shown
    int chkLoopSound = 0;
    QString txtVolWave, txtVolMidi; // set: the volumes as numbers
    int sldVolWave = 100;           // read back: the volumes, 0 to 100
    int sldVolMidi = 100;
};

// frmVideoProp of a movie window. Check boxes are 0 or 1.
struct VideoPropDialog
{
    int chkAutoPlay = 0;
    int chkEnabled = 0;
    int chkRepeat = 0;
    int chkControl = 0;
    int chkStopSound = 0;
    QString txtFrequency; // set: the speed as a number
    int sldFrequency = 0; // read back: the speed, -100 to 100
};

class DocumentDialogOpener
{
public:
    virtual ~DocumentDialogOpener() = default;

    virtual bool ShowOvdProperties(OvdPropertiesDialog& dialog) = 0;
    virtual bool ShowVideoProp(VideoPropDialog& dialog) = 0;
};

// The opener of the running program (ModelServices), or null where these
// dialogs are empty operations.
DocumentDialogOpener* DocumentDialogs();

} // namespace model
