/*
 * Runs text commands such as "open new type waveaudio alias x" and "play x from 0" on named
 * recorders and on one CD drive, and returns an error code and, for status, an answer text. Send
 * splits the text, takes the first word as the verb and the second as the device, and hands both
 * to Open, RunOnCd or RunOnRecorder, which read the rest through a Cursor. A device has to be
 * opened before other verbs can reach it, and aliases are compared in lower case. CD positions are
 * kept as frames of the disc and converted when read or written. The last error code and its
 * detail are kept for ErrorText.
 */
#include "platform/sound/MciInterpreter.h"

#include "platform/core/Error.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundRecorder.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace platform::sound {

// One word of a command; a quoted text is never a keyword.
struct MciWord
{
    QString text;
    bool quoted = false;
    // Lower case lets keywords match however they are typed. A quoted word has an empty key, so
    // code that wants its content reads text instead.
    QString Key() const { return quoted ? QString() : text.toLower(); }
};

// The CD device open under its alias.
struct MciCd
{
    // Decides how positions are read and written; inside this code they stay frames whatever the
    // format.
    enum class Format { Msf, Tmsf, Milliseconds };
    QString alias; // lower case
    std::unique_ptr<CdDrive> drive;
    Format format = Format::Msf;
    std::optional<qint64> sought; // a position sought since the last play
    qint64 to = 0;                // where the last play was to end

    // The drive is never null here, because OpenCd creates the MciCd after it has obtained one.
    const std::vector<CdTrack>& Tracks() const { return drive->Tracks(); }
    // The end of the last track, or 0 for a disc without tracks. It is the upper limit for
    // positions given in commands.
    qint64 DiscEnd() const { return Tracks().empty() ? 0 : Tracks().back().End(); }
    // A seek stops the drive and stores its target, so until the next play that target counts as
    // the position.
    qint64 Position() const { return sought ? *sought : drive->Position(); }
    // The track (from 1) that holds the frame: the last one starting at or
    // before it.
    int TrackAt(qint64 frame) const
    {
        // With tracks starting at 0, 1000 and 5000, frame 1200 gives 2. The loop keeps the last
        // match, so it relies on ascending starts; a frame before the first track still gives 1.
        int track = 1;
        for (size_t i = 0; i < Tracks().size(); ++i)
            if (Tracks()[i].start <= frame)
                track = int(i + 1);
        return track;
    }
};

