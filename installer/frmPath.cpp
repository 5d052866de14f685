/*
 * Asks for the folder to install into and leaves the answer in the run's TargetPath. The
 * constructor works out a proposal, shows it and then fits the dialog to its text. OK turns what
 * was typed into a suite path, asks about a folder that exists and creates the folder before
 * storing it. Exit closes the dialog after a confirmation. Paths change between suite form, used
 * by the installer, and host form, used for the checks on disk.
 */
#include "installer/frmPath.h"

#include "builder/setup/classSetupDef.h"
#include "common/Utility.h"
#include "installer/SetupRun.h"
#include "installer/StartUp.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TwipsLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <unistd.h>

namespace installer {

namespace {

// The room between "Installa in:" and the folder's box.
constexpr int kLabelGapPixels = 6;

} // namespace

// Climbs from the folder to its nearest existing ancestor and judges that one, without creating
// anything. For "/opt/a/b" with just "/opt" present, the answer depends on whether "/opt" is a
// writable folder. An existing plain file on the way gives false.
bool CanCreateFolder(const QString& hostFolder)
{
    if (hostFolder.isEmpty())
        return false;
    QString folder = QDir::cleanPath(hostFolder);
    while (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        // The root is its own parent, so the climb ends here and cannot loop for ever.
        if (parent == folder)
            return false;
        folder = parent;
    }
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

QString StandardFolder(bool administrator, const QString& hostHome)
{
    // cleanPath drops a trailing slash of the home folder, so the joined path has no double one.
    return administrator ? QStringLiteral("/opt/brevano") : QDir::cleanPath(hostHome) + QStringLiteral("/.local/opt/brevano");
}

// Moves a folder that would need a new entry directly under the root to below "/opt":
// "/Brevano/Demo" becomes "/opt/Brevano/Demo" when "/Brevano" does not exist. A relative path, the
// root itself, a path under "/opt" and one whose first part exists come back as given.
QString KeptOffTheTop(const QString& hostFolder)
{
    const QString folder = QDir::cleanPath(hostFolder);
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!folder.startsWith(QLatin1Char('/')) || parts.isEmpty() || parts.first() == QLatin1String("opt")
        || QFileInfo::exists(QLatin1Char('/') + parts.first()))
        return hostFolder;
    return QStringLiteral("/opt/") + parts.join(QLatin1Char('/'));
}

// Takes the first folder that offers itself, the remembered InstallPath or else the default of the
// suite or package, and then corrects it. For an administrator it is kept off the top level; if it
// cannot be created, a folder in the home takes its place. That last one is not checked again, so
// OkClicked still has to cope with a failure.
QString frmPath::ProposedFolder()
{
    const SetupRun& run = Setup();
    // The effective user counts, as it decides which folders the process may write to.
    const bool administrator = ::geteuid() == 0;
    QString proposed =
        platform::GetProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), QString(),
                                   QStringLiteral("Brevano.ini"))
            .left(255);
    if (proposed.trimmed().isEmpty()) {
        // A package's folder lies in the home of whoever installs it.
        proposed = run.IsSuite()
                       ? platform::SuitePath(StandardFolder(administrator, QDir::homePath()))
                       : builder::ResolveHomeFolder(run.Def.DefaultInstallDir, platform::SuitePath(QDir::homePath()));
    }
    proposed = common::Utility::SetBackslash(proposed, false);
    QString host = platform::HostPath(proposed);
    if (administrator && !host.isEmpty()) {
        host = KeptOffTheTop(host);
        // Both forms must change together: host is checked next, proposed is what is returned.
        proposed = common::Utility::SetBackslash(platform::SuitePath(host), false);
    }
    if (!CanCreateFolder(host)) {
        // The last name is kept under the home: "/opt/brevano" becomes "brevano" there. cleanPath
        // is needed because a path ending in a slash has an empty file name.
        const QString last = QFileInfo(QDir::cleanPath(host)).fileName();
        proposed = common::Utility::SetBackslash(
            platform::SuitePath(QDir::homePath() + QLatin1Char('/') +
                                (last.isEmpty() ? QStringLiteral("Brevano") : last)),
            false);
    }
    return proposed;
}

