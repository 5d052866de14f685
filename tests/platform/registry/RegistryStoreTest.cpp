/*
 * Pins the registry store's text format from both sides: a hand-written file is read back value by
 * value, and a file the store wrote is compared byte for byte. Changes reach the disk with the
 * call that makes them, so the tests read the file straight after. The other tests cover deletion,
 * damaged files, refused key names and the change log, whose undo must restore the earlier bytes.
 * Each fixture test has its own scratch folder, where no store file exists until something is
 * written.
 */
#include "platform/core/Error.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/RegistryStore.h"
#include "RegistryTestSupport.h"

#include <QTemporaryDir>

using namespace platform::registry;
using registrytest::ReadBytes;
using registrytest::WriteBytes;

namespace {

// Owns the scratch folder, which QTemporaryDir deletes together with the store file when the test
// ends.
class RegistryStoreTest : public ::testing::Test
{
protected:
    QString Host() const { return m_dir.path() + QStringLiteral("/brevano.reg"); }
    // Makes a new store object at each call. Tests that start from given bytes must write them
    // before calling this.
    RegistryStore Store() const { return RegistryStore(platform::SuitePath(Host())); }

    QTemporaryDir m_dir;
};

// A store written by hand from the format: a header line, keys in brackets
// with their root, "@" for the default value, quoted escaped names and texts,
// numbers as eight hex digits.
const QByteArray kHandWritten = "BREVANO-REGISTRY 1\n"
                                "\n"
                                "[HKEY_CLASSES_ROOT\\.ovd]\n"
                                "@=\"QOrvanto.Documento\\0\"\n"
                                "\n"
                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts]\n"
                                "\"Arial Grassetto (TrueType)\"=\"C:\\\\Fonts\\\\arialbd.ttf\"\n"
                                "\"Conta\"=dword:0000002a\n"
                                "\"Riga \\\"due\\\"\\n\"=\"a\\tb\\x01\"\n"
                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts\\Sotto]\n";

} // namespace

TEST_F(RegistryStoreTest, ReadsAHandWrittenStoreWithoutRegardToCase)
{
    // Has to come before the store is opened.
    WriteBytes(Host(), kHandWritten);
    const RegistryStore store = Store();
    const QString fonts = QStringLiteral("software\\microsoft\\windows\\currentversion\\fonts");

    // The file writes the NUL as the escape \0, which must come back as a real character at the
    // end of the text.
    EXPECT_EQ(store.Value(Root::ClassesRoot, QStringLiteral(".OVD"), QString()),
              RegistryValue::String(QStringLiteral("QOrvanto.Documento") + QChar(0)));
    EXPECT_EQ(store.Value(Root::LocalMachine, fonts, QStringLiteral("arial grassetto (truetype)")),
              RegistryValue::String(QStringLiteral("C:\\Fonts\\arialbd.ttf")));
    // The digits are hexadecimal: 2a is 2 * 16 + 10 = 42.
    EXPECT_EQ(store.Value(Root::LocalMachine, fonts, QStringLiteral("Conta")), RegistryValue::Number(42));
    // Escapes work in names as well as in texts: the stored \" and \n become a quote and a line
    // break in the name, and \x01 becomes the character with code 1.
    EXPECT_EQ(store.Value(Root::LocalMachine, fonts, QStringLiteral("Riga \"due\"\n")),
              RegistryValue::String(QStringLiteral("a\tb") + QChar(1)));
    // Sotto's section follows with no blank line before it, and its header must still end the list
    // of values at three.
    EXPECT_EQ(store.ValueNames(Root::LocalMachine, fonts).size(), 3);
    EXPECT_EQ(store.SubKeys(Root::LocalMachine, fonts), QStringList{QStringLiteral("Sotto")});
    // Sotto has no values, yet its header alone makes it exist.
    EXPECT_TRUE(store.KeyExists(Root::LocalMachine, fonts + QStringLiteral("\\SOTTO")));

    // The same names under another root, or a missing value, give nothing.
    EXPECT_FALSE(store.Value(Root::CurrentUser, fonts, QStringLiteral("Conta")));
    // The key exists but has just its default value. Asking for another name must not fall back on
    // that.
    EXPECT_FALSE(store.Value(Root::ClassesRoot, QStringLiteral(".ovd"), QStringLiteral("Altro")));
    EXPECT_FALSE(store.KeyExists(Root::ClassesRoot, QStringLiteral(".ply")));
}

