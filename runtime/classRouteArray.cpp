/*
 * Records the reader's route as a list of document, node and waiting time, saves it as a text
 * file, reads it back and plays it. Recording runs from StartRecording through AddNode to
 * StopAndSave, each new node fixing the wait of the one before. FileBytes and Parse must agree on
 * the layout: a count, one line per entry, then three on/off lines. PlayRoute walks the same
 * entries, changing node and then waiting for time or a click; m_playing, checked between steps
 * and during waits, is what ends it early.
 */
#include "runtime/classRouteArray.h"

#include "runtime/Navigator.h"
#include "runtime/PlayerWindow.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/classOvdDocument.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Events.h"

#include <QFile>
#include <QPointer>
#include <QStringList>
#include <limits>

namespace runtime {

namespace {

constexpr int kZone = 14;
const QString kSource = QStringLiteral("classRouteArray");

[[noreturn]] void Fail(int number, const QString& description)
{
    throw platform::Error(number, description, kSource);
}

// A number as the path file writes it: a blank or a minus sign before it and
// one blank after it.
QString NumberField(qint64 value)
{
    return platform::Str(value) + QLatin1Char(' ');
}

// Fills the line with blanks up to the start of the next print zone.
void NextZone(QString& line)
{
    // Rounds the length up to a multiple of 14: 7 characters become 14, 15 become 28, and exactly
    // 14 stay as they are. In that last case the number follows the name's closing quote directly,
    // and Fields still separates the two because the quote ends the field.
    const qsizetype zoneEnd = (line.size() + kZone - 1) / kZone * kZone;
    line += QString(zoneEnd - line.size(), QLatin1Char(' '));
}

// The fields of a line: separated by blanks or commas, a field in double
// quotes keeping its blanks and commas.
QStringList Fields(const QString& line)
{
    QStringList fields;
    qsizetype i = 0;
    const auto separator = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('\t'); };
    while (i < line.size()) {
        // Runs of separators count as one, so an empty field can only be written as "". The line
        // "my doc.ovd", 3 ,5 gives three fields: my doc.ovd, 3 and 5.
        while (i < line.size() && separator(line.at(i)))
            ++i;
        if (i >= line.size())
            break;
        if (line.at(i) == QLatin1Char('"')) {
            // There is no escape for a quote inside a name: the next quote closes the field.
            // StorableName keeps such names out of recorded paths for this reason.
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                Fail(platform::ErrorNumber::BadFileFormat, QStringLiteral("Un nome non ha le virgolette di chiusura"));
            fields << line.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const qsizetype start = i;
            while (i < line.size() && !separator(line.at(i)))
                ++i;
            fields << line.mid(start, i - start);
        }
    }
    return fields;
}

// Reads a numeric field as a whole number within low and high, or throws. Fractions are accepted
// and rounded half to even, so 2.5 gives 2 and 3.5 gives 4.
qint64 WholeNumber(const QString& field, qint64 low, qint64 high)
{
    if (!platform::IsNumeric(field))
        Fail(platform::ErrorNumber::TypeMismatch, QStringLiteral("Un campo numerico contiene un testo"));
    const double value = platform::Val(field);
    // The limits are those of the rounded value. For a 16-bit field 32767.4 passes as 32767, but
    // 32767.5 would round to 32768 and is refused; -32768.5 still rounds to -32768 and is
    // accepted. The casts in Parse depend on this check.
    if (value < double(low) - 0.5 || value >= double(high) + 0.5)
        Fail(platform::ErrorNumber::Overflow, QStringLiteral("Overflow"));
    return platform::RoundHalfEven(value);
}

bool HasDrive(const QString& name)
{
    // True for a name such as C:\a.ovd and for a network name starting with two backslashes;
    // FullName leaves both without the base path.
    return (name.size() >= 2 && name.at(1) == QLatin1Char(':')) || name.startsWith(QStringLiteral("\\\\"));
}

bool SameFile(const QString& a, const QString& b)
{
    // Both names are normalized and compared without regard to case, so two spellings of one path
    // count as the same document.
    return common::Utility::NormalizePath(a).compare(common::Utility::NormalizePath(b), Qt::CaseInsensitive) == 0;
}

QString DocumentFile()
{
    const auto document = Document();
    return document ? document->FileName() : QString();
}

} // namespace

