/*
 * Builds the world in which the wizard tests run: a scratch folder that stands for the home folder
 * and the disk drive, small documents saved there, and helpers that press the wizard's buttons.
 * Start has to come before any helper that uses window(). Paths exist in two forms, Host for the
 * file system and Suite for the program, and the documents are handed over in the second.
 * Environment changes made by the constructor are undone by the destructor.
 */
#include "tests/builder/wizard/WizardTestSupport.h"

#include "builder/wizard/WizardStartUp.h"
#include "common/Utility.h"
#include "common/frmFileDialog.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWinImage.h"
#include "model/classOvdDocument.h"
#include "model/classShwDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/ui/ModalRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace wizardtest {

// The return type is written out because a lambda would otherwise deduce a plain value and drop
// the reference to the program's context.
ScopedWizardProgram::ScopedWizardProgram()
    : ScopedProgram([]() -> common::AppContext& { return builder::StartUp::StartWizardProgram(); })
{
}

// The real HOME is saved in the initializer list, before the body overwrites it.
WizardTest::WizardTest() : m_home(qgetenv("HOME"))
{
    // The folders the wizard proposes lie in the home folder: the scratch
    // folder stands for it.
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    // A disk for the exports that go on disks: drive A: of this computer.
    QDir().mkpath(Host(QStringLiteral("dischetto")));
    qputenv("BREVANO_DRIVES", QByteArray("A=") + QFile::encodeName(Host(QStringLiteral("dischetto"))));
    common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
    QDir().mkpath(Host(QStringLiteral("suite")));
    const QString ini = QStringLiteral("Brevano.ini");
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"),
                                 Suite(QStringLiteral("suite")), ini);
    platform::WriteProfileString(QStringLiteral("Parcelon"), QString(), QString(), ini);
    // The effects of the previews play at once, in two steps.
    def().StpBackgEffDelay = 0;
    def().StpTitleEffDelay = 0;
    def().StpBackgEffGrain = 255;
    def().StpTitleEffGrain = 255;
}

WizardTest::~WizardTest()
{
    // The window goes first, while HOME and the drive still point to the scratch folder. Both
    // variables belong to the whole process and would otherwise reach the tests that follow.
    delete m_window.data();
    qputenv("HOME", m_home);
    qunsetenv("BREVANO_DRIVES");
}

QString WizardTest::Suite(const QString& relative) const
{
    return platform::SuitePath(Host(relative));
}

void WizardTest::Put(const QString& relative, const QByteArray& bytes)
{
    // Parent folders are created first, because opening a file for writing does not create them.
    QDir().mkpath(QFileInfo(Host(relative)).absolutePath());
    QFile file(Host(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    file.write(bytes);
}

namespace {

// Builds the document in memory only. The path is just remembered, so the caller has to call Save
// before the wizard can open it.
std::shared_ptr<model::classOvdDocument> NewDocument(const QString& suitePath, int nodes)
{
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(suitePath);
    for (int i = 0; i < nodes; ++i) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
    }
    return document;
}

} // namespace

QString WizardTest::PlainDocument()
{
    QDir().mkpath(Host(QStringLiteral("lav")));
    const QString path = Suite(QStringLiteral("lav/plain.ovd"));
    NewDocument(path, 1)->Save();
    return path;
}

QString WizardTest::LinkedDocument()
{
    QDir().mkpath(Host(QStringLiteral("lav")));
    const QString path = Suite(QStringLiteral("lav/main.ovd"));
    auto main = NewDocument(path, 1);
    auto image = std::make_shared<model::classMxWinImage>();
    image->Initialize();
    // Nodes are counted from 1, so this is the only node of the document.
    main->Node(1)->AddWindow(image, true);
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    image->AddButton(button);
    // Set after Initialize, so that the initial values cannot replace it. The font test expects
    // exactly this name.
    button->setFontName(QStringLiteral("DejaVu Sans"));
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(2);
    // A bare file name: altro.ovd is saved below in the same folder as main.ovd.
    link->setData(QStringLiteral("altro.ovd"));
    button->AddLink(link, true);
    main->Save();
    NewDocument(Suite(QStringLiteral("lav/altro.ovd")), 1)->Save();
    return path;
}

QString WizardTest::Presentation()
{
    QDir().mkpath(Host(QStringLiteral("lav")));
    model::classShwDocument presentation;
    presentation.setFileName(Suite(QStringLiteral("lav/show.shw")));
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(presentation.Save());
    return presentation.FileName();
}

builder::frmMain& WizardTest::Start()
{
    m_window = builder::StartUp::Main([this] { ++m_ends; });
    return *m_window;
}

void WizardTest::AnswerFileDialog(const QString& suitePath, const std::function<void()>& code)
{
    platform::ModalHook hook([&](QDialog& dialog) {
        auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
        // An empty path means that the user cancels.
        if (suitePath.isEmpty()) {
            form.CmbAnnulla->click();
            return;
        }
        form.txtFileName->setText(suitePath);
        form.CmbOK->click();
    });
    code();
    // Exactly one dialog must have opened. A message answered through prompts() is not counted:
    // the picture test gets one in the same click.
    EXPECT_EQ(hook.Calls(), 1);
}

void WizardTest::ChooseDocument(const QString& suitePath)
{
    AnswerFileDialog(suitePath, [this] { window().cmdDocFile->click(); });
}

void WizardTest::ToExportKind(const QString& document)
{
    Start();
    Next();
    ChooseDocument(document);
    Next();
}

qint16 WizardTest::Next()
{
    window().cmdNext->click();
    return window().CurrentPage();
}

// Returns the pages reached, without the starting one. It stops at the wanted page, after limit
// clicks, or when a click leaves the page unchanged, so a refused step shows up as a shorter list
// and not as an endless loop.
QList<qint16> WizardTest::NextUntil(qint16 page, int limit)
{
    QList<qint16> pages;
    while (limit-- > 0) {
        const qint16 before = window().CurrentPage();
        const qint16 reached = Next();
        if (reached == before)
            break;
        pages.append(reached);
        if (reached == page)
            break;
    }
    return pages;
}

} // namespace wizardtest
