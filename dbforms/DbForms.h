#pragma once

#include <memory>

namespace model {
struct ModelServices;
} // namespace model

namespace runtime {
struct RuntimeServices;
} // namespace runtime

// The database forms in a running program: what a program's start-up
// installs, and the program-wide switches of its form databases.
namespace dbforms {

class FormDialogOpener;

// How a program uses form databases, stated once at start-up.
struct Options
{
    // The form designer alone creates the database of a new form (and so may
    // delete one it created for a form never saved). The authoring program,
    // the player and the package builder only open existing ones.
    bool createsDatabases = false;
    // The property dialogs of the form objects (FormDialogs()); only the
    // form designer has them, null elsewhere.
    std::shared_ptr<FormDialogOpener> dialogs;
};

// Installs the database forms into the model's services of a program about
// to start: the form documents of database windows. Every program that shows
// or edits form documents calls it on the services it hands
// model::StartProgram.
void Install(model::ModelServices& services, Options options = Options());

// Fills the runtime's services of a program about to start with the
// database forms: the form viewers of database windows (databaseForms), the
// questionnaire (questionnaire), the product order (productOrder) and the
// correction-key editor (correctionKeyDialogs). Every
// program that plays documents calls it on the services it hands
// runtime::StartProgram, after Install.
void InstallRuntime(runtime::RuntimeServices& services);

// Whether this program creates form databases (Options::createsDatabases).
bool CreatesDatabases();

// Recordsets opened by classDataBase::ExecQuery are editable dynasets while
// this is True, read-only snapshots while it is False (the value at start).
// The display of a database window clears it while it lays a form out and
// sets it once the form is shown.
bool DbEditableQueries();
void setDbEditableQueries(bool value);

} // namespace dbforms
