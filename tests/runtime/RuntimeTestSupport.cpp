/*
 * Sets up a whole program for sound tests, with a traced media control over a mixer that advances
 * only when asked. SoundTest first builds the control, then starts the program with it, and last
 * points the process-wide current folder and error log at its own folder; its destructor puts
 * these back. Playback moves with Render and the recorder's input with clockMs, two clocks a test
 * advances separately.
 */
#include "RuntimeTestSupport.h"

#include "common/Utility.h"

#include "platform/core/HostPaths.h"
#include "platform/sound/AudioCapture.h"
#include "platform/sound/MciInterpreter.h"
#include "platform/sound/SoundRecorder.h"

#include <vector>

namespace runtimetest {

namespace {

model::ModelServices NoDialogs()
{
    model::ModelServices services;
    services.dialogs = model::NoService;
    services.buttonDialogs = model::NoService;
    services.documentDialogs = model::NoService;
    services.slideDialogs = model::NoService;
    services.buttonLibraryDialog = model::NoService;
    return services;
}

// Refuses to start, which lets a test take the path of a recorder without a working input.
class DeadInput : public platform::sound::AudioCapture
{
public:
    bool Start(Sink) override { return false; }
    void Stop() override {}
};

runtime::RuntimeServices WithMedia(std::shared_ptr<runtime::MediaControl> media)
{
    runtime::RuntimeServices services;
    services.mediaControl = std::move(media);
    return services;
}

} // namespace

// The lambda refers to the constructor's parameters and moves out of them, so the base must run it
// at once and a single time.
ScopedRuntimeProgram::ScopedRuntimeProgram(common::AppContext::Variant variant, runtime::RuntimeServices services)
    : ScopedProgram([&]() -> common::AppContext& {
          return runtime::StartProgram(std::move(variant), common::ProgramServices(), NoDialogs(),
                                       std::move(services));
      })
{
}

// The factory keeps references to the mixer and the clock, so both must outlive this control. Each
// recorder it makes gets an input of its own.
TracedMediaControl::TracedMediaControl(platform::sound::Mixer& mixer, const qint64& clockMs, bool inputWorks)
    : MediaControl(std::make_unique<platform::sound::MciInterpreter>([&mixer, &clockMs, inputWorks] {
          std::unique_ptr<platform::sound::AudioCapture> input;
          if (inputWorks)
              input = platform::sound::AudioCapture::CreateNull([&clockMs] { return clockMs; });
          else
              input = std::make_unique<DeadInput>();
          return std::make_unique<platform::sound::SoundRecorder>(mixer, std::move(input));
      }))
{
}

int TracedMediaControl::Send(const QString& command, QString* answer)
{
    // Status queries are still carried out, just not listed. The match needs lower case and the
    // space.
    if (!command.startsWith(QLatin1String("status ")))
        commands << command;
    return MediaControl::Send(command, answer);
}

SoundTest::SoundTest(common::AppContext::Variant variant)
    : media(std::make_shared<TracedMediaControl>(mixer, clockMs))
    , m_previousFolder(platform::CurrentFolder())
    , m_program(std::move(variant), WithMedia(media))
{
    platform::SetCurrentFolder(common::Utility::SetBackslash(folder.Suite(QString()), true));
    common::Utility::SetErrorLogPath(folder.Suite(QStringLiteral("MxError.log")));
}

// Runs before the members are destroyed, so the process leaves the test's folder while that folder
// still exists.
SoundTest::~SoundTest()
{
    common::Utility::SetErrorLogPath(QString());
    platform::SetCurrentFolder(m_previousFolder);
}

void SoundTest::Render(int milliseconds)
{
    // Whole frames of the time mixed so far, so that short steps add up.
    const auto frameAt = [](qint64 ms) { return ms * platform::sound::Mixer::kRate / 1000; };
    // Rounding the running total avoids losing fractions: at 44100 frames a second, ten steps of 1
    // ms give 441 frames, where ten separate roundings would give 440.
    const int frames = int(frameAt(m_renderedMs + milliseconds) - frameAt(m_renderedMs));
    m_renderedMs += milliseconds;
    std::vector<float> out(size_t(2 * frames));
    mixer.Render(out.data(), frames);
}

void SoundTest::UseMedia(std::shared_ptr<TracedMediaControl> control)
{
    // Copied before the move in the next statement, which leaves control empty.
    media = control;
    common::App().Get<runtime::RuntimeProgram>()->services.mediaControl = std::move(control);
}

QString SoundTest::WriteWave(const QString& name, int milliseconds, int rate) const
{
    // One sample per frame: 100 ms at 44100 gives 4410 samples.
    return folder.Write(name, soundtest::Wav(rate, 1, 16, soundtest::Constant(1000, rate * milliseconds / 1000)));
}

} // namespace runtimetest
