// The form designer: "form [file]".
#include "form/FormProgram.h"
#include "form/StartUp.h"
#include "show/DesignerStart.h"

int main(int argc, char** argv)
{
    return show::DesignerStart::RunProgram(
        argc, argv,
        [](const QStringList& arguments) {
            form::StartUp::StartProgram();
            form::StartUp::Main(form::StartUp::JoinArguments(arguments));
        },
        [] { return form::Program().Ended(); });
}