// The clock is held as a replaceable function; recording and timed waits both read it, so they
// share one time scale.
classRouteArray::classRouteArray()
    : m_clock(&common::Utility::WaitClock)
{
}

qint64 classRouteArray::RecordClock() const
{
    // Recorded times are whole clock units, which makes each stored wait a difference of two
    // rounded readings.
    return platform::RoundHalfEven(m_clock());
}

// ---- recording ------------------------------------------------------------------

bool classRouteArray::StorableName(const QString& docFile)
{
    // A quote would end the name's field too soon and a line break would split its line, so names
    // with quotes or control characters are refused.
    for (const QChar c : docFile) {
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return false;
    }
    // The file is written in the ANSI code page. A name that does not survive the trip there and
    // back would be saved as a different name.
    return platform::FromAnsi(platform::ToAnsi(docFile)) == docFile;
}

// Adds an entry with wait 0, or returns why it could not. No value means the node was recorded; an
// empty notice means it was refused but the reader has already been told about this document.
std::optional<common::Notice> classRouteArray::Record(const QString& docFile, qint16 node)
{
    if (StorableName(docFile)) {
        m_entries.push_back(Entry{docFile, node, 0});
        return std::nullopt;
    }
    if (m_refusedNames.contains(docFile))
        return common::Notice();
    m_refusedNames << docFile;
    QString shown = platform::ShownPath(docFile);
    for (QChar& c : shown) {
        // Control characters are replaced only in the text shown; the refused list keeps the real
        // name, so later calls recognise it.
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return common::Notice{QStringLiteral("Il nome del documento ") + shown
                              + QStringLiteral(" contiene caratteri che il percorso di navigazione non può "
                                               "memorizzare: i suoi nodi non vengono registrati.")
                              + QChar(10) + QStringLiteral("Rinominare il documento per registrarlo nel percorso."),
                          platform::MsgIcon::Exclamation};
}

common::Notice classRouteArray::StartRecording()
{
    m_entries.clear();
    m_refusedNames.clear();
    m_recording = true;
    std::optional<common::Notice> refused;
    const QString document = DocumentFile();
    // The node on screen becomes the first entry, so the path starts where the reader is. Without
    // a document name the list starts empty and the first AddNode fills it.
    if (!document.isEmpty())
        refused = Record(common::Utility::MakeRelativeName(m_basePath, document), Services().navigator->CurrNode());
    m_lastTime = RecordClock();
    return refused.value_or(common::Notice());
}

common::Notice classRouteArray::AddNode(const QString& docFile, qint16 node)
{
    if (!m_recording)
        return {};
    const qint64 now = RecordClock();
    // The time since the last node was spent on that node; the time spent in
    // a document that is not recorded counts to the node before it.
    if (std::optional<common::Notice> refused = Record(docFile, node))
        return *refused;
    // The new entry is already at the end, so the node just left is the one before it. Started at
    // 100, with a second node at 107, the first gets a wait of 7. With a single entry there is no
    // earlier node to receive the time.
    if (m_entries.size() > 1)
        m_entries[m_entries.size() - 2].wait = qint32(now - m_lastTime);
    m_lastTime = now;
    return {};
}

common::Notice classRouteArray::StopAndSave()
{
    // The player records nothing and has no path dialog.
    if (!common::App().variant().savesRecordedPaths || !m_recording)
        return {};
    // Recording ends before the dialog opens, so node changes from here on add nothing to the
    // list.
    m_recording = false;
    if (m_entries.empty())
        return {QStringLiteral("Nessun nodo è stato registrato: il percorso non viene salvato."),
                platform::MsgIcon::Information};
    // No further node will fix the last entry's wait, so it is measured here, before the time
    // spent in the dialog could be added to it.
    m_entries.back().wait = qint32(RecordClock() - m_lastTime);

    common::EditorServices::SaveRouteOptions options;
    options.timeConst = 5;
    if (!common::Editor().AskSaveRoute(options)) {
        // Cancelling drops the recorded route; nothing is left to save afterwards.
        m_entries.clear();
        return {};
    }
    for (Entry& entry : m_entries) {
        // A wait of -1 means "until a click" and takes precedence over the times. Without it, the
        // measured waits stay if real time was chosen; otherwise each entry gets the constant one.
        if (options.mouseClick)
            entry.wait = -1;
        else if (!options.timeReal)
            entry.wait = options.timeConst;
    }
    // The options become this object's own flags before saving, because SaveRouteFile writes the
    // members and not the dialog's answers.
    m_loopOn = options.loop;
    m_autoStartOn = options.autoStart;
    m_disableMouseOn = options.disableMouse;
    return SaveRouteFile(common::Utility::SetBackslash(m_basePath, false) + options.fileName);
}

// Builds the whole file in memory. An entry for a.ovd, node 3, wait 5 has the quoted name from
// column 0, the node field from column 14 and the wait field from column 28. Parse goes by
// separators and not by columns, so longer names do no harm.
QByteArray classRouteArray::FileBytes(const std::vector<Entry>& entries, bool loop, bool autoStart,
                                      bool disableMouse)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = NumberField(qint64(entries.size())) + crlf;
    for (const Entry& entry : entries) {
        QString line = QLatin1Char('"') + entry.docFile + QLatin1Char('"');
        NextZone(line);
        line += NumberField(entry.node);
        NextZone(line);
        line += NumberField(entry.wait);
        text += line + crlf;
    }
    // The order loop, autoStart, disableMouse is fixed: the lines carry no names and Parse tells
    // them apart only by position.
    for (const bool flag : {loop, autoStart, disableMouse})
        text += common::Utility::BoolToOnOff(flag) + crlf;
    return platform::ToAnsi(text);
}