namespace {

using Word = MciWord;

// Pads to at least two digits and never cuts: 5 becomes "05", 123 stays "123".
QString Two(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Minutes, seconds and frames of a number of frames: "mm:ss:ff".
QString Msf(qint64 frames)
{
    // At 75 frames a second, 10000 frames are 2 minutes (10000 / 4500), 13 seconds (133 % 60) and
    // 25 frames (10000 % 75): "02:13:25".
    const qint64 perMinute = 60 * kCdFramesPerSecond;
    return Two(frames / perMinute) + QLatin1Char(':') + Two(frames / kCdFramesPerSecond % 60) + QLatin1Char(':')
           + Two(frames % kCdFramesPerSecond);
}

qint64 FramesToMs(qint64 frames)
{
    // Multiplying before dividing keeps the precision; the result is rounded down, so at 75 frames
    // a second one frame is 13 ms.
    return frames * 1000 / kCdFramesPerSecond;
}

// A position as the device's time format writes it.
QString PositionText(const MciCd& cd, qint64 frame)
{
    switch (cd.format) {
    case MciCd::Format::Milliseconds:
        return QString::number(FramesToMs(frame));
    case MciCd::Format::Tmsf: {
        // The time counts from the start of the track, not of the disc: with track 2 starting at
        // frame 1000 and 75 frames a second, frame 1150 is "02:00:02:00".
        const int track = cd.TrackAt(frame);
        return Two(track) + QLatin1Char(':') + Msf(frame - cd.Tracks()[size_t(track - 1)].start);
    }
    case MciCd::Format::Msf:
        break;
    }
    return Msf(frame);
}

// A length: milliseconds, or "mm:ss:ff" in both frame formats.
QString LengthText(const MciCd& cd, qint64 frames)
{
    return cd.format == MciCd::Format::Milliseconds ? QString::number(FramesToMs(frames)) : Msf(frames);
}

// Reads a position in the device's time format into a frame of the disc.
// A lone number in a frame format packs its fields a byte each, the first
// field lowest ("3" is track 3 in tmsf, minute 3 in msf).
int ReadPosition(const MciCd& cd, const QString& text, qint64& frame)
{
    // The frame may be written even when OutOfRange is returned, so callers use it only after
    // None.
    if (cd.format == MciCd::Format::Milliseconds) {
        bool ok = false;
        const qint64 ms = text.toLongLong(&ok);
        if (!ok || ms < 0)
            return MciError::BadInteger;
        // Rounds down: at 75 frames a second 999 ms is frame 74. The end of the disc itself is
        // still a valid position.
        frame = ms * kCdFramesPerSecond / 1000;
        return frame <= cd.DiscEnd() ? MciError::None : MciError::OutOfRange;
    }
    const int count = cd.format == MciCd::Format::Tmsf ? 4 : 3;
    // Fields left out at the end stay 0, so "2:30" in msf is minute 2, second 30, frame 0.
    std::vector<qint64> fields(size_t(count), 0);
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > count)
        return MciError::BadInteger;
    if (parts.size() == 1) {
        bool ok = false;
        const qint64 packed = text.toLongLong(&ok);
        if (!ok || packed < 0 || packed > 0xffffffffLL)
            return MciError::BadInteger;
        // In msf 7682 is 0x1E02: the lowest byte gives minute 2, the next second 30, the third
        // frame 0. The fourth byte is read in tmsf alone.
        for (int i = 0; i < count; ++i)
            fields[size_t(i)] = (packed >> (8 * i)) & 0xff;
    } else {
        // An empty field, as in "2::5", does not convert and is a BadInteger.
        for (qsizetype i = 0; i < parts.size(); ++i) {
            bool ok = false;
            fields[size_t(i)] = parts[i].toLongLong(&ok);
            if (!ok || fields[size_t(i)] < 0)
                return MciError::BadInteger;
        }
    }
    qint64 base = 0;
    // The track number is checked before it is used as an index. Once it is removed from the
    // front, both formats leave minute, second and frame in fields 0 to 2.
    if (cd.format == MciCd::Format::Tmsf) {
        const qint64 track = fields.front();
        if (track < 1 || track > qint64(cd.Tracks().size()))
            return MciError::OutOfRange;
        base = cd.Tracks()[size_t(track - 1)].start;
        fields.erase(fields.begin());
    }
    // Minutes have no limit of their own; the comparison with the end of the disc catches values
    // that are too large.
    if (fields[1] >= 60 || fields[2] >= kCdFramesPerSecond)
        return MciError::OutOfRange;
    // In tmsf "2:01:10:05" with track 2 starting at frame 1000 and 75 frames a second is 1000 + 70
    // * 75 + 5 = 6255. A time may run past its track as long as it stays on the disc.
    frame = base + (fields[0] * 60 + fields[1]) * kCdFramesPerSecond + fields[2];
    return frame <= cd.DiscEnd() ? MciError::None : MciError::OutOfRange;
}

// Splits a command into words at blanks; a text in double quotes is one
// word. Empty when a quote is left open.
std::optional<std::vector<Word>> Split(const QString& command)
{
    // A blank command yields an empty list, which Send tells apart from the missing result of an
    // open quote.
    std::vector<Word> words;
    qsizetype i = 0;
    const qsizetype n = command.size();
    while (i < n) {
        if (command[i].isSpace()) {
            ++i;
            continue;
        }
        Word word;
        // A quote opens a text only at the start of a word; inside a word it is an ordinary
        // character. The pair "" gives an empty quoted word.
        if (command[i] == QLatin1Char('"')) {
            const qsizetype close = command.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                return std::nullopt;
            word.text = command.mid(i + 1, close - i - 1);
            word.quoted = true;
            i = close + 1;
        } else {
            const qsizetype start = i;
            while (i < n && !command[i].isSpace())
                ++i;
            word.text = command.mid(start, i - start);
        }
        words.push_back(word);
    }
    return words;
}

// These two words are accepted and then skipped by the commands here; they change nothing in how a
// command runs.
bool IsFlag(const QString& key)
{
    return key == QLatin1String("wait") || key == QLatin1String("notify");
}

// Reads the words after the verb and the device one by one.
class Cursor
{
public:
    // Keeps a reference to the words, so the list must outlive the cursor. Callers start at 2,
    // behind the verb and the device.
    Cursor(const std::vector<Word>& words, size_t at)
        : m_words(words)
        , m_at(at)
    {
    }

