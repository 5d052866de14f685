#include "model/classMxWindow.h"

#include <array>

namespace model {

namespace {

constexpr qint32 kKinds = 8;

std::array<classMxWindow::Creator, kKinds>& Creators()
{
    static std::array<classMxWindow::Creator, kKinds> creators;
    static bool installed = false;
    if (!installed) {
        installed = true; // before installing: the install sets creators here
        InstallWindowKinds();
    }
    return creators;
}

} // namespace

std::shared_ptr<classMxWindow> classMxWindow::NewOfKind(qint32 winType)
{
    if (winType < 0 || winType >= kKinds)
        return nullptr;
    const Creator& create = Creators()[static_cast<size_t>(winType)];
    return create ? create() : nullptr;
}

void classMxWindow::SetKindCreator(qint32 winType, Creator creator)
{
    if (winType >= 0 && winType < kKinds)
        Creators()[static_cast<size_t>(winType)] = std::move(creator);
}

} // namespace model
