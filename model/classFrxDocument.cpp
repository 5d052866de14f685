/*
 * Gets new form documents from the factory in ModelServices, or null without one.
 */
#include "model/classFrxDocument.h"

#include "model/ModelServices.h"

namespace model {

std::shared_ptr<classFrxDocument> classFrxDocument::Create()
{
    const auto& make = Services().formDocuments;
    return make ? make() : nullptr;
}

} // namespace model
