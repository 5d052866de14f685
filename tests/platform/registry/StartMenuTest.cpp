/*
 * Checks that shortcuts made through suite-style paths become desktop entries, menu folders and
 * merged menus below a private home directory. The fixture builds a small program folder there;
 * the tests then create folders and shortcuts through a ChangeLog and read the resulting files
 * back from disk. A tree snapshot taken before the first change is the yardstick: after Undo, or
 * after refused requests, the home must equal it again. The last test checks, without any files,
 * how free text is reduced to one file name.
 */
#include "platform/core/Error.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/DesktopEntry.h"
#include "platform/registry/StartMenu.h"
#include "platform/registry/XdgFolders.h"
#include "RegistryTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QXmlStreamReader>
#include <QtEndian>

using namespace platform::registry;
using registrytest::ReadBytes;
using registrytest::WriteBytes;

namespace {

// Encodes a square of one colour in memory. The buffer writes straight into bytes, so the array is
// complete as soon as save returns.
QByteArray Png(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon file with a 16 and a 48 pixel picture, written from the format:
// a six-byte header, one sixteen-byte entry a picture, then the pictures.
QByteArray TwoSizeIcon()
{
    const QByteArray small = Png(16, qRgb(255, 0, 0));
    const QByteArray large = Png(48, qRgb(0, 0, 255));
    QByteArray icon;
    // The icon format stores numbers with the low byte first, whatever the host's byte order. u32
    // builds on u16 by writing the low half first: 38 comes out as the bytes 38, 0, 0, 0.
    const auto u16 = [&](quint16 v) { icon.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto u32 = [&](quint32 v) { u16(quint16(v & 0xffff)); u16(quint16(v >> 16)); };
    // The header holds a reserved zero, type 1 for an icon, and the number of pictures. That count
    // must match the entries written by the loop below.
    u16(0); u16(1); u16(2);
    // The pictures start after the header and both entries, at byte 6 + 32 = 38. The second one
    // starts at 38 plus the encoded size of the first.
    quint32 offset = 6 + 2 * 16;
    for (const auto& [size, png] : {std::pair{16, small}, std::pair{48, large}}) {
        // Width, height, the size of a palette (none) and a reserved byte. One byte is enough for
        // each side because both sizes are below 256.
        icon.append(char(size)).append(char(size)).append(char(0)).append(char(0));
        // One colour plane and 32 bits a pixel, then how many bytes the picture takes and where it
        // begins.
        u16(1); u16(32); u32(quint32(png.size())); u32(offset);
        offset += quint32(png.size());
    }
    // The pictures must follow in the order of the entries, since the offsets were added up in
    // that order.
    return icon + small + large;
}

// The names of the nested menus of a merged menu and the entry it includes.
std::pair<QStringList, QString> MenuChain(const QByteArray& text)
{
    // Names are gathered in document order, so an outer menu comes before the menus nested in it.
    // If there are several Filename elements, the last one wins.
    QStringList names;
    QString filename;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Name"))
            names.append(xml.readElementText());
        else if (xml.isStartElement() && xml.name() == QLatin1String("Filename"))
            filename = xml.readElementText();
    }
    // The loop also ends when the XML is malformed, because atEnd is true after an error. Without
    // this check a broken file would look like a short menu.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return {names, filename};
}

// Searches all levels below the folder and includes names that start with a dot. The order of the
// result is not defined, so callers count, filter or loop over it and do not rely on positions.
QStringList FilesBelow(const QString& folder, const QString& suffix)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(suffix))
            files.append(path);
    }
    return files;
}

