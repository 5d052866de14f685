/*
 * Associates the suite's document types inside a private home and checks the result twice: against
 * the exact text of the files written, and against what xdg-mime answers. The changes gather in a
 * ChangeLog, whose undo must bring the home back byte for byte. The snapshot of the home therefore
 * has to be taken after the fixture has written the user's defaults and before the first
 * association. The last test checks name derivation alone and needs no home.
 */
#include "platform/core/Error.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/DesktopEntry.h"
#include "platform/registry/FileAssociations.h"
#include "platform/registry/XdgFolders.h"
#include "RegistryTestSupport.h"

using namespace platform::registry;
using registrytest::ReadBytes;
using registrytest::RunTool;
using registrytest::WriteBytes;

namespace {

// One row drives both sides of the test: what is passed to AssociateFileType and, through the
// program's name, which stub script the fixture creates.
struct Association
{
    // Carries its leading dot, which the derived type drops: ".ovd" becomes
    // application/x-brevano-ovd.
    const char* extension;
    const char* description;
    // A bare file name, not a path. Lower-cased, it also gives the desktop entry: "Form" becomes
    // brevano-form.desktop.
    const char* program;
};

// The suite's document types and the programs that open them.
constexpr Association kSuiteTypes[] = {
    {".atx", "Testo Brevano Text", "Text"},
    {".ply", "Diapositiva Brevano Show", "Show"},
    {".shw", "Presentazione Brevano Show", "Slidevue"},
    {".frt", "Tabella Brevano Form", "Form"},
    {".frl", "Lista Brevano Form", "Form"},
    {".ovd", "Documento Brevano Orvanto", "Orvanto"},
};

// The ply line is a default the suite has to replace and later give back. The section after the
// blank line shows whether new defaults land in the first section or merely at the end of the
// file.
const QByteArray kUserDefaults = "[Default Applications]\n"
                                 "text/html=firefox.desktop\n"
                                 "application/x-brevano-ply=altro.desktop\n"
                                 "\n"
                                 "[Added Associations]\n"
                                 "text/plain=gedit.desktop;\n";

class FileAssociationsTest : public ::testing::Test
{
protected:
    FileAssociationsTest()
    {
        // The desktop's file-type query of a GNOME session reads the user's
        // database as every program does.
        m_home.Set("XDG_CURRENT_DESKTOP", QStringLiteral("GNOME"));
        // The stubs must exist because a missing program is refused. Form occurs twice in the
        // table, so its stub is simply written twice with the same bytes.
        for (const auto& type : kSuiteTypes)
            WriteBytes(Program(type.program), "#!/bin/sh\n", true);
        WriteBytes(m_home.Home() + QStringLiteral("/.config/mimeapps.list"), kUserDefaults);
    }

    // Lies beside the home, not in it, so the programs never show up in the trees compared.
    QString Program(const char* name) const { return m_home.Path(QStringLiteral("Brevano/") + QLatin1String(name)); }

    registrytest::PrivateHome m_home;
};

} // namespace

