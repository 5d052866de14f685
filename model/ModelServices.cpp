/*
 * Keeps the model's services and state in the running program's context, where one ModelProgram
 * holds both. StartProgram comes first: it checks the dialog openers, creates the context and
 * stores that object. Services and State then look it up by type on each call, and a lookup that
 * finds nothing ends in FailStartUp.
 */
#include "model/ModelServices.h"

#include <QStringList>

namespace model {

namespace {

ModelProgram& Installed()
{
    const auto program = common::App().Get<ModelProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the model's services are not installed: a program that shows documents "
                                           "starts with model::StartProgram"));
    return *program;
}

} // namespace

ModelServices ModelServices::WithoutDialogs()
{
    ModelServices services;
    services.dialogs = NoService;
    services.buttonDialogs = NoService;
    services.documentDialogs = NoService;
    services.slideDialogs = NoService;
    services.buttonLibraryDialog = NoService;
    return services;
}

const ModelServices& Services()
{
    return Installed().services;
}

ModelState& State()
{
    // Refers to the stored object itself, so changes made through it are seen by later callers.
    return Installed().state;
}

common::AppContext& StartProgram(common::AppContext::Variant variant, common::ProgramServices program,
                                 ModelServices services)
{
    if (variant.dialogsEnabled) {
        QStringList missing;
        // Collects the names so that one message lists every gap; an opener given as a null
        // pointer counts as unstated too.
        const auto check = [&](bool stated, const char* name) {
            if (!stated)
                missing << QLatin1String(name);
        };
        check(services.dialogs.Stated(), "DialogOpener");
        check(services.buttonDialogs.Stated(), "ButtonDialogOpener");
        check(services.documentDialogs.Stated(), "DocumentDialogOpener");
        check(services.slideDialogs.Stated(), "SlideDialogOpener");
        check(services.buttonLibraryDialog.Stated(), "ButtonLibraryDialogOpener");
        if (!missing.isEmpty())
            common::FailStartUp(QStringLiteral("dialogs are enabled, but no opener (nor NoService) is given for: ")
                                + missing.join(QStringLiteral(", ")));
    }
    // The variant is moved from here, so dialogsEnabled has to be read before this call.
    common::AppContext& context = common::StartProgram(std::move(variant), std::move(program));
    auto model = std::make_shared<ModelProgram>();
    model->services = std::move(services);
    context.Set(std::move(model));
    return context;
}

} // namespace model
