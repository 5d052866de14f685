#include "runtime/CdAudio.h"

#include "runtime/Global.h"
#include "runtime/MediaControl.h"
#include "runtime/RuntimeServices.h"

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
    if (track == -1) {
        MciCommand(QStringLiteral("stop cd"), false);
        MciCommand(QStringLiteral("close cd"), false);
        return;
    }
    QString mode;
    Services().mediaControl->Send(QStringLiteral("status cd mode"), &mode);
    mode.truncate(7);
    if (track == cd.track && mode == QLatin1String("stopped")) {
        MciCommand(QStringLiteral("play cd"), false);
        return;
    }
    if (track == cd.track && mode == QLatin1String("playing")) {
        MciCommand(QStringLiteral("pause cd"), false);
        return;
    }
    MciCommand(QStringLiteral("close cd"), false);
    MciCommand(QStringLiteral("open cdaudio alias cd wait shareable"), true);
    MciCommand(QStringLiteral("set cd time format tmsf wait"), false);
    MciCommand(QStringLiteral("seek cd to ") + QString::number(track), false);
    MciCommand(QStringLiteral("play cd"), false);
    cd.track = track;
}

} // namespace runtime::Global
