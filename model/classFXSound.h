#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QtGlobal>

namespace platform {
class BinaryReader;
class BinaryWriter;
} // namespace platform

namespace model {

// The sound a slide object plays when it is shown, and the wait after it.
// The stage plays the sound and carries out the wait.
class classFXSound : public ModelObject
{
public:
    // Waits after the object besides a number of tenths of a second.
    static constexpr qint16 kWaitSoundEnd = -1;
    static constexpr qint16 kWaitMouseClick = -2;
    static constexpr qint16 kWaitVideoEnd = -3;

    QString ClassName() const override { return QStringLiteral("classFXSound"); }

    // Defaults with no source, else a copy of another object sound.
    void Initialize(const ModelObject* source = nullptr);

    // The wave file, kept as stored (a bare name resolved against DocPath).
    const QString& SndFile() const { return m_SndFile; }
    void setSndFile(const QString& value) { m_SndFile = value; }
    // 0 to 100.
    qint16 Volume() const { return m_Volume; }
    void setVolume(int value);
    qint32 Frequency() const { return m_Frequency; }
    void setFrequency(qint32 value) { m_Frequency = value; }
    qint16 Pan() const { return m_Pan; }
    void setPan(qint16 value) { m_Pan = value; }
    // Tenths of a second above 0, none at 0, else one of the kWait values.
    qint16 Delay() const { return m_Delay; }
    void setDelay(qint16 value) { m_Delay = value; }
    // Showing the object hides the object shown before it.
    bool HidePrevObj() const { return m_HidePrevObj; }
    void setHidePrevObj(bool value) { m_HidePrevObj = value; }

    // The slide's folder, for the dialog.
    const QString& DocPath() const { return m_DocPath; }
    void setDocPath(const QString& value) { m_DocPath = value; }

    // True when the last ShowDialog changed the record.
    bool Modified() const { return m_Modified; }
    // The sound and wait dialog of the slide-show program; objType is the
    // owning object's kind. Elsewhere it does nothing.
    void ShowDialog(qint32 objType);

    // Volume, frequency and pan are stored only with a file; a record read
    // without a file sets the volume to 100 and keeps frequency and pan.
    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

private:
    QString m_SndFile;
    qint16 m_Volume = 100;
    qint32 m_Frequency = 1;
    qint16 m_Pan = 0;
    qint16 m_Delay = 0;
    bool m_HidePrevObj = false;
    QString m_DocPath;
    bool m_Modified = false;
};

} // namespace model
