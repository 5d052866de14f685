#include "../ModelTestSupport.h"
#include "SlideTestSupport.h"

#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "tests/support/FileTrials.h"
#include "platform/core/UserPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace slidetest;
using model::SlideObject;
using SlideObjects = modeltest::ProgramTest;

namespace {

const QByteArray kNormalId = modeltest::Hex("08 0C 12 02 05 17 0D 09");
const QByteArray kReadOnlyId = modeltest::Hex("0A 2C 90 2F 2E 2D 1B 13");

QByteArray DefaultEffect() { return I16(0) + I16(5) + I16(10) + B(false); }
QByteArray EmptySound(int delay = 0) { return S("") + I16(delay) + B(false); }
QByteArray NoDrag() { return B(false) + B(false) + B(false) + B(false) + B(false) + B(false) + B(false); }
QByteArray DefaultBorder()
{
    return I16(0) + I32(0) + I16(0) + I16(0) + I16(1) + I32(0x808080) + I32(0xFFFFFF) + I16(0) + I16(0)
           + I16(1) + I32(0x808080) + I32(0xFFFFFF);
}

// Fields 1 to 24 of a text record.
QByteArray TextCommon(int alignment, int index)
{
    return S("[ITA]Ciao[ING]Hello") + B(true) + B(true) + S("Times New Roman") + I16(24) + B(false) + B(true)
           + I32(0x800000) + I16(5) + I16(-3) + I16(4) + I32(0x00FFFF) + I32(0x808080) + B(true) + I16(120)
           + I16(8) + I16(alignment) + DefaultEffect() + EmptySound() + I16(1000) + I16(index) + I16(150)
           + I16(2000) + I16(5000);
}

// Fields 25 to 34: the box of a text or rotating text.
QByteArray TextBox()
{
    return I16(-150) + I16(30) + I16(5) + I32(0xEEEEEE) + I16(4) + S("carta.jpg") + DefaultBorder()
           + I32(255) + I32(0xFFFFFF) + I16(16) + I16(0) + I32(0xFF0000) + I32(0) + I16(16) + I16(0) + NoDrag();
}

// One object of every kind with sounds, movements and drag settings,
// written from the field tables.
QByteArray HandWrittenSlide()
{
    QByteArray b = kNormalId + I32(9);
    // 1: background, with the 32-byte effect and a sound with a file.
    b += I32(1) + I16(2) + I32(0x112233) + S("sfondo.bmp")
         + I16(3) + I16(7) + I16(20) + B(true) + I16(1) + I16(2) + I16(3) + I16(4) + I16(5) + I16(2) + I16(9)
         + I16(0) + B(true) + I16(3) + I32(0x00FF00)
         + S("ding.wav") + I16(80) + I32(22050) + I16(-5) + I16(-2) + B(true)
         + I32(0x0000FF) + I32(0xFFFFFF) + I16(32) + I16(5)
         + I16(9000) + I16(0) + I16(0) + I16(12000);
    // 2: picture, only drag target 2 in use.
    b += I32(2) + I16(4) + S(" foto.jpg ")
         + I16(3) + I32(0x0000FF) + I16(1) + I16(2) + I16(4) + I32(0x808080) + I32(0xFFFFFF) + I16(2) + I16(1)
         + I16(5) + I32(0x111111) + I32(0x222222)
         + I16(12) + I16(4) + I16(30) + B(false) + EmptySound(10)
         + B(true) + B(false) + B(true) + B(false) + B(false) + B(true) + I16(1200) + I16(-300) + B(false)
         + I16(1500) + I16(1) + I16(300) + B(true) + B(false) + I16(3) + I16(450) + B(true) + I32(0xFF00FF)
         + I16(2500);
    // 3: shape, the 44-byte effect and all four drag targets.
    b += I32(3) + I32(0x808000) + I16(3) + I32(0x000080) + I16(2) + I16(0) + I32(0xFF0000) + S("trama.bmp")
         + I16(40) + I16(8) + I16(50) + B(true) + I16(2) + I16(10) + I16(11) + I16(0) + I16(0) + I16(1) + I16(0)
         + I16(2) + I32(0) + I32(0xFF0000) + I16(16) + I16(3) + B(false) + I16(1) + I32(255)
         + EmptySound(-3);
    b += B(true) + B(true) + B(true);
    for (int i = 0; i < 4; ++i)
        b += B(true) + I16(100 * i) + I16(200 * i);
    b += I32(0x00FFFF) + I32(0) + I16(2) + I16(19)
         + I16(800) + I16(1) + I16(600) + I32(0x404040) + I16(-3) + I16(4) + B(true) + I32(7) + I16(700) + I16(1800);
    // 4: line, counted with the shapes.
    b += I32(4) + I32(0) + I16(1) + I32(0xFF) + I16(3) + I16(1) + I32(0) + S("") + DefaultEffect() + EmptySound()
         + NoDrag() + I32(0xFF0000) + I32(0) + I16(16) + I16(0)
         + I16(15) + I16(2) + I16(100) + I32(0x808080) + I16(2) + I16(2) + B(false) + I32(100) + I16(5000)
         + I16(4000);
    // 5: text; 6: rotating text; 7: moving text (no box).
    b += I32(5) + TextCommon(7, 1) + TextBox();
    b += I32(6) + TextCommon(2, 2) + TextBox() + I32(1) + I16(0) + I16(90) + I16(1) + B(false) + B(true) + B(true)
         + I16(5);
    b += I32(7) + TextCommon(0, 3) + S("auto.bmp") + I32(9) + B(false) + B(true) + I16(4) + B(true)
         + I32(0xFFFFFF) + I16(2) + I16(3) + I16(2);
    // 8: animation with two frames moving top to bottom.
    b += I32(8) + I16(2) + S("a1.bmp") + S("a2.bmp") + DefaultBorder() + DefaultEffect() + EmptySound() + NoDrag()
         + I32(3) + I16(5) + B(true) + I32(0x00FF00)
         + B(false) + B(true) + I16(1500) + I16(1) + I16(3000) + B(false) + I16(250) + I16(3000) + I16(1500);
    // 9: video.
    b += I32(9) + I16(2) + S("film.avi") + DefaultBorder() + DefaultEffect() + EmptySound() + I16(2400) + I16(1)
         + I16(6000) + B(true) + B(true) + B(false) + B(false) + I16(100) + B(true) + I16(-20) + I16(3200);
    // The slide's drag-and-drop settings.
    b += I16(150) + S("fine.wav") + S("ok1.wav") + S("ko1.wav") + S("") + S("") + S("") + S("ko3.wav") + B(true)
         + S("Componi") + I16(2) + I16(-1);
    return b;
}

class SlideFileTest : public modeltest::ProgramTest
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Suite(const QString& name) const
    {
        return platform::SuitePath(QDir(m_dir.path()).canonicalPath()) + QLatin1Char('\\') + name;
    }
    QString Host(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Host(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Host(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

template<typename T>
std::shared_ptr<T> As(const std::shared_ptr<SlideObject>& object)
{
    return std::dynamic_pointer_cast<T>(object);
}

} // namespace

TEST_F(SlideFileTest, HandWrittenSlideLoadsEveryValueAndSavesBackByteForByte)
{
    const QByteArray bytes = HandWrittenSlide();
    Write(QStringLiteral("tutto.ply"), bytes);
    model::classPlyDocument slide;
    slide.setFileName(Suite(QStringLiteral("tutto.ply")));
    modeltest::Reports reports;
    ASSERT_TRUE(slide.Load());
    EXPECT_TRUE(reports.Texts().isEmpty());
    ASSERT_EQ(slide.Count(), 9);

    const auto background = As<model::classMxObjBackg>(slide.Item(1));
    ASSERT_TRUE(background);
    EXPECT_EQ(background->Autosize(), 2);
    EXPECT_EQ(background->BackColor(), 0x112233);
    EXPECT_EQ(background->FileName(), QStringLiteral("sfondo.bmp"));
    EXPECT_TRUE(background->FxEffect().EffectMoreEnabled());
    EXPECT_EQ(background->FxEffect().DEffect3(), 4);
    EXPECT_EQ(background->FxEffect().WandColor(), 0x00FF00);
    EXPECT_EQ(background->FXSound().Frequency(), 22050);
    EXPECT_EQ(background->FXSound().Delay(), model::classFXSound::kWaitMouseClick);
    EXPECT_TRUE(background->FXSound().HidePrevObj());
    EXPECT_EQ(background->Gradient().Style(), 5);
    EXPECT_EQ(background->Width(), 12000);

    const auto picture = As<model::classMxObjImage>(slide.Item(2));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->FileName(), QStringLiteral("foto.jpg"));
    EXPECT_EQ(picture->FxBorder().OuterColor2(), 0x222222);
    EXPECT_EQ(picture->FXSound().Volume(), 100);
    EXPECT_EQ(picture->FXSound().Delay(), 10);
    picture->DragDrop().setIndex(2);
    EXPECT_EQ(picture->DragDrop().top(), -300);
    EXPECT_TRUE(picture->ShowFlipped());
    EXPECT_EQ(picture->ShowRotated(), 3);
    EXPECT_EQ(picture->TransparentColor(), 0xFF00FF);
    EXPECT_EQ(picture->Index(), 1);

    const auto shape = As<model::classMxObjShape>(slide.Item(3));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->PictureFile(), QStringLiteral("trama.bmp"));
    EXPECT_EQ(shape->FxEffect().TStyle(), 2);
    EXPECT_EQ(shape->FxEffect().TGStyle(), 3);
    EXPECT_EQ(shape->FXSound().Delay(), model::classFXSound::kWaitVideoEnd);
    shape->DragDrop().setIndex(3);
    EXPECT_EQ(shape->DragDrop().Left(), 300);
    EXPECT_EQ(shape->DragDrop().top(), 600);
    EXPECT_EQ(shape->Gradient().Steps(), 2);
    EXPECT_EQ(shape->ShadowDropX(), -3);
    EXPECT_EQ(shape->Shape(), 7);

    const auto line = As<model::classMxObjShape>(slide.Item(4));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->ObjType(), SlideObject::KindLine);
    EXPECT_EQ(line->Shape(), model::classMxObjShape::kLineShape);
    EXPECT_EQ(line->Index(), 2);

