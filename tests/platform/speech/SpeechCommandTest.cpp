/*
 * Feeds command strings to SpeechCommand::Parse and levels to SpeechScale, without a server or any
 * sound. Accepted strings are compared part by part with the command they must give, refused ones
 * by words of the reason. The two types share the work on levels: the parser passes a number on as
 * written, even -3 or 32767, and the scale is what brings it between its lowest and highest level.
 */
#include "platform/speech/SpeechCommand.h"
#include "platform/speech/SpeechScale.h"

#include <gtest/gtest.h>

using platform::speech::SpeechCommand;
using platform::speech::SpeechScale;
using Kind = SpeechCommand::Kind;

namespace {

// One string and the whole command it must give. A part its kind has no use for is expected as 0
// or empty, so a value left in the wrong field fails the row.
struct Accepted
{
    const char* name;
    QString command;
    Kind kind;
    int level;
    QString text;
    QString memory;
};

} // namespace

TEST(SpeechCommand, ReadsTheStringsOfAConversation)
{
    // Exactly at the limit, while the refusals below go one character past it, so a bound wrong by
    // one fails one of the two tests.
    const QString longest(SpeechCommand::kMaxTextCharacters, QLatin1Char('a'));
    const Accepted rows[] = {
        {"volume", "[vol 9]", Kind::Volume, 9, "", ""},
        {"pitch", "[pit 5]", Kind::Pitch, 5, "", ""},
        {"rate below the scale is read as written", "[rate -3]", Kind::Rate, -3, "", ""},
        {"16-bit level", "[pit 32767]", Kind::Pitch, 32767, "", ""},
        {"keywords in any case, blanks around", "  [ RATE   7 ] ", Kind::Rate, 7, "", ""},
        {"chunk", "[synmem #Buongiorno a tutti# fonemo]", Kind::Synthesize, 0, "Buongiorno a tutti", "fonemo"},
        {"empty chunk", "[synmem ## fonemo]", Kind::Synthesize, 0, "", "fonemo"},
        {"chunk with a hash and accents", "[synmem #n# 5, perché?# Fonemo]", Kind::Synthesize, 0, "n# 5, perché?", "fonemo"},
        {"longest chunk", "[synmem #" + longest + "# fonemo]", Kind::Synthesize, 0, longest, "fonemo"},
        {"play with two blanks", "[playmem  fonemo]", Kind::Play, 0, "", "fonemo"},
        {"unload with one blank", "[unload fonemo_2]", Kind::Unload, 0, "", "fonemo_2"},
        {"down", "[down ctv]", Kind::Down, 0, "", ""},
    };
    for (const Accepted& row : rows) {
        SCOPED_TRACE(row.name);
        // The row with "#n# 5, perché?#" shows that the text ends at the last hash, keeping those
        // inside it, and that the memory name comes out in lower case.
        const auto command = SpeechCommand::Parse(row.command);
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->kind, row.kind);
        EXPECT_EQ(command->level, row.level);
        EXPECT_EQ(command->text, row.text);
        EXPECT_EQ(command->memory, row.memory);
    }
}

TEST(SpeechCommand, RefusesWhatItCannotRead)
{
    const QString tooLong(SpeechCommand::kMaxTextCharacters + 1, QLatin1Char('a'));
    const struct
    {
        const char* name;
        QString command;
        // A part of the reason, enough to tell a chunk that is too long from a string that cannot
        // be read at all.
        const char* why;
    } rows[] = {
        {"empty", "", "sconosciuto"},
        {"unknown keyword", "[say ciao]", "sconosciuto"},
        {"no bracket", "vol 9", "sconosciuto"},
        {"unclosed", "[vol 9", "sconosciuto"},
        {"text after the bracket", "[vol 9] [down ctv]", "sconosciuto"},
        {"level missing", "[pit]", "sconosciuto"},
        {"level not a number", "[pit alto]", "sconosciuto"},
        {"level with a fraction", "[rate 5.5]", "sconosciuto"},
        {"level too long to be a number", "[vol 12345678901]", "sconosciuto"},
        {"chunk without closing hash", "[synmem #ciao fonemo]", "sconosciuto"},
        {"chunk without memory", "[synmem #ciao#]", "sconosciuto"},
        {"memory with a slash", "[playmem  ../fonemo]", "sconosciuto"},
        {"memory with a letter of another alphabet", "[playmem  fonemò]", "sconosciuto"},
        {"memory name too long", "[unload  " + QString(33, QLatin1Char('m')) + "]", "sconosciuto"},
        {"down of another program", "[down tutto]", "sconosciuto"},
        {"chunk too long", "[synmem #" + tooLong + "# fonemo]", "troppo lungo"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString why;
        EXPECT_FALSE(SpeechCommand::Parse(row.command, &why).has_value());
        EXPECT_TRUE(why.contains(QString::fromUtf8(row.why))) << why.toStdString();
    }
}

TEST(SpeechScale, FiveIsTheVoicesOwnAndTheEndsAreTheVoicesEnds)
{
    // The scale is not one straight line: five ninths of the way from 80 to 450 would be a rate of
    // about 286, but level 5 must give 175, and a pitch of 50 instead of 56.
    const struct
    {
        int level;
        int volume;
        int pitch;
        int rate;
    } rows[] = {
        {0, 0, 0, 80},
        {5, 56, 50, 175},
        {9, 100, 100, 450},
        {-1, 0, 0, 80},      // below the scale: its lowest level
        {32767, 100, 100, 450}, // above: its highest
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        const auto settings = SpeechScale::Settings(row.level, row.level, row.level);
        EXPECT_EQ(settings.volume, row.volume);
        EXPECT_EQ(settings.pitch, row.pitch);
        EXPECT_EQ(settings.rate, row.rate);
    }
    // Stops one short of the highest level because the body looks at level + 1. Strictly rising
    // values mean that a step of one level changes what the engine is given.
    for (int level = SpeechScale::kMinLevel; level < SpeechScale::kMaxLevel; ++level) {
        EXPECT_LT(SpeechScale::EngineVolume(level), SpeechScale::EngineVolume(level + 1));
        EXPECT_LT(SpeechScale::EnginePitch(level), SpeechScale::EnginePitch(level + 1));
        EXPECT_LT(SpeechScale::EngineRate(level), SpeechScale::EngineRate(level + 1));
    }
}
