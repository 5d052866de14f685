#pragma once

#include <QString>

// Numbers of the errors that the sound controls report in their error members
// and raise when a file cannot be loaded, with their Italian texts.
namespace platform::sound::SoundError {

constexpr int None = 0;
constexpr int FileNotFound = 53;
constexpr int OutOfMemory = 7;
constexpr int DeviceIoError = 57;
constexpr int BadFormat = 321;
// The MIDI device has no sound font to play with; the sound engine stops
// asking it to play once it has seen this number.
constexpr int NoSoundFont = 343;
constexpr int InvalidValue = 380;
constexpr int ReadOnly = 383;
constexpr int NotSupported = 438;
constexpr int DeviceNotOpen = 30001;
constexpr int NoSound = 30002;
constexpr int InvalidCommand = 30003;

// The text of an error number; "" for None.
QString Text(int number);

} // namespace platform::sound::SoundError
