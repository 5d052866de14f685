/*
 * Holds the one context of the running program and swaps it together with its stop request, so
 * that the two stay in step. StartProgram installs through SetApp, and App stops the program if
 * nothing is installed.
 */
#include "common/AppContext.h"

#include "platform/core/StopRequest.h"

#include <QtGlobal>

namespace common {

namespace {

std::unique_ptr<AppContext>& Current()
{
    static std::unique_ptr<AppContext> context;
    return context;
}

} // namespace

AppContext::AppContext()
    : AppContext(Variant())
{
}

AppContext::AppContext(Variant variant, ProgramServices services)
    : m_variant(std::move(variant)), m_services(std::move(services)),
      m_stop(std::make_shared<platform::StopRequest>())
{
}

AppContext& App()
{
    if (!Current())
        FailStartUp(QStringLiteral("no program context: a program calls StartProgram at start-up, "
                                   "a test starts a ScopedProgram"));
    return *Current();
}

std::unique_ptr<AppContext> SetApp(std::unique_ptr<AppContext> context)
{
    // After the swap the parameter holds the replaced context, which goes to the caller.
    std::swap(Current(), context);
    platform::StopRequest::Install(Current() ? Current()->Stop() : nullptr);
    return context;
}

AppContext& StartProgram(AppContext::Variant variant, ProgramServices services)
{
    // The returned old context is discarded, so it is destroyed here, after the new one is in
    // place.
    SetApp(std::make_unique<AppContext>(std::move(variant), std::move(services)));
    return *Current();
}

void FailStartUp(const QString& what)
{
    qFatal("Start-up: %s", qPrintable(what));
}

} // namespace common
