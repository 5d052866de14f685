/*
 * Installs the database forms into a program's services and answers its program-wide switches. The
 * switches are kept in no global: they ride inside the FormDocumentMaker stored as the
 * formDocuments callable, and State and FormDialogs find them by asking that callable for its
 * concrete type. Install must therefore run before a switch is read or set.
 */
#include "dbforms/DbForms.h"

#include "dbforms/CorrectionKeyEditor.h"
#include "dbforms/DatabaseFormsService.h"
#include "dbforms/FormDialogOpener.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classProdOrder.h"
#include "dbforms/classQuestion.h"

#include "common/AppContext.h"
#include "model/ModelServices.h"
#include "runtime/RuntimeServices.h"

#include <memory>

namespace dbforms {

namespace {

// The database forms' part of a running program.
struct ProgramState
{
    Options options;
    bool editableQueries = false;
};

// The maker of form documents that Install hands the model. It carries the
// program's state, so that the state lives and ends with the program's
// model services.
struct FormDocumentMaker
{
    // Shared, so that copies of the callable all see the same switches.
    std::shared_ptr<ProgramState> state;

    std::shared_ptr<model::classFrxDocument> operator()() const { return std::make_shared<classFrxDocument>(); }
};

ProgramState& State()
{
    // Null when formDocuments is empty or holds another type of callable.
    const auto* maker = model::Services().formDocuments.target<FormDocumentMaker>();
    if (!maker)
        common::FailStartUp(QStringLiteral("the database forms are not installed: the program's start-up calls "
                                           "dbforms::Install on the services it hands model::StartProgram"));
    // The constness of maker does not reach through the shared_ptr, so setters can write here.
    return *maker->state;
}

} // namespace

void Install(model::ModelServices& services, Options options)
{
    auto state = std::make_shared<ProgramState>();
    state->options = options;
    services.formDocuments = FormDocumentMaker{std::move(state)};
}

void InstallRuntime(runtime::RuntimeServices& services)
{
    services.databaseForms = std::make_shared<DatabaseFormsService>();
    services.questionnaire = std::make_shared<classQuestion>();
    services.productOrder = std::make_shared<classProdOrder>();
    services.correctionKeyDialogs = std::make_shared<CorrectionKeyEditor>();
}

FormDialogOpener& FormDialogs()
{
    static NullFormDialogOpener none;
    if (!common::App().variant().dialogsEnabled)
        return none;
    // Unlike State, this does not fail start-up when Install has not run; the null opener answers
    // instead.
    const auto* maker = model::Services().formDocuments.target<FormDocumentMaker>();
    if (!maker || !maker->state->options.dialogs)
        return none;
    return *maker->state->options.dialogs;
}

bool CreatesDatabases()
{
    return State().options.createsDatabases;
}

bool DbEditableQueries()
{
    return State().editableQueries;
}

void setDbEditableQueries(bool value)
{
    State().editableQueries = value;
}

} // namespace dbforms
