/*
 * Shows the disc's picture with four buttons and their legends, and starts what the chosen button
 * stands for. The constructor makes the children, loads the picture and only then arranges them,
 * because the window's size and the scale of the legends' place come from the picture. A click on
 * one of the first three buttons asks the disc for a Launch and hands it to Choose, which either
 * reports a problem and leaves the window open or starts the program and closes it. The sound
 * follows the window's show and close events.
 */
#include "autorun/frmAutorun.h"

#include "common/Utility.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/sound/FxSound.h"
#include "platform/ui/Prompt.h"

#include <QEvent>
#include <algorithm>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

namespace autorun {

namespace {

// Least width and height of the window, in pixels; without a picture the width is this unless the
// layout is changed.
constexpr int kMinimumSide = 300;
constexpr int kMargin = 6;
constexpr int kRowGap = 8;
// Pictures larger than this are refused unread.
constexpr int kLargestSide = 8000;

} // namespace

// The disc is kept by reference, so it must outlive the window.
frmAutorun::frmAutorun(const AutorunDisc& disc, QWidget* parent)
    : QWidget(parent), m_disc(disc), m_starter(&frmAutorun::StartDetached)
{
    setObjectName(QStringLiteral("frmAutorun"));
    setWindowTitle(disc.Title());
    // A picture of fixed size: it can be closed and set aside, not enlarged.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    const auto button = [this](const QString& italian, const QString& english, const char* name) {
        auto* b = new QPushButton(m_disc.Text(italian, english), this);
        b->setObjectName(QLatin1String(name));
        // Enter and Leave go to the button, not to its parent, so the window needs this filter to
        // see them.
        b->installEventFilter(this);
        return b;
    };
    cmdRun = button(QStringLiteral("Avvia"), QStringLiteral("Start"), "cmdRun");
    cmdInstall = button(QStringLiteral("Installa"), QStringLiteral("Install"), "cmdInstall");
    cmdUninstall = button(QStringLiteral("Disinstalla"), QStringLiteral("Uninstall"), "cmdUninstall");
    cmdExit = button(QStringLiteral("Esci"), QStringLiteral("Exit"), "cmdExit");

    const AutorunSettings& settings = disc.Settings();
    QFont legendFont = font();
    legendFont.setPointSize(settings.fontSize);
    legendFont.setBold(settings.fontBold);
    const auto legend = [&](const QString& text, QPushButton* owner, const char* name) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setFont(legendFont);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: rgba(0, 0, 0, 150); "
                                            "padding: 3px; }"));
        // In mode 1 the legend starts hidden and eventFilter shows it. The explicit hide lasts
        // when the window is shown, which would otherwise show its children too.
        label->setVisible(settings.mode == 2);
        // Without a legend on the picture the button still tells what it does.
        if (settings.mode == 0)
            owner->setToolTip(text);
        return label;
    };
    lblRun = legend(settings.runLegend, cmdRun, "lblRun");
    lblInstall = legend(settings.installLegend, cmdInstall, "lblInstall");
    lblUninstall = legend(settings.uninstallLegend, cmdUninstall, "lblUninstall");

    fxSound = new platform::sound::FxSound(this);

    connect(cmdRun, &QPushButton::clicked, this, [this] { Choose(m_disc.Run()); });
    connect(cmdInstall, &QPushButton::clicked, this, [this] { Choose(m_disc.Install()); });
    connect(cmdUninstall, &QPushButton::clicked, this, [this] { Choose(m_disc.Uninstall()); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    LoadPicture();
    Arrange();
}

frmAutorun::~frmAutorun() = default;

// On a missing, oversized or unreadable file m_picture stays null and m_scale 1; Arrange then
// falls back to the minimum side and paintEvent to the plain background. A missing file is not
// reported, the other two are.
void frmAutorun::LoadPicture()
{
    const QString path = m_disc.Picture();
    if (!QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    // The content decides the format, so a PNG named "Autorun.bmp" still loads.
    reader.setDecideFormatFromContent(true);
    // The size is asked for before the pixels are decoded. A reader that cannot tell it gives an
    // invalid size, and then read() below decides.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kLargestSide || size.height() > kLargestSide)) {
        common::Utility::ReportError(QStringLiteral("Autorun: immagine troppo grande ") + path, true);
        return;
    }
    m_picture = reader.read();
    if (m_picture.isNull()) {
        common::Utility::ReportError(QStringLiteral("Autorun: immagine non leggibile ") + path + QStringLiteral(" (") +
                                         reader.errorString() + QLatin1Char(')'),
                                     true);
        return;
    }
    // A picture larger than the screen is shown smaller, with its legend's
    // place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() * 0.9;
        if (m_picture.width() > room.width() || m_picture.height() > room.height()) {
            const QSize fitted = m_picture.size().scaled(room, Qt::KeepAspectRatio);
            // The ratio has to be taken before m_picture is replaced. With 1920 x 1040 available
            // the room is 1728 x 936; a picture of 3456 x 1800 becomes 1728 x 900, the scale is
            // 0.5 and a LegendaX of 50 lands at 25.
            m_scale = double(fitted.width()) / m_picture.width();
            m_picture = m_picture.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
}

void frmAutorun::Arrange()
{
    const AutorunSettings& settings = m_disc.Settings();
    const int pictureWidth = m_picture.isNull() ? 0 : m_picture.width();
    const int pictureHeight = m_picture.isNull() ? 0 : m_picture.height();
    const int width = std::max(pictureWidth, kMinimumSide);
    int height = std::max(pictureHeight, kMinimumSide);

    // The buttons stand in the strip on the right, as wide as the widest
    // caption needs.
    int buttonWidth = std::max(int(settings.rightDistance * m_scale) - 2 * kMargin, 0);
    for (QPushButton* b : {cmdRun, cmdInstall, cmdUninstall, cmdExit})
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    const int buttonX = width - kMargin - buttonWidth;

    // The legends from their place to the strip, never narrower than a
    // short line.
    const int legendRight = buttonX - kMargin;
    // A place too far right is pulled back to leave 120 pixels before the strip: in a window 300
    // wide with buttons 88 wide, legendRight is 200, so a LegendaX of 250 becomes 80.
    int legendLeft = std::min(int(settings.legendX * m_scale), std::max(kMargin, legendRight - 120));
    legendLeft = std::max(legendLeft, kMargin);
    // The difference can be small or negative when the captions are wide; the floor keeps a usable
    // width for heightForWidth.
    const int legendWidth = std::max(legendRight - legendLeft, 60);

    // All legends stand each beside its button; the legend of the button
    // under the pointer stands alone at the legend's place.
    const bool beside = settings.mode == 2;
    const int top = std::max(int(settings.legendY * m_scale), kMargin);
    int y = top;
    int bottom = top;
    const std::pair<QPushButton*, QLabel*> rows[] = {
        {cmdRun, lblRun}, {cmdInstall, lblInstall}, {cmdUninstall, lblUninstall}};
    for (const auto& [b, label] : rows) {
        const int buttonHeight = b->sizeHint().height();
        const int labelHeight = settings.mode == 0 ? 0 : label->heightForWidth(legendWidth);
        // In mode 2 the taller of the two sets the row and the other is centred in it: a button of
        // 24 beside a legend of 40 sits 8 lower, and the next row starts 48 further down. In the
        // other modes the legends do not spread the buttons.
        const int rowHeight = beside ? std::max(buttonHeight, labelHeight) : buttonHeight;
        b->setGeometry(buttonX, y + (rowHeight - buttonHeight) / 2, buttonWidth, buttonHeight);
        const int labelY = beside ? y + (rowHeight - labelHeight) / 2 : top;
        label->setGeometry(legendLeft, labelY, legendWidth, labelHeight);
        y += rowHeight + kRowGap;
        // The legend counts by itself because in mode 1 it hangs from the top and may reach below
        // the last row.
        bottom = std::max({bottom, y, labelY + labelHeight + kRowGap});
    }
    const int exitHeight = cmdExit->sizeHint().height();
    // Exit stands at the window's foot, and the window grows past the picture when the rows need
    // it. With no legends, top 6 and buttons 24 high, bottom is 102; 132 is enough, so a height of
    // 300 stays and Exit sits at 270.
    height = std::max(height, bottom + exitHeight + kMargin);
    cmdExit->setGeometry(buttonX, height - kMargin - exitHeight, buttonWidth, exitHeight);
    setFixedSize(width, height);
}

void frmAutorun::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill shows wherever the window is larger than the picture.
    painter.fillRect(rect(), QColor(32, 32, 40));
    if (!m_picture.isNull())
        painter.drawImage(QPoint(0, 0), m_picture);
}

void frmAutorun::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PlaySound();
}

