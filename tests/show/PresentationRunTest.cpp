// The presentation run in the player window: order, waits, click waits,
// back and forward, looping, Esc, missing slides, the language question,
// and the single-slide trial.
#include "ShowTestSupport.h"

#include "common/frmCountry.h"
#include "common/frmFileDialog.h"
#include "model/classFxEffect.h"
#include "model/classMxObjBackg.h"
#include "model/classPlyDocument.h"
#include "platform/core/Clock.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/MxSlide.h"
#include "show/Global.h"
#include "show/PresentationRun.h"
#include "show/Slidevue.h"
#include "show/frmMain.h"
#include "show/frmPlayer.h"
#include "platform/core/UserPaths.h"

#include <QAction>
#include <QDialog>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

using namespace showtest;

namespace {

constexpr int kTpp = 15;

// Watches the player's stage every few milliseconds and writes down each
// slide colour that comes into view, with its time; actions fire a while
// after the n-th slide came into view. Watching every 0 milliseconds looks
// at each pass of the event loop, wherever the run lets events run, so it
// sees every state that the run lets the screen show, on any machine.
class StageWatch
{
public:
    explicit StageWatch(int milliseconds = 4)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start(milliseconds);
        // Each slide also as soon as the run has shown it, however short its wait.
        QObject::connect(&show::frmPlayer::Instance(), &show::frmPlayer::SlideShown, &m_timer, [this] { Look(); });
    }

    // Letters of the slides in the order they came into view ("RGB"), "K" for
    // black, "W" for the white of an empty stage.
    QString order;
    std::vector<double> times;
    // A sample of the middle of the stage that was neither the slide before nor the next.
    int blackSamples = 0;

    // Runs the action after the given milliseconds once the slide number
    // (from 0, counted as they come into view) shows.
    void At(int shown, int milliseconds, std::function<void()> action)
    {
        m_actions[shown].push_back({milliseconds, std::move(action)});
    }

    double Interval(int from) const { return times[size_t(from + 1)] - times[size_t(from)]; }

private:
    void Look()
    {
        show::frmPlayer* player = show::frmPlayer::Loaded();
        if (!player || !player->isVisible())
            return;
        runtime::MxSlide* stage = player->MxsSlide;
        if (stage->width() < 4)
            return;
        // What the player window shows at the middle of the stage.
        const QPoint middle = stage->geometry().center();
        const QImage picture = player->grab(QRect(middle, QSize(1, 1))).toImage();
        if (picture.isNull())
            return;
        const QRgb pixel = picture.pixel(0, 0) & 0xFFFFFF;
        QChar letter;
        switch (pixel) {
        case 0xFF0000: letter = QLatin1Char('R'); break;
        case 0x00FF00: letter = QLatin1Char('G'); break;
        case 0x0000FF: letter = QLatin1Char('B'); break;
        case 0xFFFFFF: letter = QLatin1Char('W'); break;
        case 0x000000:
            // The black player before the first slide is not counted.
            if (order.isEmpty())
                return;
            letter = QLatin1Char('K');
            ++blackSamples;
            break;
        default: return;
        }
        if (!order.isEmpty() && order.back() == letter)
            return;
        order += letter;
        times.push_back(platform::MonotonicSeconds());
        const auto found = m_actions.find(int(order.size()) - 1);
        if (found == m_actions.end())
            return;
        for (auto& [delay, action] : found->second)
            QTimer::singleShot(delay, action);
    }

    QTimer m_timer;
    std::map<int, std::vector<std::pair<int, std::function<void()>>>> m_actions;
};

class Run : public ShowTest
{
protected:
    void SetUp() override { Start(); }
    void TearDown() override { show::frmPlayer::Unload(); }

    // A slide of one colour (0x00BBGGRR) and size; with a transition of the
    // given tenths of a second on its background.
    QString Coloured(const QString& name, qint32 colour, int width = 320, int height = 240, int transition = 0)
    {
        return SlideFile(name, width, height, [&](model::classPlyDocument& slide) {
            auto& background = static_cast<model::classMxObjBackg&>(*slide.Item(1));
            background.setBackColor(colour);
            background.setAutosize(4);
            WithTransition(background, transition);
        });
    }
    // A wipe from the left of the given tenths of a second.
    static void WithTransition(model::classMxObjBackg& background, int tenths)
    {
        if (tenths > 0) {
            background.FxEffect().setMEffect(1);
            background.FxEffect().setMGrain(4);
            background.FxEffect().setMDelay(tenths);
        }
    }

