#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <optional>

#include <unistd.h>

// Whether the web engine can start in this process. The engine ends the
// whole process when it cannot start (no sandbox, no helper process, no
// resources), so the answer comes from starting it once in a child process,
// before the first view is made, and is kept for the rest of the run.
namespace platform::web {

struct WebEngineStatus
{
    bool available = false;
    QString reason; // why not, in Italian; empty when available
};

const WebEngineStatus& CheckWebEngine();
inline bool WebEngineAvailable() { return CheckWebEngine().available; }

// Puts into the environment what the engine needs before it starts: run as
// root it cannot use its sandbox, and QTWEBENGINE_DISABLE_SANDBOX=1 lets it
// start without one. CheckWebEngine, its probe and the engine's views call
// it.
inline void PrepareWebEngineEnvironment()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Fixes the answer (tests of the engine-missing branch); nullopt checks again.
void SetWebEngineStatusForTests(std::optional<WebEngineStatus> status);

} // namespace platform::web
