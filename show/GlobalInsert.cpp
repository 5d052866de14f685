// Inserting objects into the current slide.
#include "show/Global.h"

#include "show/ShowProgram.h"
#include "show/frmBrowser.h"
#include "show/frmBuilder.h"
#include "show/frmDocInfo.h"
#include "show/frmMain.h"

#include "common/FileKinds.h"
#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "editor/shell/classInsertOffset.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/core/UserPaths.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxVideo.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace show::Global {

namespace {

using model::SlideObject;
const QChar kLineFeed = QChar(10);
// How long the video's first frame may take to come, milliseconds.
constexpr qint64 kStillWait = 5000;

runtime::MxSlide* Stage()
{
    frmBuilder* surface = Program().Builder();
    return surface ? surface->mxsSlide : nullptr;
}

void SetUndoEnabled(bool enabled)
{
    if (frmMain* main = Program().MainWindow())
        main->mnuEditUndo->setEnabled(enabled);
}

QString SlideFolder()
{
    return Program().CurrentSlide->Path();
}

bool BringIntoFolder(const QString& file)
{
    return common::Utility::CopyIntoFolder(file, SlideFolder());
}

// The object just inserted, the last of the slide, stands on the slide
// whole, also where it was dropped near an edge or the cascade reached one,
// and becomes the selection: the status bar names it with its place and
// size, the grips stand round it.
void SelectInserted()
{
    const int last = Program().CurrentSlide->Count();
    const auto object = Program().CurrentSlide->Item(last);
    if (object && KeepOnSlide(*object))
        if (runtime::MxSlide* stage = Stage())
            stage->ShowObj(object, false, false, false, 1.0f);
    SetObjectMenu(last);
    if (frmBuilder* surface = Program().Builder())
        surface->ShowSelectionHandles();
}

// Adds the object, shows it on the stage, marks the slide modified and
// selects the object.
void AddAndShow(const std::shared_ptr<SlideObject>& object)
{
    Program().CurrentSlide->AddObj(object);
    if (frmBuilder* surface = Program().Builder())
        surface->ShowHandles(false);
    if (runtime::MxSlide* stage = Stage())
        stage->ShowObj(object, false, true, false, 1.0f);
    Program().CurrentSlide->setModified(true);
    SelectInserted();
}

// The file of an insert, offering "Copia nella cartella di lavoro" ticked:
// a file of another folder is brought into the slide's folder on OK.
QString AskFile(const QString& title, const QStringList& types, int preview)
{
    return common::FileQuestion{.title = title,
                                .types = types,
                                .preview = preview,
                                .docPath = SlideFolder(),
                                .collectTicked = true,
                                .offerCopy = true}
        .Ask();
}

// Writes the first frame of the video as a Windows bitmap; false, told to
// the user, when the video cannot be opened or the still not written.
bool MakeVideoStill(const QString& file, const QString& still)
{
    frmMain* main = Program().MainWindow();
    platform::fx::FxVideo* video = main->VideoBuffer();
    const QString extension = common::Utility::GetExtension(file).toLower();
    video->setDeviceKind(extension == QLatin1String("avi") ? 0 : 2);
    if (extension == QLatin1String("avi"))
        video->setDeviceType(QString());
    else if (extension == QLatin1String("fli") || extension == QLatin1String("flc"))
        video->setDeviceType(QStringLiteral("Animation"));
    else
        video->setDeviceType(QStringLiteral("MPEGVideo"));
    video->setFileName(platform::HostPath(file));
    video->setCommand(platform::fx::FxVideo::OpenCommand);
    platform::DoEvents();
    if (!video->ErrorText().isEmpty() || video->Length() <= 0) {
        const QString description = video->ErrorText().isEmpty() ? QStringLiteral("Formato non riconosciuto")
                                                                  : video->ErrorText();
        platform::MsgBox(QStringLiteral("Errore nel caricamento del file: ") + platform::ShownPath(file) + QLatin1Char('.') + kLineFeed
                             + QStringLiteral("Errore ") + QString::number(int(platform::ErrorNumber::FileNotFound))
                             + QStringLiteral(" (") + description + QStringLiteral(")."),
                         platform::MsgIcon::Exclamation);
        video->setCommand(platform::fx::FxVideo::CloseCommand);
        return false;
    }
    video->setCommand(platform::fx::FxVideo::RewindCommand);
    // The first frame comes from the decoder; the wait is bounded.
    QPointer<platform::fx::FxVideo> guard(video);
    const qint64 due = platform::MonotonicMilliseconds() + kStillWait;
    while (guard && guard->CurrentFrame().isNull() && platform::MonotonicMilliseconds() < due)
        platform::WaitMilliseconds(20);
    if (guard && !guard->CurrentFrame().isNull()) {
        try {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (guard->CurrentFrame().convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
                platform::WriteFileAtomically(still, bytes);
        } catch (const platform::Error&) {
        }
    }
    if (guard)
        guard->setCommand(platform::fx::FxVideo::CloseCommand);
    if (!common::Utility::FileExists(still)) {
        platform::MsgBox(QStringLiteral("Errore nella creazione del file: ") + still, platform::MsgIcon::Critical);
        return false;
    }
    return true;
}

} // namespace

QString AskPicture(const QString& title)
{
    return AskFile(title, common::PictureFileTypes(), 1);
}

void InsertBackgroundCommand()
{
    if (!Program().CurrentSlide)
        return;
    const QString file = AskPicture(QStringLiteral("Scegli l'immagine da inserire"));
    if (file.isEmpty())
        return;
    TakeUndoCopy();
    InsertBackgroundImage(file);
}

void InsertImageCommand()
{
    if (!Program().CurrentSlide)
        return;
    const QString file = AskPicture(QStringLiteral("Scegli l'immagine da inserire"));
    if (!file.isEmpty())
        InsertImage(file);
    SetUndoEnabled(false);
}

void InsertAnimationCommand()
{
    if (!Program().CurrentSlide)
        return;
    const QString file =
        AskFile(QStringLiteral("Scegli il primo file dell'animazione"), common::ShortPictureFileTypes(), 1);
    if (!file.isEmpty())
        InsertAnimation(file);
    SetUndoEnabled(false);
}

void InsertVideoCommand()
{
    if (!Program().CurrentSlide)
        return;
    const QString file = AskFile(QStringLiteral("Scegli il video da inserire"), common::VideoFileTypes(), 0);
    if (!file.isEmpty())
        InsertVideo(file);
    SetUndoEnabled(false);
}

void InsertBackgroundImage(const QString& file)
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide || !BringIntoFolder(file))
        return;
    auto background = std::dynamic_pointer_cast<model::classMxObjBackg>(program.CurrentSlide->Item(1));
    if (!background)
        return;
    background->setFileName(common::Utility::StripPath(file));
    background->setAutosize(2);
    if (runtime::MxSlide* stage = Stage())
        stage->ShowObj(background, false, false, false, 1.0f);
    SetUndoEnabled(false);
    program.CurrentSlide->setModified(true);
    // The status bar names the background with its new picture.
    SetObjectMenu(1);
}

