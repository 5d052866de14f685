#include "runtime/CdAudio.h"

#include "runtime/Global.h"

#include "common/AppContext.h"

#include <QString>

namespace runtime::Global {

namespace {

CdAudioState& State()
{
    auto state = common::App().Get<CdAudioState>();
    if (!state) {
        state = std::make_shared<CdAudioState>();
        common::App().Set(state);
    }
    return *state;
}

} // namespace

void CdAudio(qint16 track)
{
    CdAudioState& cd = State();
    using Mode = CdAudioState::Mode;
    if (track == -1) {
        MciCommand(QStringLiteral("stop cd"), false);
        MciCommand(QStringLiteral("close cd"), false);
        cd.mode = Mode::None;
        return;
    }
    if (track == cd.track && cd.mode == Mode::Paused) {
        if (MciCommand(QStringLiteral("play cd"), false))
            cd.mode = Mode::Playing;
        return;
    }
    if (track == cd.track && cd.mode == Mode::Playing) {
        if (MciCommand(QStringLiteral("pause cd"), false))
            cd.mode = Mode::Paused;
        return;
    }
    MciCommand(QStringLiteral("close cd"), false);
    const bool opened = MciCommand(QStringLiteral("open cdaudio alias cd wait shareable"), true);
    MciCommand(QStringLiteral("set cd time format tmsf wait"), false);
    MciCommand(QStringLiteral("seek cd to ") + QString::number(track), false);
    const bool playing = MciCommand(QStringLiteral("play cd"), false);
    cd.track = track;
    cd.mode = opened && playing ? Mode::Playing : Mode::None;
}

} // namespace runtime::Global
