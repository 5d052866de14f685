#include "InstallerTestSupport.h"

#include "installer/frmCopyProgress.h"
#include "installer/frmMain.h"
#include "installer/frmPath.h"
#include "platform/fx/FxLabel.h"
#include "platform/core/IniFile.h"
#include "platform/ui/HelpKey.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <unistd.h>

using installertest::InstallerFixture;
using installertest::WriteBytes;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlue = qRgb(0, 0, 128);

// The columns of the box that hold ink of the figures, on the text's rows.
QList<int> InkColumns(const QImage& image, QRgb background)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                columns.append(x);
                break;
            }
        }
    }
    return columns;
}

} // namespace

using WindowsTest = InstallerFixture;

TEST_F(WindowsTest, PercentageBarByPixels)
{
    installer::frmCopyProgress window(nullptr, false, QString());
    window.setPercentage(0);
    QImage image = window.picPercent->Image();
    ASSERT_FALSE(image.isNull());
    const int width = image.width();
    const int middle = image.height() / 2;
    // 0 per cent: "0%" in dark blue on white, no bar.
    QList<int> ink = InkColumns(image, kWhite);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.first(), width / 3);
    EXPECT_LT(ink.last(), width * 2 / 3);
    for (int x : ink) {
        for (int y = 0; y < image.height(); ++y)
            EXPECT_TRUE(image.pixel(x, y) == kWhite || image.pixel(x, y) == kBlue) << x << "," << y;
    }
    EXPECT_EQ(image.pixel(1, middle), kWhite);
    EXPECT_EQ(image.pixel(width - 2, middle), kWhite);

    // 50 per cent: the left half dark blue, the figures over it white.
    window.setPercentage(50);
    image = window.picPercent->Image();
    EXPECT_EQ(image.pixel(1, 1), kBlue);
    EXPECT_EQ(image.pixel(width / 2 - 1, image.height() - 2), kBlue);
    EXPECT_EQ(image.pixel(width / 2 + 1, 1), kWhite);
    EXPECT_EQ(image.pixel(width - 2, middle), kWhite);
    int whiteInBar = 0, blueBeyond = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(pixel == kWhite || pixel == kBlue);
            if (x < width / 2 && pixel == kWhite)
                ++whiteInBar;
            if (x >= width / 2 && pixel == kBlue)
                ++blueBeyond;
        }
    }
    EXPECT_GT(whiteInBar, 5) << "the figures under the bar are white";
    EXPECT_GT(blueBeyond, 5) << "the figures beyond the bar stay dark blue";
}

TEST_F(WindowsTest, EnglishPackageTextsAndButtons)
{
    run().Def.SetupType = 1;
    run().Def.SetupInEnglish = true;
    run().Def.DefaultInstallDir = platform::SuitePath(Home()) + QStringLiteral("\\Guida");
    installer::frmPath dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cartella di destinazione"));
    EXPECT_EQ(dialog.CmdAnnulla->text(), QStringLiteral("&Exit"));
    EXPECT_EQ(dialog.CmdOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.lblLabel[2]->text(), QStringLiteral("Install in:"));
    EXPECT_EQ(dialog.lblLabel[3]->text(), QStringLiteral("For further information press F1"));
    EXPECT_EQ(dialog.txtDestPath->text(), Home() + QStringLiteral("/Guida/"));

    installer::frmCopyProgress progress(nullptr, true, QStringLiteral("Corso di storia"));
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Corso di storia"));
    EXPECT_EQ(progress.lbllabel->text(), QStringLiteral("Setup is running. Please wait..."));
}

TEST_F(WindowsTest, TheDialogMentionsF1OnlyWhereItsHelpCameWithIt)
{
    // A package's installer without the help pages says nothing of F1; with
    // them the dialog carries their topic.
    const QString before = platform::HelpFile();
    platform::SetHelpFile(QString());
    {
        installer::frmPath dialog;
        EXPECT_TRUE(dialog.lblLabel[3]->isHidden());
        EXPECT_EQ(platform::HelpContextOf(dialog.txtDestPath), 0);
    }
    platform::SetHelpFile(run().SourcePath + QStringLiteral("MxSetup.hlp"));
    {
        installer::frmPath dialog;
        EXPECT_FALSE(dialog.lblLabel[3]->isHidden());
        EXPECT_EQ(platform::HelpContextOf(dialog.txtDestPath), installer::frmPath::kHelpTopic);
        EXPECT_TRUE(QFile::exists(
            QStringLiteral(BREVANO_BUILD_DIR "/Help/MxSetup/%1.html").arg(installer::frmPath::kHelpTopic)));
    }
    platform::SetHelpFile(before);
}

