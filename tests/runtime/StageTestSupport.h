#pragma once

#include "tests/platform/sound/SoundFixtures.h"
#include "tests/support/ScopedProgram.h"

#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"
#include "runtime/RuntimeServices.h"

#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/sound/Mixer.h"
#include "tests/support/EventWait.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A stage on a host window, in a program of its own that plays documents
// (the runtime's StartProgram, text fields with their input boxes), with a
// folder of pictures and sounds as the current folder, a sound engine on a
// mixer the test drives, and movements paced as fast as they go. Places and
// sizes given to the helpers are pixels; the objects get twips.
namespace stagetest {

constexpr int kTwips = 15;

// 0x00BBGGRR of plain colours, and the pixels they give.
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kGreen = 0x00FF00;
constexpr qint32 kBlue = 0xFF0000;
constexpr qint32 kYellow = 0x00FFFF;
constexpr qint32 kCyan = 0xFFFF00;
constexpr qint32 kMagenta = 0xFF00FF;
constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kGrey = 0x808080;
QRgb Rgb(qint32 bgr);
::testing::AssertionResult PixelIs(const QImage& image, int x, int y, qint32 bgr);

// Names a row of a table of cases after its "what", blanks made "_".
struct RowName
{
    template<class Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    }
};

// Lets events run until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int milliseconds = testsupport::kEventWaitMilliseconds);
// Runs the action when events next run after the delay (inside the
// stage's waits), unless the context object is gone by then.
void Later(QObject* context, int milliseconds, std::function<void()> action);

// Stops the stage's show should a wait in it never end, long after any
// machine would have ended it; Fired tells whether it had to. Its watch
// ends with it, so it never stops a later show.
class HangGuard
{
public:
    explicit HangGuard(runtime::MxSlide* stage);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
    bool Fired() const { return m_fired; }

private:
    std::unique_ptr<QTimer> m_timer;
    bool m_fired = false;
};

// Runs the action once, when events run and the condition holds, unless the
// context object is gone by then: for what must happen inside a given wait
// of the stage, however long a loaded machine takes to get there.
void When(QObject* context, std::function<bool()> ready, std::function<void()> action);

// A program that plays documents for the length of a test; the runtime's
// services left null are the program's own.
class StageProgram : public testsupport::ScopedProgram
{
public:
    StageProgram(common::AppContext::Variant variant, runtime::RuntimeServices services);
};

class StageTest : public ::testing::Test
{
protected:
    explicit StageTest(common::AppContext::Variant variant = common::AppContext::Variant(),
                       runtime::RuntimeServices services = runtime::RuntimeServices());
    ~StageTest() override;

    platform::ScriptedPrompts& prompts() { return m_program.prompts(); }
    QByteArray Log() const { return folder.Read(QStringLiteral("MxError.log")); }

    // Files in the folder; each gives the bare name it was written under.
    QString Picture(const QString& name, int width, int height, qint32 bgr) const;
    QString Wave(const QString& name, int milliseconds) const;
    QString CopyFixtureVideo(const char* fixture, const QString& name) const;
    // Mixes the next milliseconds of the sounds that play.
    void Render(int milliseconds);

    // A slide of that size whose background is a plain colour.
    std::shared_ptr<model::classPlyDocument> Slide(int width, int height, qint32 bgr) const;
    // Objects appended to a slide, at x, y with that size.
    std::shared_ptr<model::classMxObjShape> AddShape(model::classPlyDocument& slide, int x, int y, int w, int h,
                                                     qint32 bgr) const;
    std::shared_ptr<model::classMxObjImage> AddImage(model::classPlyDocument& slide, const QString& file, int x,
                                                     int y, int w, int h) const;
    std::shared_ptr<model::classMxObjText> AddText(model::classPlyDocument& slide, qint32 kind, int x, int y, int w,
                                                   int h, qint32 boxBgr) const;
    std::shared_ptr<model::classMxObjAnimation> AddAnimation(model::classPlyDocument& slide, const QStringList& frames,
                                                             int x, int y, int w, int h) const;
    std::shared_ptr<model::classMxObjVideo> AddVideo(model::classPlyDocument& slide, const QString& file, int x, int y,
                                                     int w, int h) const;
    // An entrance effect quick enough for a test: one step of about 10 ms.
    static void QuickEffect(model::SlideObject& object, int effect = 1);

    // The element that shows the object.
    template<class W>
    W* Viewer(const std::shared_ptr<model::SlideObject>& object)
    {
        return qobject_cast<W*>(stage->GetObjViewer(object));
    }

    soundtest::Folder folder;
    platform::sound::Mixer mixer{platform::sound::Mixer::Output::Manual};

private:
    QString m_previousFolder;
    qint64 m_renderedMs = 0;
    StageProgram m_program;

protected:
    QWidget host;
    runtime::MxSlide* stage;
    runtime::MxSound sound{mixer};
};

} // namespace stagetest
