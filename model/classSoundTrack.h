#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace model {

// Up to four sound files that play one after the other while a document or
// a presentation runs. The slots hold bare file names, not list indexes.
//
// Record: the four slots as counted strings, LoopList Bool16, WaveVolume
// i16, MidiVolume i16.
class classSoundTrack : public ModelObject
{
public:
    static constexpr int kSlots = 4;

    classSoundTrack() { Inizialize(); }

    QString ClassName() const override { return QStringLiteral("classSoundTrack"); }

    // Four empty slots, no loop, both volumes 100.
    void Inizialize();

    // Volumes 0 to 100 of wave and MIDI files.
    qint16 WaveVolume() const { return m_WaveVolume; }
    void setWaveVolume(qint16 value) { m_WaveVolume = value; }
    qint16 MidiVolume() const { return m_MidiVolume; }
    void setMidiVolume(qint16 value) { m_MidiVolume = value; }
    // Slots 0 to 3; another index is ignored (set) or gives "" (get).
    void PutFileName(const QString& sFileName, int iIndex);
    QString GetFileName(int iIndex) const;
    // After the last file the list starts again.
    bool LoopList() const { return m_LoopList; }
    void setLoopList(bool value) { m_LoopList = value; }

    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

    bool operator==(const classSoundTrack&) const = default;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);

    std::array<QString, kSlots> m_Files;
    bool m_LoopList = false;
    qint16 m_WaveVolume = 100;
    qint16 m_MidiVolume = 100;
};

} // namespace model
