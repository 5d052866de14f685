#include "platform/registry/FontFiles.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/XdgFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform::registry {

namespace {

const FcChar8* Utf8(const QByteArray& bytes)
{
    return reinterpret_cast<const FcChar8*>(bytes.constData());
}

bool IsOutlineFormat(const FcPattern* pattern)
{
    FcChar8* format = nullptr;
    if (FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) != FcResultMatch || !format)
        return false;
    const QByteArray name(reinterpret_cast<const char*>(format));
    // OpenType fonts with PostScript outlines report their outline format.
    return name == "TrueType" || name == "CFF";
}

int IntegerOf(const FcPattern* pattern, const char* object, int fallback)
{
    int value = fallback;
    if (FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch)
        return value;
    double real = 0;
    if (FcPatternGetDouble(pattern, object, 0, &real) == FcResultMatch)
        return int(real);
    return fallback;
}

struct StyleWord
{
    const char* word;
    int style; // 1 bold, 2 italic, 0 neither
};

constexpr StyleWord kStyleWords[] = {
    {"grassetto", 1}, {"bold", 1}, {"corsivo", 2}, {"italic", 2}, {"normale", 0}, {"normal", 0},
};

} // namespace

QString FontsKey()
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts");
}

FontFace ParseFontValueName(const QString& valueName)
{
    QString name = valueName.trimmed();
    for (const QLatin1String ending : {QLatin1String("(TrueType)"), QLatin1String("(OpenType)")}) {
        if (name.endsWith(ending, Qt::CaseInsensitive)) {
            name.chop(ending.size());
            break;
        }
    }
    QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    FontFace face;
    while (words.size() > 1) {
        const QString last = words.last().toLower();
        const auto found = std::find_if(std::begin(kStyleWords), std::end(kStyleWords),
                                        [&](const StyleWord& word) { return last == QLatin1String(word.word); });
        if (found == std::end(kStyleWords))
            break;
        face.bold |= found->style == 1;
        face.italic |= found->style == 2;
        words.removeLast();
    }
    if (words.size() == 1 && std::any_of(std::begin(kStyleWords), std::end(kStyleWords), [&](const StyleWord& word) {
            return words.first().compare(QLatin1String(word.word), Qt::CaseInsensitive) == 0;
        }))
        return FontFace{};
    face.family = words.join(QLatin1Char(' '));
    return face;
}

namespace {

struct FoundFont
{
    QString path;   // host path
    QString family; // as the font spells it
};

FoundFont FindFont(const FontFace& face)
{
    if (face.family.isEmpty())
        return {};

    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = face.family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, Utf8(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTFORMAT,
                                            static_cast<char*>(nullptr));
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!fonts)
        return {};

    const int targetWeight = face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    FoundFont best;
    long bestScore = std::numeric_limits<long>::max();
    for (int i = 0; i < fonts->nfont; ++i) {
        const FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file || !IsOutlineFormat(font))
            continue;
        const int weight = IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
        const int slant = IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN);
        const int width = IntegerOf(font, FC_WIDTH, FC_WIDTH_NORMAL);
        if ((weight >= FC_WEIGHT_DEMIBOLD) != face.bold || (slant != FC_SLANT_ROMAN) != face.italic)
            continue;
        const QString path = QFile::decodeName(reinterpret_cast<const char*>(file));
        if (!QFileInfo(path).isFile())
            continue;
        const long score = std::labs(width - FC_WIDTH_NORMAL) * 100000L + std::labs(weight - targetWeight) * 10L
                           + (face.italic && slant != FC_SLANT_ITALIC ? 1 : 0);
        if (score < bestScore || (score == bestScore && path < best.path)) {
            bestScore = score;
            best.path = path;
            // The family names a font gives, in its languages: the one that
            // matched is the one asked for.
            best.family = face.family;
            FcChar8* name = nullptr;
            for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch && name; ++n) {
                const QString spelled = QString::fromUtf8(reinterpret_cast<const char*>(name));
                if (spelled.compare(face.family, Qt::CaseInsensitive) == 0) {
                    best.family = spelled;
                    break;
                }
            }
        }
    }
    FcFontSetDestroy(fonts);
    return best;
}

} // namespace

QString FindFontFile(const QString& valueName)
{
    const FoundFont found = FindFont(ParseFontValueName(valueName));
    return found.path.isEmpty() ? QString() : SuitePath(found.path);
}

QString RegisteredFontName(const QString& valueName)
{
    const FontFace face = ParseFontValueName(valueName);
    const FoundFont found = FindFont(face);
    if (found.path.isEmpty())
        return QString();
    QString name = found.family;
    if (face.bold)
        name += QStringLiteral(" Bold");
    if (face.italic)
        name += QStringLiteral(" Italic");
    return name + QStringLiteral(" (TrueType)");
}

bool IsFontFile(const QString& hostPath)
{
    if (!QFileInfo(hostPath).isFile())
        return false;
    const QByteArray file = QFile::encodeName(hostPath);
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(Utf8(file), 0, nullptr, &count);
    if (!pattern)
        return false;
    const bool outline = IsOutlineFormat(pattern);
    FcPatternDestroy(pattern);
    return outline;
}

QString InstallFont(const QString& sourceSuitePath, const QString& valueName, RegistryStore& store, ChangeLog& log)
{
    const QString source = HostPath(sourceSuitePath);
    const QString name = QFileInfo(source).fileName();
    const QString suffix = QFileInfo(name).suffix().toLower();
    const bool fontName = FileNameSegment(name) == name
                          && (suffix == QLatin1String("ttf") || suffix == QLatin1String("otf")
                              || suffix == QLatin1String("ttc"));
    if (source.isEmpty() || !fontName)
        throw Error(ErrorNumber::BadFileNameOrNumber, QStringLiteral("Nome di file di font non valido"), sourceSuitePath);
    if (valueName.trimmed().isEmpty())
        throw Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("Nome del font mancante"), sourceSuitePath);
    if (!QFileInfo(source).isFile())
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("File non trovato"), sourceSuitePath);
    if (!IsFontFile(source))
        throw Error(ErrorNumber::BadFileFormat, QStringLiteral("Il file non è un font TrueType o OpenType"),
                    sourceSuitePath);

    const QString folder = SuitePath(FontsFolder());
    log.MakeFolder(folder);
    const QString target = folder + QLatin1Char('\\') + name;
    CopyFile(sourceSuitePath, target);
    log.RecordFile(target);
    log.NeedFontRefresh();
    store.SetValue(Root::LocalMachine, FontsKey(), valueName, RegistryValue::String(target), &log);
    FcConfigAppFontAddFile(nullptr, Utf8(QFile::encodeName(HostPath(target))));
    return target;
}

} // namespace platform::registry
