// The demonstration presentation, written by the generator and read back by
// the presentation's own reader: its three slides in order with their waits,
// each slide a gradient background coming in with a wipe and a caption.
#include "demo/DemoPresentation.h"

#include "tests/support/ScopedModelProgram.h"

#include "model/classFxEffect.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"
#include "platform/core/HostPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DemoPresentationTest, ThreeSlidesInOrderWithTheirWaits)
{
    testsupport::ScopedModelProgram program;
    QTemporaryDir dir;
    const QString folder = platform::SuitePath(dir.path());
    demo::DemoPresentation writer(folder);
    writer.Write();
    EXPECT_TRUE(program.prompts().Asked().empty());

    // The file as the format writes it, from its first line to its items.
    QFile file(dir.filePath(QString::fromLatin1(demo::DemoPresentation::kFile)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 16);
    EXPECT_EQ(lines[0], QByteArray("[Brevano Show - Presentazione]\r"));
    EXPECT_EQ(lines[1], QByteArray(" 640 , 480 \r"));
    EXPECT_EQ(lines[13], QByteArray("pres1.ply,3\r"));

    model::classShwDocument presentation;
    presentation.setFileName(writer.PresentationFile());
    ASSERT_TRUE(presentation.Load());
    const auto& slides = demo::DemoPresentation::Slides();
    ASSERT_EQ(presentation.Count(), qint32(slides.size()));
    for (int i = 0; i < int(slides.size()); ++i) {
        EXPECT_EQ(presentation.ItemSlideName(i + 1), folder + QLatin1Char('\\') + QLatin1String(slides[size_t(i)].file));
        EXPECT_EQ(presentation.ItemDelayMode(i + 1), slides[size_t(i)].wait);
        model::classPlyDocument slide;
        slide.setFileName(presentation.ItemSlideName(i + 1));
        ASSERT_TRUE(slide.Load()) << i;
        ASSERT_EQ(slide.Count(), 2);
        const auto& background = static_cast<const model::classMxObjBackg&>(*slide.Item(1));
        EXPECT_EQ(background.Autosize(), 5);
        EXPECT_EQ(background.Width(), demo::DemoPresentation::kWidth * 15);
        EXPECT_EQ(background.FxEffect().MDelay(), 10);
        const auto& caption = static_cast<const model::classMxObjText&>(*slide.Item(2));
        EXPECT_EQ(caption.Text(), QString::fromUtf8(slides[size_t(i)].caption));
    }
}

} // namespace