common::Notice classRouteArray::SaveRouteFile(const QString& path)
{
    // A failed write is logged and returned as a notice; the entries and flags stay in memory.
    try {
        platform::WriteFileAtomically(path, FileBytes(m_entries, m_loopOn, m_autoStartOn, m_disableMouseOn));
        return {};
    } catch (const platform::Error& error) {
        const QString report = QStringLiteral("classRouteList.StopAndSave: errore di scrittura");
        common::Utility::LogError(report, &error);
        return common::Notice::InternalError(report);
    }
}

// ---- reading --------------------------------------------------------------------

classRouteArray::Parsed classRouteArray::Parse(const QByteArray& bytes)
{
    // Splitting at the line feed and then dropping a trailing carriage return accepts both kinds
    // of line ending.
    QStringList lines = platform::FromAnsi(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    qsizetype next = 0;
    const auto nextFields = [&]() {
        // Blank lines are passed over, as the reader of such files always did.
        while (next < lines.size()) {
            // A list returned from here is never empty, which is what makes the constFirst calls
            // below valid. Running out of lines throws instead.
            const QStringList fields = Fields(lines.at(next++));
            if (!fields.isEmpty())
                return fields;
        }
        Fail(platform::ErrorNumber::InputPastEndOfFile,
             QStringLiteral("Il file finisce prima del previsto: è incompleto o danneggiato"));
    };

    const qint64 count = WholeNumber(nextFields().constFirst(), std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max());
    // A path needs at least one step, so a count of 0 or less is refused before any entry is read.
    if (count < 1)
        Fail(platform::ErrorNumber::SubscriptOutOfRange, QStringLiteral("Il numero dei passi non è valido"));
    Parsed parsed;
    // No more entries than the file has lines for.
    parsed.entries.reserve(size_t(qMin<qint64>(count, lines.size())));
    for (qint64 i = 0; i < count; ++i) {
        const QStringList fields = nextFields();
        // Fields after the third are ignored, while a shorter line ends the reading with an error.
        if (fields.size() < 3)
            Fail(platform::ErrorNumber::TypeMismatch, QStringLiteral("Una riga non ha il documento, il nodo e l'attesa"));
        Entry entry;
        entry.docFile = fields.at(0);
        entry.node = qint16(WholeNumber(fields.at(1), std::numeric_limits<qint16>::min(),
                                        std::numeric_limits<qint16>::max()));
        entry.wait = qint32(WholeNumber(fields.at(2), std::numeric_limits<qint32>::min(),
                                        std::numeric_limits<qint32>::max()));
        parsed.entries.push_back(entry);
    }
    // These calls must stay separate and in this order, since each one consumes the next line that
    // is not blank.
    parsed.loop = common::Utility::OnOffToBool(nextFields().constFirst());
    parsed.autoStart = common::Utility::OnOffToBool(nextFields().constFirst());
    parsed.disableMouse = common::Utility::OnOffToBool(nextFields().constFirst());
    return parsed;
}

ServiceResult classRouteArray::LoadFromFile(const QString& fileName)
{
    try {
        // Parsing goes into a local value, so a file that turns out to be damaged halfway leaves
        // the loaded path and its flags as they were.
        Parsed parsed = Parse(platform::ReadWholeFile(fileName, platform::FileLimit::Path));
        m_entries = std::move(parsed.entries);
        m_loopOn = parsed.loop;
        m_autoStartOn = parsed.autoStart;
        m_disableMouseOn = parsed.disableMouse;
        // Zero means the idle time has not been chosen yet: PlayRoute asks for it if the new path
        // starts automatically.
        m_autoStartDelay = 0;
        return {};
    } catch (const platform::Error& error) {
        const QString report =
            QStringLiteral("classRouteList.LoadFromFile: errore di lettura (") + error.description() + QLatin1Char(')');
        common::Utility::LogError(report, &error);
        return ServiceResult::Failed(common::Notice::InternalError(report));
    }
}

// ---- playing --------------------------------------------------------------------

QString classRouteArray::FullName(const QString& docFile) const
{
    // Only relative names are joined to the base path. If normalizing yields nothing, the name is
    // used as stored.
    if (HasDrive(docFile) || m_basePath.isEmpty())
        return docFile;
    const QString joined = common::Utility::NormalizePath(common::Utility::SetBackslash(m_basePath, false) + docFile);
    return joined.isEmpty() ? docFile : joined;
}

// Shows an entry's node and reports whether it really is shown. A function in m_changeNode, when
// set, replaces the whole step and its answer is taken as it is.
bool classRouteArray::ChangeNode(const QString& docFile, qint16 node)
{
    if (m_changeNode)
        return m_changeNode(docFile, node);
    Navigator& navigator = *Services().navigator;
    if (SameFile(docFile, DocumentFile()))
        navigator.JumpToNode(node, false, false);
    else
        common::Editor().OpenDocument(docFile, node, true);
    // JumpToNode returns nothing, so success is read from the state afterwards: a refused password
    // or a cancelled save leaves another node or document current.
    return navigator.CurrNode() == node && SameFile(docFile, DocumentFile());
}

bool classRouteArray::WaitAfter(Entry& entry)
{
    // The entry itself is corrected, because the file may hold any 32-bit number: -7 becomes -1
    // and waits for a click, and a value above kMaxWait is cut down to it.
    entry.wait = qBound(-1, entry.wait, kMaxWait);
    PlayerWindow& window = *Services().playerWindow;
    if (entry.wait == -1) {
        m_waitingForMouseClick = true;
        window.setWaitClickPointer(true);
        // Cleared before the loop so that a click made earlier does not end this wait.
        m_mouseClicked = false;
        while (!m_mouseClicked) {
            // Checked on each turn, since a stopped path must leave the wait even if no click ever
            // comes.
            if (!m_playing)
                return false;
            platform::WaitMilliseconds(20, &m_mouseClicked);
        }
        return m_playing;
    }
    m_waitingForMouseClick = false;
    window.setWaitClickPointer(false);
    const double start = m_clock();
    // The wait is cut into slices of 1 to 50 milliseconds so that a stop is noticed quickly: with
    // 2 seconds left it sleeps 50, with 0.03 left about 30. A wait of 0 returns at once.
    while (m_playing && m_clock() < start + entry.wait)
        platform::WaitMilliseconds(int(qBound(1.0, (start + entry.wait - m_clock()) * 1000.0, 50.0)));
    return m_playing;
}

bool classRouteArray::PlayRoute(const common::Asker& ask)
{
    if (!common::App().variant().playsPaths || m_entries.empty())
        return false;
    // Asked only while no delay is set, so playing the path again does not repeat the question. If
    // the reader cancels, the delay stays 0 and the next play asks again.
    if (m_autoStartDelay == 0 && m_autoStartOn) {
        AskAutoStartDelay(ask);
        Services().playerWindow->StartIdleCountdown(m_autoStartDelay);
    }

    // Node changes and waits let other code run, and the builder may be gone by the time they
    // return. The QPointer then becomes null, which is why each later use tests it.
    QPointer<frmBuilder> stage = &Builder();
    const bool wasEnabled = stage->ContainerEnabled();
    bool result = false;
    bool stopped = false;
    do {
        m_playing = true;
        for (size_t i = 0; i < m_entries.size() && !stopped; ++i) {
            if (!m_playing) {
                stopped = true;
                break;
            }
            // The container is disabled before each change and again after it, so it stays
            // disabled during the wait that follows.
            if (stage)
                stage->setContainerEnabled(false);
            // A copy, because changing node can run code that alters m_entries; a reference could
            // be left dangling. The index is checked again before the wait for the same reason.
            const Entry entry = m_entries[i];
            const bool shown = ChangeNode(FullName(entry.docFile), entry.node);
            // The links of the node shown may have given the stage back.
            if (stage)
                stage->setContainerEnabled(false);
            // A loop over a node that cannot be shown would ask the same
            // question again and again.
            if (!shown && m_loopOn) {
                stopped = true;
                break;
            }
            // Without a loop the last node stays on screen and the path ends at once, its wait
            // unused. In a loop that wait separates the last node from the first.
            if (!m_loopOn && i + 1 == m_entries.size())
                break;
            if (i < m_entries.size() && !WaitAfter(m_entries[i]))
                stopped = true;
        }
        result = !stopped;
    } while (m_loopOn && !stopped && m_playing);

    // Reached on normal ends and on stops alike, so the pointer, the click flag and the
    // container's former state are restored either way.
    Services().playerWindow->setWaitClickPointer(false);
    m_waitingForMouseClick = false;
    if (stage)
        stage->setContainerEnabled(wasEnabled);
    m_playing = false;
    return result && !stopped;
}

void classRouteArray::StopAutoRoute(bool force)
{
    // A path that disables the mouse ignores ordinary stop requests; only force ends it. When
    // nothing is playing the call does nothing.
    if (m_playing && (!m_disableMouseOn || force)) {
        StopRoute();
        platform::DoEvents();
    }
}

// Repeats the question until the answer is usable or the reader cancels; cancelling leaves
// m_autoStartDelay unchanged.
void classRouteArray::AskAutoStartDelay(const common::Asker& ask)
{
    QString value = QStringLiteral("5");
    for (;;) {
        if (!common::Utility::InputValue(QStringLiteral("Introduci il tempo di inattività in minuti (da 1 a 30):"),
                                         value, false, 0))
            return;
        // The limit of 30 applies before rounding and the minimum of 1 after it: 30.4 is refused,
        // 1.5 becomes 2, and 0.5 rounds to 0 and is refused.
        const double minutes = platform::Val(value);
        // A value that rounds to no minute would never restart the path.
        if (minutes <= 30 && minutes > 0 && platform::RoundHalfEven(minutes) >= 1) {
            m_autoStartDelay = qint32(platform::RoundHalfEven(minutes));
            return;
        }
        // Without an asker the warning is skipped and the question simply comes back.
        if (ask)
            ask({QStringLiteral("Tempo di inattività non corretto"), platform::MsgIcon::Exclamation},
                platform::MsgButtons::Ok, QString());
    }
}

} // namespace runtime
