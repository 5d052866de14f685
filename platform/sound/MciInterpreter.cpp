#include "platform/sound/MciInterpreter.h"

#include "platform/core/Error.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundRecorder.h"

#include <optional>
#include <vector>

namespace platform::sound {

// One word of a command; a quoted text is never a keyword.
struct MciWord
{
    QString text;
    bool quoted = false;
    QString Key() const { return quoted ? QString() : text.toLower(); }
};

namespace {

using Word = MciWord;

// Splits a command into words at blanks; a text in double quotes is one
// word. Empty when a quote is left open.
std::optional<std::vector<Word>> Split(const QString& command)
{
    std::vector<Word> words;
    qsizetype i = 0;
    const qsizetype n = command.size();
    while (i < n) {
        if (command[i].isSpace()) {
            ++i;
            continue;
        }
        Word word;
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

bool IsFlag(const QString& key)
{
    return key == QLatin1String("wait") || key == QLatin1String("notify");
}

// Reads the words after the verb and the device one by one.
class Cursor
{
public:
    Cursor(const std::vector<Word>& words, size_t at)
        : m_words(words)
        , m_at(at)
    {
    }

    bool AtEnd() const { return m_at >= m_words.size(); }
    QString PeekKey() const { return AtEnd() ? QString() : m_words[m_at].Key(); }
    const Word& Next() { return m_words[m_at++]; }
    QString NextKey() { return AtEnd() ? QString() : Next().Key(); }

    // What is left may only be "wait" and "notify".
    int OnlyFlags()
    {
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
        value = Next().text.toLongLong(&ok);
        return ok && value >= 0 ? MciError::None : MciError::BadInteger;
    }

private:
    const std::vector<Word>& m_words;
    size_t m_at;
};

} // namespace

MciInterpreter::MciInterpreter(RecorderFactory factory)
    : m_factory(std::move(factory))
{
    if (!m_factory)
        m_factory = [] { return std::make_unique<SoundRecorder>(Mixer::Shared()); };
}

MciInterpreter::~MciInterpreter() = default;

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
    default:
        text = QStringLiteral("Errore del dispositivo multimediale.");
        break;
    }
    if (code == m_lastError && !m_lastDetail.isEmpty())
        text += QStringLiteral(" (%1)").arg(m_lastDetail);
    return text;
}

int MciInterpreter::Send(const QString& command, QString* answer)
{
    if (answer)
        answer->clear();
    m_lastDetail.clear();
    const auto words = Split(command);
    if (!words)
        return m_lastError = MciError::MissingQuote;
    if (words->empty())
        return m_lastError = MciError::UnrecognizedCommand;
    const QString verb = words->front().Key();
    if (verb == QLatin1String("open"))
        return m_lastError = Open(*words);
    if (words->size() < 2)
        return m_lastError = MciError::MissingParameter;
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
    // There is no CD audio player: every way of opening the drive says so.
    if (device == QLatin1String("cdaudio"))
        return MciError::NoCdDrive;
    if (device != QLatin1String("new"))
        return MciError::UnsupportedDevice;
    Cursor c(words, 2);
    QString type;
    QString alias;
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
    if (type.compare(QLatin1String("waveaudio"), Qt::CaseInsensitive) != 0)
        return type.isEmpty() ? MciError::MissingParameter : MciError::UnsupportedDevice;
    if (alias.isEmpty())
        return MciError::MissingParameter;
    if (alias.compare(QLatin1String("cdaudio"), Qt::CaseInsensitive) == 0 || Recorder(alias))
        return MciError::DuplicateAlias;
    auto recorder = m_factory();
    recorder->New();
    m_recorders[alias.toLower()] = std::move(recorder);
    return MciError::None;
}

int MciInterpreter::RunOnRecorder(const QString& verb, SoundRecorder& recorder, const std::vector<Word>& words,
                                  QString* answer)
{
    Cursor c(words, 2);
    if (verb == QLatin1String("close")) {
        if (const int e = c.OnlyFlags())
            return e;
        m_recorders.erase(words[1].text.toLower());
        return MciError::None;
    }
    if (verb == QLatin1String("cue")) {
        const QString key = c.NextKey();
        if (key != QLatin1String("input") && key != QLatin1String("output"))
            return key.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword;
        return c.OnlyFlags();
    }
    if (verb == QLatin1String("set")) {
        if (c.NextKey() != QLatin1String("time") || c.NextKey() != QLatin1String("format"))
            return MciError::UnrecognizedKeyword;
        const QString unit = c.NextKey();
        if (unit != QLatin1String("ms") && unit != QLatin1String("milliseconds"))
            return unit.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword;
        return c.OnlyFlags();
    }
    if (verb == QLatin1String("record") || verb == QLatin1String("play")) {
        qint64 from = -1;
        qint64 to = -1;
        while (!c.AtEnd()) {
            const QString key = c.NextKey();
            if (key == QLatin1String("from") || (key == QLatin1String("to") && verb == QLatin1String("play"))) {
                if (const int e = c.Number(key == QLatin1String("from") ? from : to))
                    return e;
            } else if (!IsFlag(key) && key != QLatin1String("overwrite")) {
                return MciError::UnrecognizedKeyword;
            }
        }
        if (verb == QLatin1String("play")) {
            recorder.Play(from, to);
            return MciError::None;
        }
        if (from >= 0)
            recorder.Seek(from);
        return recorder.Record() ? MciError::None : MciError::DeviceFailure;
    }
    if (verb == QLatin1String("stop") || verb == QLatin1String("pause")) {
        if (const int e = c.OnlyFlags())
            return e;
        verb == QLatin1String("stop") ? recorder.Stop() : recorder.Pause();
        return MciError::None;
    }
    if (verb == QLatin1String("seek")) {
        if (c.NextKey() != QLatin1String("to"))
            return MciError::MissingParameter;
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
        if (!file.quoted && IsFlag(file.Key()))
            return MciError::MissingParameter;
        if (const int e = c.OnlyFlags())
            return e;
        try {
            recorder.Save(file.text);
        } catch (const Error& e) {
            m_lastDetail = e.description();
            return MciError::CannotSave;
        }
        return MciError::None;
    }
    if (verb == QLatin1String("status")) {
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
        if (const int e = c.OnlyFlags())
            return e;
        if (answer)
            *answer = value;
        return MciError::None;
    }
    return MciError::UnrecognizedCommand;
}

} // namespace platform::sound