// Gives each test its own home with a freshly written program folder, "Brevano". GoogleTest
// constructs the fixture anew for each test, so changes made by one are not seen by the next.
class StartMenuTest : public ::testing::Test
{
protected:
    StartMenuTest()
    {
        WriteBytes(Target(QStringLiteral("Orvanto")), "#!/bin/sh\n", true);
        // The player records how it was started: the launch test expects its working folder on the
        // first line of argomenti.txt and the argument it was given on the next.
        registrytest::ArgumentRecorder(Target(QStringLiteral("OrvPlayer")), m_home.Path(QStringLiteral("argomenti.txt")));
        WriteBytes(Target(QStringLiteral("Help/Text.hlp")), "guida");
        WriteBytes(Target(QStringLiteral("Help/Brevano su Internet.url")),
                   "[InternetShortcut]\r\nURL=https://www.example.com/brevano\r\n");
        WriteBytes(Target(QStringLiteral("ReadMe.txt")), "leggimi");
        WriteBytes(Target(QStringLiteral("Icona.ico")), TwoSizeIcon());
        // The document lies outside the program folder, so the player's working folder and the
        // document's folder cannot be confused. The blank and the $ in its name need quoting in an
        // entry's command line.
        WriteBytes(m_home.Path(QStringLiteral("Corsi 2024/Guida $1.ovd")), "documento");
    }

    // An empty name gives the program folder itself with a trailing slash, which the tests cut off
    // with chopped(1).
    QString Target(const QString& name) const { return m_home.Path(QStringLiteral("Brevano/") + name); }
    // The same file in the path form that CreateShortcut takes for targets and icons.
    QString SuiteTarget(const QString& name) const { return platform::SuitePath(Target(name)); }

    registrytest::PrivateHome m_home;
};

} // namespace

// Numbers 2 and 11 lead to the same folder, and the result ends in a backslash so that callers can
// append a name directly. Number 5 yields an empty string, not an error.
TEST_F(StartMenuTest, TheProgramsFoldersAreTheApplicationsFolder)
{
    EXPECT_EQ(SpecialFolder(2), platform::SuitePath(m_home.Home() + QStringLiteral("/.local/share/applications")) + QLatin1Char('\\'));
    EXPECT_EQ(SpecialFolder(11), SpecialFolder(2));
    EXPECT_EQ(SpecialFolder(5), QString());
}

