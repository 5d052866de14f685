#include "model/classMxWindow.h"

namespace model {

// One line per window class: SetKindCreator(code, [] { return ... }).
void InstallWindowKinds()
{
}

} // namespace model