    show::RunPlan Plan(std::vector<std::pair<QString, qint16>> items)
    {
        show::RunPlan plan;
        for (auto& [slide, wait] : items)
            plan.items.push_back({slide, wait});
        return plan;
    }

    QString Red() { return Coloured(QStringLiteral("r.ply"), 0x0000FF); }
    QString Green() { return Coloured(QStringLiteral("g.ply"), 0x00FF00); }
    QString Blue() { return Coloured(QStringLiteral("b.ply"), 0xFF0000); }

    static show::frmPlayer& Player() { return show::frmPlayer::Instance(); }
    static void Key(Qt::Key key) { QTest::keyClick(&Player(), key); }
    static void Click(Qt::MouseButton button)
    {
        QTest::mouseClick(Player().MxsSlide, button, Qt::NoModifier, QPoint(5, 5));
    }
    // The action once the run waits for a click (its pointer shows), looked
    // for again from the event loop: a click that comes while a slow machine
    // still shows the slide counts for nothing.
    static std::function<void()> InClickWait(std::function<void()> action, int triesLeft = 4000)
    {
        return [action, triesLeft] {
            if (platform::ScreenPointerPicture() == Player().imgWaitClick || triesLeft <= 0)
                action();
            else
                QTimer::singleShot(5, InClickWait(action, triesLeft - 1));
        };
    }

    // After the run: the player hidden, the main window back, no run going on.
    void ExpectOver()
    {
        EXPECT_FALSE(Player().isVisible());
        EXPECT_TRUE(Main().isVisible());
        EXPECT_FALSE(show::Program().PresentationRunning);
    }
};

TEST_F(Run, SecondsAndClickWaitsGoOnAndBack)
{
    // R waits 1 s, G waits for a click, B 1 s. On G the right button goes
    // back to R; Right during R's wait does not skip it; the left button on
    // G goes on to B.
    auto plan = Plan({{Red(), 1}, {Green(), -1}, {Blue(), 1}});
    StageWatch watch;
    watch.At(0, 300, [] { Key(Qt::Key_Right); });
    watch.At(1, 100, InClickWait([] { Click(Qt::RightButton); }));
    watch.At(2, 200, [] { Key(Qt::Key_Right); });
    watch.At(3, 100, InClickWait([] { Click(Qt::LeftButton); }));
    const double start = platform::MonotonicSeconds();
    show::PlayPresentation(plan);
    const double took = platform::MonotonicSeconds() - start;

    EXPECT_EQ(watch.order, QStringLiteral("RGRGB"));
    ASSERT_EQ(watch.times.size(), 5u);
    for (int from : {0, 2}) {
        // Waits of seconds from their real start: never early, never much late.
        EXPECT_GE(watch.Interval(from), 0.98) << from;
        EXPECT_LE(watch.Interval(from), 1.25) << from;
    }
    EXPECT_GE(took - (watch.times[4] - start), 0.98);
    EXPECT_LE(took, 8.0);
    ExpectOver();
}

TEST_F(Run, LoopGoesToTheFirstAndBackOnTheFirstEnds)
{
    // Every slide waits for a click; after B comes R again; Left arrow on
    // the first slide ends the run, looping or not.
    auto plan = Plan({{Red(), 5}, {Green(), 5}, {Blue(), 5}});
    plan.delayMode = -1;
    plan.loop = true;
    StageWatch watch;
    watch.At(0, 50, InClickWait([] { Key(Qt::Key_Right); }));
    watch.At(1, 50, InClickWait([] { Click(Qt::LeftButton); }));
    watch.At(2, 50, InClickWait([] { Key(Qt::Key_Right); }));
    watch.At(3, 50, InClickWait([] { Key(Qt::Key_Left); }));
    show::PlayPresentation(plan);
    EXPECT_EQ(watch.order, QStringLiteral("RGBR"));
    ExpectOver();
}

TEST_F(Run, PresentationWideSecondsOverrideTheItems)
{
    auto plan = Plan({{Red(), -1}, {Green(), -1}});
    plan.delayMode = 0;
    StageWatch watch;
    show::PlayPresentation(plan);
    EXPECT_EQ(watch.order, QStringLiteral("RG"));
    ExpectOver();
}

