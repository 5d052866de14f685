#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

// The members of the picture control that the programs reach by name, with
// what each stands for. Names live here and nowhere else; methods take their
// arguments as a QVariantList.
namespace platform::imaging {

class ImageView;

struct ImageViewMember
{
    const char* name;
    const char* role;
    std::function<QVariant(const ImageView&)> get;       // empty: cannot be read
    std::function<void(ImageView&, const QVariant&)> set; // empty: cannot be set or called
};

const std::vector<ImageViewMember>& ImageViewMembers();
// The member of a name, without regard to case; nullptr when there is none.
const ImageViewMember* FindImageViewMember(const QString& name);

} // namespace platform::imaging
