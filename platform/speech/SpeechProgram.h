#pragma once

#include <QString>

// The speech program CTV and how the programs of the suite reach it: it
// serves the link "TTS|synt" (LinkServer) to programs of its user, and lives
// in the program folder beside them.
namespace platform::speech::SpeechProgram {

constexpr const char* kApplication = "TTS";
constexpr const char* kTopic = "synt";
constexpr const char* kExecutable = "CTV";

// "TTS|synt", or the link named by BREVANO_SPEECH_LINK when it is set, so
// that programs run side by side (tests) each have a speech program of their
// own.
QString LinkTopic();

// The executable of CTV in the program folder, a suite path.
QString ExecutablePath();

// BREVANO_SPEECH_CAPTURE: a host file where CTV keeps a copy of all it has
// spoken (SpeechCapture); "" when not set.
QString CaptureFile();

} // namespace platform::speech::SpeechProgram