TEST_F(RegistryStoreTest, WritesKeysWithTheirParentsAndValuesInTheFormat)
{
    RegistryStore store = Store();
    // One call has to make four keys: QShow.Diapositiva, shell, open and command.
    store.CreateKey(Root::ClassesRoot, QStringLiteral("QShow.Diapositiva\\shell\\open\\command"));
    store.SetValue(Root::ClassesRoot, QStringLiteral("QShow.Diapositiva"), QString(),
                   RegistryValue::String(QStringLiteral("Diapositiva Brevano Show") + QChar(0)));
    // Spelled in another case, this must reach the keys made above. The expected file shows the
    // first spelling and no second set of keys.
    store.SetValue(Root::ClassesRoot, QStringLiteral("qshow.diapositiva\\SHELL\\open\\command"), QString(),
                   RegistryValue::String(QStringLiteral("C:\\Brevano\\Show %1")));
    // The number is padded to eight hex digits, 00050000. The parent Software gets a section of
    // its own although it holds nothing.
    store.SetValue(Root::LocalMachine, QStringLiteral("Software\\Brevano"), QStringLiteral("Versione"),
                   RegistryValue::Number(0x50000));
    // Setting a value again replaces it in place.
    store.SetValue(Root::ClassesRoot, QStringLiteral("QShow.Diapositiva"), QString(),
                   RegistryValue::String(QStringLiteral("Diapositiva")));

    EXPECT_EQ(ReadBytes(Host()), QByteArray("BREVANO-REGISTRY 1\n"
                                            "\n"
                                            "[HKEY_CLASSES_ROOT\\QShow.Diapositiva]\n"
                                            "@=\"Diapositiva\"\n"
                                            "\n"
                                            "[HKEY_CLASSES_ROOT\\QShow.Diapositiva\\shell]\n"
                                            "\n"
                                            "[HKEY_CLASSES_ROOT\\QShow.Diapositiva\\shell\\open]\n"
                                            "\n"
                                            "[HKEY_CLASSES_ROOT\\QShow.Diapositiva\\shell\\open\\command]\n"
                                            "@=\"C:\\\\Brevano\\\\Show %1\"\n"
                                            "\n"
                                            "[HKEY_LOCAL_MACHINE\\Software]\n"
                                            "\n"
                                            "[HKEY_LOCAL_MACHINE\\Software\\Brevano]\n"
                                            "\"Versione\"=dword:00050000\n"));
}

// A\BC starts with the same letters as A\B but is its sibling. Deleting by a plain prefix, without
// the separator, would take it too.
TEST_F(RegistryStoreTest, DeletesAKeyWithWhatLiesUnderItOnly)
{
    RegistryStore store = Store();
    store.SetValue(Root::ClassesRoot, QStringLiteral("A\\B"), QStringLiteral("x"), RegistryValue::Number(1));
    store.SetValue(Root::ClassesRoot, QStringLiteral("A\\B\\C"), QStringLiteral("y"), RegistryValue::Number(2));
    store.SetValue(Root::ClassesRoot, QStringLiteral("A\\BC"), QStringLiteral("z"), RegistryValue::Number(3));

    EXPECT_TRUE(store.DeleteKey(Root::ClassesRoot, QStringLiteral("a\\b")));
    EXPECT_FALSE(store.KeyExists(Root::ClassesRoot, QStringLiteral("A\\B")));
    EXPECT_FALSE(store.KeyExists(Root::ClassesRoot, QStringLiteral("A\\B\\C")));
    EXPECT_EQ(store.Value(Root::ClassesRoot, QStringLiteral("A\\BC"), QStringLiteral("z")), RegistryValue::Number(3));
    // Deleting a key that is already gone reports false instead of throwing.
    EXPECT_FALSE(store.DeleteKey(Root::ClassesRoot, QStringLiteral("A\\B")));

    EXPECT_TRUE(store.DeleteValue(Root::ClassesRoot, QStringLiteral("A\\BC"), QStringLiteral("Z")));
    EXPECT_FALSE(store.DeleteValue(Root::ClassesRoot, QStringLiteral("A\\BC"), QStringLiteral("z")));
    // Removing its last value leaves the key itself in place.
    EXPECT_TRUE(store.KeyExists(Root::ClassesRoot, QStringLiteral("A\\BC")));
}

TEST_F(RegistryStoreTest, ADamagedStoreReadsAsEmptyAndIsNeverOverwritten)
{
    // Each entry breaks one rule of the format; the short number, for instance, has two hex digits
    // where eight are required.
    const std::pair<const char*, QByteArray> cases[] = {
        {"no header", "[HKEY_CLASSES_ROOT\\.ovd]\n@=\"x\"\n"},
        {"value before any key", "BREVANO-REGISTRY 1\n@=\"x\"\n"},
        {"unknown root", "BREVANO-REGISTRY 1\n[HKEY_USERS\\x]\n"},
        {"broken escape", "BREVANO-REGISTRY 1\n[HKCR\\x]\n@=\"a\\qb\"\n"},
        {"short number", "BREVANO-REGISTRY 1\n[HKCR\\x]\n@=dword:2a\n"},
        {"text after the value", "BREVANO-REGISTRY 1\n[HKCR\\x]\n@=\"a\" b\n"},
        {"stray line", "BREVANO-REGISTRY 1\n[HKCR\\x]\nchiave=valore\n"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(Host(), bytes);
        RegistryStore store = Store();
        // In the last four cases the header for x stands before the damaged line. The key is still
        // not reported, so one bad line discards the whole file and not just what follows it.
        EXPECT_FALSE(store.KeyExists(Root::ClassesRoot, QStringLiteral("x")));
        try {
            // The damaged file reads as empty, so saving over it would wipe out whatever it still
            // holds. The write must fail instead.
            store.SetValue(Root::ClassesRoot, QStringLiteral("y"), QString(), RegistryValue::Number(1));
            ADD_FAILURE() << "a damaged store was written";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.number(), platform::ErrorNumber::BadFileFormat);
        }
        EXPECT_EQ(ReadBytes(Host()), bytes);
    }
}