    const auto text = As<model::classMxObjText>(slide.Item(5));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), QStringLiteral("[ITA]Ciao[ING]Hello"));
    EXPECT_EQ(text->FontName(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(text->FontUnderline());
    EXPECT_EQ(text->Font3D(), 5);
    EXPECT_EQ(text->FontDropY(), 4);
    EXPECT_EQ(text->FontWidth(), 8);
    EXPECT_EQ(text->TextX(), -150);
    EXPECT_EQ(text->BackStyle(), 5);
    EXPECT_EQ(text->PictureFile(), QStringLiteral("carta.jpg"));
    EXPECT_EQ(text->ForeGradStartColor(), 255);
    EXPECT_EQ(text->BackGradStartColor(), 0xFF0000);

    const auto rotating = As<model::classMxObjText>(slide.Item(6));
    ASSERT_TRUE(rotating);
    EXPECT_EQ(rotating->Alignment(), 2);
    EXPECT_EQ(rotating->MoveEffect().RotationMode(), 1);
    EXPECT_EQ(rotating->MoveEffect().RotStop(), 90);
    EXPECT_EQ(rotating->MoveEffect().RotLaps(), 1);
    EXPECT_TRUE(rotating->MoveEffect().ColorChange());

    const auto moving = As<model::classMxObjText>(slide.Item(7));
    ASSERT_TRUE(moving);
    EXPECT_EQ(moving->ObjType(), SlideObject::KindMovingText);
    EXPECT_EQ(moving->MoveEffect().PictureFile(), QStringLiteral("auto.bmp"));
    EXPECT_EQ(moving->MoveEffect().MoveMode(), 9);
    EXPECT_EQ(moving->MoveEffect().ImageAlignment(), 2);
    EXPECT_EQ(moving->MoveEffect().JumpText(), 3);
    EXPECT_EQ(moving->MoveEffect().JumpImage(), 2);

    const auto animation = As<model::classMxObjAnimation>(slide.Item(8));
    ASSERT_TRUE(animation);
    EXPECT_EQ(*animation->FrameList(), (QStringList{QStringLiteral("a1.bmp"), QStringLiteral("a2.bmp")}));
    EXPECT_EQ(animation->MoveEffect().MoveMode(), 3);
    EXPECT_EQ(animation->MoveEffect().TransparentColor(), 0x00FF00);
    EXPECT_FALSE(animation->AutoPlay());
    EXPECT_EQ(animation->Speed(), 250);

    const auto video = As<model::classMxObjVideo>(slide.Item(9));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->FileName(), QStringLiteral("film.avi"));
    EXPECT_TRUE(video->StopSound());
    EXPECT_FALSE(video->AutoPlay());
    EXPECT_EQ(video->Speed(), -20);

    EXPECT_EQ(slide.DragDropProp().CoposeCompleteSound(), QStringLiteral("fine.wav"));
    slide.DragDropProp().setIndex(2);
    EXPECT_EQ(slide.DragDropProp().NotCorrectPosSound(), QStringLiteral("ko3.wav"));
    EXPECT_EQ(slide.DragDropProp().QstDescription(), QStringLiteral("Componi"));

    slide.setFileName(Suite(QStringLiteral("copia.ply")));
    ASSERT_TRUE(slide.Save(false));
    EXPECT_EQ(Read(QStringLiteral("copia.ply")), bytes);
}

