/*
 * Every caller gets a reference to one static bool, initially false.
 */
#include "platform/fx/StopFlag.h"

namespace platform::fx {

bool& StopFlag()
{
    static bool flag = false;
    return flag;
}

} // namespace platform::fx
