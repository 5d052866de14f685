#include "show/PresentationRun.h"

#include "show/Global.h"
#include "show/ShowProgram.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"
#include "show/frmPlayer.h"

#include "common/Utility.h"
#include "common/classCountry.h"
#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"
#include "model/classSoundTrack.h"
#include "platform/core/Clock.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"

#include <QPointer>
#include <QScopeGuard>

namespace show {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
// How often a click wait looks at its flags while it sleeps.
constexpr int kLookMilliseconds = 10;

// The language the program shows: the editing surface's.
qint32 CurrentLanguage()
{
    frmBuilder* surface = Program().Builder();
    return surface ? surface->mxsSlide->Country() : 0;
}

// One run: the player window, the slide being shown and the flags that end it.
class Run
{
public:
    Run(const RunPlan& plan, frmPlayer& player)
        : m_plan(plan)
        , m_program(Program())
        , m_player(&player)
        , m_slide(std::make_shared<model::classPlyDocument>())
    {
    }

    // The run is to end: Esc, the window gone or hidden, the program ending.
    bool Stopped() const
    {
        return !m_player || m_program.PresentationAbort || platform::Quitting() || !m_player->isVisible();
    }

    void Play(qint32 language);

private:
    bool ShowItem(const RunPlan::Item& item);
    void ShowSlide();
    void WaitSeconds(int seconds);
    // The click wait: true when it asked for the previous slide.
    bool WaitClick();