    bool AtEnd() const { return m_at >= m_words.size(); }
    QString PeekKey() const { return AtEnd() ? QString() : m_words[m_at].Key(); }
    // Makes no bounds check: callers test AtEnd first or have just seen a keyword through PeekKey.
    const Word& Next() { return m_words[m_at++]; }
    // An empty key means either the end of the command or a quoted word, so a caller that must
    // tell them apart asks AtEnd.
    QString NextKey() { return AtEnd() ? QString() : Next().Key(); }

    // What is left may only be "wait" and "notify".
    int OnlyFlags()
    {
        // Consumes the rest of the command, so it comes last. Most verbs call it before they act,
        // so that a stray word changes nothing.
        while (!AtEnd())
            if (!IsFlag(Next().Key()))
                return MciError::UnrecognizedKeyword;
        return MciError::None;
    }

    // A whole number of milliseconds.
    int Number(qint64& value)
    {
        if (AtEnd())
            return MciError::MissingParameter;
        bool ok = false;
        // Reads the text and not the key, so a quoted number is accepted too. The value is written
        // even when the word is refused, so it counts only after None.
        value = Next().text.toLongLong(&ok);
        return ok && value >= 0 ? MciError::None : MciError::BadInteger;
    }

private:
    const std::vector<Word>& m_words;
    size_t m_at;
};

} // namespace

MciInterpreter::MciInterpreter(RecorderFactory factory, CdDriveFactory cdFactory)
    : m_factory(std::move(factory))
    , m_cdFactory(std::move(cdFactory))
{
    // Without a factory of the caller's, recorders work on the program's shared mixer.
    if (!m_factory)
        m_factory = [] { return std::make_unique<SoundRecorder>(Mixer::Shared()); };
    // Passes the factory through the setter so that an empty one gets the same fallback as in a
    // later call.
    setCdDrives(std::move(m_cdFactory));
}

void MciInterpreter::setCdDrives(CdDriveFactory factory)
{
    // An empty factory stands for the system's own drive. A CD that is already open keeps its
    // drive; the new factory is used by the next open.
    m_cdFactory = factory ? std::move(factory) : CdDriveFactory(OpenSystemCdDrive);
}

// Defined here because MciCd is complete in this file, which the owning pointer needs in order to
// delete it.
MciInterpreter::~MciInterpreter() = default;

// Null for an alias that is not open. The recorder stays owned by the map, so the pointer is dead
// once a close command erases the entry.
SoundRecorder* MciInterpreter::Recorder(const QString& alias) const
{
    const auto it = m_recorders.find(alias.toLower());
    return it == m_recorders.end() ? nullptr : it->second.get();
}

QString MciInterpreter::ErrorText(int code) const
{
    QString text;
    switch (code) {
    case MciError::None:
        return QString();
    case MciError::UnrecognizedKeyword:
        text = QStringLiteral("Parola chiave non riconosciuta nel comando.");
        break;
    case MciError::UnrecognizedCommand:
        text = QStringLiteral("Comando non riconosciuto.");
        break;
    case MciError::DeviceFailure:
        text = QStringLiteral("Il dispositivo di registrazione non può essere avviato.");
        break;
    case MciError::InvalidDevice:
        text = QStringLiteral("Il dispositivo indicato non è aperto.");
        break;
    case MciError::NoCdDrive:
        text = QStringLiteral("Nessuna unità CD audio disponibile.");
        break;
    case MciError::MissingParameter:
        text = QStringLiteral("Manca un parametro del comando.");
        break;
    case MciError::BadInteger:
        text = QStringLiteral("Il comando richiede un numero intero non negativo.");
        break;
    case MciError::CannotSave:
        text = QStringLiteral("Impossibile salvare il file.");
        break;
    case MciError::DuplicateAlias:
        text = QStringLiteral("Il nome indicato è già in uso per un altro dispositivo.");
        break;
    case MciError::UnsupportedDevice:
        text = QStringLiteral("Tipo di dispositivo non supportato.");
        break;
    case MciError::MissingQuote:
        text = QStringLiteral("Virgolette non chiuse nel comando.");
        break;
    case MciError::OutOfRange:
        text = QStringLiteral("La posizione indicata è fuori dal disco.");
        break;
    case MciError::CdFailure:
        text = QStringLiteral("L'unità CD non riesce a riprodurre il disco.");
        break;
    default:
        text = QStringLiteral("Errore del dispositivo multimediale.");
        break;
    }
    // The detail belongs to the last command, so it is added only when that command's code is the
    // one asked for. A failed save sets it, and the text then ends with the reason in brackets.
    if (code == m_lastError && !m_lastDetail.isEmpty())
        text += QStringLiteral(" (%1)").arg(m_lastDetail);
    return text;
}