void frmAutorun::PlaySound()
{
    if (m_soundPlayed || !QFileInfo(m_disc.Sound()).isFile())
        return;
    // Set before the attempt, so that a sound that fails is not tried again at a later show event,
    // such as after the window was minimized.
    m_soundPlayed = true;
    try {
        fxSound->setDevice(platform::sound::FxSound::WaveDevice);
        if (!fxSound->IsOpen())
            fxSound->setWaveCommand(platform::sound::FxSound::OpenDevice);
        fxSound->setFileName(platform::SuitePath(m_disc.Sound()));
        fxSound->setWaveCommand(platform::sound::FxSound::Play);
    } catch (const platform::Error& error) {
        // The window goes on without its sound.
        common::Utility::ReportError(QStringLiteral("Autorun: suono ") + m_disc.Sound(), true, &error);
    }
}

void frmAutorun::closeEvent(QCloseEvent* event)
{
    // A sound that cannot be stopped must not keep the window open, and no exception may leave a
    // Qt event handler.
    try {
        fxSound->setWaveCommand(platform::sound::FxSound::StopAll);
    } catch (const platform::Error&) {
    }
    QWidget::closeEvent(event);
}

bool frmAutorun::eventFilter(QObject* watched, QEvent* event)
{
    if (m_disc.Settings().mode == 1 && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        // The Exit button has no legend and gives null here.
        QLabel* label = watched == cmdRun         ? lblRun
                        : watched == cmdInstall   ? lblInstall
                        : watched == cmdUninstall ? lblUninstall
                                                  : nullptr;
        if (label)
            label->setVisible(event->type() == QEvent::Enter);
    }
    // The base class returns false, so the button still gets the event and keeps its own hover
    // behaviour.
    return QWidget::eventFilter(watched, event);
}

// Detached, the program goes on after this window has closed. Its working directory is its own
// folder, not the one the autorun program was started in.
bool frmAutorun::StartDetached(const Launch& launch)
{
    return QProcess::startDetached(launch.program, launch.arguments, QFileInfo(launch.program).absolutePath());
}

void frmAutorun::Choose(const Launch& launch)
{
    if (launch.program.isEmpty()) {
        platform::MsgBox(launch.problem, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok, windowTitle());
        return;
    }
    // True means only that the program started, not that it did its work. After a failure the
    // window stays open for another choice.
    if (!m_starter(launch)) {
        platform::MsgBox(m_disc.Text(QStringLiteral("Non è possibile avviare il programma ") + launch.program,
                                     QStringLiteral("The program cannot be started: ") + launch.program),
                         platform::MsgIcon::Critical, platform::MsgButtons::Ok, windowTitle());
        return;
    }
    // Closing goes through closeEvent, which also asks the sound to stop.
    close();
}

} // namespace autorun