    const RunPlan& m_plan;
    ShowProgram& m_program;
    QPointer<frmPlayer> m_player;
    std::shared_ptr<model::classPlyDocument> m_slide;
};

void Run::Play(qint32 language)
{
    runtime::MxSound* sound = m_player->MxsSound;
    sound->Inizialize();
    sound->setCountry(language);
    m_player->MxsSlide->setCountry(language);
    m_player->MxsSlide->setMxSound(sound);
    if (m_plan.soundTrack) {
        sound->setSoundTrack(m_plan.soundTrack);
        sound->PlaySoundTrack();
    }
    const int count = int(m_plan.items.size());
    qint16 wait = 0;
    // Items in a row that could not be shown: a whole round of them ends a
    // looping run, which would otherwise repeat its warnings for ever.
    int unshown = 0;
    int i = 1;
    while (i <= count && !Stopped()) {
        const RunPlan::Item& item = m_plan.items[size_t(i - 1)];
        if (ShowItem(item))
            unshown = 0;
        else if (++unshown >= count && m_plan.loop)
            break;
        if (Stopped())
            break;
        if (m_plan.delayMode == -2)
            wait = item.wait;
        else if (m_plan.delayMode == -1)
            wait = -1;
        else if (m_plan.delayMode >= 0)
            wait = m_plan.delayMode;
        if (wait > 0) {
            WaitSeconds(wait);
        } else if (wait == -1) {
            if (WaitClick()) {
                if (i == 1)
                    break;
                i -= 2;
            }
        }
        if (i == count && m_plan.loop)
            i = 0;
        ++i;
    }
}

bool Run::ShowItem(const RunPlan::Item& item)
{
    if (!common::Utility::FileExists(item.slide)) {
        platform::MsgBox(QStringLiteral("Manca la diapositiva ") + platform::ShownPath(item.slide) + QLatin1Char('.'),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    m_slide->Clear();
    m_slide->setFileName(item.slide);
    // Bare file names inside the slide resolve in its folder.
    platform::SetCurrentFolder(common::Utility::GetPath(item.slide));
    const bool loaded = m_plan.acceptProtected ? m_slide->Load() : Global::LoadSlide(*m_slide);
    if (!loaded || m_slide->Count() < 1 || Stopped())
        return false;
    ShowSlide();
    return true;
}

void Run::ShowSlide()
{
    runtime::MxSlide* stage = m_player->MxsSlide;
    stage->UpdateBackg(false);
    // The slide's size is its background's; it shows centred, never scaled.
    const auto background = m_slide->Item(1);
    const int width = background->Width();
    const int height = background->Height();
    const int left = (m_player->width() * kTpp - width) / 2;
    const int top = (m_player->height() * kTpp - height) / 2;
    // Drawn over the previous slide only where it covers it exactly.
    const bool moved = !m_plan.slideOnSlide || stage->Left() != left || stage->top() != top;
    QPointer<frmPlayer> player = m_player;
    if (moved) {
        // The slide on the screen stays there, as a still picture, until the
        // next one comes into view on the cleared player.
        player->HoldStill();
        stage->hide();
        player->repaint();
        stage->Move(left, top, width, height);
        stage->show();
    }
    // However the slide's showing ends, the still goes with it.
    const auto release = qScopeGuard([player] {
        if (player)
            player->ReleaseStill();
    });
    stage->StopAll();
    if (!player)
        return;
    player->MxsSound->ReleasePauses();
    stage->Clear(moved);
    platform::DoEvents();
    if (!player || Stopped())
        return;
    if (m_plan.stopSound)
        player->MxsSound->StopSound(-2);
    stage->setFileFolder(m_slide->Path());
    player->ReleaseStillOnShow();
    stage->Show(m_slide, true, true, 1.0f);
    if (player)
        emit player->SlideShown();
}

void Run::WaitSeconds(int seconds)
{
    // From the wait's own start on the monotonic clock, sleeping in the event loop.
    const double due = double(platform::MonotonicMilliseconds()) + seconds * 1000.0;
    while (!Stopped() && double(platform::MonotonicMilliseconds()) < due)
        platform::WaitUntil(due, nullptr, &m_program.PresentationAbort);
}

bool Run::WaitClick()
{
    m_program.PlayerButton = 0;
    {
        const platform::ScopedScreenPointer pointer(m_player->imgWaitClick);
        while (m_program.PlayerButton == 0 && !Stopped())
            platform::WaitMilliseconds(kLookMilliseconds, &m_program.PresentationAbort);
    }
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    return m_program.PlayerButton == 2 && !Stopped();
}

} // namespace

RunPlan PlanOf(const model::classShwDocument& presentation)
{
    RunPlan plan;
    for (const auto& item : presentation.Items())
        plan.items.push_back({item.slide, item.wait});
    plan.delayMode = presentation.PresDelayMode();
    plan.loop = presentation.PresLoop();
    plan.slideOnSlide = presentation.PresSlideOnSlide();
    plan.stopSound = presentation.PresStopSound();
    plan.askLanguage = presentation.ShowCountry();
    plan.soundTrack = presentation.SoundTrack();
    return plan;
}

void PlayPresentation(const model::classShwDocument& presentation)
{
    PlayPresentation(PlanOf(presentation));
}

void PlayPresentation(const RunPlan& plan)
{
    ShowProgram& program = Program();
    if (plan.items.empty()) {
        platform::MsgBox(QStringLiteral("Nessuna diapositiva è stata inserita nella lista."),
                         platform::MsgIcon::Exclamation);
        return;
    }
    // The main window is hidden for the whole run: nothing starts a second one.
    if (program.PresentationRunning)
        return;
    program.PresentationRunning = true;
    program.PresentationAbort = false;
    const QString keptFolder = platform::CurrentFolder();
    qint32 language = CurrentLanguage();
    QPointer<frmPlayer> player = &frmPlayer::Instance();
    player->MxsSlide->Clear(true);
    player->ShowOverScreen();
    platform::DoEvents();
    if (frmMain* main = program.MainWindow())
        main->hide();
    bool play = player != nullptr;
    if (play && plan.askLanguage) {
        common::classCountry country;
        country.setCurrent(language);
        play = country.ShowDialog(true);
        language = country.Current();
        if (player)
            player->activateWindow();
    }
    if (play && player) {
        Run run(plan, *player);
        run.Play(language);
    }
    platform::SetCurrentFolder(keptFolder);
    program.PresentationRunning = false;
    if (frmMain* main = program.MainWindow()) {
        main->show();
        main->activateWindow();
    }
    if (player)
        player->HidePlayerForm();
}

} // namespace show
