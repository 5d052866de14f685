/*
 * Follows a font's registry value name, such as "Arial Grassetto (TrueType)", to a font file: the
 * name is split into family and style, then matched against the installed fonts. Reads of the
 * fonts key ask the store first and the installed fonts second. The lookup tests use the machine's
 * real fonts, so the DejaVu and Liberation families must be present. The install tests work in a
 * private home and check that undo, or a refusal, leaves nothing behind.
 */
#include "platform/core/Error.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/FontFiles.h"
#include "platform/registry/RegistryReader.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/XdgFolders.h"
#include "RegistryTestSupport.h"

using namespace platform::registry;
using registrytest::ReadBytes;
using registrytest::WriteBytes;

namespace {

// Ends in a slash, so file names are appended directly. It serves both as the expected location
// and as a source of genuine font bytes.
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// Converts to a host path before taking the last part. A lookup that found nothing is expected to
// come out as an empty name, which is how the case tables write "no file".
QString FileName(const QString& suitePath)
{
    return QFileInfo(platform::HostPath(suitePath)).fileName();
}

} // namespace

TEST(FontFilesTest, ReadsTheFaceOfAValueName)
{
    // The flags after the family are bold, then italic. Style words count in either language,
    // order and case, and runs of blanks collapse: "  DejaVu   Sans  BOLD  " gives "DejaVu Sans",
    // bold. A name made of a style word alone has no family and yields the default face.
    const std::pair<const char*, FontFace> cases[] = {
        {"Arial (TrueType)", {QStringLiteral("Arial"), false, false}},
        {"Arial Grassetto (TrueType)", {QStringLiteral("Arial"), true, false}},
        {"Arial Corsivo Grassetto (TrueType)", {QStringLiteral("Arial"), true, true}},
        {"Times New Roman Bold Italic (TrueType)", {QStringLiteral("Times New Roman"), true, true}},
        {"Book Antiqua Normale (TrueType)", {QStringLiteral("Book Antiqua"), false, false}},
        {"  DejaVu   Sans  BOLD  ", {QStringLiteral("DejaVu Sans"), true, false}},
        {"Source Sans Italic (OpenType)", {QStringLiteral("Source Sans"), false, true}},
        // Style words inside the family stay in it.
        {"Bold Stencil Normal", {QStringLiteral("Bold Stencil"), false, false}},
        {"Grassetto (TrueType)", {}},
        {"", {}},
    };
    for (const auto& [name, face] : cases)
        EXPECT_EQ(ParseFontValueName(QString::fromUtf8(name)), face) << name;
}

TEST(FontFilesTest, FindsTheFileOfTheFaceAsTheSystemDrawsItAndNoDefaultFace)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DejaVu Sans Bold (TrueType)", "DejaVuSans-Bold.ttf"},
        // The proper-cased face the package builder asks for, in Italian.
        {"Dejavu Sans Grassetto (TrueType)", "DejaVuSans-Bold.ttf"},
        // The book face, not the condensed or the extra-light one of the family.
        {"DEJAVU SANS (TrueType)", "DejaVuSans.ttf"},
        {"DejaVu Sans Normale", "DejaVuSans.ttf"},
        // The family's slanted faces are oblique ones.
        {"DejaVu Sans Corsivo (TrueType)", "DejaVuSans-Oblique.ttf"},
        {"DejaVu Sans Bold Italic (TrueType)", "DejaVuSans-BoldOblique.ttf"},
        {"DejaVu Sans Mono Grassetto (TrueType)", "DejaVuSansMono-Bold.ttf"},
        // A generic name, a family nobody has: none of the faces the system
        // falls back on for any family.
        {"Sans Bold (TrueType)", ""},
        {"DejaVu (TrueType)", ""},
        {"Famiglia Inesistente (TrueType)", ""},
        {"DejaVu Sans Mono Bold Bold", "DejaVuSansMono-Bold.ttf"},
        {"Grassetto (TrueType)", ""},
        // The faces the font configuration draws in the place of the
        // families documents name, with their metrics (fonts-liberation2).
        {"Arial (TrueType)", "LiberationSans-Regular.ttf"},
        {"Arial Grassetto (TrueType)", "LiberationSans-Bold.ttf"},
        {"Times New Roman Corsivo (TrueType)", "LiberationSerif-Italic.ttf"},
        {"Courier New (TrueType)", "LiberationMono-Regular.ttf"},
    };
    for (const auto& [name, file] : cases) {
        const QString found = FindFontFile(QString::fromUtf8(name));
        EXPECT_EQ(FileName(found), QString::fromUtf8(file)) << name;
        // DejaVu files are checked by full path as well. For the Liberation files the name is
        // enough, so their folder may differ between systems.
        if (QByteArray(file).startsWith("DejaVu")) {
            EXPECT_EQ(found, platform::SuitePath(kDejaVu + QString::fromUtf8(file))) << name;
        }
    }
}

