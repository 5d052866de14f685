/*
 * Keeps the installed drawing implementation in the program's context under its interface type,
 * and hands out a plain pointer that the caller does not own.
 */
#include "common/DocumentViews.h"

#include "common/AppContext.h"

namespace common {

DocumentViews::~DocumentViews() = default;

DocumentViews::Picture DocumentViews::DrawForm(const QString&, const QString&, int)
{
    return {};
}

void InstallDocumentViews(AppContext& context, std::shared_ptr<DocumentViews> views)
{
    context.Set<DocumentViews>(std::move(views));
}

DocumentViews* InstalledDocumentViews()
{
    return App().Get<DocumentViews>().get();
}

} // namespace common
