/*
 * Runs a helper program and turns the way it ends into a status with a reason. CheckWebEngine
 * fills one shared optional when it is empty and answers from it afterwards;
 * SetWebEngineStatusForTests writes the same optional, so a preset answer keeps the helper from
 * starting.
 */
#include "platform/web/WebEngineCheck.h"

#include "platform/core/SuiteModule.h"

#include <QProcess>

namespace platform::web {

namespace {

// Longer than the helper's own 20000 ms timer, so a stalled load normally ends there with exit
// code 3 before this wait runs out.
constexpr int kProbeMilliseconds = 30000;

std::optional<WebEngineStatus>& Decided()
{
    static std::optional<WebEngineStatus> status;
    return status;
}

// The probe program: beside the running program, installed or built.
QString ProbeProgram()
{
    return SuiteHelperProgram(QStringLiteral(BREVANO_WEBENGINECHECK));
}

WebEngineStatus Probe()
{
    PrepareWebEngineEnvironment();
    const QString program = ProbeProgram();
    if (program.isEmpty())
        return {false, QStringLiteral("Manca il programma di verifica del motore Internet")};
    QProcess probe;
    probe.setProgram(program);
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.start();
    if (!probe.waitForStarted())
        return {false, QStringLiteral("Il programma di verifica del motore Internet non parte")};
    if (!probe.waitForFinished(kProbeMilliseconds)) {
        probe.kill();
        probe.waitForFinished();
        return {false, QStringLiteral("Il motore Internet non risponde")};
    }
    // The exit code means something only after a normal exit, so a crash counts as failure too.
    if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
        return {true, QString()};
    // At most the last three non-empty lines are kept: of five, mid starts at index 2; of two, at
    // 0.
    const QStringList lines = QString::fromLocal8Bit(probe.readAllStandardError()).split(
        QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString reason = QStringLiteral("Il motore Internet non può partire su questo computer");
    // The engine's own words on why, from the end of what it wrote.
    if (!lines.isEmpty())
        reason += QStringLiteral(" (") + lines.mid(std::max<qsizetype>(0, lines.size() - 3)).join(QLatin1Char(' '))
                  + QStringLiteral(")");
    return {false, reason};
}

} // namespace

const WebEngineStatus& CheckWebEngine()
{
    std::optional<WebEngineStatus>& status = Decided();
    if (!status)
        status = Probe();
    return *status;
}

void SetWebEngineStatusForTests(std::optional<WebEngineStatus> status)
{
    Decided() = std::move(status);
}

} // namespace platform::web