TEST_F(FileAssociationsTest, TheSuitesDocumentsOpenWithTheirProgramsAndNoLongerOnceRemoved)
{
    // Already holds the user's mimeapps.list, so undo has to restore that file's content and not
    // just delete what was added.
    const auto before = registrytest::Tree(m_home.Home());
    ChangeLog log;
    for (const auto& type : kSuiteTypes) {
        EXPECT_TRUE(AssociateFileType(QLatin1String(type.extension), QString::fromUtf8(type.description),
                                      platform::SuitePath(Program(type.program)), log));
    }
    // Runs once for the whole batch, before the desktop's tools are asked anything.
    log.RefreshCaches();

    EXPECT_EQ(ReadBytes(MimePackagesFolder() + QStringLiteral("/brevano-ovd.xml")),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                         "    <mime-type type=\"application/x-brevano-ovd\">\n"
                         "        <comment>Documento Brevano Orvanto</comment>\n"
                         "        <glob pattern=\"*.ovd\"/>\n"
                         "    </mime-type>\n"
                         "</mime-info>\n"));
    const QString form = ApplicationsFolder() + QStringLiteral("/brevano-form.desktop");
    // Two types share this entry. The second association has to extend the MimeType list of the
    // first, giving frt and then frl, instead of replacing it.
    EXPECT_EQ(ReadBytes(form), QByteArray("[Desktop Entry]\nVersion=1.0\nType=Application\nName=Form\nExec=")
                                   + QFile::encodeName(Program("Form"))
                                   + " %f\nMimeType=application/x-brevano-frt;application/x-brevano-frl;\n"
                                     "NoDisplay=true\n");
    for (const char* program : {"Text", "Show", "Slidevue", "Form", "Orvanto"}) {
        EXPECT_TRUE(registrytest::Validates(ApplicationsFolder() + QStringLiteral("/brevano-")
                                            + QString::fromLatin1(program).toLower() + QStringLiteral(".desktop")));
    }

    // What the desktop answers for a document, and which program opens it.
    const QString document = m_home.Path(QStringLiteral("Corsi/Guida.ovd"));
    // The length is given because the content has a NUL after seven bytes; without it the array
    // would end there. 7 + 3 makes 10.
    WriteBytes(document, QByteArray(":-)bo50\0\1\2", 10));
    EXPECT_EQ(RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), document}).output,
              QStringLiteral("application/x-brevano-ovd"));
    EXPECT_EQ(RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                    QStringLiteral("application/x-brevano-ovd")})
                  .output,
              QStringLiteral("brevano-orvanto.desktop"));
    // The upper-case name must still match the lower-case pattern *.frl.
    WriteBytes(m_home.Path(QStringLiteral("Corsi/ELENCO.FRL")), "x");
    EXPECT_EQ(RunTool(QStringLiteral("xdg-mime"),
                      {QStringLiteral("query"), QStringLiteral("filetype"), m_home.Path(QStringLiteral("Corsi/ELENCO.FRL"))})
                  .output,
              QStringLiteral("application/x-brevano-frl"));

    // The user's own lines stay; the suite's defaults join them.
    const QByteArray defaults = ReadBytes(MimeAppsListFile());
    // altro.desktop is replaced on its own line, so the order of the user's lines is kept.
    EXPECT_TRUE(defaults.startsWith("[Default Applications]\ntext/html=firefox.desktop\n"
                                    "application/x-brevano-ply=brevano-show.desktop\n"))
        << defaults.data();
    EXPECT_TRUE(defaults.contains("application/x-brevano-ovd=brevano-orvanto.desktop\n"));
    EXPECT_TRUE(defaults.endsWith("\n[Added Associations]\ntext/plain=gedit.desktop;\n"));

    // Removal gives back the user's default for the slide type, and leaves
    // the home as it was.
    const auto kept = ChangeLog::FromText(log.ToText());
    ASSERT_TRUE(kept);
    // Undo runs on the log read back from its text, which shows that the text alone carries enough
    // to reverse the changes.
    EXPECT_TRUE(kept->Undo().isEmpty());
    // Names are compared first so that a stray or lost file shows up as a short list, before the
    // comparison that includes content.
    EXPECT_EQ(registrytest::Names(registrytest::Tree(m_home.Home())), registrytest::Names(before));
    EXPECT_EQ(registrytest::Tree(m_home.Home()), before);
    // Asked with no separate cache refresh after the undo. The test excludes one answer instead of
    // expecting another, since the fallback type depends on the system's database.
    EXPECT_NE(RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), document}).output,
              QStringLiteral("application/x-brevano-ovd"));
}

// The two refusals differ: a missing or empty program path returns false, while a malformed
// extension throws.
TEST_F(FileAssociationsTest, AMissingProgramOrABadExtensionAssociatesNothing)
{
    const auto before = registrytest::Tree(m_home.Home());
    ChangeLog log;
    EXPECT_FALSE(AssociateFileType(QStringLiteral(".ovd"), QStringLiteral("Documento"),
                                   platform::SuitePath(m_home.Path(QStringLiteral("Brevano/Manca"))), log));
    EXPECT_FALSE(AssociateFileType(QStringLiteral(".ovd"), QStringLiteral("Documento"), QString(), log));
    // The program is a real one here, so the extension is the sole reason to refuse. Extensions
    // end up in file names and glob patterns, where a slash, a star or a blank would change the
    // meaning.
    for (const QString& extension : {QString(), QStringLiteral("."), QStringLiteral(".o/vd"), QStringLiteral("*.ovd"),
                                     QStringLiteral(".ov d"), QStringLiteral("../x")}) {
        EXPECT_THROW(AssociateFileType(extension, QStringLiteral("Documento"), platform::SuitePath(Program("Orvanto")), log),
                     platform::Error)
            << extension.toStdString();
    }
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(registrytest::Tree(m_home.Home()), before);
}

TEST(FileTypeNamesTest, TypesAndEntriesAreNamedAfterExtensionsAndPrograms)
{
    EXPECT_EQ(MimeTypeFor(QStringLiteral(".OVD")), QStringLiteral("application/x-brevano-ovd"));
    EXPECT_EQ(MimeTypeFor(QStringLiteral("shw")), QStringLiteral("application/x-brevano-shw"));
    EXPECT_EQ(ProgramEntryId(QStringLiteral("C:\\opt\\Brevano\\OrvPlayer")), QStringLiteral("brevano-orvplayer.desktop"));
    // The accented letter and the blank after it yield a single hyphen. Just the beginning of the
    // id is fixed here; what follows the last hyphen is left open.
    EXPECT_TRUE(ProgramEntryId(QStringLiteral("C:\\opt\\Brevano\\Città 2")).startsWith(QLatin1String("brevano-citt-2-")));
}
