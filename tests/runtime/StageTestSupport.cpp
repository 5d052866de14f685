/*
 * Gives the stage tests their running program, a stage inside a host widget, builders for slides
 * and files, and ways to wait or act while the stage is busy. StageTest's constructor starts the
 * program, moves the process into the test's folder and fixes global settings such as the screen
 * size; its destructor puts them back. The builders take pixels and colours with red in the low
 * byte, convert to twips and append to the slide, so the order of the calls is the order of the
 * objects. WaitFor, Later, When and HangGuard work through Qt timers and act only while an event
 * loop runs.
 */
#include "tests/runtime/StageTestSupport.h"

#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "model/MxTextFieldBox.h"
#include "model/classMovement.h"
#include "platform/core/Clock.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cstdlib>

namespace stagetest {

// Swaps the model's byte order into Qt's: red is in the lowest byte and blue in the third. For
// example 0x808000 has red 0, green 0x80 and blue 0x80.
QRgb Rgb(qint32 bgr)
{
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, qint32 bgr)
{
    // QImage::pixel gives no usable colour outside the picture, so such a point is reported as a
    // failure of its own.
    if (!image.valid(x, y))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " lies outside " << image.width() << "x"
                                             << image.height();
    const QRgb got = image.pixel(x, y), expected = Rgb(bgr);
    // Each channel may be off by 2, which allows for rounding when colours are converted or
    // pictures scaled: 0x80, or 128, accepts 126 to 130.
    if (std::abs(qRed(got) - qRed(expected)) <= 2 && std::abs(qGreen(got) - qGreen(expected)) <= 2
        && std::abs(qBlue(got) - qBlue(expected)) <= 2)
        return ::testing::AssertionSuccess();
    // The alpha byte is masked off. Both values are printed with red first, the reverse of the
    // order in which the caller wrote the colour.
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << (got & 0xFFFFFF)
                                         << ", expected " << (expected & 0xFFFFFF);
}

// Tests the condition before the clock, so one that already holds gives true even with a time of
// 0. The result is false once the time has run out.
bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    const qint64 end = platform::MonotonicMilliseconds() + milliseconds;
    while (!done()) {
        if (platform::MonotonicMilliseconds() >= end)
            return false;
        // A short event loop is run instead of sleeping, because timers, videos and signals in
        // this thread would stand still during a sleep.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Runs the action once from the event loop. If the context is destroyed before then, the action is
// dropped.
void Later(QObject* context, int milliseconds, std::function<void()> action)
{
    QTimer::singleShot(milliseconds, context, std::move(action));
}

// Aborts the stage if the guard is still alive when the time is up. The handler keeps a pointer to
// the guard, so the guard must stay where it was built; leaving its scope destroys the timer and
// with it the pending abort.
HangGuard::HangGuard(runtime::MxSlide* stage) : m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, stage, [this, stage] {
        m_fired = true;
        stage->setAbort(true);
    });
    m_timer->start(testsupport::kEventWaitMilliseconds);
}

// Defined here, where QTimer is a complete type, as the unique_ptr needs to delete it.
HangGuard::~HangGuard() = default;

// Polls every 5 ms and runs the action once, the first time the condition holds. The timer is a
// child of the context, so it ends with the context if that moment never comes.
void When(QObject* context, std::function<bool()> ready, std::function<void()> action)
{
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ready = std::move(ready), action = std::move(action)] {
        if (!ready())
            return;
        // Stopped before the action runs, since the action may show a slide and so run events; a
        // further tick would start it again. deleteLater keeps the timer, and the action stored
        // with it, alive until control is back in the loop that called this handler.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start(5);
}

namespace {

model::ModelServices StageServices()
{
    model::ModelServices services = model::ModelServices::WithoutDialogs();
    services.textFieldBoxes = model::MxTextFieldBoxes();
    return services;
}

} // namespace

// The lambda refers to the constructor's parameters and moves out of them, so it serves for one
// call, made while this constructor is running.
StageProgram::StageProgram(common::AppContext::Variant variant, runtime::RuntimeServices services)
    : ScopedProgram([&]() -> common::AppContext& {
          return runtime::StartProgram(std::move(variant), common::ProgramServices(), StageServices(),
                                       std::move(services));
      })
{
}

// The previous folder is kept for the destructor before the body changes it.
StageTest::StageTest(common::AppContext::Variant variant, runtime::RuntimeServices services)
    : m_previousFolder(platform::CurrentFolder()), m_program(std::move(variant), std::move(services))
{
    // From here on the plain file names used in the slides are looked up in the test's own folder.
    platform::SetCurrentFolder(common::Utility::SetBackslash(folder.Suite(QString()), true));
    common::Utility::SetErrorLogPath(folder.Suite(QStringLiteral("MxError.log")));
    // A fixed screen size keeps the results independent of the machine's display.
    platform::ScreenMetrics::SetSizeForTests(QSize(1024, 768));
    model::classMovement::SetPace(0, 0);
    host.resize(420, 320);
    stage = new runtime::MxSlide(&host);
    stage->setMxSound(&sound);
    sound.Inizialize();
}

StageTest::~StageTest()
{
    // The stage goes first, while the sound object it was given still exists. Deleting a child
    // also removes it from its parent, so the host won't delete it a second time.
    delete stage;
    model::classMovement::SetPace(16, 8);
    platform::ScreenMetrics::SetSizeForTests(QSize());
    common::Utility::SetErrorLogPath(QString());
    platform::SetCurrentFolder(m_previousFolder);
}

// Writes a picture of one colour in the format its extension names, and returns the name so that a
// call can stand directly in a frame list.
QString StageTest::Picture(const QString& name, int width, int height, qint32 bgr) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Rgb(bgr));
    image.save(folder.Host(name));
    return name;
}

