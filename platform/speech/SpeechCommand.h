#pragma once

#include <QString>
#include <optional>

namespace platform::speech {

// One execute string of a speech conversation:
//
//   "[vol 9]", "[pit 5]", "[rate 5]"   levels 0 to 9 (SpeechScale)
//   "[synmem #text# fonemo]"            synthesizes the text into a memory
//   "[playmem  fonemo]"                 speaks a memory
//   "[unload  fonemo]"                  stops and forgets a memory
//   "[down ctv]"                        ends the speech program
//
// Keywords match without regard to case and blanks between the parts may be
// more than one. The text of "synmem" is everything between the first "#"
// and the last "# " before the name, so it may hold "#" itself. A memory
// name is 1 to 32 letters, digits or "_", matched without regard to case.
struct SpeechCommand
{
    enum class Kind { Volume, Pitch, Rate, Synthesize, Play, Unload, Down };

    // The longest text one "synmem" takes: a clause or a line of a text,
    // spoken in minutes at most.
    static constexpr int kMaxTextCharacters = 4096;
    static constexpr int kMaxMemoryName = 32;

    Kind kind = Kind::Down;
    int level = 0;   // Volume, Pitch, Rate: the number as written
    QString text;    // Synthesize
    QString memory;  // Synthesize, Play, Unload: the name in lower case

    // nullopt for a string that is none of the above, or a text that is too
    // long; why then says which, for the program's log.
    static std::optional<SpeechCommand> Parse(const QString& command, QString* why = nullptr);
};

} // namespace platform::speech