TEST_F(StartMenuTest, MakesMenuFoldersAndEntriesThatTheDesktopReadsAndRemovesThemAgain)
{
    // Must be set before any folder is made: the prefix shows up in the name of the link
    // gnome-applications-merged, which is checked further down.
    m_home.Set("XDG_MENU_PREFIX", QStringLiteral("gnome-"));
    const auto before = registrytest::Tree(m_home.Home());
    const QString menu = SpecialFolder(11);
    const QString suite = menu + QStringLiteral("Brevano 5.0\\");
    // The title is reduced to one segment, "configautostart", before it becomes part of a path.
    // The unreduced title is handed to CreateMenuFolder separately, as the name to show.
    const QString package = menu + FileNameSegment(QStringLiteral("../../.config/autostart")) + QLatin1Char('\\');

    ChangeLog log;
    CreateMenuFolder(suite, log);
    CreateMenuFolder(suite + QStringLiteral("Utilità"), log);
    CreateMenuFolder(package, log, QStringLiteral("../../.config/autostart"));
    EXPECT_TRUE(CreateShortcut(suite + QStringLiteral("Brevano Orvanto 5.0.lnk"), SuiteTarget(QStringLiteral("Orvanto")),
                               {}, QString(), log));
    const QString document = m_home.Path(QStringLiteral("Corsi 2024/Guida $1.ovd"));
    EXPECT_TRUE(CreateShortcut(suite + QStringLiteral("Documento dimostrativo.lnk"),
                               SuiteTarget(QStringLiteral("OrvPlayer")), {document},
                               SuiteTarget(QStringLiteral("Icona.ico")), log));
    EXPECT_TRUE(CreateShortcut(suite + QStringLiteral("Utilità\\Guida di Text.lnk"),
                               SuiteTarget(QStringLiteral("Help\\Text.hlp")), {}, QString(), log));
    EXPECT_TRUE(CreateShortcut(suite + QStringLiteral("Utilità\\Brevano su Internet.lnk"),
                               SuiteTarget(QStringLiteral("Help\\Brevano su Internet.url")), {}, QString(), log));
    EXPECT_TRUE(CreateShortcut(package + QStringLiteral("Leggimi.txt.lnk"), SuiteTarget(QStringLiteral("ReadMe.txt")),
                               {}, QString(), log, QStringLiteral("Leggimi.txt")));
    // A missing target makes no entry.
    EXPECT_FALSE(CreateShortcut(suite + QStringLiteral("Brevano Form 2.0.lnk"), SuiteTarget(QStringLiteral("Form")), {},
                                QString(), log));
    // Whatever this leaves in the home has to be gone after Undo as well, because the whole tree
    // is compared at the end.
    log.RefreshCaches();

    const QString applications = ApplicationsFolder();
    const QStringList entries = FilesBelow(applications, QStringLiteral(".desktop"));
    // Six shortcuts were requested and the one with the missing target made no file, which leaves
    // five.
    EXPECT_EQ(entries.size(), 5);
    for (const QString& file : entries + FilesBelow(DirectoriesFolder(), QStringLiteral(".directory")))
        EXPECT_TRUE(registrytest::Validates(file));
    EXPECT_FALSE(QFileInfo::exists(applications + QStringLiteral("/Brevano 5.0/Brevano Form 2.0.desktop")));

    // The document's entry starts the player in its folder with the document
    // as one argument, and shows the larger picture of the icon.
    const QString player = applications + QStringLiteral("/Brevano 5.0/Documento dimostrativo.desktop");
    const QByteArray playerText = ReadBytes(player);
    EXPECT_TRUE(playerText.contains("Path=" + QFile::encodeName(Target(QString()).chopped(1)) + "\n")) << playerText.data();
    // Takes the rest of the line after "Icon=". If the key were absent, the text cut out would not
    // start with the icons folder and the next check would fail.
    const QString icon = QString::fromUtf8(playerText.mid(playerText.indexOf("Icon=") + 5).split('\n').first());
    EXPECT_TRUE(icon.startsWith(IconsFolder() + QLatin1Char('/'))) << icon.toStdString();
    EXPECT_EQ(QImage(icon).size(), QSize(48, 48));
    // The launch can return before the player has run, hence the wait for its output file before
    // that file is read.
    ASSERT_EQ(registrytest::RunTool(QStringLiteral("gio"), {QStringLiteral("launch"), player}).exitCode, 0);
    ASSERT_TRUE(registrytest::WaitForFile(m_home.Path(QStringLiteral("argomenti.txt"))));
    // Blank and $1 arrive unchanged on a single line, so the path was neither split nor expanded
    // on its way through the entry.
    EXPECT_EQ(ReadBytes(m_home.Path(QStringLiteral("argomenti.txt"))),
              QFile::encodeName(Target(QString()).chopped(1)) + "\n" + document.toUtf8() + "\n");

    // Files that are not programs open as links.
    const QByteArray help = ReadBytes(applications + QStringLiteral("/Brevano 5.0/Utilità/Guida di Text.desktop"));
    EXPECT_TRUE(help.contains("Type=Link\n") && help.contains("URL=file://")) << help.data();
    // The address comes from inside the .url file. The line feed directly after it shows that the
    // carriage return of that file was not carried over.
    const QByteArray web = ReadBytes(applications + QStringLiteral("/Brevano 5.0/Utilità/Brevano su Internet.desktop"));
    EXPECT_TRUE(web.contains("URL=https://www.example.com/brevano\n")) << web.data();

    // Each entry's merged menu places it in its menu folder; the folders show
    // their names, the package's its whole title.
    const QString textMenu = FilesBelow(MergedMenusFolder(), QStringLiteral(".menu")).filter(QStringLiteral("guida-di-text")).value(0);
    const auto [names, filename] = MenuChain(ReadBytes(textMenu));
    // The first name belongs to the root menu, the other two to the nested folders. The assertion
    // guards at(1) and at(2) below.
    ASSERT_EQ(names.size(), 3);
    // A menu refers to an entry by its path below the applications folder with slashes turned into
    // hyphens: "Brevano 5.0/Utilità/Guida di Text.desktop" becomes the name expected here.
    EXPECT_EQ(filename, QStringLiteral("Brevano 5.0-Utilità-Guida di Text.desktop"));
    const QStringList folderNames{names.at(1), names.at(2)};
    // The names in the menu are identifiers, each matching a .directory file that holds the text
    // to show.
    for (const auto& [id, shown] : {std::pair{names.at(1), QStringLiteral("Brevano 5.0")},
                                    std::pair{names.at(2), QStringLiteral("Utilità")}}) {
        const QString directory = DirectoriesFolder() + QLatin1Char('/') + id + QStringLiteral(".directory");
        EXPECT_EQ(DesktopEntry::ListValue(ReadBytes(directory), QStringLiteral("Name")), QStringList{shown});
    }
    EXPECT_EQ(FilesBelow(MergedMenusFolder(), QStringLiteral(".menu")).size(), 5);
    EXPECT_EQ(QFileInfo(m_home.Home() + QStringLiteral("/.config/menus/gnome-applications-merged")).symLinkTarget(),
              MergedMenusFolder());
    bool packageShown = false;
    for (const QString& file : FilesBelow(DirectoriesFolder(), QStringLiteral(".directory")))
        packageShown |= ReadBytes(file).contains("Name=../../.config/autostart\n");
    EXPECT_TRUE(packageShown);

    // A title made of a path plants nothing outside the applications folder.
    EXPECT_FALSE(QFileInfo::exists(m_home.Home() + QStringLiteral("/.config/autostart")));
    EXPECT_TRUE(QFileInfo::exists(applications + QStringLiteral("/configautostart/Leggimi.txt.desktop")));

    // An empty result means that Undo has nothing to report. The names are compared before the
    // full trees, so a file left behind or lost is told apart from one whose content changed.
    EXPECT_TRUE(log.Undo().isEmpty());
    EXPECT_EQ(registrytest::Names(registrytest::Tree(m_home.Home())), registrytest::Names(before));
    EXPECT_EQ(registrytest::Tree(m_home.Home()), before);
}

