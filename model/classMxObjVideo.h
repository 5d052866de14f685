#pragma once

#include "model/SlideObject.h"
#include "model/classFxBorder.h"

namespace model {

// A video on a slide (ObjType 9). It carries no drag settings.
//
// Record: Autosize i16, FileName string, FxBorder, FxEffect, FXSound,
// Height, Index, Left, Repeat, StopSound, HideAtEnd, AutoPlay, top, Enabled,
// Speed, Width (i16 each).
class classMxObjVideo : public SlideObject
{
public:
    classMxObjVideo();

    QString ClassName() const override { return QStringLiteral("classMxObjVideo"); }

    void Initialize(const ModelObject* source = nullptr) override;
    void ShowDialog() override;
    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

    qint16 Autosize() const { return m_Autosize; }
    void setAutosize(int value); // 0 to 5
    QString FileName() const { return Trimmed(m_FileName); }
    void setFileName(const QString& value) { m_FileName = value; }
    classFxBorder& FxBorder() { return *m_FxBorder; }
    const classFxBorder& FxBorder() const { return *m_FxBorder; }
    // "Riproduzione continua"
    bool Repeat() const { return m_Repeat; }
    void setRepeat(bool value) { m_Repeat = value; }
    // "Forza l'ascolto dei suoni del video"
    bool StopSound() const { return m_StopSound; }
    void setStopSound(bool value) { m_StopSound = value; }
    // "Alla fine della riproduzione nascondi il video"
    bool HideAtEnd() const { return m_HideAtEnd; }
    void setHideAtEnd(bool value) { m_HideAtEnd = value; }
    // "Avvia subito il video appena viene visualizzato"
    bool AutoPlay() const { return m_AutoPlay; }
    void setAutoPlay(bool value) { m_AutoPlay = value; }
    // "Permetti il pilotaggio del video tramite il mouse"
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool value) { m_Enabled = value; }
    qint16 Speed() const { return m_Speed; }
    void setSpeed(qint16 value) { m_Speed = value; }

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);

    qint16 m_Autosize = 1;
    QString m_FileName;
    std::shared_ptr<classFxBorder> m_FxBorder;
    bool m_Repeat = false;
    bool m_StopSound = false;
    bool m_HideAtEnd = false;
    bool m_AutoPlay = true;
    bool m_Enabled = false;
    qint16 m_Speed = 0;
};

} // namespace model
