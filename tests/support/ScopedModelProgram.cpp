/*
 * Starts a program with the model's services and fills each dialog family the test left unstated
 * with an opener that fails the test. The filling happens before the model's StartProgram receives
 * the services, so openers the test supplied stay in place. The base class then keeps the context
 * and restores the previous one at the end.
 */
#include "tests/support/ScopedModelProgram.h"

#include "tests/support/StubModelDialogs.h"

namespace testsupport {

namespace {

// Fails the test on every dialog it is asked to show, and cancels it.
class StrictDialogs : public StubDialogOpener,
                      public StubButtonDialogOpener,
                      public StubDocumentDialogOpener,
                      public StubSlideDialogOpener,
                      public StubButtonLibraryDialogOpener
{
};

model::ModelServices Completed(model::ModelServices services)
{
    // One object derives from all the stub openers, so the same instance can stand in for several
    // families and lives as long as any of them holds it.
    const auto strict = std::make_shared<StrictDialogs>();
    if (!services.dialogs.Stated())
        services.dialogs = strict;
    if (!services.buttonDialogs.Stated())
        services.buttonDialogs = strict;
    if (!services.documentDialogs.Stated())
        services.documentDialogs = strict;
    if (!services.slideDialogs.Stated())
        services.slideDialogs = strict;
    if (!services.buttonLibraryDialog.Stated())
        services.buttonLibraryDialog = strict;
    return services;
}

} // namespace

ScopedModelProgram::ScopedModelProgram(common::AppContext::Variant variant, common::ProgramServices program,
                                       model::ModelServices services)
    : ScopedProgram([&]() -> common::AppContext& {
          // Moving from captured references is sound because the base constructor calls this
          // function once, while the parameters still exist.
          return model::StartProgram(std::move(variant), std::move(program), Completed(std::move(services)));
      })
{
}

model::ModelServices& InstalledServices()
{
    // The reference returned below points into the running program's own services, so it must not
    // be kept past that program.
    const auto program = common::App().Get<model::ModelProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the test started no program with the model's services"));
    return program->services;
}

} // namespace testsupport
