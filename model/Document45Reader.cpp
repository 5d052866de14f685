/*
 * Picks the version 4.5 reader: one set in Services() wins over the model's own converter.
 */
#include "model/Document45Reader.h"

#include "model/ModelServices.h"
#include "model/ReadDocument45.h"

namespace model {

Document45Reader& Document45()
{
    if (const auto& reader = Services().document45)
        return *reader;
    return modOvdConversion::Converter45();
}

} // namespace model
