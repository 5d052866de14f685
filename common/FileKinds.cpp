/*
 * Keeps two separate answers about picture files: a fixed list that IsPictureExtension searches,
 * and the table kPictureTypes, from which the dialogs' type lines are taken. PictureTypeLines
 * picks rows by their flag for the full and the further list, while PictureFileType picks one row
 * by its extension and also feeds the short list. The list and the table differ, so a new format
 * may need an entry in both: "fmf" and "pak" stand only in the list, "kqp" and "rle" only in the
 * table.
 */
#include "common/FileKinds.h"

#include <QStringList>

namespace common {

namespace {

struct PictureTypeRow
{
    // The key PictureFileType compares, a single one even where the type line covers more
    // patterns: "jpg" finds the line that also takes *.jif, but "jif" finds nothing.
    const char* extension;
    const char* type;
    // False puts the row in PictureFileTypes, true in FurtherPictureFileTypes. PictureFileType
    // ignores it, so "pcd" is found as well.
    bool further;
};

// The order of the rows is the order in which PictureTypeLines returns them.
const PictureTypeRow kPictureTypes[] = {
    {"bmp", "OS/2 Windows Bitmap (*.bmp)|*.bmp|", false},
    {"dib", "Device Indip. Bitmap (*.dib)|*.dib|", false},
    {"jpg", "JFIF compliant JPEG (*.jpg;*.jif)|*.jif;*.jpg|", false},
    {"kqp", "Konica Quality Photo (*.kqp)|*.kqp|", false},
    {"pcx", "Zsoft PaintBrush (*.pcx)|*.pcx|", false},
    {"png", "Port. Network Graphics (*.png)|*.png|", false},
    {"rle", "CompuServe o Windows (*.rle)|*.rle|", false},
    {"tga", "Truevision Targa (*.tga)|*.tga|", false},
    {"tif", "Vers. 5.0 Uncompressed (*.tif)|*.tif|", false},
    {"wmf", "Windows Meta File (*.wmf)|*.wmf|", false},
    {"wpg", "WordPerfect (*.wpg)|*.wpg|", false},
    {"dcx", "Intel-DCA (*.dcx)|*.dcx|", true},
    {"dxf", "AutoCAD (*.dxf)|*.dxf|", true},
    {"eps", "PostScript (*.eps)|*.eps|", true},
    {"img", "GEM (*.img)|*.img|", true},
    {"pcd", "Kodak PhotoCD (*.pcd)|*.pcd|", true},
};

QStringList PictureTypeLines(bool further)
{
    QStringList types;
    for (const PictureTypeRow& row : kPictureTypes) {
        if (row.further == further)
            types << QString::fromLatin1(row.type);
    }
    return types;
}

} // namespace

bool IsPictureExtension(const QString& extension)
{
    static const QStringList pictures{
        QStringLiteral("bmp"), QStringLiteral("dib"), QStringLiteral("img"), QStringLiteral("jif"),
        QStringLiteral("jpg"), QStringLiteral("pcx"), QStringLiteral("tga"), QStringLiteral("tif"),
        QStringLiteral("wmf"), QStringLiteral("wpg"), QStringLiteral("dcx"), QStringLiteral("dxf"),
        QStringLiteral("eps"), QStringLiteral("fmf"), QStringLiteral("pak"), QStringLiteral("pcd"),
        QStringLiteral("png")};
    // The comparison is case-sensitive: "bmp" is found, "BMP" is not.
    return pictures.contains(extension);
}

int RichTextFileType(const QString& extension)
{
    if (extension == QLatin1String("atx") || extension == QLatin1String("ole"))
        return 2;
    if (extension == QLatin1String("rtf"))
        return 3;
    return 0;
}

} // namespace common

namespace common {

QStringList PictureFileTypes()
{
    return QStringList{QStringLiteral("Tutti i file|*.bmp;*.dib;*.jif;*.jpg;*.Kqp;*.pcx;*.png;*.rle;*.tga;*.tif;*.wmf;*.wpg")}
           + PictureTypeLines(false);
}

QStringList FurtherPictureFileTypes()
{
    return PictureTypeLines(true);
}

QStringList ShortPictureFileTypes()
{
    QStringList types{QStringLiteral("Tutti i file|*.bmp;*.dib;*.jif;*.jpg;*.png;*.rle")};
    // Each key here needs a row in kPictureTypes: for one without a row PictureFileType returns an
    // empty string, which would be added as an empty type.
    for (const char* extension : {"bmp", "dib", "jpg", "png", "rle"})
        types << PictureFileType(QLatin1String(extension));
    return types;
}

QString PictureFileType(const QString& extension)
{
    for (const PictureTypeRow& row : kPictureTypes) {
        if (extension == QLatin1String(row.extension))
            return QString::fromLatin1(row.type);
    }
    return {};
}

QStringList VideoFileTypes()
{
    return {QStringLiteral("Tutti i file|*.avi;*.mov;*.qt;*.mpg;*.mpv;*.mp2;*.fli;*.flc;*.wmv;*.asf"),
            QStringLiteral("Video for Windows (*.avi)|*.avi|"),
            QStringLiteral("QuickTime for Windows (*.mov;*.qt)|*.mov;*.qt|"),
            QStringLiteral("Video MPEG (*.mpg;*.mpv;*.mp2)|*.mpg;*.mpv;*.mp2|"),
            QStringLiteral("Autodesk Animator (*.fli;*.flc)|*.fli;*.flc|"),
            QStringLiteral("Windows Media (*.wmv;*.asf)|*.wmv;*.asf|")};
}

} // namespace common