// Covers climbing out with "..", a full path elsewhere, and file names that amount to "." or
// nothing once .lnk is taken off. The target exists throughout, so the refusal can only come from
// the link: a missing target would return false and not throw.
TEST_F(StartMenuTest, RefusesLinksAndFoldersOutsideTheApplicationsFolder)
{
    const auto before = registrytest::Tree(m_home.Home());
    const QString menu = SpecialFolder(2);
    const QString target = SuiteTarget(QStringLiteral("Orvanto"));
    ChangeLog log;
    for (const QString& link : {menu + QStringLiteral("..\\..\\..\\.config\\autostart\\Guida.lnk"),
                                menu + QStringLiteral("..\\Guida.lnk"),
                                platform::SuitePath(m_home.Home()) + QStringLiteral("\\Guida.lnk"),
                                menu + QStringLiteral("Brevano\\..lnk"), menu + QStringLiteral("Brevano\\.lnk")}) {
        EXPECT_THROW(CreateShortcut(link, target, {}, QString(), log), platform::Error) << link.toStdString();
    }
    for (const QString& folder : {menu + QStringLiteral("..\\..\\..\\.config\\autostart"),
                                  platform::SuitePath(m_home.Path(QStringLiteral("altrove")))}) {
        EXPECT_THROW(CreateMenuFolder(folder, log), platform::Error) << folder.toStdString();
    }
    // The refusal must come before anything is recorded or written, otherwise a later Undo would
    // act on a shortcut that was never made.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(registrytest::Tree(m_home.Home()), before);
}

TEST(FileNameSegmentTest, MakesOneNameOfAnyText)
{
    // Slashes, backslashes and control characters disappear, as do leading dots and outer blanks;
    // a colon, inner blanks and a closing dot stay. "../../.config/autostart" without slashes is
    // ".....configautostart", and without its leading dots "configautostart". Text made of dots
    // and slashes alone leaves an empty name, which callers have to expect.
    const std::pair<const char*, const char*> cases[] = {
        {"Guida di Brevano", "Guida di Brevano"},
        {"../../.config/autostart", "configautostart"},
        {".nascosto", "nascosto"},
        {"Versione 2.0.", "Versione 2.0."},
        {"C:\\Windows\\Avvio", "C:WindowsAvvio"},
        {" Corso\n1\t ", "Corso1"},
        {"..", ""},
        {".", ""},
        {"/./", ""},
        {"", ""},
        {"...", ""},
    };
    for (const auto& [text, segment] : cases)
        EXPECT_EQ(FileNameSegment(QString::fromUtf8(text)), QString::fromUtf8(segment)) << text;
}