int MciInterpreter::Send(const QString& command, QString* answer)
{
    // Cleared before anything can fail, so the answer is empty after an error and after commands
    // that have none to give.
    if (answer)
        answer->clear();
    m_lastDetail.clear();
    const auto words = Split(command);
    // Each return also stores the code, which ErrorText compares with the code it is asked about.
    if (!words)
        return m_lastError = MciError::MissingQuote;
    if (words->empty())
        return m_lastError = MciError::UnrecognizedCommand;
    const QString verb = words->front().Key();
    // Handled before the device lookup, because the second word of an open command names a kind of
    // device and not an open alias.
    if (verb == QLatin1String("open"))
        return m_lastError = Open(*words);
    if (words->size() < 2)
        return m_lastError = MciError::MissingParameter;
    // The order of the two lookups does not matter: Open and OpenCd both refuse an alias that the
    // other kind already uses.
    if (m_cd && m_cd->alias == (*words)[1].text.toLower())
        return m_lastError = RunOnCd(verb, *words, answer);
    SoundRecorder* recorder = Recorder((*words)[1].text);
    if (!recorder)
        return m_lastError = MciError::InvalidDevice;
    return m_lastError = RunOnRecorder(verb, *recorder, *words, answer);
}

int MciInterpreter::Open(const std::vector<Word>& words)
{
    if (words.size() < 2)
        return MciError::MissingParameter;
    const QString device = words[1].Key();
    if (device == QLatin1String("cdaudio"))
        return OpenCd(words);
    if (device != QLatin1String("new"))
        return MciError::UnsupportedDevice;
    Cursor c(words, 2);
    QString type;
    QString alias;
    // Type and alias may come in either order, and a repeated one replaces the earlier. Their
    // values are taken as text, so they may be quoted.
    while (!c.AtEnd()) {
        const QString key = c.NextKey();
        if (key == QLatin1String("type") || key == QLatin1String("alias")) {
            if (c.AtEnd())
                return MciError::MissingParameter;
            (key == QLatin1String("type") ? type : alias) = c.Next().text;
        } else if (!IsFlag(key) && key != QLatin1String("shareable")) {
            return MciError::UnrecognizedKeyword;
        }
    }
    // A type that was left out and one that is not supported give different errors.
    if (type.compare(QLatin1String("waveaudio"), Qt::CaseInsensitive) != 0)
        return type.isEmpty() ? MciError::MissingParameter : MciError::UnsupportedDevice;
    if (alias.isEmpty())
        return MciError::MissingParameter;
    // "cdaudio" is refused even while no CD is open, since it is the name OpenCd uses when no
    // alias is given.
    if (alias.compare(QLatin1String("cdaudio"), Qt::CaseInsensitive) == 0 || Recorder(alias)
        || (m_cd && m_cd->alias == alias.toLower()))
        return MciError::DuplicateAlias;
    // All checks come before this point, so a refused open creates no recorder and leaves the map
    // as it was.
    auto recorder = m_factory();
    recorder->New();
    m_recorders[alias.toLower()] = std::move(recorder);
    return MciError::None;
}

