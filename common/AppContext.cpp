#include "common/AppContext.h"

namespace common {

namespace {

std::unique_ptr<AppContext>& Current()
{
    static std::unique_ptr<AppContext> context;
    return context;
}

} // namespace

AppContext& App()
{
    if (!Current())
        Current() = std::make_unique<AppContext>();
    return *Current();
}

void SetApp(std::unique_ptr<AppContext> context)
{
    Current() = context ? std::move(context) : std::make_unique<AppContext>();
}

} // namespace common
