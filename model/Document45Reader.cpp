#include "model/Document45Reader.h"

#include "common/AppContext.h"

namespace model {

Document45Reader* Document45()
{
    return App().Get<Document45Reader>().get();
}

void SetDocument45Reader(std::shared_ptr<Document45Reader> reader)
{
    App().Set<Document45Reader>(std::move(reader));
}

} // namespace model
