/*
 * Tests how the builder program behaves where it reads settings, declines interaction and leaves
 * out animation. The tests write their input first, through a profile file, a scratch document or
 * an in-memory object, then call the program's own classes and compare the results. Message boxes
 * are scripted through the fixture's prompts(), where an answer is queued before the call that
 * raises the box and the record of asked boxes is inspected afterwards. Service objects and the
 * application object are reached through global accessors, so tests act on shared state as well as
 * on their own locals.
 */
#include "tests/builder/BuilderTestSupport.h"

#include "builder/Global.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "model/ModelServices.h"
#include "model/classMovement.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "model/classShwDocument.h"
#include "platform/core/IniFile.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxRotText.h"
#include "platform/registry/FontFiles.h"
#include "platform/registry/RegistryStore.h"
#include "runtime/Navigator.h"
#include "runtime/PathPlayer.h"
#include "runtime/RuntimeServices.h"
#include "runtime/classRouteArray.h"

using namespace buildertest;

namespace {

class VariantTest : public BuilderTest
{
protected:
    static QString Ini() { return platform::WindowsFolder() + QStringLiteral("\\brevano.ini"); }
    // Writes to the same file that Ini() names, so a later CreateForProgram picks the value up. A
    // null value stands for an absent key, which the first settings case relies on.
    static void SetInstallPath(const QString& value)
    {
        platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), value, Ini());
    }
};

const QString kCritical = QStringLiteral("Errore nelle informazioni contenute in brevano.ini");