TEST_F(SlideFileTest, EmptySlideAndProtectedCopyAndUnsetObjects)
{
    model::classPlyDocument slide;
    slide.DragDropProp().Initialize();
    slide.setFileName(Suite(QStringLiteral("vuota.ply")));
    auto unset = std::make_shared<model::classMxObjImage>();
    slide.AddObj(unset);
    unset->setObjType(SlideObject::KindUnset);
    slide.setModified(true);
    ASSERT_TRUE(slide.Save(false));
    EXPECT_FALSE(slide.Modified());
    const QByteArray prop = I16(150) + S("") + S("") + S("") + S("") + S("") + S("") + S("") + B(false) + S("")
                            + I16(1) + I16(0);
    EXPECT_EQ(Read(QStringLiteral("vuota.ply")), kNormalId + I32(0) + prop);

    Write(QStringLiteral("protetta.ply"), kReadOnlyId + I32(0) + prop);
    model::classPlyDocument other;
    other.setFileName(Suite(QStringLiteral("protetta.ply")));
    ASSERT_TRUE(other.Load());
    EXPECT_EQ(other.Count(), 0);
    EXPECT_EQ(other.FileID(), model::classPlyDocument::msID_Normal()); // Load leaves FileID
    EXPECT_EQ(other.DragDropProp().DELTA(), 150);
}

