#pragma once

#include "runtime/MxSound.h"
#include "runtime/ViewerSound.h"

#include <QPointer>

namespace runtime {

// The program's sound engine as the window viewers see it. It holds the
// engine weakly: once the engine is gone the viewers' sounds do nothing.
class EngineViewerSound : public ViewerSound
{
public:
    explicit EngineViewerSound(MxSound* engine) : m_engine(engine) {}

    MxSound* Engine() const { return m_engine; }

    void PlaySound(const QString& file, int channel) override
    {
        if (m_engine)
            m_engine->PlaySound(file, channel);
    }
    void PauseDirectSound(bool pause) override
    {
        if (m_engine)
            m_engine->PauseDirectSound(pause);
    }

private:
    QPointer<MxSound> m_engine;
};

} // namespace runtime
