#include "model/classMxWindow.h"

#include "model/ModelServices.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinBrowser.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinInternet.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinOle.h"
#include "model/classMxWinText.h"

// The kind codes and the classes they make, apart from classMxWindow.cpp
// so that the base class's file needs no kind's header.
namespace model {

namespace {

template<typename Kind>
std::shared_ptr<classMxWindow> Make(qint32 winType)
{
    return winType == Kind::kWinType ? std::make_shared<Kind>() : nullptr;
}

template<typename... Kinds>
std::shared_ptr<classMxWindow> MakeOneOf(qint32 winType)
{
    std::shared_ptr<classMxWindow> window;
    ((window = window ? window : Make<Kinds>(winType)), ...);
    return window;
}

} // namespace

std::shared_ptr<classMxWindow> classMxWindow::NewOfKind(qint32 winType)
{
    if (winType < 0 || winType >= common::kWinTypeCount)
        return nullptr;
    if (const auto& kinds = Services().windowKinds)
        return kinds(winType);
    return MakeOneOf<classMxWinBackg, classMxWinBrowser, classMxWinDatabase, classMxWinImage, classMxWinInternet,
                     classMxWinMovie, classMxWinOle, classMxWinText>(winType);
}

} // namespace model
