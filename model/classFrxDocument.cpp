#include "model/classFrxDocument.h"

#include "common/AppContext.h"

namespace model {

std::shared_ptr<classFrxDocument> classFrxDocument::Create()
{
    const auto factory = common::App().Get<Factory>();
    return factory && *factory ? (*factory)() : nullptr;
}

void classFrxDocument::SetFactory(Factory factory)
{
    common::App().Set<Factory>(std::make_shared<Factory>(std::move(factory)));
}

} // namespace model
