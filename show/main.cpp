// The slide-show program: "show [file]" or "show /OrvantoCall file".
#include "designer/Start.h"
#include "show/StartUp.h"

int main(int argc, char** argv)
{
    return designer::Start::RunProgram(
        argc, argv,
        [](const QStringList& arguments) {
            show::StartUp::StartProgram();
            show::StartUp::Main(show::StartUp::JoinArguments(arguments));
        },
        [] { return show::Program().Ended(); });
}