void InsertImage(const QString& file, std::optional<int> x, std::optional<int> y)
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide || !BringIntoFolder(file))
        return;
    auto image = std::make_shared<model::classMxObjImage>();
    image->Initialize();
    image->setFileName(common::Utility::StripPath(file));
    // The cascade moves on with every image, also one placed where it was dropped.
    const qint16 left = program.InsertOffset().NextOffsetX();
    const qint16 top = program.InsertOffset().NextOffsetY();
    image->setLeft(x ? qint16(*x) : left);
    image->setTop(y ? qint16(*y) : top);
    AddAndShow(image);
}

void InsertText(int kind)
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide)
        return;
    SetUndoEnabled(false);
    auto text = std::make_shared<model::classMxObjText>();
    text->setObjType(kind);
    text->Initialize();
    text->setLeft(program.InsertOffset().NextOffsetX());
    text->setTop(program.InsertOffset().NextOffsetY());
    text->setWidth(2500);
    text->setHeight(1000);
    program.CurrentSlide->AddObj(text);
    const QString name = kind == SlideObject::KindRotatingText ? QStringLiteral("Testo Ruotato")
        : kind == SlideObject::KindMovingText                  ? QStringLiteral("Testo In Movimento")
                                                               : QStringLiteral("Testo");
    text->setText(name + QString::number(text->Index()));
    if (frmBuilder* surface = program.Builder())
        surface->ShowHandles(false);
    if (runtime::MxSlide* stage = Stage())
        stage->ShowObj(text, false, true, false, 1.0f);
    program.CurrentSlide->setModified(true);
    SelectInserted();
}

