#include "runtime/DocumentFiles.h"

// The stage's and the link actions' side of the refusals: they show the
// warning that DocumentFiles returns.
namespace runtime::DocumentFiles {

bool MayOpen(const QString& file, const QString& ownFolder)
{
    const std::optional<common::Notice> refusal = OpenRefusal(file, ownFolder);
    if (!refusal)
        return true;
    common::ShowNotice(*refusal);
    return false;
}

void Refuse(const QString& name, const QString& message)
{
    common::ShowNotice(Refusal(name, message));
}

} // namespace runtime::DocumentFiles