QString StageTest::Wave(const QString& name, int milliseconds) const
{
    // The sample count is 44100 times the milliseconds over 1000, so 200 ms give 8820 samples. The
    // product is an int, which holds for lengths up to 48695 ms.
    folder.Write(name, soundtest::Wav(44100, 1, 16, soundtest::Constant(1000, 44100 * milliseconds / 1000)));
    return name;
}

QString StageTest::CopyFixtureVideo(const char* fixture, const QString& name) const
{
    QFile source(QStringLiteral(VIDEO_FIXTURES "/") + QLatin1String(fixture));
    source.open(QIODevice::ReadOnly);
    folder.Write(name, source.readAll());
    return name;
}

// Advances the mixer by hand and throws the output away. Frames are taken as the difference of two
// running totals, so rounding doesn't add up: at 44100 frames a second two calls of 5 ms give 220
// and 221, together the 441 of 10 ms.
void StageTest::Render(int milliseconds)
{
    const auto frameAt = [](qint64 ms) { return ms * platform::sound::Mixer::kRate / 1000; };
    const int frames = int(frameAt(m_renderedMs + milliseconds) - frameAt(m_renderedMs));
    m_renderedMs += milliseconds;
    // Each frame holds two samples, one for each channel.
    std::vector<float> out(size_t(2 * frames));
    mixer.Render(out.data(), frames);
}

std::shared_ptr<model::classPlyDocument> StageTest::Slide(int width, int height, qint32 bgr) const
{
    auto slide = std::make_shared<model::classPlyDocument>();
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setWidth(width * kTwips);
    background->setHeight(height * kTwips);
    background->setAutosize(4);
    background->setBackColor(bgr);
    // The background goes in first, so objects added later are drawn over it.
    slide->AddObj(background);
    return slide;
}

std::shared_ptr<model::classMxObjShape> StageTest::AddShape(model::classPlyDocument& slide, int x, int y, int w, int h,
                                                            qint32 bgr) const
{
    auto shape = std::make_shared<model::classMxObjShape>();
    // Left and top are cut to 16 bits, so a pixel position times kTwips must not exceed 32767.
    // Width and height aren't narrowed here.
    shape->setLeft(qint16(x * kTwips));
    shape->setTop(qint16(y * kTwips));
    shape->setWidth(w * kTwips);
    shape->setHeight(h * kTwips);
    shape->setBackStyle(1);
    shape->setBackColor(bgr);
    // Without a border the whole area has the fill colour, so a probe near the edge works as well
    // as one in the middle.
    shape->setBorderWidth(0);
    slide.AddObj(shape);
    return shape;
}

std::shared_ptr<model::classMxObjImage> StageTest::AddImage(model::classPlyDocument& slide, const QString& file, int x,
                                                            int y, int w, int h) const
{
    auto image = std::make_shared<model::classMxObjImage>();
    // Only the name is stored; the caller writes the file, usually by passing the result of
    // Picture.
    image->setFileName(file);
    image->setAutosize(2);
    image->setLeft(qint16(x * kTwips));
    image->setTop(qint16(y * kTwips));
    image->setWidth(w * kTwips);
    image->setHeight(h * kTwips);
    slide.AddObj(image);
    return image;
}

std::shared_ptr<model::classMxObjText> StageTest::AddText(model::classPlyDocument& slide, qint32 kind, int x, int y,
                                                          int w, int h, qint32 boxBgr) const
{
    auto text = std::make_shared<model::classMxObjText>(kind);
    // Called before the setters, so the values below stand whatever it sets.
    text->Initialize();
    text->setText(QStringLiteral("Testo"));
    text->setFontName(QStringLiteral("Arial"));
    text->setBackStyle(1);
    text->setBackColor(boxBgr);
    text->setLeft(qint16(x * kTwips));
    text->setTop(qint16(y * kTwips));
    text->setWidth(w * kTwips);
    text->setHeight(h * kTwips);
    slide.AddObj(text);
    return text;
}

std::shared_ptr<model::classMxObjAnimation> StageTest::AddAnimation(model::classPlyDocument& slide,
                                                                    const QStringList& frames, int x, int y, int w,
                                                                    int h) const
{
    auto animation = std::make_shared<model::classMxObjAnimation>();
    // The frames are copied into a list of the object's own, so several animations built from one
    // list don't share it.
    animation->setFrameList(std::make_shared<QStringList>(frames));
    animation->setLeft(qint16(x * kTwips));
    animation->setTop(qint16(y * kTwips));
    animation->setWidth(w * kTwips);
    animation->setHeight(h * kTwips);
    slide.AddObj(animation);
    return animation;
}

// Adds the object alone. The video file and its still have to be written by the caller before the
// slide is shown.
std::shared_ptr<model::classMxObjVideo> StageTest::AddVideo(model::classPlyDocument& slide, const QString& file, int x,
                                                            int y, int w, int h) const
{
    auto video = std::make_shared<model::classMxObjVideo>();
    video->setFileName(file);
    video->setAutosize(2);
    video->setLeft(qint16(x * kTwips));
    video->setTop(qint16(y * kTwips));
    video->setWidth(w * kTwips);
    video->setHeight(h * kTwips);
    slide.AddObj(video);
    return video;
}

// Arms an effect with a coarse grain and no delay so that it ends quickly. A test that wants a
// delay sets it after this call.
void StageTest::QuickEffect(model::SlideObject& object, int effect)
{
    object.FxEffect().setMEffect(effect);
    object.FxEffect().setMGrain(256);
    object.FxEffect().setMDelay(0);
}

} // namespace stagetest