TEST_F(WindowsTest, ProposedFolder)
{
    run().Def.SetupType = 1;
    run().Def.DefaultInstallDir = platform::SuitePath(Home()) + QStringLiteral("\\Corsi\\Storia");
    EXPECT_EQ(installer::frmPath::ProposedFolder(), run().Def.DefaultInstallDir + QLatin1Char('\\'));
    // A package keeps its folder relative to the home of whoever installs it.
    run().Def.DefaultInstallDir = QStringLiteral("~\\Corsi\\Geografia");
    EXPECT_EQ(installer::frmPath::ProposedFolder(), platform::SuitePath(Home()) + QStringLiteral("\\Corsi\\Geografia\\"));
    // The suite's folder wins once the suite is installed.
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"),
                                 platform::SuitePath(Home()) + QStringLiteral("\\Brevano"), QStringLiteral("Brevano.ini"));
    EXPECT_EQ(installer::frmPath::ProposedFolder(), platform::SuitePath(Home()) + QStringLiteral("\\Brevano\\"));
    // A folder under a file cannot be made: the user's home takes its last name.
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"),
                                 platform::SuitePath(Home()) + QStringLiteral("\\file.txt\\Guida"),
                                 QStringLiteral("Brevano.ini"));
    WriteBytes(Home() + QStringLiteral("/file.txt"), "x");
    EXPECT_EQ(installer::frmPath::ProposedFolder(), platform::SuitePath(Home()) + QStringLiteral("\\Guida\\"));
}

TEST_F(WindowsTest, TheSuiteGoesToTheStandardPlaceOfTheUserWhoInstallsIt)
{
    // Never the top of the file system: "/opt" for the administrator, the
    // user's own hidden folders for anyone else.
    EXPECT_EQ(installer::StandardFolder(true, QStringLiteral("/root")), QStringLiteral("/opt/brevano"));
    EXPECT_EQ(installer::StandardFolder(false, QStringLiteral("/home/anna/")),
              QStringLiteral("/home/anna/.local/opt/brevano"));
    run().Def.SetupType = 0;
    EXPECT_EQ(installer::frmPath::ProposedFolder(),
              platform::SuitePath(installer::StandardFolder(::geteuid() == 0, QDir::homePath())) + QLatin1Char('\\'));

    // A package's folder that the administrator would make at the top of
    // the file system goes under "/opt"; one below a folder that is there
    // already stays.
    struct Row
    {
        QString proposed;
        QString kept;
    };
    const Row rows[] = {
        {QStringLiteral("/Brevano/Guida"), QStringLiteral("/opt/Brevano/Guida")},
        {QStringLiteral("/Corsi di storia"), QStringLiteral("/opt/Corsi di storia")},
        {QStringLiteral("/tmp/Corsi"), QStringLiteral("/tmp/Corsi")},
        {QStringLiteral("/opt/Corsi"), QStringLiteral("/opt/Corsi")},
        {QStringLiteral("relativo/Corsi"), QStringLiteral("relativo/Corsi")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(installer::KeptOffTheTop(row.proposed), row.kept) << row.proposed.toStdString();
}

TEST_F(WindowsTest, Background)
{
    // The suite's own look; the suite never speaks English.
    run().Def.SetupInEnglish = true;
    installer::StartUp::ShowBackground();
    ASSERT_TRUE(run().MainWindow);
    EXPECT_EQ(run().MainWindow->fxtTitle->Caption(), QStringLiteral("Brevano 5.0 - Setup"));
    EXPECT_EQ(run().MainWindow->fxtBackg->BackStyle(), 3);
    EXPECT_EQ(run().MainWindow->fxtBackg->GColor1(), 0x00808000);
    EXPECT_EQ(run().MainWindow->windowTitle(), QStringLiteral("Programma di installazione di Brevano"));
    EXPECT_FALSE(run().English());
    delete run().MainWindow;

    // A package's picture is read only from the installation files' folder:
    // one named outside it is not loaded, and the title still shows.
    WriteBytes(Root() + QStringLiteral("/cd/fuori.png"), "x");
    run().Def.SetupType = 1;
    run().Def.StpBackgStyle = 1;
    run().Def.StpImageFile = QStringLiteral("..\\fuori.png");
    run().Def.StpTitle = QStringLiteral("Corso");
    run().Def.StpTitleSize = 2;
    prompts().AnswerMessage(platform::MsgResult::Ok);
    installer::StartUp::ShowBackground();
    EXPECT_EQ(prompts().Messages().last(), QStringLiteral("Errore nel caricamento del file ../fuori.png"));
    EXPECT_EQ(run().MainWindow->fxtTitle->Caption(), QStringLiteral("Corso"));
    EXPECT_EQ(run().MainWindow->fxtTitle->FontSize(), 46);
    EXPECT_EQ(run().MainWindow->windowTitle(), QStringLiteral("Corso"));
    delete run().MainWindow;
}