TEST(FontFilesTest, TheFontsKeyIsAnsweredByTheStoreThenByTheInstalledFonts)
{
    QTemporaryDir dir;
    // No file exists at this path yet, so the store starts out empty.
    RegistryStore store(platform::SuitePath(dir.path() + QStringLiteral("/brevano.reg")));
    const QString fonts = QStringLiteral("software\\microsoft\\windows\\currentversion\\fonts");
    // Written under a lower-case key and read below through FontsKey(), so the match has to ignore
    // case. The value is returned as it stands; no such font file is set up here.
    store.SetValue(Root::LocalMachine, fonts, QStringLiteral("Arial Grassetto (TrueType)"),
                   RegistryValue::String(QStringLiteral("C:\\Fonts\\arialbd.ttf")));
    store.SetValue(Root::LocalMachine, fonts, QStringLiteral("Conta"), RegistryValue::Number(3));
    // The trailing NUL belongs to the text and must survive the read below.
    store.SetValue(Root::ClassesRoot, QStringLiteral(".ovd"), QString(),
                   RegistryValue::String(QStringLiteral("QOrvanto.Documento") + QChar(0)));

    // The previous test resolves this same name to LiberationSans-Bold.ttf, so getting the stored
    // path shows that the store takes precedence.
    EXPECT_EQ(ReadRegistryValue(Root::LocalMachine, FontsKey(), QStringLiteral("Arial Grassetto (TrueType)"), store),
              QStringLiteral("C:\\Fonts\\arialbd.ttf"));
    EXPECT_EQ(ReadRegistryValue(Root::LocalMachine, FontsKey(), QStringLiteral("DejaVu Sans Bold (TrueType)"), store),
              platform::SuitePath(kDejaVu + QStringLiteral("DejaVuSans-Bold.ttf")));
    EXPECT_EQ(ReadRegistryValue(Root::ClassesRoot, QStringLiteral(".ovd"), QString(), store),
              QStringLiteral("QOrvanto.Documento") + QChar(0));
    // A number is no string; fonts are not answered under another key or root.
    EXPECT_EQ(ReadRegistryValue(Root::LocalMachine, FontsKey(), QStringLiteral("Conta"), store), QString());
    // The font is installed, so the empty answer comes from the root alone. The next check does
    // the same for the key.
    EXPECT_EQ(ReadRegistryValue(Root::CurrentUser, FontsKey(), QStringLiteral("DejaVu Sans (TrueType)"), store),
              QString());
    EXPECT_EQ(ReadRegistryValue(Root::LocalMachine, QStringLiteral("Software\\Altro"),
                                QStringLiteral("DejaVu Sans (TrueType)"), store),
              QString());

    // The spelling the key holds: the store's own, else the installed font's
    // family with the English style words.
    const std::pair<const char*, const char*> names[] = {
        {"arial grassetto (truetype)", "Arial Grassetto (TrueType)"},
        {"Dejavu Sans Grassetto (TrueType)", "DejaVu Sans Bold (TrueType)"},
        {"DEJAVU SANS CORSIVO GRASSETTO (TrueType)", "DejaVu Sans Bold Italic (TrueType)"},
        {"Dejavu Sans (TrueType)", "DejaVu Sans (TrueType)"},
        {"Famiglia Inesistente (TrueType)", ""},
        // A family drawn with another's face keeps its own name.
        {"Arial Grassetto Corsivo (TrueType)", "Arial Bold Italic (TrueType)"},
    };
    // The first name is in the store and keeps its Italian spelling. The last is not: it is parsed
    // as Arial, bold and italic, and respelled with English words, although a Liberation face
    // would draw it.
    for (const auto& [asked, registered] : names)
        EXPECT_EQ(RegisteredFontValueName(QString::fromUtf8(asked), store), QString::fromUtf8(registered)) << asked;
}