int MciInterpreter::OpenCd(const std::vector<Word>& words)
{
    Cursor c(words, 2);
    // Without an alias the CD answers to its device name, as in "play cdaudio".
    QString alias = QStringLiteral("cdaudio");
    while (!c.AtEnd()) {
        const QString key = c.NextKey();
        if (key == QLatin1String("alias")) {
            if (c.AtEnd())
                return MciError::MissingParameter;
            // Stored in lower case because Send compares it with the lowered device word.
            alias = c.Next().text.toLower();
        } else if (!IsFlag(key) && key != QLatin1String("shareable")) {
            return MciError::UnrecognizedKeyword;
        }
    }
    // One drive, open under one name at a time.
    if (m_cd || Recorder(alias))
        return MciError::DuplicateAlias;
    // The reason goes to the log; the caller gets just NoCdDrive.
    QString why;
    std::unique_ptr<CdDrive> drive = m_cdFactory(&why);
    if (!drive) {
        if (!why.isEmpty())
            qInfo("CD audio: %s", qUtf8Printable(why));
        return MciError::NoCdDrive;
    }
    // Created once there is a drive, so an open CD always has one and a failed open leaves nothing
    // behind.
    m_cd = std::make_unique<MciCd>();
    m_cd->alias = alias;
    m_cd->drive = std::move(drive);
    // Lets a resume that comes before any play run to the end of the disc.
    m_cd->to = m_cd->DiscEnd();
    return MciError::None;
}

