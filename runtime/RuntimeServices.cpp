#include "runtime/RuntimeServices.h"

#include "runtime/MediaControl.h"

namespace runtime {

namespace {

RuntimeProgram& Installed()
{
    const auto program = common::App().Get<RuntimeProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the runtime's services are not installed: a program that plays "
                                           "documents starts with runtime::StartProgram"));
    return *program;
}

} // namespace

const RuntimeServices& Services()
{
    return Installed().services;
}

RuntimeState& State()
{
    return Installed().state;
}

common::AppContext& StartProgram(common::AppContext::Variant variant, common::ProgramServices program,
                                 model::ModelServices model, RuntimeServices services)
{
    common::AppContext& context = model::StartProgram(std::move(variant), std::move(program), std::move(model));
    if (!services.mediaControl)
        services.mediaControl = std::make_shared<MediaControl>();
    auto runtime = std::make_shared<RuntimeProgram>();
    runtime->services = std::move(services);
    context.Set(std::move(runtime));
    return context;
}

} // namespace runtime
