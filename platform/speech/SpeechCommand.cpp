/*
 * Turns one string of the link into a SpeechCommand by trying four anchored patterns in turn.
 * Their keywords differ, so a string matches one of them at most. Parse checks the form and the
 * length of the text; clamping a level and finding a memory are left to the caller.
 */
#include "platform/speech/SpeechCommand.h"

#include <QRegularExpression>

namespace platform::speech {

namespace {

// Without Unicode properties \d and \w are ASCII: names are plain letters,
// digits and "_".
constexpr auto kOptions = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// Nine digits at most: a level of any 16-bit value fits, and nothing
// overflows before it is clamped.
const QRegularExpression& LevelPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\[\s*(vol|pit|rate)\s+([+-]?\d{1,9})\s*\]$)"), kOptions);
    return pattern;
}

const QRegularExpression& SynthesizePattern()
{
    // The greedy (.*) runs to the last "#" that blanks and a name follow: "[synmem #a# b# fonemo]"
    // gives the text "a# b", and "[synmem ## fonemo]" gives an empty one.
    static const QRegularExpression pattern(QStringLiteral(R"(^\[\s*synmem\s+#(.*)#\s+(\w{1,32})\s*\]$)"), kOptions);
    return pattern;
}

const QRegularExpression& MemoryPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\[\s*(playmem|unload)\s+(\w{1,32})\s*\]$)"), kOptions);
    return pattern;
}

const QRegularExpression& DownPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\[\s*down\s+ctv\s*\]$)"), kOptions);
    return pattern;
}

// Stores the reason and gives the empty result in one step; why may be null when the caller does
// not want the reason.
std::optional<SpeechCommand> Refuse(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

std::optional<SpeechCommand> SpeechCommand::Parse(const QString& command, QString* why)
{
    const QString trimmed = command.trimmed();
    SpeechCommand result;

    if (const auto match = LevelPattern().match(trimmed); match.hasMatch()) {
        const QString key = match.captured(1).toLower();
        result.kind = key == QLatin1String("vol") ? Kind::Volume : key == QLatin1String("pit") ? Kind::Pitch : Kind::Rate;
        // The number is kept as written: "[vol 12]" gives 12 here.
        result.level = match.captured(2).toInt();
        return result;
    }
    if (const auto match = SynthesizePattern().match(trimmed); match.hasMatch()) {
        result.kind = Kind::Synthesize;
        result.text = match.captured(1);
        result.memory = match.captured(2).toLower();
        // A text of exactly 4096 characters still passes; one of 4097 is refused although its form
        // is right.
        if (result.text.size() > kMaxTextCharacters)
            return Refuse(why, QStringLiteral("testo troppo lungo (%1 caratteri, al massimo %2)")
                                   .arg(result.text.size())
                                   .arg(kMaxTextCharacters));
        return result;
    }
    if (const auto match = MemoryPattern().match(trimmed); match.hasMatch()) {
        result.kind = match.captured(1).toLower() == QLatin1String("playmem") ? Kind::Play : Kind::Unload;
        result.memory = match.captured(2).toLower();
        return result;
    }
    if (DownPattern().match(trimmed).hasMatch()) {
        result.kind = Kind::Down;
        return result;
    }
    return Refuse(why, QStringLiteral("comando sconosciuto"));
}

} // namespace platform::speech
