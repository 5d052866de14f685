#pragma once

#include "runtime/PathPlayer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace runtime {

// Navigation paths: a recorded tour of documents, each entry a node shown and
// the seconds to stay on it before the next one (-1: until a click). The
// navigator owns one (its AutoRouter): it adds the nodes shown while a
// recording runs and shows the nodes that a playing path asks for.
//
// The path file ".nav" is Windows-1252 text, lines ending in CR LF:
//   the number of entries
//   one line an entry: "document" node wait  (each field at a print zone of
//                                             14 columns; numbers as " n ")
//   "on" or "off" three times: LoopOn, AutoStartOn, DisableMouseOn
// Entries name their document relative to BasePath; a name with a drive is
// taken as it stands. The quoted name has no escape: a document whose name
// the file cannot keep as it is (a quote, a control character, a character
// outside the code page) is not recorded, and the author is told so.
//
// A wait is the time spent on the entry's own node: playing shows the node
// and then waits, so a path plays back as it was recorded. The node shown
// when a recording starts is its first entry.
class classRouteArray : public PathPlayer
{
public:
    struct Entry
    {
        QString docFile; // relative to BasePath, or with its drive
        qint16 node = 1;
        qint32 wait = 0; // seconds; -1 waits for a click
    };

    // The longest wait a path plays, seconds.
    static constexpr qint32 kMaxWait = 1800;

    // Seconds of a monotonic clock: what recording and the waits measure.
    using Clock = std::function<double()>;

    classRouteArray();
    // Tests run the path's time on a clock of their own.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    QString BasePath() const override { return m_basePath; }
    void setBasePath(const QString& folder) override { m_basePath = folder; }
    bool Recording() const override { return m_recording; }
    bool Playing() const override { return m_playing; }
    bool LoopOn() const { return m_loopOn; }
    void setLoopOn(bool on) { m_loopOn = on; }
    bool AutoStartOn() const { return m_autoStartOn; }
    void setAutoStartOn(bool on) { m_autoStartOn = on; }
    bool DisableMouseOn() const { return m_disableMouseOn; }
    void setDisableMouseOn(bool on) { m_disableMouseOn = on; }
    qint32 AutoStartDelay() const override { return m_autoStartDelay; }
    bool WaitingForMouseClick() const override { return m_waitingForMouseClick; }
    void setMouseClicked(bool clicked) override { m_mouseClicked = clicked; }
    const std::vector<Entry>& Entries() const { return m_entries; }

    common::Notice StartRecording() override;
    common::Notice AddNode(const QString& docFile, qint16 node) override;
    common::Notice StopAndSave() override;

    ServiceResult LoadFromFile(const QString& fileName) override;
    bool PlayRoute(const common::Asker& ask) override;
    void StopRoute() override { m_playing = false; }
    void StopAutoRoute(bool force) override;
    void setChangeNode(ChangeNodeHandler handler) override { m_changeNode = std::move(handler); }

    // Whether the path file keeps the document name as it is.
    static bool StorableName(const QString& docFile);
    // The path file of the entries and flags.
    static QByteArray FileBytes(const std::vector<Entry>& entries, bool loop, bool autoStart, bool disableMouse);

private:
    struct Parsed
    {
        std::vector<Entry> entries;
        bool loop = false;
        bool autoStart = false;
        bool disableMouse = false;
    };
    // Throws platform::Error on a file that is not a whole path.
    static Parsed Parse(const QByteArray& bytes);

    // Records the entry unless its name cannot be stored: the warning
    // then, once a name while the recording runs (empty the next times).
    std::optional<common::Notice> Record(const QString& docFile, qint16 node);
    void AskAutoStartDelay(const common::Asker& ask);
    // The internal error when the file cannot be written.
    common::Notice SaveRouteFile(const QString& path);
    // Whole seconds of the clock that recording measures with.
    qint64 RecordClock() const;
    // The full file name of an entry's document.
    QString FullName(const QString& docFile) const;
    // Raises ChangeNode; True when the node is shown.
    bool ChangeNode(const QString& docFile, qint16 node);
    // One wait between nodes; False when the path was stopped meanwhile.
    bool WaitAfter(Entry& entry);

    std::vector<Entry> m_entries;
    QString m_basePath;
    bool m_recording = false;
    bool m_playing = false;
    bool m_loopOn = false;
    bool m_autoStartOn = false;
    bool m_disableMouseOn = false;
    qint32 m_autoStartDelay = 0;
    bool m_waitingForMouseClick = false;
    bool m_mouseClicked = false;
    qint64 m_lastTime = 0;
    QStringList m_refusedNames;
    ChangeNodeHandler m_changeNode;
    Clock m_clock;
};

} // namespace runtime