void InsertShape(int number)
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide)
        return;
    SetUndoEnabled(false);
    auto shape = std::make_shared<model::classMxObjShape>();
    shape->Initialize();
    const bool line = number == 100;
    shape->setObjType(line ? SlideObject::KindLine : SlideObject::KindShape);
    shape->setBackStyle(line ? 1 : 0);
    shape->setLeft(program.InsertOffset().NextOffsetX());
    shape->setTop(program.InsertOffset().NextOffsetY());
    shape->setWidth(line ? 4000 : 1500);
    shape->setHeight(line ? 150 : 1500);
    shape->setShape(number);
    AddAndShow(shape);
}

void InsertAnimation(const QString& file)
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide)
        return;
    auto animation = std::make_shared<model::classMxObjAnimation>();
    animation->Initialize();
    animation->setLeft(program.InsertOffset().NextOffsetX());
    animation->setTop(program.InsertOffset().NextOffsetY());
    const QString extension = common::Utility::GetExtension(file).toLower();
    const QString stem = file.left(file.size() - extension.size() - 1);
    auto frames = std::make_shared<QStringList>();
    if (stem.isEmpty() || !stem.back().isDigit()) {
        if (!BringIntoFolder(file))
            return;
        frames->append(common::Utility::StripPath(file));
    } else {
        const QString rest = stem.left(stem.size() - 1);
        for (int n = 0; n <= 48; ++n) {
            const QString candidate = rest + QString::number(n) + QLatin1Char('.') + extension;
            if (common::Utility::FileExists(candidate) && BringIntoFolder(candidate))
                frames->append(common::Utility::StripPath(candidate));
        }
    }
    animation->setFrameList(frames);
    // The box takes the first picture's size, so that the pictures show whole.
    if (!frames->isEmpty()) {
        const QString first = common::Utility::SetBackslash(SlideFolder(), false) + frames->first();
        const QSize size = QImageReader(platform::HostPath(first)).size();
        constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
        constexpr int kLargest = std::numeric_limits<qint16>::max() / kTpp;
        if (size.isValid() && !size.isEmpty()) {
            animation->setWidth(qint16(std::min(size.width(), kLargest) * kTpp));
            animation->setHeight(qint16(std::min(size.height(), kLargest) * kTpp));
        }
    }
    AddAndShow(animation);
}

void InsertVideo(const QString& file)
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide || !BringIntoFolder(file))
        return;
    const QString name = common::Utility::StripPath(file);
    const QString still = common::Utility::SetBackslash(SlideFolder(), false) + common::Utility::TempBitmapName(name);
    const QString inFolder = common::Utility::SetBackslash(SlideFolder(), false) + name;
    if (!common::Utility::FileExists(still) && !MakeVideoStill(inFolder, still))
        return;
    auto video = std::make_shared<model::classMxObjVideo>();
    video->Initialize();
    video->setFileName(name);
    video->setLeft(program.InsertOffset().NextOffsetX());
    video->setTop(program.InsertOffset().NextOffsetY());
    AddAndShow(video);
}

void SlideInformation()
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide)
        return;
    QPointer<frmDocInfo> form = new frmDocInfo(program.MainWindow());
    form->LoadSlide(*program.CurrentSlide);
    platform::RunModal(form);
    if (form)
        form->Unload();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

void QuickInsert()
{
    frmBrowser::Show(Program().MainWindow());
}

} // namespace show::Global
