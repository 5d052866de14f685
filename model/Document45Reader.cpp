#include "model/Document45Reader.h"

#include "common/AppContext.h"
#include "model/ReadDocument45.h"

namespace model {

Document45Reader* Document45()
{
    // Every program converts older documents; a test may install another reader.
    if (!common::App().Get<Document45Reader>())
        modOvdConversion::InstallDocumentReader();
    return common::App().Get<Document45Reader>().get();
}

void SetDocument45Reader(std::shared_ptr<Document45Reader> reader)
{
    common::App().Set<Document45Reader>(std::move(reader));
}

} // namespace model
