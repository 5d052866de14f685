#include "show/frmPlayer.h"

#include "show/ShowProgram.h"
#include "show/frmMain.h"

#include "model/classPlyDocument.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StopRequest.h"
#include "platform/ui/Events.h"
#include "runtime/MxSlide.h"

#include <QKeyEvent>
#include <QPointer>

namespace show {

namespace {

QPointer<frmPlayer>& Instance()
{
    static QPointer<frmPlayer> player;
    return player;
}

} // namespace

frmPlayer::frmPlayer()
    : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPlayer"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    MxsSlide = new runtime::MxSlide(this);
    MxsSlide->setObjectName(QStringLiteral("MxsSlide"));
    connect(MxsSlide, &runtime::MxSlide::KeyDown, this, [this](int key, int) {
        if (key == 27)
            EndTest();
        else if (key == 32)
            platform::StopRequest::Current()->Request();
    });
}

frmPlayer::~frmPlayer() = default;

frmPlayer* frmPlayer::Loaded()
{
    return Instance();
}

void frmPlayer::Unload()
{
    delete Instance().data();
}

void frmPlayer::PlaySlide(const std::shared_ptr<model::classPlyDocument>& slide, qint32 country, QSize size)
{
    using platform::ScreenMetrics;
    if (!Instance())
        Instance() = new frmPlayer;
    QPointer<frmPlayer> player = Instance();
    player->MxsSlide->Clear(true);
    player->MxsSlide->setCountry(country);
    const QSize screen = ScreenMetrics::SizeInPixels();
    const int left = (screen.width() - size.width()) / 2;
    const int top = (screen.height() - size.height()) / 2;
    player->MxsSlide->Move(left * ScreenMetrics::kTwipsPerPixel, top * ScreenMetrics::kTwipsPerPixel,
                           size.width() * ScreenMetrics::kTwipsPerPixel, size.height() * ScreenMetrics::kTwipsPerPixel);
    player->setGeometry(QRect(QPoint(0, 0), screen));
    player->show();
    platform::DoEvents();
    if (!player)
        return;
    if (frmMain* main = Program().MainWindow())
        main->hide();
    player->activateWindow();
    player->setFocus();
    player->MxsSlide->setFileFolder(slide->Path());
    player->MxsSlide->Show(slide, true, true, 1.0f);
}

void frmPlayer::EndTest()
{
    MxsSlide->setAbort(true);
    MxsSlide->StopAll();
    hide();
    if (frmMain* main = Program().MainWindow()) {
        main->show();
        main->activateWindow();
    }
}

void frmPlayer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        EndTest();
    else if (event->key() == Qt::Key_Space)
        platform::StopRequest::Current()->Request();
    else
        QWidget::keyPressEvent(event);
}

} // namespace show
