/*
 * Maps font value names such as "Arial Bold (TrueType)" to installed font files, and installs new
 * ones. ParseFontValueName splits a name into family and style, FindFont asks fontconfig for that
 * face, and FindFontFile and RegisteredFontName turn the result into a suite path or a normalized
 * name. InstallFont takes another way: it checks the file itself, copies it, logs it, registers it
 * and adds it to the running process. Both ways accept only the outline formats that
 * IsOutlineFormat knows.
 */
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

namespace platform::registry {

namespace {

// The pointer is good only while the byte array lives: keep the array in a variable, or use the
// result within the same full expression.
const FcChar8* Utf8(const QByteArray& bytes)
{
    return reinterpret_cast<const FcChar8*>(bytes.constData());
}

bool IsOutlineFormat(const FcPattern* pattern)
{
    // The string belongs to the pattern and must not be freed.
    FcChar8* format = nullptr;
    if (FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) != FcResultMatch || !format)
        return false;
    const QByteArray name(reinterpret_cast<const char*>(format));
    // OpenType fonts with PostScript outlines report their outline format.
    return name == "TrueType" || name == "CFF";
}

struct StyleWord
{
    const char* word;
    int style; // 1 bold, 2 italic, 0 neither
};

// Words are in lower case because ParseFontValueName lowers a word before looking it up here.
// Those with style 0 are dropped from the name without setting a flag.
constexpr StyleWord kStyleWords[] = {
    {"grassetto", 1}, {"bold", 1}, {"corsivo", 2}, {"italic", 2}, {"normale", 0}, {"normal", 0},
};

} // namespace

QString FontsKey()
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts");
}

// Works from the end: "Arial Bold Italic (TrueType)" loses its ending, then "Italic", then "Bold",
// leaving the family "Arial" with both flags set. Style words ahead of another word stay, so "Bold
// Sans" is a family.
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
    // Stops at one word, so that the style words cannot use up the whole name.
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
    // A name made only of style words has no family. The empty face returned makes FindFont give
    // up, and flags already gathered are dropped with it.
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

// The face the system draws for the family, as fontconfig matches it: the
// family itself, or a family the font configuration puts in its place with
// the same standing (the metric-compatible faces it names for "Arial",
// "Times New Roman" and "Courier New"), never one it only falls back on for
// any family (its default faces).
FoundFont FindFont(const FontFace& face)
{
    if (face.family.isEmpty())
        return {};

    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = face.family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, Utf8(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have been done, the configuration's rules first
    // and the defaults after them.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    // The families standing for the one asked for: bound as strongly as it.
    QStringList standing;
    FcValue value;
    FcValueBinding binding;
    // The family added above is bound strongly, so it is in the list itself. The names are copied
    // into QStrings, because the values point into the pattern, which is destroyed before they are
    // used.
    for (int n = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, n, &value, &binding) == FcResultMatch; ++n) {
        if (value.type == FcTypeString && binding != FcValueBindingWeak)
            standing.append(QString::fromUtf8(reinterpret_cast<const char*>(value.u.s)));
    }
    FcResult result = FcResultNoMatch;
    // fontconfig returns the nearest font it has, however unlike the request, so a match proves
    // nothing until its family is checked against the standing ones. The match is a new pattern,
    // to be destroyed here.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return {};

    FoundFont found;
    FcChar8* file = nullptr;
    const bool outline = IsOutlineFormat(match);
    if (outline && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        const QString path = QFile::decodeName(reinterpret_cast<const char*>(file));
        // The family names a font gives, in its languages: the one asked
        // for keeps the spelling the font gives it.
        bool stands = false;
        // Asked for "arial", an installed Arial gives "Arial". A substitute such as Liberation
        // Sans leaves this empty, and the family keeps the spelling of the request.
        QString spelledAsAsked;
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch && name; ++n) {
            const QString spelled = QString::fromUtf8(reinterpret_cast<const char*>(name));
            stands = stands || standing.contains(spelled, Qt::CaseInsensitive);
            if (spelled.compare(face.family, Qt::CaseInsensitive) == 0)
                spelledAsAsked = spelled;
        }
        // The file is checked as well, since fontconfig's list may still name one that has been
        // removed.
        if (stands && QFileInfo(path).isFile()) {
            found.path = path;
            found.family = spelledAsAsked.isEmpty() ? face.family : spelledAsAsked;
        }
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace

QString FindFontFile(const QString& valueName)
{
    const FoundFont found = FindFont(ParseFontValueName(valueName));
    return found.path.isEmpty() ? QString() : SuitePath(found.path);
}

// Rebuilds the name in one form: "arial grassetto" gives "Arial Bold (TrueType)" when Arial is
// found. The style words follow the request, and the ending is the same for OpenType fonts. Empty
// when no font stands for the family.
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
    // The content decides, not the suffix: the file is opened as a font and its first face, index
    // 0, must have an outline format.
    const QByteArray file = QFile::encodeName(hostPath);
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(Utf8(file), 0, nullptr, &count);
    if (!pattern)
        return false;
    const bool outline = IsOutlineFormat(pattern);
    FcPatternDestroy(pattern);
    return outline;
}

// All checks come before the first change, so a refused font leaves folder, log and store
// untouched.
QString InstallFont(const QString& sourceSuitePath, const QString& valueName, RegistryStore& store, ChangeLog& log)
{
    const QString source = HostPath(sourceSuitePath);
    const QString name = QFileInfo(source).fileName();
    const QString suffix = QFileInfo(name).suffix().toLower();
    // The name must pass through FileNameSegment unchanged, because it becomes the target's name.
    // The suffix is compared in lower case, so "ARIAL.TTF" is accepted.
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
    // CopyFile is not given the log, so the file is recorded separately, after the copy: a copy
    // that throws leaves no record.
    log.RecordFile(target);
    log.NeedFontRefresh();
    // The value holds the full suite path of the copy, not just its file name.
    store.SetValue(Root::LocalMachine, FontsKey(), valueName, RegistryValue::String(target), &log);
    // FindFont searches this same current configuration, so the font can be matched in this
    // process before the font cache is refreshed. fontconfig needs the host path, hence the
    // conversion back.
    FcConfigAppFontAddFile(nullptr, Utf8(QFile::encodeName(HostPath(target))));
    return target;
}

} // namespace platform::registry