TEST_F(Run, EscDuringAnEffectEndsTheRunAtOnce)
{
    // A 5 s transition on the second slide; Esc once it has begun.
    auto plan = Plan({{Red(), 0}, {Coloured(QStringLiteral("slow.ply"), 0x00FF00, 320, 240, 50), 1},
                      {Blue(), 1}});
    StageWatch watch;
    double escAt = 0;
    watch.At(1, 0, [&] {
        escAt = platform::MonotonicSeconds();
        Key(Qt::Key_Escape);
    });
    show::PlayPresentation(plan);
    ASSERT_GT(escAt, 0);
    EXPECT_LT(platform::MonotonicSeconds() - escAt, 2.5); // the effect would take 5 s
    EXPECT_FALSE(watch.order.contains(QLatin1Char('B')));
    ExpectOver();
}

TEST_F(Run, ClosingThePlayerEndsTheRunAsEsc)
{
    auto plan = Plan({{Red(), -1}, {Green(), -1}});
    StageWatch watch;
    watch.At(0, 50, [] { Player().close(); });
    show::PlayPresentation(plan);
    EXPECT_EQ(watch.order, QStringLiteral("R"));
    ExpectOver();
}

TEST_F(Run, MissingSlideIsToldAndTheRunGoesOn)
{
    const QString missing = Suite(QStringLiteral("manca.ply"));
    auto plan = Plan({{Red(), 0}, {missing, 0}, {Blue(), 0}});
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    StageWatch watch;
    show::PlayPresentation(plan);
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Manca la diapositiva ") + platform::ShownPath(missing) + QLatin1Char('.')});
    EXPECT_EQ(watch.order, QStringLiteral("RB"));
    ExpectOver();
}

TEST_F(Run, ProtectedSlideIsRefusedByTheEditorsRun)
{
    const QString green = Green();
    QByteArray bytes = Read(QStringLiteral("g.ply"));
    bytes.replace(0, 8, model::classPlyDocument::msID_ReadOnly());
    Write(QStringLiteral("g.ply"), bytes);
    auto plan = Plan({{Red(), 0}, {green, 0}, {Blue(), 0}});
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    StageWatch watch;
    show::PlayPresentation(plan);
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("La diapositiva è protetta e non può essere modificata")});
    EXPECT_EQ(watch.order, QStringLiteral("RB"));
    ExpectOver();
}

TEST_F(Run, LoopOfSlidesThatCannotBeShownStopsAfterOneRound)
{
    const QString a = Suite(QStringLiteral("a.ply"));
    const QString b = Suite(QStringLiteral("b.ply"));
    auto plan = Plan({{a, 0}, {b, 0}});
    plan.loop = true;
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    show::PlayPresentation(plan);
    EXPECT_EQ(Prompts().Messages(), (QStringList{QStringLiteral("Manca la diapositiva ") + platform::ShownPath(a) + QLatin1Char('.'),
                                                 QStringLiteral("Manca la diapositiva ") + platform::ShownPath(b) + QLatin1Char('.')}));
    ExpectOver();
}

TEST_F(Run, WithoutSlidesNothingRuns)
{
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    show::PlayPresentation(show::RunPlan());
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Nessuna diapositiva è stata inserita nella lista.")});
    EXPECT_TRUE(show::frmPlayer::Loaded() == nullptr || !show::frmPlayer::Loaded()->isVisible());
    EXPECT_TRUE(Main().isVisible());
}

TEST_F(Run, LanguageQuestionCancelledPlaysNothing)
{
    auto plan = Plan({{Red(), 0}});
    plan.askLanguage = true;
    StageWatch watch;
    QString caption;
    WithDialog(
        [&](QDialog& dialog) {
            caption = dialog.windowTitle();
            dialog.reject();
        },
        [&] { show::PlayPresentation(plan); });
    EXPECT_EQ(caption, QStringLiteral("Language"));
    EXPECT_TRUE(watch.order.isEmpty());
    ExpectOver();
}

