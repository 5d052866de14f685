#pragma once

#include "tests/support/ScopedProgram.h"

#include "model/ModelServices.h"

// A program that shows documents, for the length of a test: started with
// the model's StartProgram. Every family of dialogs the test leaves unstated
// gets a strict opener, so that a dialog the test did not expect fails it
// with the dialog's name.
namespace testsupport {

class ScopedModelProgram : public ScopedProgram
{
public:
    explicit ScopedModelProgram(common::AppContext::Variant variant = common::AppContext::Variant(),
                                common::ProgramServices program = common::ProgramServices(),
                                model::ModelServices services = model::ModelServices());
};

// The model's services of the running program, for a test that puts a
// scripted service in place while it runs.
model::ModelServices& InstalledServices();

} // namespace testsupport