TEST_F(SlideFileTest, DamagedFilesFailCleanlyAndKeepThePreviousSlide)
{
    const QByteArray good = HandWrittenSlide();
    QByteArray unknownKind = kNormalId + I32(1) + I32(12) + QByteArray(40, '\0');
    QByteArray hugeString = kNormalId + I32(1) + I32(2) + I16(1) + I16(30000) + QByteArray(10, 'x');
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QStringList messages; // %1 is the file name
    };
    const Case cases[] = {
        {"truncated", good.left(good.size() - 7),
         {QStringLiteral("Errore di lettura nel file %1 (Il file finisce prima del previsto: è incompleto o "
                         "danneggiato)")}},
        // The drag-and-drop settings end the slide.
        {"trailing zeros", good + QByteArray(64, '\0'),
         {QStringLiteral("Errore di lettura nel file %1 (Il file è danneggiato: dopo la fine della diapositiva "
                         "seguono 64 byte estranei)")}},
        // A slide of no bytes is no slide (an older slide's reader would take
        // it for an empty one).
        {"empty", QByteArray(), {QStringLiteral("Errore di lettura nel file %1 (Il file è vuoto: non contiene una diapositiva)")}},
        {"unknown kind", unknownKind,
         {QStringLiteral("classPlyDocument.Load: tipo di oggetto non riconosciuto"),
          QStringLiteral("Errore di lettura nel file %1 (Il file è danneggiato: l'oggetto 1 è di un tipo sconosciuto "
                         "(12))")}},
        {"negative count", kNormalId + I32(-2) + QByteArray(30, '\0'),
         {QStringLiteral("Errore di lettura nel file %1 (Formato del file non valido)")}},
        {"huge string", hugeString, {}},
    };
    Write(QStringLiteral("buona.ply"), good);
    for (const Case& c : cases) {
        model::classPlyDocument slide;
        slide.setFileName(Suite(QStringLiteral("buona.ply")));
        ASSERT_TRUE(slide.Load());
        const QString name = Suite(QString::fromLatin1(c.name) + QStringLiteral(".ply"));
        Write(QString::fromLatin1(c.name) + QStringLiteral(".ply"), c.bytes);
        slide.setFileName(name);
        modeltest::Reports reports;
        EXPECT_FALSE(slide.Load()) << c.name;
        const QStringList shown = reports.Texts();
        if (c.messages.isEmpty()) {
            ASSERT_EQ(shown.size(), 1) << c.name;
            EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Errore di lettura nel file ") + platform::ShownPath(name))) << c.name;
        } else {
            QStringList expected;
            for (const QString& m : c.messages)
                expected << (m.contains(QStringLiteral("%1")) ? m.arg(platform::ShownPath(name)) : m);
            EXPECT_EQ(shown, expected) << c.name;
        }
        EXPECT_EQ(slide.Count(), 9) << c.name; // the previous slide stays
        EXPECT_EQ(slide.DragDropProp().CoposeCompleteSound(), QStringLiteral("fine.wav")) << c.name;
    }
}

