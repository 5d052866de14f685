#include "platform/imaging/ImageViewMembers.h"

#include "platform/imaging/ImageView.h"
#include "platform/imaging/ImagingError.h"

namespace platform::imaging {

namespace {

QVariant Argument(const QVariant& arguments, int index, const char* member)
{
    const QVariantList list = arguments.toList();
    if (index >= list.size())
        throw MakeImagingError(ImagingError::InvalidValue, QString::fromLatin1(member));
    return list.at(index);
}

} // namespace

const std::vector<ImageViewMember>& ImageViewMembers()
{
    using V = ImageView;
    static const std::vector<ImageViewMember> table = {
        {"FileName", "picture file shown; \"\" clears",
         [](const V& v) { return QVariant(v.FileName()); },
         [](V& v, const QVariant& x) { v.setFileName(x.toString()); }},
        {"hDib", "the picture as a bitmap",
         [](const V& v) { return QVariant(v.hDib()); },
         [](V& v, const QVariant& x) { v.setDib(x.value<QImage>()); }},
        {"PictureWidth", "picture width in pixels", [](const V& v) { return QVariant(v.PictureWidth()); }, {}},
        {"PictureHeight", "picture height in pixels", [](const V& v) { return QVariant(v.PictureHeight()); }, {}},
        {"XOffset", "origin of the shown part across, picture pixels",
         [](const V& v) { return QVariant(v.XOffset()); },
         [](V& v, const QVariant& x) { v.setXOffset(x.toInt()); }},
        {"YOffset", "origin of the shown part down, picture pixels",
         [](const V& v) { return QVariant(v.YOffset()); },
         [](V& v, const QVariant& x) { v.setYOffset(x.toInt()); }},
        {"ViewWidth", "width of the shown part, picture pixels", [](const V& v) { return QVariant(v.ViewWidth()); }, {}},
        {"ViewHeight", "height of the shown part, picture pixels",
         [](const V& v) { return QVariant(v.ViewHeight()); }, {}},
        {"Zoom", "zoom in percent, 1 to 1000",
         [](const V& v) { return QVariant(v.Zoom()); },
         [](V& v, const QVariant& x) { v.setZoom(x.toInt()); }},
        {"Fit", "1 fitted to the control, 0 shown at the zoom",
         [](const V& v) { return QVariant(v.Fit()); },
         [](V& v, const QVariant& x) { v.setFit(x.toInt()); }},
        {"Selection", "a drag draws a selection rectangle",
         [](const V& v) { return QVariant(v.Selection()); },
         [](V& v, const QVariant& x) { v.setSelection(x.toBool()); }},
        {"ScrollBars", "the control's own scroll bars",
         [](const V& v) { return QVariant(v.ScrollBars()); },
         [](V& v, const QVariant& x) { v.setScrollBars(x.toBool()); }},
        {"BackColor", "colour around the picture, 0x00BBGGRR",
         [](const V& v) { return QVariant(v.BackColor()); },
         [](V& v, const QVariant& x) { v.setBackColor(x.toInt()); }},
        {"BorderStyle", "0 none, 1 a thin frame",
         [](const V& v) { return QVariant(v.BorderStyle()); },
         [](V& v, const QVariant& x) { v.setBorderStyle(x.toInt()); }},
        {"Enabled", "takes the mouse; when off the mouse reaches what lies behind",
         [](const V& v) { return QVariant(v.isEnabled()); },
         [](V& v, const QVariant& x) { v.setEnabled(x.toBool()); }},
        {"Visible", "shown",
         [](const V& v) { return QVariant(v.isVisible()); },
         [](V& v, const QVariant& x) { v.setVisible(x.toBool()); }},
        {"MousePointer", "0 default, 99 the mouse icon",
         [](const V& v) { return QVariant(v.MousePointer()); },
         [](V& v, const QVariant& x) { v.setMousePointer(x.toInt()); }},
        {"MouseIcon", "the control's own pointer",
         [](const V& v) { return QVariant::fromValue(v.MouseIcon()); },
         [](V& v, const QVariant& x) { v.setMouseIcon(x.value<QCursor>()); }},
        {"JpegQuality", "quality of a written JPEG, 1 to 100",
         [](const V& v) { return QVariant(v.JpegQuality()); },
         [](V& v, const QVariant& x) { v.setJpegQuality(x.toInt()); }},
        {"Refresh", "redraw now", {}, [](V& v, const QVariant&) { v.Refresh(); }},
        {"Resize", "resize the picture to (width, height) pixels", {},
         [](V& v, const QVariant& x) {
             v.Resize(Argument(x, 0, "Resize").toInt(), Argument(x, 1, "Resize").toInt());
         }},
        {"SaveJpeg", "write the picture as a JPEG file (path)", {},
         [](V& v, const QVariant& x) { v.SaveJpeg(Argument(x, 0, "SaveJpeg").toString()); }},
    };
    return table;
}

const ImageViewMember* FindImageViewMember(const QString& name)
{
    for (const ImageViewMember& m : ImageViewMembers())
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

} // namespace platform::imaging
