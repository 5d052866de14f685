#include "model/WindowKinds.h"

#include "model/ModelServices.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinBrowser.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinInternet.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinOle.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"

// The window kinds' table, and the classes it makes, apart from
// classMxWindow.cpp so that the base class's file needs no kind's header.
namespace model {

namespace {

template <typename Kind>
std::shared_ptr<classMxWindow> Make()
{
    return std::make_shared<Kind>();
}

using enum WindowCarries;

constexpr WindowKindInfo kKinds[] = {
    {common::kWinTypeBackg, "Background", std::nullopt, Buttons, 0, false, true, true, "Sfondo", 1, "Sfondo", true,
     "Sfondo", 1, "Sfondo", "Sfondo", "", "", &Make<classMxWinBackg>},
    {common::kWinTypeBrowser, "Browser", ShowKind::Browser, Nothing, 0, false, false, false, "Browser Immagini", 8,
     "Browser", true, "", 0, "", "Browser", "Browser", "", &Make<classMxWinBrowser>},
    {common::kWinTypeDatabase, "Database", ShowKind::Database, Links, 2, false, true, true, "Database Form", 6,
     "Database", false, "Database", 7, "", "Database", "Database", "Database", &Make<classMxWinDatabase>},
    {common::kWinTypeImage, "Image", ShowKind::Image, Buttons, 0, true, true, true, "Immagine", 2, "Immagine", false,
     "Immagine", 1, "Immagine", "Immagine", "Immagine", "Immagine", &Make<classMxWinImage>},
    {common::kWinTypeInternet, "Internet", ShowKind::Internet, Nothing, 0, false, true, true, "Internet", 7,
     "Internet", false, "Internet", 5, "Internet", "Internet", "Internet", "Internet", &Make<classMxWinInternet>},
    {common::kWinTypeMovie, "Movie", ShowKind::Movie, Nothing, 0, false, true, true, "Video", 4, "Video", false,
     "Video", 3, "", "Filmato", "Filmato", "Video", &Make<classMxWinMovie>},
    {common::kWinTypeOle, "Ole", ShowKind::Ole, Nothing, 0, false, true, true, "Oggetto OLE", 5, "Oggetto OLE",
     false, "Ole", 6, "Oggetto Ole", "Ole", "Oggetto OLE", "Oggetto OLE", &Make<classMxWinOle>},
    {common::kWinTypeText, "Text", ShowKind::Text, Links, 1, false, true, true, "Testo", 3, "Testo", false, "Testo",
     6, "Testo", "Testo", "Testo", "Testo", &Make<classMxWinText>},
};

static_assert(OneRowPerKind(kKinds), "one kind a code, listed by their codes");

} // namespace

std::span<const WindowKindInfo> WindowKinds()
{
    return kKinds;
}

const WindowKindInfo* FindWindowKind(qint32 code)
{
    return RowOfKind(kKinds, code);
}

const WindowKindInfo* FindWindowKind(ShowKind kind)
{
    for (const WindowKindInfo& row : kKinds)
        if (row.showKind == kind)
            return &row;
    return nullptr;
}

WindowCarries CarriesOf(qint32 code)
{
    const WindowKindInfo* kind = FindWindowKind(code);
    return kind ? kind->carries : WindowCarries::Nothing;
}

bool HasZoomModes(qint32 code)
{
    const WindowKindInfo* kind = FindWindowKind(code);
    return kind && kind->zoomModes;
}

std::shared_ptr<classMxWindow> classMxWindow::NewOfKind(qint32 winType)
{
    const WindowKindInfo* kind = FindWindowKind(winType);
    if (!kind)
        return nullptr;
    if (const auto& kinds = Services().windowKinds)
        return kinds(winType);
    return kind->make();
}

} // namespace model
