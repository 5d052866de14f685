#include "demo/DemoButtons.h"

#include "model/classButtonLibrary.h"
#include "model/classGradient.h"
#include "model/classMxButton.h"

#include "platform/core/HostPaths.h"

#include <QDir>

#include <memory>

namespace demo {

namespace {

// Colours as the documents keep them: 0x00BBGGRR.
constexpr qint32 Rgb(int r, int g, int b)
{
    return qint32(r | (g << 8) | (b << 16));
}

// The library's categories (a button's Left) and its shape families (its
// top is the category times ten plus the family, 1 to 5).
enum Category { Coloured = 0, Gradient = 2, Neutral = 3 };

// The shapes of each family: rectangles, squares, ovals, triangles, others.
struct Family
{
    int number;
    std::initializer_list<int> shapes;
    int width;
    int height;
};

const Family kFamilies[] = {
    {1, {0, 4}, 1500, 500},        // rectangle, rounded rectangle
    {2, {1, 5}, 700, 700},         // square, rounded square
    {3, {2, 3}, 1200, 700},        // oval, circle
    {4, {10, 8}, 900, 800},        // triangles pointing right and up
    {5, {6, 7, 13, 15}, 900, 900}, // octagon, star, rhombus, hexagon
};

struct Look
{
    Category category;
    qint32 face;
    qint32 pressed;
    qint32 text;
};

const Look kLooks[] = {
    {Coloured, Rgb(0xC0, 0x20, 0x20), Rgb(0x80, 0x10, 0x10), Rgb(0xFF, 0xFF, 0xFF)},
    {Coloured, Rgb(0x20, 0x80, 0x30), Rgb(0x10, 0x50, 0x20), Rgb(0xFF, 0xFF, 0xFF)},
    {Coloured, Rgb(0x20, 0x50, 0xB0), Rgb(0x10, 0x30, 0x70), Rgb(0xFF, 0xFF, 0xFF)},
    {Coloured, Rgb(0xF0, 0xC0, 0x30), Rgb(0xC0, 0x90, 0x10), Rgb(0x20, 0x20, 0x20)},
    {Gradient, Rgb(0x30, 0x60, 0xD0), Rgb(0x10, 0x20, 0x50), Rgb(0xFF, 0xFF, 0xFF)},
    {Gradient, Rgb(0xE0, 0x60, 0x20), Rgb(0x60, 0x20, 0x00), Rgb(0xFF, 0xFF, 0xFF)},
    {Neutral, Rgb(0xE0, 0xE0, 0xE0), Rgb(0xB0, 0xB0, 0xB0), Rgb(0x00, 0x00, 0x80)},
    {Neutral, Rgb(0x60, 0x60, 0x60), Rgb(0x30, 0x30, 0x30), Rgb(0xFF, 0xFF, 0xFF)},
};

std::shared_ptr<model::classMxButton> MakeButton(const model::classButtonLibrary& library, const Look& look,
                                                 const Family& family, int shape)
{
    auto button = std::make_shared<model::classMxButton>();
    button->setFileList(library.FileList());
    button->setFontList(library.FontList());
    button->Initialize();
    button->setLeft(qint16(look.category));
    button->setTop(qint16(look.category * 10 + family.number));
    button->setWidth(family.width);
    button->setHeight(family.height);
    button->setShape(shape);
    button->setCaption(QStringLiteral("Pulsante"));
    button->setFontName(QStringLiteral("Arial"));
    button->setFontBold(true);
    button->setFontColor(look.text);
    button->setDownEnabled(true);
    button->setDownColor(look.pressed);
    button->setUpColor(look.face);
    if (look.category == Gradient) {
        // Face style 2: a gradient between the record's two colours.
        button->setUpStyle(2);
        button->setDownStyle(2);
        button->UpGradient()->setStartColor(look.face);
        button->UpGradient()->setEndColor(look.pressed);
        button->DownGradient()->setStartColor(look.pressed);
        button->DownGradient()->setEndColor(look.face);
    }
    return button;
}

} // namespace

void WriteButtonLibrary(const QString& folder)
{
    QDir().mkpath(folder);
    model::classButtonLibrary library;
    library.setFileName(platform::SuitePath(QDir(folder).absoluteFilePath(QStringLiteral("btnlib.ubl"))));
    for (const Look& look : kLooks) {
        for (const Family& family : kFamilies) {
            for (int shape : family.shapes)
                library.Coll().push_back(MakeButton(library, look, family, shape));
        }
    }
    library.Save();
}

} // namespace demo
