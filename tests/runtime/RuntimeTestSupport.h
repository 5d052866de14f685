#pragma once

#include "tests/platform/sound/SoundFixtures.h"
#include "tests/support/ScopedProgram.h"

#include "runtime/MediaControl.h"
#include "runtime/RuntimeServices.h"

#include "platform/sound/Mixer.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace runtimetest {

// A program that plays documents for the length of a test, started with the
// runtime's StartProgram; it has no editing dialogs.
class ScopedRuntimeProgram : public testsupport::ScopedProgram
{
public:
    explicit ScopedRuntimeProgram(common::AppContext::Variant variant = common::AppContext::Variant(),
                                  runtime::RuntimeServices services = runtime::RuntimeServices());
};

// A media-control interface that keeps every command it is sent but the
// status queries, over recorders that play through the test's mixer and
// record silence from an input paced by the test's clock. With inputWorks
// false the input cannot start.
class TracedMediaControl : public runtime::MediaControl
{
public:
    TracedMediaControl(platform::sound::Mixer& mixer, const qint64& clockMs, bool inputWorks = true);

    int Send(const QString& command, QString* answer = nullptr) override;

    QStringList commands;
};

// A test with a program of its own, a mixer it drives frame by frame, a
// folder of sound files (the current folder), an error log in it, and a
// clock in milliseconds for the recorder's input.
class SoundTest : public ::testing::Test
{
protected:
    explicit SoundTest(common::AppContext::Variant variant = common::AppContext::Variant());
    ~SoundTest() override;

    platform::ScriptedPrompts& prompts() { return m_program.prompts(); }
    // Mixes the next milliseconds of every playing sound.
    void Render(int milliseconds);
    QByteArray Log() const { return folder.Read(QStringLiteral("MxError.log")); }
    // A wave file of the given length (44.1 kHz mono) in the folder; its
    // suite path.
    QString WriteWave(const QString& name, int milliseconds, int rate = 44100) const;
    // Puts another media-control interface in the program's services.
    void UseMedia(std::shared_ptr<TracedMediaControl> control);

    platform::sound::Mixer mixer{platform::sound::Mixer::Output::Manual};
    soundtest::Folder folder;
    qint64 clockMs = 0;
    std::shared_ptr<TracedMediaControl> media;

private:
    QString m_previousFolder;
    qint64 m_renderedMs = 0;
    ScopedRuntimeProgram m_program;
};

} // namespace runtimetest