frmPath::frmPath(QWidget* owner) : platform::Form(owner)
{
    const SetupRun& run = Setup();
    setObjectName(QStringLiteral("frmPath"));
    setWindowTitle(QStringLiteral("Cartella di destinazione"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetSizeTwips(4905, 2895);

    imgImage = Add<QLabel>(QStringLiteral("imgImage"), QString(), 240, 180, 480, 480);
    imgImage->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    // What is installed: the suite, or the package under its own title.
    const QString what = InstalledName(run.IsSuite() ? QString() : run.Def.StpTitle);
    lblLabel[0] = Add<QLabel>(QStringLiteral("lblLabel(0)"),
                              run.Text(QStringLiteral("Il Setup installerà ") + what +
                                           QStringLiteral(" nella seguente cartella di destinazione."),
                                       QStringLiteral("Setup will install ") + what +
                                           QStringLiteral(" in the follow destination directory.")),
                              1020, 180, 3690, 465);
    lblLabel[2] = Add<QLabel>(QStringLiteral("lblLabel(2)"),
                              run.Text(QStringLiteral("Installa in:"), QStringLiteral("Install in:")), 1020, 900,
                              855, 225);
    txtDestPath = Add<QLineEdit>(QStringLiteral("txtDestPath"), QString(), 1875, 840, 2820, 285);
    // "Installa in:" takes the width its text needs in the dialog's font; the
    // folder's box starts a gap right of it and keeps its right edge.
    lblLabel[2]->resize(qMax(lblLabel[2]->width(), lblLabel[2]->sizeHint().width()), lblLabel[2]->height());
    // Qt's right() is the last pixel inside, hence the + 1 in both sums. With the label ending at
    // 124 and the box at 312, the box starts at 124 + 1 + 6 = 131 and is 312 - 131 + 1 = 182 wide.
    const int boxRight = txtDestPath->geometry().right();
    const int boxLeft = lblLabel[2]->geometry().right() + 1 + kLabelGapPixels;
    txtDestPath->setGeometry(boxLeft, txtDestPath->y(), boxRight - boxLeft + 1, txtDestPath->height());
    lblLabel[1] = Add<QLabel>(QStringLiteral("lblLabel(1)"),
                              run.Text(QStringLiteral("Premere il pulsante OK per continuare l'installazione "
                                                      "oppure inserire il nuovo percorso."),
                                       QStringLiteral("To install the program in this directory choose the OK "
                                                      "button or enter a new destination directory.")),
                              1020, 1320, 3615, 600);
    lblLabel[3] = Add<QLabel>(QStringLiteral("lblLabel(3)"),
                              run.Text(QStringLiteral("Per ulteriori informazioni premere il tasto F1."),
                                       QStringLiteral("For further information press F1")),
                              1020, 1920, 3765, 225);
    for (QLabel* label : {lblLabel[0], lblLabel[1]})
        label->setWordWrap(true);
    // A package's title is shown as written, never read as markup.
    lblLabel[0]->setTextFormat(Qt::PlainText);
    // F1 opens the installer's help where its pages came with it; without
    // them the dialog does not tell the user to press it.
    if (!platform::HelpFile().isEmpty())
        platform::SetHelpContext(this, kHelpTopic);
    else
        lblLabel[3]->hide();
    auto* line = Add<QFrame>(QStringLiteral("fraLine"), QString(), 1020, 2220, 3675, 30);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    CmdOK = Add<QPushButton>(QStringLiteral("CmdOK"), QStringLiteral("&OK"), 2280, 2400, 1140, 375);
    CmdAnnulla = Add<QPushButton>(QStringLiteral("CmdAnnulla"), run.Text(QStringLiteral("&Esci"), QStringLiteral("&Exit")),
                                  3540, 2400, 1140, 375);
    CmdOK->setDefault(true);
    CmdOK->setAutoDefault(true);
    setCancelButton(CmdAnnulla);
    connect(CmdOK, &QPushButton::clicked, this, &frmPath::OkClicked);
    connect(CmdAnnulla, &QPushButton::clicked, this, &frmPath::ExitClicked);

    // The proposal reads as the system writes it; the box takes a folder
    // typed that way or with its drive.
    txtDestPath->setText(platform::ShownPath(ProposedFolder()));
    // The order matters: the width is fitted to the text just set, the wrapped labels need the
    // final width to find their height, and centring needs the final size.
    FitProposedFolder();
    FitWrappedTexts();
    CenterOnScreen();
}

// Widens the dialog when the proposed folder is longer than its box. It runs once, from the
// constructor, so a longer path typed later scrolls.
void frmPath::FitProposedFolder()
{
    // The room a line edit gives its text: the box less its frame, its text
    // margins and two pixels a side.
    QStyleOptionFrame option;
    option.initFrom(txtDestPath);
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, txtDestPath);
    const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, txtDestPath)
                         .marginsRemoved(txtDestPath->textMargins())
                         .width()
                     - 4;
    // The extra pixel keeps a text that fits exactly from scrolling. A text of 300 pixels in a
    // room of 260 lacks 41.
    int lacking = txtDestPath->fontMetrics().horizontalAdvance(txtDestPath->text()) + 1 - room;
    // Up to the width of the screen, less a margin; a longer folder scrolls.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        lacking = qMin(lacking, screen->availableGeometry().width() * 9 / 10 - width());
    // Also covers a dialog already wider than nine tenths of the screen, where the limit above is
    // negative; the dialog is never narrowed.
    if (lacking <= 0)
        return;
    // The dialog widens by as much: the box, the texts and the line with it,
    // the buttons keep their place at its right.
    for (QWidget* control : std::initializer_list<QWidget*>{txtDestPath, lblLabel[0], lblLabel[1], lblLabel[3],
                                                            findChild<QFrame*>(QStringLiteral("fraLine"))})
        control->resize(control->width() + lacking, control->height());
    // The buttons move by the same amount instead of growing, which keeps their distance from the
    // right edge.
    for (QWidget* control : {static_cast<QWidget*>(CmdOK), static_cast<QWidget*>(CmdAnnulla)})
        control->move(control->x() + lacking, control->y());
    setWidth(Width() + platform::ScreenMetrics::PixelsToTwips(lacking));
}