TEST_F(Run, EachSlideComesInOverTheOneBeforeAndTheScreenNeverGoesBlack)
{
    // Slides of colours and of pictures, of one size and another, with and
    // without a transition on their background, watched at every pass of
    // the event loop. A slide of the same size comes in over the one
    // before, its transition starting from it; one of another size is
    // centred again on the cleared player, the one before staying on the
    // screen until it comes into view. A transition on an empty stage starts
    // from its white, never from the look it brings in.
    const auto coloured = [this](const char* name, qint32 colour, int width, int height, int transition) {
        return Coloured(QString::fromLatin1(name), colour, width, height, transition);
    };
    const auto picture = [this](const char* name, QColor colour, int width, int height, int transition) {
        const QString file = QString::fromLatin1(name) + QStringLiteral(".bmp");
        Picture(file, colour, QSize(width, height));
        return SlideFile(QString::fromLatin1(name) + QStringLiteral(".ply"), width, height,
                         [&](model::classPlyDocument& slide) {
            auto& background = static_cast<model::classMxObjBackg&>(*slide.Item(1));
            background.setFileName(file);
            background.setAutosize(0);
            WithTransition(background, transition);
        });
    };
    struct Case
    {
        const char* name;
        std::vector<std::pair<QString, qint16>> items;
        const char* order;
    };
    const Case cases[] = {
        {"colours", {{coloured("r", 0x0000FF, 320, 240, 0), 0}, {coloured("g", 0x00FF00, 320, 240, 5), 0},
                     {coloured("big", 0xFF0000, 400, 300, 0), 0}, {coloured("r2", 0x0000FF, 320, 240, 3), 0}},
         "RGBWR"},
        {"pictures", {{picture("pr", Qt::red, 320, 240, 3), 0}, {picture("pg", Qt::green, 320, 240, 3), 0},
                      {picture("pb", Qt::blue, 400, 300, 0), 0}, {picture("pr2", Qt::red, 320, 240, 3), 0}},
         "WRGBWR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageWatch watch(0);
        std::vector<QPoint> places;
        for (int shown = 0; shown < 6; ++shown)
            watch.At(shown, 0, [&] { places.push_back(Player().MxsSlide->pos()); });
        show::PlayPresentation(Plan(c.items));
        EXPECT_EQ(watch.order, QString::fromLatin1(c.order));
        EXPECT_EQ(watch.blackSamples, 0);
        // Where the blue slide of 400 x 300 and the last one of 320 x 240 stood.
        const qsizetype blue = watch.order.indexOf(QLatin1Char('B'));
        ASSERT_TRUE(blue >= 0 && blue < qsizetype(places.size()));
        const QSize screen = Player().size();
        EXPECT_EQ(places[size_t(blue)], QPoint((screen.width() - 400) / 2, (screen.height() - 300) / 2));
        EXPECT_EQ(places.back(), QPoint((screen.width() - 320) / 2, (screen.height() - 240) / 2));
        ExpectOver();
    }
}

TEST_F(Run, PlayCommandOfTheOpenPresentationRunsIt)
{
    Red();
    Green();
    Write(QStringLiteral("p.shw"), "[Brevano Show - Presentazione]\r\n 320 , 240 \r\n 0 \r\noff\r\non\r\noff\r\noff\r\n"
                                   "None\r\nNone\r\nNone\r\nNone\r\noff\r\n 100 , 100 \r\nr.ply,-1\r\ng.ply,-1\r\n");
    show::Global::OpenShowDocument(Suite(QStringLiteral("p.shw")));
    StageWatch watch;
    Main().mnuFilePlay->trigger();
    EXPECT_EQ(watch.order, QStringLiteral("RG"));
    ExpectOver();
}

TEST_F(Run, SlideTrialShowsFullScreenAndAClickBringsTheMainWindowBack)
{
    NewSlide(QStringLiteral("prova.ply"), 640, 480);
    show::Global::TestSlide();
    ASSERT_TRUE(Player().isVisible());
    EXPECT_FALSE(Main().isVisible());
    EXPECT_EQ(Player().MxsSlide->size(), QSize(640, 480));
    Click(Qt::LeftButton);
    EXPECT_FALSE(Player().isVisible());
    EXPECT_TRUE(Main().isVisible());

    show::Global::TestSlide();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Player().isVisible());
    EXPECT_TRUE(Main().isVisible());
}

} // namespace

namespace {

// The stand-alone player, started as its main() starts it.
class Player : public ShowTest
{
protected:
    void SetUp() override { StartContext([]() -> common::AppContext& { return show::Slidevue::StartProgram(); }); }
    void TearDown() override { show::frmPlayer::Unload(); }

