/*
 * Holds the pointer through which Setup() reaches the current run; a ScopedSetupRun swaps in its
 * own and restores the previous one, so nested scopes must end innermost first.
 */
#include "installer/SetupRun.h"

#include "common/Utility.h"

namespace installer {

namespace {
SetupRun g_programRun;
SetupRun* g_run = &g_programRun;
} // namespace

SetupRun& Setup()
{
    return *g_run;
}

void SetupRun::NoteError(const QString& what)
{
    Errors.append(what);
    common::Utility::ReportError(QStringLiteral("MxSetup: ") + what, true);
}

ScopedSetupRun::ScopedSetupRun() : m_run(new SetupRun), m_previous(g_run)
{
    g_run = m_run;
}

ScopedSetupRun::~ScopedSetupRun()
{
    g_run = m_previous;
    delete m_run;
}

} // namespace installer
