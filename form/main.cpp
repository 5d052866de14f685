// The form designer: "form [file]".
#include "form/FormProgram.h"
#include "form/StartUp.h"
#include "designer/Start.h"

// Gives the designers' common start two callbacks: one starts the form program with its joined
// arguments, the other tells when it has ended.
int main(int argc, char** argv)
{
    return designer::Start::RunProgram(
        argc, argv,
        [](const QStringList& arguments) {
            form::StartUp::StartProgram();
            form::StartUp::Main(form::StartUp::JoinArguments(arguments));
        },
        [] { return form::Program().Ended(); });
}