TEST_F(VariantTest, TheSettingsReadOnlyTheInstallationFolderAndReadItWhole)
{
    // A folder whose suite path is well over 99 characters, however short
    // the scratch folder's own path.
    const QString longName = QString(60, QLatin1Char('x')) + QStringLiteral("/") + QString(60, QLatin1Char('y'));
    // Both folders must exist on disk, because a path that is not found brings up the message and
    // would spoil the cases that expect none.
    QDir().mkpath(Host(longName));
    const QString longFolder = Suite(longName);
    // The relative part alone has 60 + 1 + 60 = 121 characters, so the limit is passed whatever
    // the scratch folder adds. The test stops here otherwise, since a short path would prove
    // nothing about long ones.
    ASSERT_GT(longFolder.size(), 120);
    QDir().mkpath(Host(QStringLiteral("suite")));
    // Nothing of the program's own section is read.
    platform::WriteProfileString(QStringLiteral("Parcelon"), QStringLiteral("GraphEditor"), QStringLiteral("x"), Ini());

    struct Case
    {
        const char* name;
        QString stored; // null: no key
        // The path expected afterwards. A trailing backslash is dropped, while a path that names
        // no folder is still kept although the message appears.
        QString installPath;
        bool message;
    };
    const Case cases[] = {
        {"no key", QString(), QString(), true},
        {"a folder with its backslash", Suite(QStringLiteral("suite")) + QLatin1Char('\\'),
         Suite(QStringLiteral("suite")), false},
        {"a missing folder", Suite(QStringLiteral("manca")), Suite(QStringLiteral("manca")), true},
        {"a deep folder", longFolder + QLatin1Char('\\'), longFolder, false},
        {"below a deep folder, missing", longFolder + QStringLiteral("\\oltre"), longFolder + QStringLiteral("\\oltre"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetInstallPath(c.stored);
        // The record of boxes grows over the whole test, so each case compares against the count
        // at its own start.
        const qsizetype asked = prompts().Asked().size();
        // The answer has to be queued first, because the box comes up inside CreateForProgram.
        if (c.message)
            prompts().AnswerMessage(platform::MsgResult::Ok);
        const auto settings = common::classAppEnvirom::CreateForProgram();
        EXPECT_EQ(settings->InstallPath(), c.installPath);
        // The fixture's builder is not touched in this loop, yet it must report the path just
        // loaded.
        EXPECT_EQ(m_builder->InstallPath(), c.installPath);
        // Stays empty although the key was written with the value x above.
        EXPECT_EQ(settings->GraphEditor(), QString());
        // Asserted rather than expected, because back() below would otherwise read an earlier box
        // or an empty list.
        ASSERT_EQ(prompts().Asked().size(), asked + (c.message ? 1 : 0));
        if (c.message) {
            const auto& box = prompts().Asked().back();
            EXPECT_EQ(box.text, kCritical); // the name as stored, one line
            EXPECT_EQ(box.icon, platform::MsgIcon::Critical);
            EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
        }
    }

    // An empty section is refused and changes nothing; the getter answers
    // without asking that a file be named.
    SetInstallPath(Suite(QStringLiteral("suite")));
    const auto settings = common::classAppEnvirom::CreateForProgram();
    prompts().AnswerMessage(platform::MsgResult::Ok);
    settings->setIniSection(QString());
    EXPECT_EQ(prompts().Asked().back().text,
              QStringLiteral("Errore interno:\nclassMxApplication.IniSection: nome di sezione non valido"));
    // The refused empty name leaves both the section and the path loaded before it in place.
    EXPECT_EQ(settings->IniSection(), QStringLiteral("Parcelon"));
    EXPECT_EQ(settings->InstallPath(), Suite(QStringLiteral("suite")));
    const qsizetype asked = prompts().Asked().size();
    // An object made directly, not through CreateForProgram, has no path to give and must raise no
    // box when asked.
    EXPECT_EQ(common::classAppEnvirom().InstallPath(), QString());
    EXPECT_EQ(prompts().Asked().size(), asked);
}

TEST_F(VariantTest, NothingIsAskedPlayedOrEditedAndPlayerOnlyDocumentsOpen)
{
    QString value = QStringLiteral("invariato");
    // No answer is queued for these two calls, so they have to return false by themselves and
    // leave the passed text alone.
    EXPECT_FALSE(common::Utility::InputValue(QStringLiteral("Valore"), value, false, 0));
    int width = 0;
    int height = 0;
    EXPECT_FALSE(common::Utility::AskDocumentName(QStringLiteral("Nome"), value, width, height));
    EXPECT_EQ(value, QStringLiteral("invariato"));

    // Presentations are read, never set up: their dialog opens nothing.
    model::classShwDocument presentation;
    presentation.ShowDialog();

    EXPECT_FALSE(runtime::Services().pathPlayer->PlayRoute(common::AskInBox));
    runtime::Services().navigator->JumpToNode(5, false, false);
    // The jump to node 5 is ignored and the current node is still 1.
    EXPECT_EQ(runtime::Services().navigator->CurrNode(), 1);
    EXPECT_FALSE(model::Services().movement.playersEnabled);
    EXPECT_FALSE(model::Services().movement.rotationShowsStopAngle);

    auto document = NewDocument(QStringLiteral("doc/protetto.ovd"), 1);
    // Set before Save so that the identifier is in place when the document is written.
    document->setFileID(model::classOvdDocument::msID_ReadOnly());
    document->Save();
    m_builder->SetupDef.DocFile = document->FileName();
    EXPECT_TRUE(builder::Global::AnalyzeDocument(document->FileName()));
    // The list holds the bare file name without its folder, ended by a carriage return and line
    // feed.
    EXPECT_EQ(ReadList(QStringLiteral("doc/protetto.ovd")), QByteArray("protetto.ovd\r\n"));
}

TEST_F(VariantTest, MovementsNeverPlayAndRestWhereTheyStopOutsidePlayMode)
{
    // Even in play mode: a picture travelling from the right rests where
    // it stops (the left edge).
    common::App().setPlayMode(true);
    QWidget stage;
    stage.resize(400, 300);
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    model::classMovement movement;
    struct Case
    {
        const char* name;
        qint16 mode;
        bool effects;
        bool visible;
    };
    const Case cases[] = {
        {"from the right, without effects", 2, false, true},
        {"from the right, with effects: nothing plays", 2, true, false},
        {"a bounce, with effects", 10, true, false},
        {"a typewriter, with effects", 17, true, false},
        {"a size effect, with effects", 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::fx::FxLabel label(&stage);
        label.Move(0, 0, 100 * 15, 50 * 15);
        label.setPicture(picture);
        // The position (7, 7) and the hidden state both differ from the resting result, so a label
        // that was moved can be told from one left untouched.
        label.SetPicturePos(7, 7);
        label.setVisible(false);
        movement.setMoveMode(c.mode);
        int steps = 0;
        // The callback counts animation steps, and the count must stay zero in every case. Mode 2
        // without effects shows the label with its picture at (0, 0), whereas the cases with
        // effects leave it hidden at (7, 7).
        movement.PlayMovement(label, c.effects, 1, [&](int) { ++steps; });
        EXPECT_EQ(steps, 0);
        EXPECT_EQ(label.Visible(), c.visible);
        EXPECT_EQ(QPoint(label.PictureX(), label.PictureY()), c.visible ? QPoint(0, 0) : QPoint(7, 7));
    }

    // A still rotation keeps its angle; mode 0 turns to the start angle.
    platform::fx::FxRotText rotText(&stage);
    movement.setRotationMode(1);
    movement.setRotStart(45);
    movement.setRotStop(80);
    // 33 matches neither the start angle 45 nor the stop angle 80, so the angle read back shows
    // which one was applied.
    rotText.setAngle(33);
    rotText.setVisible(false);
    movement.PlayRotation(rotText, false, 1);
    EXPECT_EQ(rotText.Angle(), 33);
    EXPECT_TRUE(rotText.Visible());
    movement.setRotationMode(0);
    movement.PlayRotation(rotText, false, 1);
    EXPECT_EQ(rotText.Angle(), 45);
}

TEST_F(VariantTest, RegistryValuesComeFromTheStoreAndTheFontsKeyFromTheInstalledFonts)
{
    platform::registry::RegistryStore store;
    // The stored text ends in a null character, and the reads below must return it with that
    // character, four characters in all.
    store.SetValue(platform::registry::Root::LocalMachine, QStringLiteral("Software\\Brevano"), QStringLiteral("Versione"),
                   platform::registry::RegistryValue::String(QStringLiteral("3.0") + QChar(0)));
    struct Case
    {
        const char* hive;
        QString key;
        const char* value;
        QString data;
    };
    // The test needs this font file installed on the machine. SuitePath turns its host path into
    // the form the lookup returns.
    const QString font = platform::SuitePath(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    // The hive may be given by name or as the hexadecimal number of HKEY_LOCAL_MACHINE, and key
    // and value names match in any letter case. The font is found under its Italian style name,
    // Grassetto for Bold. A wrong hive, an unknown family or an unknown hive name gives an empty
    // string; the comparison does not tell null from empty.
    const Case cases[] = {
        {"HKEY_LOCAL_MACHINE", QStringLiteral("Software\\Brevano"), "Versione", QStringLiteral("3.0") + QChar(0)},
        {"&H80000002", QStringLiteral("software\\brevano"), "versione", QStringLiteral("3.0") + QChar(0)},
        {"HKEY_CURRENT_USER", QStringLiteral("Software\\Brevano"), "Versione", QString()},
        {"HKEY_LOCAL_MACHINE", platform::registry::FontsKey(), "DejaVu Sans Grassetto (TrueType)", font},
        {"HKEY_LOCAL_MACHINE", platform::registry::FontsKey(), "Famiglia Inesistente (TrueType)", QString()},
        {"HKEY_NESSUNO", platform::registry::FontsKey(), "DejaVu Sans Bold (TrueType)", QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::Utility::ReadRegistryValue(QLatin1String(c.hive), c.key, QLatin1String(c.value)), c.data)
            << c.hive << ' ' << c.value;
    }
    // Together these two require exactly one closing backslash, so a file name can be appended
    // directly.
    EXPECT_TRUE(common::Utility::GetWindowsDir().endsWith(QLatin1Char('\\')));
    EXPECT_FALSE(common::Utility::GetWindowsDir().endsWith(QLatin1String("\\\\")));
}

} // namespace
