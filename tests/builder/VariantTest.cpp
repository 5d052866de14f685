#include "tests/builder/BuilderTestSupport.h"

#include "builder/Global.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "model/ModelServices.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "platform/core/IniFile.h"
#include "platform/registry/FontFiles.h"
#include "platform/registry/RegistryStore.h"
#include "runtime/Navigator.h"
#include "runtime/PathPlayer.h"
#include "runtime/RuntimeServices.h"
#include "runtime/classRouteArray.h"

using namespace buildertest;

namespace {

using VariantTest = BuilderTest;

TEST_F(VariantTest, TheSettingsReadOnlyTheInstallationFolder)
{
    const QString ini = platform::WindowsFolder() + QStringLiteral("\\brevano.ini");
    platform::WriteProfileString(QStringLiteral("Parcelon"), QStringLiteral("GraphEditor"), QStringLiteral("x"), ini);

    // No folder: the message names the INI file as stored, on one line.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    const auto settings = common::classAppEnvirom::CreateForProgram();
    EXPECT_EQ(prompts().Asked().at(0).text, QStringLiteral("Errore nelle informazioni contenute in brevano.ini"));
    EXPECT_EQ(settings->InstallPath(), QString());
    EXPECT_EQ(settings->GraphEditor(), QString());

    QDir().mkpath(Host(QStringLiteral("suite")));
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"),
                                 Suite(QStringLiteral("suite")) + QLatin1Char('\\'), ini);
    settings->setIniSection(QStringLiteral("Parcelon"));
    EXPECT_EQ(settings->InstallPath(), Suite(QStringLiteral("suite")));
    EXPECT_EQ(m_builder->InstallPath(), Suite(QStringLiteral("suite")));
}

TEST_F(VariantTest, NothingIsAskedPlayedOrEditedAndPlayerOnlyDocumentsOpen)
{
    QString value = QStringLiteral("invariato");
    EXPECT_FALSE(common::Utility::InputValue(QStringLiteral("Valore"), value, false, 0));
    int width = 0;
    int height = 0;
    EXPECT_FALSE(common::Utility::AskDocumentName(QStringLiteral("Nome"), value, width, height));
    EXPECT_EQ(value, QStringLiteral("invariato"));

    EXPECT_FALSE(runtime::Services().pathPlayer->PlayRoute());
    runtime::Services().navigator->JumpToNode(5, false, false);
    EXPECT_EQ(runtime::Services().navigator->CurrNode(), 1);
    EXPECT_FALSE(model::Services().movement.playersEnabled);
    EXPECT_FALSE(model::Services().movement.rotationShowsStopAngle);

    auto document = NewDocument(QStringLiteral("doc/protetto.ovd"), 1);
    document->setFileID(model::classOvdDocument::msID_ReadOnly());
    document->Save();
    m_builder->SetupDef.DocFile = document->FileName();
    EXPECT_TRUE(builder::Global::AnalyzeDocument(document->FileName()));
    EXPECT_EQ(Read(QStringLiteral("doc/protetto.lst")), QByteArray("protetto.ovd\r\n"));
}

TEST_F(VariantTest, RegistryValuesComeFromTheStoreAndTheFontsKeyFromTheInstalledFonts)
{
    platform::registry::RegistryStore store;
    store.SetValue(platform::registry::Root::LocalMachine, QStringLiteral("Software\\Brevano"), QStringLiteral("Versione"),
                   platform::registry::RegistryValue::String(QStringLiteral("3.0") + QChar(0)));
    struct Case
    {
        const char* hive;
        QString key;
        const char* value;
        QString data;
    };
    const QString font = platform::SuitePath(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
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
    EXPECT_TRUE(common::Utility::GetWindowsDir().endsWith(QLatin1Char('\\')));
    EXPECT_FALSE(common::Utility::GetWindowsDir().endsWith(QLatin1String("\\\\")));
}

} // namespace
