/*
 * Writes the slide files and then the show that lists them. Write goes through the table once:
 * WriteSlide builds and saves a slide, then its path and wait are added to the show, which is
 * saved last. A failed save throws, so the show is not written after a slide has failed, while
 * slides saved earlier stay on disk.
 */
#include "demo/DemoPresentation.h"

#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"
#include "platform/core/Error.h"

namespace demo {

namespace {

// Places and sizes are multiplied by this for the model: the width of 640 pixels becomes 9600.
constexpr int kTpp = 15;

void Fail(const QString& what, const QString& file)
{
    // Callers rely on this throw to stop; the main program catches it, prints the text and returns
    // 1.
    throw platform::Error(platform::ErrorNumber::DeviceIoError, what + file, QStringLiteral("make_demo"));
}

} // namespace

const std::array<DemoPresentation::Slide, 3>& DemoPresentation::Slides()
{
    // The colours hold blue in the high byte and red in the low one: 0x803000 is blue 0x80, green
    // 0x30 and no red.
    static const std::array<Slide, 3> slides{{
        {"pres1.ply", "Benvenuti nella presentazione", 0x803000, 0xF0C060, 3},
        {"pres2.ply", "Tre diapositive, una dopo l'altra", 0x206020, 0x90E0A0, 3},
        {"pres3.ply", "Fine: Esc chiude prima", 0x202080, 0x80A0F0, 3},
    }};
    return slides;
}

QString DemoPresentation::PresentationFile() const
{
    return m_folder + QLatin1Char('\\') + QString::fromLatin1(kFile);
}

void DemoPresentation::WriteSlide(const Slide& spec) const
{
    model::classPlyDocument slide;
    slide.setFileName(m_folder + QLatin1Char('\\') + QString::fromLatin1(spec.file));
    auto background = std::make_shared<model::classMxObjBackg>();
    background->Initialize();
    background->setWidth(kWidth * kTpp);
    background->setHeight(kHeight * kTpp);
    background->setAutosize(5);
    background->Gradient().setStartColor(spec.startColor);
    background->Gradient().setEndColor(spec.endColor);
    background->Gradient().setSteps(64);
    background->Gradient().setStyle(1);
    // A wipe of one second.
    background->FxEffect().setMEffect(1);
    background->FxEffect().setMGrain(4);
    background->FxEffect().setMDelay(10);
    slide.AddObj(background);

    auto caption = std::make_shared<model::classMxObjText>(model::SlideObject::KindText);
    caption->Initialize();
    caption->setText(QString::fromUtf8(spec.caption));
    caption->setFontName(QStringLiteral("Arial"));
    caption->setFontSize(20);
    caption->setFontBold(true);
    caption->setFontColor(0xFFFFFF);
    // The caption box is centred: 60 pixels remain on the left and right (640 - 520), and 190
    // above and below (480 - 100).
    caption->setLeft(60 * kTpp);
    caption->setTop(190 * kTpp);
    caption->setWidth((kWidth - 120) * kTpp);
    caption->setHeight(100 * kTpp);
    slide.AddObj(caption);
    if (!slide.Save(false))
        Fail(QStringLiteral("Impossibile salvare la diapositiva "), slide.FileName());
}

void DemoPresentation::Write() const
{
    model::classShwDocument presentation;
    presentation.setFileName(PresentationFile());
    presentation.setDocWidth(kWidth);
    presentation.setDocHeight(kHeight);
    for (const Slide& slide : Slides()) {
        // The path added next must be built exactly as WriteSlide builds it, or the show would
        // name a file that was not written.
        WriteSlide(slide);
        presentation.AddItem(m_folder + QLatin1Char('\\') + QString::fromLatin1(slide.file), slide.wait);
    }
    if (!presentation.Save())
        Fail(QStringLiteral("Impossibile salvare la presentazione "), presentation.FileName());
}

} // namespace demo