void frmPath::FitWrappedTexts()
{
    // Half a line apart from what follows, as the texts read as paragraphs.
    const int gap = fontMetrics().height() / 2;
    for (QLabel* label : {lblLabel[0], lblLabel[1]}) {
        // The form grows once for each label that lacks room, so 10 and 15 pixels add up to 25.
        if (const int lacking = platform::FitWrappedText(label, gap); lacking > 0)
            setHeight(Height() + platform::ScreenMetrics::PixelsToTwips(lacking));
    }
}

void frmPath::OnActivate()
{
    platform::Form::OnActivate();
    txtDestPath->setFocus();
    // With the whole proposal selected, the first key typed replaces it.
    txtDestPath->selectAll();
}

void frmPath::OnEscape()
{
    // Escape takes the same way as the exit button, question included.
    ExitClicked();
}

// Each early return leaves the dialog open with the typed text, so the user can correct it.
// TargetPath changes after the folder has been made, never for a refused one.
void frmPath::OkClicked()
{
    SetupRun& run = Setup();
    const QString typed = txtDestPath->text().trimmed();
    if (typed.isEmpty())
        return;
    // A relative entry becomes absolute here, so the question, the creation and the stored path
    // all mean the same folder.
    const QString target =
        common::Utility::SetBackslash(platform::AbsoluteSuitePath(platform::TypedPath(typed)), false);
    if (common::Utility::FolderExists(target)) {
        const QString shown = platform::ShownPath(target);
        const auto answer = platform::MsgBox(
            run.Text(QStringLiteral("La cartella ") + shown +
                         QStringLiteral(" specificata è già esistente. Vuoi procedere ugualmente?"),
                     QStringLiteral("Directory ") + shown + QStringLiteral(" already exists. Continue?")),
            platform::MsgIcon::Question, platform::MsgButtons::OkCancel);
        // Any answer but Ok, closing the box included, goes back to the dialog.
        if (answer != platform::MsgResult::Ok)
            return;
    }
    if (!StartUp::MakeFolder(target))
        return;
    run.TargetPath = target;
    setTag(QStringLiteral("Ok"));
    Unload();
}

void frmPath::ExitClicked()
{
    // After a No nothing has changed and the dialog stays open.
    if (!StartUp::AskExit())
        return;
    // The flag, the result and the tag are set before Unload, so that they already hold the choice
    // when the form closes.
    m_exitChosen = true;
    setResult(kExitResult);
    setTag(QStringLiteral("Cancel"));
    Unload();
}

} // namespace installer