TEST(FontFilesTest, InstallsAFontForTheUserAndRemovesItAgain)
{
    registrytest::PrivateHome home;
    const QString source = home.Path(QStringLiteral("disco/Font/Brevano Mono.ttf"));
    // Real font bytes under a name no installed font has, so the content is accepted and the copy
    // can be recognised in the listing.
    WriteBytes(source, ReadBytes(kDejaVu + QStringLiteral("DejaVuSansMono.ttf")));
    const QString windir = home.Path(QStringLiteral("windows"));
    QDir().mkpath(windir);
    // The store lies outside the home folder, so comparing trees says nothing about it. Its value
    // is checked separately after the undo.
    RegistryStore store(platform::SuitePath(windir + QStringLiteral("/brevano.reg")));
    const auto before = registrytest::Tree(home.Home());

    ChangeLog log;
    // The log takes in both the copied file and the registry value, which is why a single undo
    // below removes the two together.
    const QString installed =
        InstallFont(platform::SuitePath(source), QStringLiteral("Brevano Mono (TrueType)"), store, log);
    EXPECT_EQ(platform::HostPath(installed), FontsFolder() + QStringLiteral("/Brevano Mono.ttf"));
    EXPECT_EQ(ReadBytes(FontsFolder() + QStringLiteral("/Brevano Mono.ttf")), ReadBytes(source));
    EXPECT_EQ(ReadRegistryValue(Root::LocalMachine, FontsKey(), QStringLiteral("brevano mono (truetype)"), store),
              installed);
    log.RefreshCaches();

    // The user's font configuration, as any program reads it, lists the copy.
    const auto listed = registrytest::RunTool(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("file")});
    // The pattern ":" matches all fonts and "file" limits the output to paths.
    EXPECT_TRUE(listed.output.contains(FontsFolder() + QStringLiteral("/Brevano Mono.ttf"))) << listed.output.toStdString();

    EXPECT_TRUE(log.Undo().isEmpty());
    EXPECT_EQ(registrytest::Tree(home.Home()), before);
    EXPECT_FALSE(store.Value(Root::LocalMachine, FontsKey(), QStringLiteral("Brevano Mono (TrueType)")));
    // Looks for the folder instead of the file name, so no other leftover in the user's fonts
    // folder would pass either.
    EXPECT_FALSE(registrytest::RunTool(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("file")})
                     .output.contains(FontsFolder()));
}

TEST(FontFilesTest, RefusesWhatIsNotAFontFileWritingNothing)
{
    registrytest::PrivateHome home;
    const QString folder = home.Path(QStringLiteral("disco/Font/"));
    // Each file fails for one reason: this one has a proper name but no font data, while the next
    // two hold real font data under a refused extension and a hidden name.
    WriteBytes(folder + QStringLiteral("finto.ttf"), "non sono un font");
    WriteBytes(folder + QStringLiteral("vero.pfb"), ReadBytes(kDejaVu + QStringLiteral("DejaVuSans.ttf")));
    WriteBytes(folder + QStringLiteral(".nascosto.ttf"), ReadBytes(kDejaVu + QStringLiteral("DejaVuSans.ttf")));
    RegistryStore store(platform::SuitePath(home.Path(QStringLiteral("brevano.reg"))));
    const auto before = registrytest::Tree(home.Home());

    const std::pair<const char*, int> cases[] = {
        {"finto.ttf", platform::ErrorNumber::BadFileFormat},
        {"vero.pfb", platform::ErrorNumber::BadFileNameOrNumber},
        {".nascosto.ttf", platform::ErrorNumber::BadFileNameOrNumber},
        {"manca.ttf", platform::ErrorNumber::FileNotFound},
    };
    for (const auto& [name, number] : cases) {
        // A fresh log for each case keeps an entry left by one from being blamed on the next.
        ChangeLog log;
        // Caught by hand because the error number matters, not merely that something is thrown.
        try {
            InstallFont(platform::SuitePath(folder + QString::fromUtf8(name)), QStringLiteral("Finto (TrueType)"), store, log);
            ADD_FAILURE() << name << " was installed";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.number(), number) << name;
        }
        EXPECT_TRUE(log.isEmpty()) << name;
    }
    EXPECT_EQ(registrytest::Tree(home.Home()), before);
    // Opening a store creates no file, so its absence shows that no value was recorded before the
    // refusal.
    EXPECT_FALSE(QFileInfo::exists(home.Path(QStringLiteral("brevano.reg"))));
}