TEST_F(SlideFileTest, AHugeSlideIsRefusedUnread)
{
    ASSERT_TRUE(testsupport::MakeSparseFile(Host(QStringLiteral("enorme.ply")), 1ll << 30, HandWrittenSlide()));
    model::classPlyDocument slide;
    slide.setFileName(Suite(QStringLiteral("enorme.ply")));
    modeltest::Reports reports;
    const testsupport::ReadWatch watch;
    EXPECT_FALSE(slide.Load());
    EXPECT_LT(watch.BytesRead(), 1 << 20);
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("Errore di lettura nel file ") + platform::ShownPath(slide.FileName())
                                           + QStringLiteral(" (Il file è troppo grande (1024 MB; un file di questo "
                                                            "tipo ne occupa al massimo 64 MB))")});
}

TEST_F(SlideFileTest, MissingFileAndUnknownFormatAreReported)
{
    model::classPlyDocument slide;
    slide.setFileName(Suite(QStringLiteral("manca.ply")));
    {
        modeltest::Reports reports;
        EXPECT_FALSE(slide.Load());
        EXPECT_EQ(reports.Texts(),
                  QStringList{QStringLiteral("Errore di lettura nel file ") + platform::ShownPath(slide.FileName())
                              + QStringLiteral(" (File non trovato)")});
    }
    Write(QStringLiteral("vecchia.ply"), QByteArray("qualcos'altro"));
    slide.setFileName(Suite(QStringLiteral("vecchia.ply")));
    modeltest::Reports reports;
    EXPECT_FALSE(slide.Load());
    EXPECT_EQ(reports.Texts(),
              QStringList{platform::ShownPath(slide.FileName()) + QChar(10)
                          + QStringLiteral("Il formato del file è sconosciuto.")});

    // The older-slide reader takes such files.
    testsupport::InstalledServices().olderSlides = [](const QString&, model::classPlyDocument::Objects& objects) {
        objects.push_back(SlideObject::NewOfKind(SlideObject::KindBackground));
        return true;
    };
    EXPECT_TRUE(slide.Load());
    EXPECT_EQ(slide.Count(), 1);
}