int MciInterpreter::RunOnCd(const QString& verb, const std::vector<Word>& words, QString* answer)
{
    // Needs an open CD; Send checks that before it calls.
    MciCd& cd = *m_cd;
    Cursor c(words, 2);
    // Shared by play and resume. Dropping the sought position makes the drive's own position count
    // again, and the end is remembered for a later resume. Both arguments are copies, so resetting
    // sought cannot change them.
    const auto play = [&cd](qint64 from, qint64 to) {
        cd.sought.reset();
        cd.to = to;
        return cd.drive->Play(from, to) ? MciError::None : MciError::CdFailure;
    };
    if (verb == QLatin1String("close")) {
        if (const int e = c.OnlyFlags())
            return e;
        // Destroys the object that cd refers to, so nothing may use cd after this.
        m_cd.reset();
        return MciError::None;
    }
    if (verb == QLatin1String("set")) {
        // The second word is read only if the first one matched, so the two calls consume "time"
        // and "format" in that order.
        if (c.NextKey() != QLatin1String("time") || c.NextKey() != QLatin1String("format"))
            return MciError::UnrecognizedKeyword;
        const QString unit = c.NextKey();
        if (unit == QLatin1String("ms") || unit == QLatin1String("milliseconds"))
            cd.format = MciCd::Format::Milliseconds;
        else if (unit == QLatin1String("msf"))
            cd.format = MciCd::Format::Msf;
        else if (unit == QLatin1String("tmsf"))
            cd.format = MciCd::Format::Tmsf;
        else
            return unit.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword;
        return c.OnlyFlags();
    }
    if (verb == QLatin1String("play")) {
        // -1 means not given. ReadPosition refuses negative numbers, so a position from the
        // command cannot be mistaken for it.
        qint64 from = -1;
        qint64 to = -1;
        while (!c.AtEnd()) {
            const QString key = c.NextKey();
            if (key == QLatin1String("from") || key == QLatin1String("to")) {
                if (c.AtEnd())
                    return MciError::MissingParameter;
                if (const int e = ReadPosition(cd, c.Next().text, key == QLatin1String("from") ? from : to))
                    return e;
            } else if (!IsFlag(key)) {
                return MciError::UnrecognizedKeyword;
            }
        }
        // Without "from" the disc plays on from where it stands, or from a sought position: "seek
        // cd to 3" and then "play cd" starts at that target.
        if (from < 0)
            from = cd.Position();
        if (to < 0)
            to = cd.DiscEnd();
        // Checked after the defaults are filled in, so it also catches a "to" that lies before the
        // current position. Equal values pass.
        if (from > to)
            return MciError::OutOfRange;
        return play(from, to);
    }
    if (verb == QLatin1String("resume")) {
        if (const int e = c.OnlyFlags())
            return e;
        // A disc that is already playing is left alone; otherwise it goes on from its position to
        // the end set by the last play.
        return cd.drive->Playing() ? MciError::None : play(cd.Position(), cd.to);
    }
    if (verb == QLatin1String("stop") || verb == QLatin1String("pause")) {
        if (const int e = c.OnlyFlags())
            return e;
        // After a seek the drive is already stopped and the target is the position, so there is
        // nothing to do. Stop and pause are the same for a CD.
        if (!cd.sought)
            cd.drive->Stop();
        return MciError::None;
    }
    if (verb == QLatin1String("seek")) {
        if (c.NextKey() != QLatin1String("to"))
            return MciError::MissingParameter;
        // Peeks so that a position stays in place for ReadPosition, which takes the word's text in
        // the current time format.
        const QString target = c.PeekKey();
        qint64 frame = 0;
        if (target == QLatin1String("start") || target == QLatin1String("end")) {
            c.Next();
            frame = target == QLatin1String("start") ? 0 : cd.DiscEnd();
        } else if (c.AtEnd()) {
            return MciError::MissingParameter;
        } else if (const int e = ReadPosition(cd, c.Next().text, frame)) {
            return e;
        }
        if (const int e = c.OnlyFlags())
            return e;
        // The drive is not moved here; the stored frame becomes the start of the next play. The
        // flags were checked first, so a command with a stray word leaves the disc playing.
        cd.drive->Stop();
        cd.sought = frame;
        return MciError::None;
    }
    if (verb == QLatin1String("status")) {
        QStringList item;
        std::optional<qint64> track;
        while (!c.AtEnd()) {
            const QString key = c.NextKey();
            // "track" either picks a track, as in "length track 3", or ends the item "current
            // track". A "current" just before it makes it part of the item; otherwise a number
            // must follow.
            if (key == QLatin1String("track") && !(!item.isEmpty() && item.back() == QLatin1String("current"))) {
                qint64 number = 0;
                if (const int e = c.Number(number))
                    return e;
                // Keeps the index used for the track below inside the list.
                if (number < 1 || number > qint64(cd.Tracks().size()))
                    return MciError::OutOfRange;
                track = number;
            } else if (!IsFlag(key)) {
                item << key;
            }
        }
        const QString name = item.join(QLatin1Char(' '));
        // Null when no track was named: length and position then speak of the whole disc, and
        // "type" is not recognized. With "track 3" they give that track's length and start.
        const CdTrack* of = track ? &cd.Tracks()[size_t(*track - 1)] : nullptr;
        QString value;
        if (name == QLatin1String("mode"))
            value = cd.drive->Playing() ? QStringLiteral("playing") : QStringLiteral("stopped");
        else if (name == QLatin1String("number of tracks"))
            value = QString::number(cd.Tracks().size());
        else if (name == QLatin1String("current track"))
            value = QString::number(cd.TrackAt(cd.Position()));
        else if (name == QLatin1String("length"))
            value = LengthText(cd, of ? of->frames : cd.DiscEnd());
        else if (name == QLatin1String("position"))
            value = PositionText(cd, of ? of->start : cd.Position());
        else if (name == QLatin1String("type") && of)
            value = of->audio ? QStringLiteral("audio") : QStringLiteral("other");
        else if (name == QLatin1String("time format"))
            value = cd.format == MciCd::Format::Tmsf ? QStringLiteral("tmsf")
                    : cd.format == MciCd::Format::Msf ? QStringLiteral("msf")
                                                      : QStringLiteral("milliseconds");
        else if (name == QLatin1String("ready") || name == QLatin1String("media present"))
            value = QStringLiteral("true");
        else
            return name.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword;
        // The caller may pass no answer; the command is checked all the same.
        if (answer)
            *answer = value;
        return MciError::None;
    }
    return MciError::UnrecognizedCommand;
}