TEST_F(RegistryStoreTest, RefusesKeyNamesThatNameNoKey)
{
    RegistryStore store = Store();
    // In turn: an empty name, separators with nothing between them, a line break, and a tab in the
    // second part of a path. Keys are stored one to a line, so a line break would split the
    // header.
    for (const QString& key : {QString(), QStringLiteral("\\\\"), QStringLiteral("a\nb"), QStringLiteral("a\\b\tc")}) {
        EXPECT_THROW(store.CreateKey(Root::ClassesRoot, key), platform::Error) << key.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Host()));
}

TEST_F(RegistryStoreTest, LogsTheKeysItCreatesAndWhatValuesHeldBefore)
{
    RegistryStore store = Store();
    // Written without a log, so this is the earlier state that undo must return to, not a change
    // it should reverse.
    store.SetValue(Root::ClassesRoot, QStringLiteral(".ovd"), QString(), RegistryValue::String(QStringLiteral("Vecchio")));
    const QByteArray before = ReadBytes(Host());

    ChangeLog log;
    store.SetValue(Root::ClassesRoot, QStringLiteral(".ovd"), QString(), RegistryValue::String(QStringLiteral("Nuovo")),
                   &log);
    store.SetValue(Root::ClassesRoot, QStringLiteral("QOrvanto.Documento\\DefaultIcon"), QString(),
                   RegistryValue::String(QStringLiteral("C:\\Brevano\\Orvanto,0")), &log);
    store.SetValue(Root::CurrentUser, QStringLiteral("Brevano"), QStringLiteral("Conta"), RegistryValue::Number(7), &log);

    using K = ChangeLog::Kind;
    QList<std::pair<K, QString>> recorded;
    // Reduces each change to its kind and key so that the sequence can be compared as a whole.
    for (const auto& change : log.changes())
        recorded.append({change.kind, change.key});
    // An existing key logs just the value. For a new path the keys come first, parent before
    // child, and then the value, so walking the list backwards empties a key before its parent is
    // reached.
    const QList<std::pair<K, QString>> expected{
        {K::Value, QStringLiteral("HKEY_CLASSES_ROOT\\.ovd")},
        {K::Key, QStringLiteral("HKEY_CLASSES_ROOT\\QOrvanto.Documento")},
        {K::Key, QStringLiteral("HKEY_CLASSES_ROOT\\QOrvanto.Documento\\DefaultIcon")},
        {K::Value, QStringLiteral("HKEY_CLASSES_ROOT\\QOrvanto.Documento\\DefaultIcon")},
        {K::Key, QStringLiteral("HKEY_CURRENT_USER\\Brevano")},
        {K::Value, QStringLiteral("HKEY_CURRENT_USER\\Brevano")},
    };
    EXPECT_EQ(recorded, expected);
    // The old content of a string is kept as "s:" followed by its text.
    EXPECT_EQ(log.changes().first().previous, QStringLiteral("s:Vecchio"));

    EXPECT_TRUE(log.Undo().isEmpty());
    // Equal bytes mean that the created keys are gone as well, since a leftover one would still
    // have its header in the file.
    EXPECT_EQ(ReadBytes(Host()), before);
}

// Roots are recognised by long or short name in either case, and by the numeric handles Windows
// predefines for them. HKEY_USERS is rejected both by name and by its handle, 0x80000003. Going
// from root to name gives the long form.
TEST(RegistryRootTest, NamesAndHandlesOfTheRoots)
{
    EXPECT_EQ(RootFromName(QStringLiteral("hkey_classes_root")), Root::ClassesRoot);
    EXPECT_EQ(RootFromName(QStringLiteral("HKLM")), Root::LocalMachine);
    EXPECT_EQ(RootFromName(QStringLiteral("HKEY_CURRENT_USER")), Root::CurrentUser);
    EXPECT_FALSE(RootFromName(QStringLiteral("HKEY_USERS")));
    EXPECT_EQ(RootFromHandle(0x80000000u), Root::ClassesRoot);
    EXPECT_EQ(RootFromHandle(0x80000002u), Root::LocalMachine);
    EXPECT_FALSE(RootFromHandle(0x80000003u));
    EXPECT_EQ(RootName(Root::LocalMachine), QStringLiteral("HKEY_LOCAL_MACHINE"));
}