TEST_F(SlideFileTest, SaveMakesTheBackupOnlyOfAnExistingFileAndFailsWithoutLosingIt)
{
    model::classPlyDocument slide;
    slide.DragDropProp().Initialize();
    slide.setFileName(Suite(QStringLiteral("lezione.ply")));
    modeltest::Reports quiet;
    ASSERT_TRUE(slide.Save(true)); // nothing to back up yet: no backup, no warning
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("lezione.sbk"))));
    const QByteArray first = Read(QStringLiteral("lezione.ply"));

    slide.AddObj(std::make_shared<model::classMxObjBackg>());
    ASSERT_TRUE(slide.Save(true));
    EXPECT_EQ(Read(QStringLiteral("lezione.sbk")), first);
    EXPECT_NE(Read(QStringLiteral("lezione.ply")), first);
    EXPECT_TRUE(quiet.Texts().isEmpty());

    // A record that cannot be written leaves the old file and Modified.
    const QByteArray before = Read(QStringLiteral("lezione.ply"));
    auto text = std::make_shared<model::classMxObjText>(SlideObject::KindText);
    text->setText(QString(40000, QLatin1Char('a')));
    slide.AddObj(text);
    slide.setModified(true);
    modeltest::Reports reports;
    EXPECT_FALSE(slide.Save(false));
    ASSERT_EQ(reports.Texts().size(), 1);
    EXPECT_TRUE(reports.Texts()[0].startsWith(QStringLiteral("Errore di scrittura nel file ") + platform::ShownPath(slide.FileName())
                                              + QStringLiteral(".") + QChar(10) + QStringLiteral("Errore ")));
    EXPECT_TRUE(slide.Modified());
    EXPECT_EQ(Read(QStringLiteral("lezione.ply")), before);
}

TEST_F(SlideObjects, IndexesPositionsAndHits)
{
    model::classPlyDocument slide;
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setWidth(12000);
    background->setHeight(9000);
    slide.AddObj(background);
    auto line = std::make_shared<model::classMxObjShape>();
    line->setObjType(SlideObject::KindLine);
    slide.AddObj(line);
    auto shape = std::make_shared<model::classMxObjShape>();
    slide.AddObj(shape);
    auto picture = std::make_shared<model::classMxObjImage>();
    picture->setLeft(1000);
    picture->setTop(1000);
    slide.AddObj(picture);
    EXPECT_EQ(line->Index(), 1);
    EXPECT_EQ(shape->Index(), 2); // shapes and lines count together
    EXPECT_EQ(picture->Index(), 1);
    EXPECT_EQ(background->Index(), 0);

    struct Hit { int x, y, position; };
    const Hit hits[] = {
        {1500, 1500, 4},   // the picture over the background
        {1000, 1000, 4},   // its top-left corner
        {2999, 1500, 1},   // Left + Width - 1 is outside the picture
        {100, 8000, 1},    // the background alone
        {20000, 100, -1},  // nothing
        {100, 100, 3},     // the shape lies over the line
    };
    for (const Hit& h : hits)
        EXPECT_EQ(slide.ClickedObj(h.x, h.y), h.position) << h.x << "," << h.y;

    EXPECT_EQ(slide.ContainsObj(SlideObject::KindShape), shape);
    EXPECT_EQ(slide.ContainsObj(SlideObject::KindVideo), nullptr);

    modeltest::Reports reports;
    slide.InsertObj(std::make_shared<model::classMxObjVideo>(), 0);
    slide.InsertObj(std::make_shared<model::classMxObjVideo>(), slide.Count() + 1);
    slide.AddObj(std::make_shared<model::classGradient>());
    EXPECT_EQ(reports.Texts(), (QStringList{QStringLiteral("classPlyDocument.ValidObjNumber: fallito"),
                                            QStringLiteral("classPlyDocument.ValidObjNumber: fallito"),
                                            QStringLiteral("classPlyDocument.AddObj: oggetto non valido")}));
    EXPECT_EQ(slide.Count(), 4);
    auto video = std::make_shared<model::classMxObjVideo>();
    slide.InsertObj(video, 1);
    EXPECT_EQ(slide.Item(2), video);
    EXPECT_EQ(video->Index(), 0); // InsertObj leaves the index alone
    slide.RemoveObj(2);
    EXPECT_EQ(slide.Item(2), line);
}