int MciInterpreter::RunOnRecorder(const QString& verb, SoundRecorder& recorder, const std::vector<Word>& words,
                                  QString* answer)
{
    Cursor c(words, 2);
    if (verb == QLatin1String("close")) {
        if (const int e = c.OnlyFlags())
            return e;
        // Destroys the recorder this method was given by reference, so it returns at once without
        // touching it again.
        m_recorders.erase(words[1].text.toLower());
        return MciError::None;
    }
    if (verb == QLatin1String("cue")) {
        // The words are checked, but the recorder is not touched.
        const QString key = c.NextKey();
        if (key != QLatin1String("input") && key != QLatin1String("output"))
            return key.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword;
        return c.OnlyFlags();
    }
    if (verb == QLatin1String("set")) {
        if (c.NextKey() != QLatin1String("time") || c.NextKey() != QLatin1String("format"))
            return MciError::UnrecognizedKeyword;
        // Milliseconds are the one unit accepted for a recorder, so there is nothing to store,
        // unlike the CD's format.
        const QString unit = c.NextKey();
        if (unit != QLatin1String("ms") && unit != QLatin1String("milliseconds"))
            return unit.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword;
        return c.OnlyFlags();
    }
    if (verb == QLatin1String("record") || verb == QLatin1String("play")) {
        // -1 means not given; Number refuses negative values, so the two cannot be confused.
        qint64 from = -1;
        qint64 to = -1;
        while (!c.AtEnd()) {
            const QString key = c.NextKey();
            // "to" belongs to play alone, so a record command that has it ends as
            // UnrecognizedKeyword. "overwrite" is accepted and ignored.
            if (key == QLatin1String("from") || (key == QLatin1String("to") && verb == QLatin1String("play"))) {
                if (const int e = c.Number(key == QLatin1String("from") ? from : to))
                    return e;
            } else if (!IsFlag(key) && key != QLatin1String("overwrite")) {
                return MciError::UnrecognizedKeyword;
            }
        }
        if (verb == QLatin1String("play")) {
            // Limits that were left out reach the recorder as -1.
            recorder.Play(from, to);
            return MciError::None;
        }
        // Without "from" no seek is made, and recording starts wherever the recorder stands.
        if (from >= 0)
            recorder.Seek(from);
        return recorder.Record() ? MciError::None : MciError::DeviceFailure;
    }
    if (verb == QLatin1String("stop") || verb == QLatin1String("pause")) {
        if (const int e = c.OnlyFlags())
            return e;
        // Unlike on the CD, these are two different calls for a recorder.
        verb == QLatin1String("stop") ? recorder.Stop() : recorder.Pause();
        return MciError::None;
    }
    if (verb == QLatin1String("seek")) {
        if (c.NextKey() != QLatin1String("to"))
            return MciError::MissingParameter;
        // Peeks, so that a word other than "start" or "end" is still there for Number, which also
        // reports a missing one.
        const QString target = c.PeekKey();
        if (target == QLatin1String("start") || target == QLatin1String("end")) {
            c.Next();
            target == QLatin1String("start") ? recorder.Seek(0) : recorder.SeekToEnd();
        } else {
            qint64 ms = 0;
            if (const int e = c.Number(ms))
                return e;
            recorder.Seek(ms);
        }
        return c.OnlyFlags();
    }
    if (verb == QLatin1String("save")) {
        if (c.AtEnd())
            return MciError::MissingParameter;
        const Word& file = c.Next();
        // In "save x wait" the file name is missing and "wait" is the flag; a file of that name
        // can be given in quotes.
        if (!file.quoted && IsFlag(file.Key()))
            return MciError::MissingParameter;
        // Checked before saving, so a command with a stray word writes no file.
        if (const int e = c.OnlyFlags())
            return e;
        try {
            recorder.Save(file.text);
        } catch (const Error& e) {
            // Kept for ErrorText, which adds it to the general message for CannotSave until the
            // next command clears it.
            m_lastDetail = e.description();
            return MciError::CannotSave;
        }
        return MciError::None;
    }
    if (verb == QLatin1String("status")) {
        // The item is a single word here, while the CD's items may have several.
        const QString item = c.NextKey();
        QString value;
        if (item == QLatin1String("mode"))
            value = recorder.ModeText();
        else if (item == QLatin1String("length"))
            value = QString::number(recorder.Length());
        else if (item == QLatin1String("position"))
            value = QString::number(recorder.Position());
        else if (item == QLatin1String("ready"))
            value = QStringLiteral("true");
        else
            return item.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword;
        // The answer is filled in after the last check, so a command that fails leaves it empty.
        if (const int e = c.OnlyFlags())
            return e;
        if (answer)
            *answer = value;
        return MciError::None;
    }
    return MciError::UnrecognizedCommand;
}

} // namespace platform::sound
