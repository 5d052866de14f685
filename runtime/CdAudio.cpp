/*
 * Turns a track number into MCI commands on the alias cd, choosing between stop, resume, pause and
 * a full restart from the remembered track and the mode the drive reports.
 */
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

common::Notice CdAudio(qint16 track)
{
    CdAudioState& cd = State();
    if (track == -1) {
        MciCommand(QStringLiteral("stop cd"));
        MciCommand(QStringLiteral("close cd"));
        return {};
    }
    QString mode;
    Services().mediaControl->Send(QStringLiteral("status cd mode"), &mode);
    // Both words compared below have seven letters, so anything that follows them in the answer is
    // cut off.
    mode.truncate(7);
    if (track == cd.track && mode == QLatin1String("stopped")) {
        MciCommand(QStringLiteral("play cd"));
        return {};
    }
    if (track == cd.track && mode == QLatin1String("playing")) {
        MciCommand(QStringLiteral("pause cd"));
        return {};
    }
    // Frees the alias for the open below; a failure here is ignored.
    MciCommand(QStringLiteral("close cd"));
    const common::Notice notOpened = MciCommand(QStringLiteral("open cdaudio alias cd wait shareable"));
    MciCommand(QStringLiteral("set cd time format tmsf wait"));
    // Under tmsf a bare number is a track, so "seek cd to 3" goes to the start of track 3.
    MciCommand(QStringLiteral("seek cd to ") + QString::number(track));
    MciCommand(QStringLiteral("play cd"));
    cd.track = track;
    return notOpened;
}

} // namespace runtime::Global