    QString Coloured(const QString& name, qint32 colour)
    {
        return SlideFile(name, 320, 240, [&](model::classPlyDocument& slide) {
            auto& background = static_cast<model::classMxObjBackg&>(*slide.Item(1));
            background.setBackColor(colour);
            background.setAutosize(4);
        });
    }

    // A presentation file written by hand: the slides with no wait.
    QString Presentation(const QString& name, const QStringList& slides)
    {
        QByteArray text = "[Brevano Show - Presentazione]\r\n 320 , 240 \r\n-2 \r\noff\r\non\r\noff\r\noff\r\n"
                          "None\r\nNone\r\nNone\r\nNone\r\noff\r\n 100 , 100 \r\n";
        for (const QString& slide : slides)
            text += slide.toLatin1() + ",0\r\n";
        Write(name, text);
        return Suite(name);
    }
};

TEST_F(Player, PlaysThePresentationAndProtectedSlides)
{
    Coloured(QStringLiteral("le pres/r.ply"), 0x0000FF);
    Coloured(QStringLiteral("le pres/g.ply"), 0x00FF00);
    // A copy protected for the player, as the package builder writes it.
    QByteArray protectedSlide = Read(QStringLiteral("le pres/g.ply"));
    protectedSlide.replace(0, 8, model::classPlyDocument::msID_ReadOnly());
    Write(QStringLiteral("le pres/g.ply"), protectedSlide);
    Presentation(QStringLiteral("le pres/p.shw"), {QStringLiteral("r.ply"), QStringLiteral("g.ply")});

    StageWatch watch;
    // The host path of the command line, blanks and all, is one path.
    EXPECT_EQ(show::Slidevue::Main(Host(QStringLiteral("le pres/p.shw"))), show::Slidevue::kPlayed);
    EXPECT_EQ(watch.order, QStringLiteral("RG"));
    EXPECT_EQ(show::frmPlayer::Loaded(), nullptr);
    EXPECT_EQ(Prompts().Messages(), QStringList());
}

TEST_F(Player, FilesThatCannotBePlayedEndWithOne)
{
    const QString slide = SlideFile(QStringLiteral("una.ply"), 320, 240);
    const QString missing = Suite(QStringLiteral("manca.shw"));
    Write(QStringLiteral("rotto.shw"), "[Brevano Show - presentazione]\r\n");
    const struct
    {
        QString file;
        QString message;
    } cases[] = {
        {missing, QStringLiteral("Non è possibile trovare il file ") + platform::ShownPath(missing) + QLatin1Char('.')},
        {slide, QStringLiteral("Il file ") + platform::ShownPath(slide) + QStringLiteral(" non è riconosciuto come una diapositiva o presentazione")},
        {Suite(QStringLiteral("rotto.shw")),
         platform::ShownPath(Suite(QStringLiteral("rotto.shw"))) + QChar(10) + QStringLiteral("Formato del file non valido.")},
    };
    for (const auto& c : cases) {
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        EXPECT_EQ(show::Slidevue::Main(c.file), show::Slidevue::kNotPlayed) << c.file.toStdString();
        ASSERT_FALSE(Prompts().Messages().isEmpty());
        EXPECT_EQ(Prompts().Messages().last(), c.message);
    }
}

TEST_F(Player, WithoutAFileTheOpenDialogOffersPresentations)
{
    QStringList types;
    QString title;
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            title = form.windowTitle();
            for (int i = 0; i < form.cboFileType->count(); ++i)
                types << form.cboFileType->itemText(i);
            form.CmbAnnulla->click();
        },
        [&] { EXPECT_EQ(show::Slidevue::Main(QString()), show::Slidevue::kPlayed); });
    EXPECT_EQ(title, QStringLiteral("Scegli il documento da aprire"));
    EXPECT_EQ(types, QStringList{QStringLiteral("Presentazione Show (*.shw)")});
    EXPECT_EQ(show::frmPlayer::Loaded(), nullptr);

    // A chosen presentation plays.
    Coloured(QStringLiteral("scelta/r.ply"), 0x0000FF);
    Presentation(QStringLiteral("scelta/p.shw"), {QStringLiteral("r.ply")});
    StageWatch watch;
    AnswerFileDialog(Suite(QStringLiteral("scelta/p.shw")),
                     [&] { EXPECT_EQ(show::Slidevue::Main(QString()), show::Slidevue::kPlayed); });
    EXPECT_EQ(watch.order, QStringLiteral("R"));
}

} // namespace
