// The selection, the undo copies and the commands on the selected object.
#include "show/Global.h"

#include "show/ShowProgram.h"
#include "show/SlideFiles.h"
#include "designer/ToolPictures.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"
#include "show/frmObjOrder.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classCountry.h"
#include "controls/MxPanel.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/classInsertOffset.h"
#include "editor/shell/classSize.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxControl.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxRotText.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "runtime/MxSlide.h"
#include "runtime/SlideContent.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSize>

#include <algorithm>

namespace show::Global {

namespace {

using model::SlideObject;
constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;

frmMain* Main()
{
    return Program().MainWindow();
}

runtime::MxSlide* Stage()
{
    frmBuilder* surface = Program().Builder();
    return surface ? surface->mxsSlide : nullptr;
}

void HideHandles()
{
    if (frmBuilder* surface = Program().Builder())
        surface->ShowHandles(false);
}

void SetUndoEnabled(bool enabled)
{
    if (frmMain* main = Main())
        main->mnuEditUndo->setEnabled(enabled);
}

// The status bar's place and size cells show the selected object as it stands.
void WritePlaceCells()
{
    if (frmBuilder* surface = Program().Builder())
        surface->WriteObjectCells();
}

void Modified()
{
    if (Program().CurrentSlide)
        Program().CurrentSlide->setModified(true);
}

model::classPlyDocument& Made(std::shared_ptr<model::classPlyDocument>& slide)
{
    if (!slide)
        slide = std::make_shared<model::classPlyDocument>();
    return *slide;
}

// A new object of the kind's class, a deep copy of the source.
std::shared_ptr<SlideObject> CopyOf(const SlideObject& source)
{
    auto copy = SlideObject::NewOfKind(source.ObjType());
    if (copy)
        copy->Initialize(&source);
    return copy;
}

void RedrawObject(const std::shared_ptr<SlideObject>& object)
{
    if (runtime::MxSlide* stage = Stage()) {
        stage->ShowObj(object, false, false, false, 1.0f);
        StandAtStartAngle(object, stage->GetObjViewer(object));
    }
}

// The movement record of a moving or rotating object, or null.
model::classMovement* MovementOf(SlideObject& object)
{
    if (auto* text = dynamic_cast<model::classMxObjText*>(&object))
        return &text->MoveEffect();
    if (auto* animation = dynamic_cast<model::classMxObjAnimation*>(&object))
        return &animation->MoveEffect();
    return nullptr;
}

QString KindName(int kind)
{
    switch (kind) {
    case 2: return QStringLiteral("Immagine");
    case 3: return QStringLiteral("Figura");
    case 4: return QStringLiteral("Linea");
    case 5: return QStringLiteral("Testo");
    case 6: return QStringLiteral("Testo Ruotato");
    case 7: return QStringLiteral("TestoInMov");
    case 8: return QStringLiteral("Animazione");
    case 9: return QStringLiteral("Video");
    default: return QStringLiteral("Sfondo");
    }
}

// Takes the snapshot, runs the dialog and keeps the snapshot as the undo copy
// when the dialog reports a change; then marks the slide modified.
template<typename Dialog>
bool WithSnapshot(Dialog dialog)
{
    TakeSnapshot();
    if (!dialog())
        return false;
    KeepSnapshot();
    Modified();
    return true;
}

} // namespace

std::shared_ptr<SlideObject> SelectedObj()
{
    const ShowProgram& program = Program();
    if (!program.CurrentSlide || program.SelectedObject < 1 || program.SelectedObject > program.CurrentSlide->Count())
        return nullptr;
    return program.CurrentSlide->Item(program.SelectedObject);
}

void SetObjectMenu(int position)
{
    ShowProgram& program = Program();
    program.SelectedObject = position;
    frmMain* main = Main();
    if (!main)
        return;
    const auto object = SelectedObj();
    if (!object) {
        program.SelectedObject = position == -1 ? -1 : position;
        main->pnlStatusOrder->setCaption(QString());
        main->pnlStatusObject->setCaption(QString());
        main->pnlStatusObject->setPicture(QPixmap());
        main->pnlStatusMsg->setCaption(QString());
        main->ClearPlaceCells();
        main->mnuObjects->setEnabled(false);
        return;
    }
    WritePlaceCells();
    main->mnuEditChangeImage->setVisible(false);
    main->mnuEditChangeImageSep->setVisible(false);
    main->mnuEditCut->setEnabled(true);
    main->mnuObjects->setEnabled(true);
    main->mnuEditGraphEditor->setEnabled(false);
    for (QAction* item : {main->mnuObjectsBorder, main->mnuObjectsSound, main->mnuObjectsDragDrop,
                          main->mnuObjectsEffect})
        item->setEnabled(true);
    for (QAction* item : {main->mnuObjectsBackg, main->mnuObjectsImage, main->mnuObjectsText, main->mnuObjectsShape,
                          main->mnuObjectsLine, main->mnuObjectsAnimation, main->mnuObjectsVideo})
        item->setVisible(false);

    const int kind = object->ObjType();
    const QString number = QString::number(object->Index());
    QString order = QString::number(position);
    QString message;
    bool keepMessage = false;
    switch (kind) {
    case SlideObject::KindBackground:
        main->mnuObjectsBackg->setVisible(true);
        main->mnuObjectsDragDrop->setEnabled(false);
        main->mnuObjectsBorder->setEnabled(false);
        main->mnuEditCut->setEnabled(false);
        main->mnuEditGraphEditor->setEnabled(true);
        order = QStringLiteral("1");
        message = QLatin1Char(' ') + static_cast<model::classMxObjBackg&>(*object).FileName();
        break;
    case SlideObject::KindPicture:
        main->mnuObjectsImage->setVisible(true);
        main->mnuEditGraphEditor->setEnabled(true);
        main->mnuEditChangeImage->setVisible(true);
        main->mnuEditChangeImageSep->setVisible(true);
        message = QLatin1Char(' ') + static_cast<model::classMxObjImage&>(*object).FileName();
        break;
    case SlideObject::KindText:
    case SlideObject::KindRotatingText:
    case SlideObject::KindMovingText:
        main->mnuObjectsText->setVisible(true);
        if (kind == SlideObject::KindMovingText) {
            main->mnuObjectsDragDrop->setEnabled(false);
            main->mnuObjectsBorder->setEnabled(false);
        }
        message = QLatin1Char(' ')
            + common::classCountry::FilterText(static_cast<model::classMxObjText&>(*object).Text(),
                                               Stage() ? Stage()->Country() : 0)
                  .trimmed();
        break;
    case SlideObject::KindShape:
        main->mnuObjectsShape->setVisible(true);
        main->mnuObjectsBorder->setEnabled(false);
        break;
    case SlideObject::KindLine:
        main->mnuObjectsLine->setVisible(true);
        main->mnuObjectsBorder->setEnabled(false);
        order = QLatin1Char(' ') + order;
        break;
    case SlideObject::KindAnimation: {
        main->mnuObjectsAnimation->setVisible(true);
        main->mnuObjectsDragDrop->setEnabled(false);
        order = QLatin1Char(' ') + order;
        const auto& frames = static_cast<model::classMxObjAnimation&>(*object).FrameList();
        if (frames && !frames->isEmpty())
            message = frames->first() + QStringLiteral("...");
        else
            keepMessage = true;
        break;
    }
    case SlideObject::KindVideo:
        main->mnuObjectsVideo->setVisible(true);
        main->mnuObjectsDragDrop->setEnabled(false);
        order = QLatin1Char(' ') + order;
        message = static_cast<model::classMxObjVideo&>(*object).FileName();
        break;
    default:
        break;
    }
    main->pnlStatusOrder->setCaption(order);
    main->pnlStatusObject->setPicture(designer::KindPicture(kind));
    main->pnlStatusObject->setCaption(kind == SlideObject::KindBackground ? KindName(kind) : KindName(kind) + number);
    if (!keepMessage)
        main->pnlStatusMsg->setCaption(message);

    const model::classFxEffect& effect = object->FxEffect();
    bool testable = effect.DMode() != 0 || effect.TEffect() != 0 || effect.MEffect() != 0;
    if (model::classMovement* movement = MovementOf(*object)) {
        if (kind == SlideObject::KindRotatingText)
            testable = testable || movement->RotationMode() == 1;
        else
            testable = testable || movement->MoveMode() != 0;
    }
    main->mnuObjectsTesteffect->setEnabled(testable);
}

// ---- undo

void CopySlideObjects(const model::classPlyDocument& source, model::classPlyDocument& target)
{
    target.Clear();
    for (const auto& object : source.Doc())
        if (auto copy = CopyOf(*object))
            target.AddObj(copy);
    // The slide's drag-and-drop settings go with its objects.
    target.DragDropProp() = source.DragDropProp();
}

void TakeUndoCopy()
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide)
        return;
    CopySlideObjects(*program.CurrentSlide, Made(program.UndoSlide));
    SetUndoEnabled(true);
}

void KeepUndoCopy(const model::classPlyDocument& before)
{
    CopySlideObjects(before, Made(Program().UndoSlide));
    SetUndoEnabled(true);
}

void TakeSnapshot()
{
    ShowProgram& program = Program();
    if (program.CurrentSlide)
        CopySlideObjects(*program.CurrentSlide, Made(program.SnapshotSlide));
}

void KeepSnapshot()
{
    ShowProgram& program = Program();
    CopySlideObjects(Made(program.SnapshotSlide), Made(program.UndoSlide));
    SetUndoEnabled(true);
}

void ForgetUndo()
{
    ShowProgram& program = Program();
    if (program.UndoSlide)
        program.UndoSlide->Clear();
    SetUndoEnabled(false);
}

void Undo()
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide || !program.UndoSlide)
        return;
    CopySlideObjects(*program.UndoSlide, *program.CurrentSlide);
    HideHandles();
    // Nothing stays selected: the status bar says no object's place.
    SetObjectMenu(-1);
    ShowSlide();
    SetUndoEnabled(false);
    // The slide now differs from its file.
    program.CurrentSlide->setModified(true);
}

void ResetStillPosition(const std::shared_ptr<SlideObject>& object, QWidget* viewer)
{
    if (!object || !viewer)
        return;
    model::classMovement* movement = MovementOf(*object);
    if (!movement)
        return;
    // As on the stage: of the texts only a moving one stands where its
    // movement puts it; a still text keeps its alignment in its new box.
    if (auto* label = dynamic_cast<platform::fx::FxLabel*>(viewer)) {
        if (!dynamic_cast<model::classMxObjText*>(object.get()) || object->ObjType() == SlideObject::KindMovingText)
            movement->ResetMovement(*label, false, 1.0);
    } else if (auto* button = dynamic_cast<platform::backdrop::AnimatedButton*>(viewer))
        movement->ResetMovement(*button, false, 1.0);
    else if (auto* rotating = dynamic_cast<platform::fx::FxRotText*>(viewer))
        movement->PlayRotation(*rotating, false, 1.0);
    StandAtStartAngle(object, viewer);
}

void StandAtStartAngle(const std::shared_ptr<SlideObject>& object, QWidget* viewer)
{
    // On the editing surface (scale 1) an animated rotation stands at its
    // start angle; scaled views keep the stop angle the stage gives them.
    auto* text = dynamic_cast<model::classMxObjText*>(object.get());
    auto* rotating = dynamic_cast<platform::fx::FxRotText*>(viewer);
    if (text && rotating && object->ObjType() == SlideObject::KindRotatingText && text->MoveEffect().RotationMode() == 1)
        rotating->setAngle(text->MoveEffect().RotStart());
}

void StandRotationsAtStart()
{
    runtime::MxSlide* stage = Stage();
    const auto& slide = Program().CurrentSlide;
    if (!stage || !slide)
        return;
    for (const auto& object : slide->Doc())
        if (object->ObjType() == SlideObject::KindRotatingText)
            StandAtStartAngle(object, stage->GetObjViewer(object));
}

// ---- Modifica

void CopyObject()
{
    const auto object = SelectedObj();
    if (!object)
        return;
    Program().ClipObject = CopyOf(*object);
    // The copy keeps where its files were, for a paste into another folder.
    Program().ClipObject->setDocPath(Program().CurrentSlide->Path());
    Main()->mnuEditPaste->setEnabled(true);
}

void CutObject()
{
    CopyObject();
    DeleteObject();
}

void PasteObject()
{
    ShowProgram& program = Program();
    const auto& clip = program.ClipObject;
    if (!clip || !program.CurrentSlide)
        return;
    SetUndoEnabled(false);
    // Files of an object copied in another folder come along.
    if (!CopyObjectFiles(*clip, clip->DocPath(), program.CurrentSlide->Path()))
        return;
    if (clip->ObjType() == SlideObject::KindBackground) {
        program.CurrentSlide->Item(1)->Initialize(clip.get());
        ShowSlide();
        FitSlideToWindow(program.Builder());
    } else {
        auto copy = CopyOf(*clip);
        copy->setLeft(program.InsertOffset().NextOffsetX());
        copy->setTop(program.InsertOffset().NextOffsetY());
        program.CurrentSlide->AddObj(copy);
        if (runtime::MxSlide* stage = Stage())
            stage->ShowObj(copy, false, true, false, 1.0f);
    }
    HideHandles();
    Modified();
}

void DeleteObject()
{
    ShowProgram& program = Program();
    const auto object = SelectedObj();
    if (!object || object->ObjType() == SlideObject::KindBackground)
        return;
    TakeUndoCopy();
    if (runtime::MxSlide* stage = Stage())
        if (QWidget* viewer = stage->GetObjViewer(object))
            viewer->hide();
    HideHandles();
    program.CurrentSlide->RemoveObj(program.SelectedObject);
    SetObjectMenu(-1);
    Modified();
}

namespace {

// Moves the selected object (not the background) to stand right after the
// position given, selects it there and shows the slide again.
void MoveSelected(bool toFront)
{
    ShowProgram& program = Program();
    const auto object = SelectedObj();
    if (!object || object->ObjType() == SlideObject::KindBackground)
        return;
    TakeUndoCopy();
    auto& slide = *program.CurrentSlide;
    const int old = program.SelectedObject;
    slide.InsertObj(object, toFront ? slide.Count() : 1);
    slide.RemoveObj(toFront ? old : old + 1);
    ShowSlide();
    SetObjectMenu(toFront ? slide.Count() : 2);
    Modified();
}

} // namespace

void ToFront()
{
    MoveSelected(true);
}

void ToBack()
{
    MoveSelected(false);
}

void ChangeImage()
{
    ShowProgram& program = Program();
    const auto object = std::dynamic_pointer_cast<model::classMxObjImage>(SelectedObj());
    if (!object)
        return;
    const QString file = AskPicture(QStringLiteral("Scegli l'immagine da sostituire"));
    if (file.isEmpty() || !common::Utility::CopyIntoFolder(file, program.CurrentSlide->Path()))
        return;
    TakeUndoCopy();
    object->setFileName(common::Utility::StripPath(file));
    RedrawObject(object);
    Modified();
}

void RunPictureEditor()
{
    const auto object = SelectedObj();
    if (!object) {
        platform::MsgBox(QStringLiteral("Nessun oggetto selezionato."), platform::MsgIcon::Exclamation);
        return;
    }
    QString picture;
    switch (object->ObjType()) {
    case SlideObject::KindBackground: picture = static_cast<model::classMxObjBackg&>(*object).FileName(); break;
    case SlideObject::KindPicture: picture = static_cast<model::classMxObjImage&>(*object).FileName(); break;
    case SlideObject::KindText:
    case SlideObject::KindRotatingText: picture = static_cast<model::classMxObjText&>(*object).PictureFile(); break;
    case SlideObject::KindShape: picture = static_cast<model::classMxObjShape&>(*object).PictureFile(); break;
    case SlideObject::KindMovingText:
        picture = static_cast<model::classMxObjText&>(*object).MoveEffect().PictureFile();
        break;
    default: break;
    }
    if (picture.isEmpty()) {
        platform::MsgBox(QStringLiteral("Nessuna immagine grafica è inserita all'interno dell'oggetto selezionato."),
                         platform::MsgIcon::Information);
        return;
    }
    const QString file = common::Utility::SetBackslash(Program().CurrentSlide->Path(), false) + picture;
    if (common::Utility::RunGraphEditor(file))
        ShowSlide();
}

// ---- Proprietà

bool KeepOnSlide(SlideObject& object)
{
    const auto background = Program().CurrentSlide ? Program().CurrentSlide->Item(1) : nullptr;
    if (!background || &object == background.get())
        return false;
    const QPoint was(object.Left(), object.top());
    if (object.Left() + object.Width() > background->Width())
        object.setLeft(qint16(std::max(0, background->Width() - object.Width())));
    if (object.top() + object.Height() > background->Height())
        object.setTop(qint16(std::max(0, background->Height() - object.Height())));
    return QPoint(object.Left(), object.top()) != was;
}

void ObjectProperties()
{
    ShowProgram& program = Program();
    const auto object = SelectedObj();
    if (!object)
        return;
    const QString folder = program.CurrentSlide->Path();
    const int kind = object->ObjType();
    if (kind == SlideObject::KindText || kind == SlideObject::KindRotatingText || kind == SlideObject::KindMovingText
        || kind == SlideObject::KindShape || kind == SlideObject::KindLine || kind == SlideObject::KindAnimation)
        object->setDocPath(folder);
    if (auto* text = dynamic_cast<model::classMxObjText*>(object.get()))
        text->setCountry(Stage() ? Stage()->Country() : 0);
    const QSize box(object->Width(), object->Height());
    WithSnapshot([&] {
        object->ShowDialog();
        auto* text = dynamic_cast<model::classMxObjText*>(object.get());
        if (object->Modified() && text) {
            // A text grown past the slide's width wraps at it instead.
            if (const auto background = program.CurrentSlide->Item(1))
                runtime::SlideContent::FitTextBox(*text, QSize(background->Width(), background->Height()));
            if (QSize(object->Width(), object->Height()) != box)
                KeepOnSlide(*object);
        }
        return object->Modified();
    });
    if (!object->Modified())
        return;
    switch (kind) {
    case SlideObject::KindVideo: HideHandles(); break;
    case SlideObject::KindShape:
    case SlideObject::KindLine: HideHandles(); RedrawObject(object); break;
    case SlideObject::KindPicture:
    case SlideObject::KindAnimation: RedrawObject(object); HideHandles(); break;
    case SlideObject::KindBackground:
        RedrawObject(object);
        FitSlideToWindow(program.Builder());
        break;
    default:
        // A text's box may have grown with its text: the grips come round
        // the box as it is now.
        RedrawObject(object);
        HideHandles();
        break;
    }
    // The status cells show the object as the dialog left it.
    SetObjectMenu(program.SelectedObject);
    if (kind == SlideObject::KindText || kind == SlideObject::KindRotatingText || kind == SlideObject::KindMovingText)
        if (frmBuilder* surface = program.Builder())
            surface->ShowSelectionHandles();
}

void OrderDialog()
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide)
        return;
    const auto selected = SelectedObj();
    TakeSnapshot();
    QPointer<frmObjOrder> form = new frmObjOrder(program.CurrentSlide);
    form->setCountry(Stage() ? Stage()->Country() : 0);
    platform::RunModal(form);
    platform::DoEvents();
    if (form && common::Utility::DialogOk(form) && form->Modified()) {
        HideHandles();
        ShowSlide();
        KeepSnapshot();
        Modified();
        // The selection follows its object to its new place.
        int position = -1;
        for (int i = 1; i <= program.CurrentSlide->Count(); ++i)
            if (program.CurrentSlide->Item(i) == selected)
                position = i;
        SetObjectMenu(position);
    } else if (form && form->Modified()) {
        // Cancel takes back what the dialog changed on the slide.
        CopySlideObjects(Made(program.SnapshotSlide), *program.CurrentSlide);
        ShowSlide();
        SetObjectMenu(-1);
    }
    if (form)
        form->Unload();
}

void SizeDialog()
{
    ShowProgram& program = Program();
    const auto object = SelectedObj();
    if (!object)
        return;
    editor::classSize& size = program.Size();
    size.setLeft(object->Left());
    size.setTop(object->top());
    size.setWidth(object->Width());
    size.setHeight(object->Height());
    size.setMaxWidth(1280);
    size.setMaxHeight(1024);
    const int kind = object->ObjType();
    if (kind == SlideObject::KindBackground) {
        size.setMinWidth(320);
        size.setMinHeight(240);
        size.LeftEnabled = false;
        size.TopEnabled = false;
    } else if (kind == SlideObject::KindPicture || kind == SlideObject::KindVideo) {
        if (auto* viewer = dynamic_cast<platform::fx::FxControl*>(Stage() ? Stage()->GetObjViewer(object) : nullptr)) {
            size.setOriginalWidth(qint16(viewer->FXWidth() / kTpp));
            size.setOriginalHeight(qint16(viewer->FXHeight() / kTpp));
        }
    } else if (kind == SlideObject::KindLine) {
        if (object->Width() < object->Height())
            size.WidthEnabled = false;
        else
            size.HeightEnabled = false;
    } else {
        size.setOriginalWidth(0);
        size.setOriginalHeight(0);
        size.setMinWidth(225);
        size.setMinHeight(225);
    }
    TakeSnapshot();
    size.ShowDialog();
    if (!size.Modified())
        return;
    object->setLeft(size.Left());
    object->setTop(size.top());
    object->setWidth(size.Width());
    object->setHeight(size.Height());
    HideHandles();
    if (kind == SlideObject::KindBackground) {
        frmMain* main = Main();
        main->ShowBuilder(false);
        platform::DoEvents();
        FitSlideToWindow(program.Builder());
        ShowSlide();
        main->ShowBuilder(true);
        SetUndoEnabled(false);
    } else {
        RedrawObject(object);
        KeepSnapshot();
        // The object stays selected: its grips stand round its new place.
        if (frmBuilder* surface = program.Builder())
            surface->ShowSelectionHandles();
    }
    WritePlaceCells();
    Modified();
}

void BorderDialog()
{
    const auto object = SelectedObj();
    if (!object)
        return;
    model::classFxBorder* border = nullptr;
    if (auto* image = dynamic_cast<model::classMxObjImage*>(object.get()))
        border = &image->FxBorder();
    else if (auto* text = dynamic_cast<model::classMxObjText*>(object.get()))
        border = &text->FxBorder();
    else if (auto* animation = dynamic_cast<model::classMxObjAnimation*>(object.get()))
        border = &animation->FxBorder();
    else if (auto* video = dynamic_cast<model::classMxObjVideo*>(object.get()))
        border = &video->FxBorder();
    if (!border)
        return;
    if (WithSnapshot([&] {
            border->ShowDialog();
            return border->Modified();
        }))
        RedrawObject(object);
}

void EffectDialog()
{
    const auto object = SelectedObj();
    if (!object)
        return;
    const int kind = object->ObjType();
    model::classFxEffect& effect = object->FxEffect();
    effect.setTEffectEnabled(kind == SlideObject::KindText || kind == SlideObject::KindRotatingText
                             || kind == SlideObject::KindMovingText || kind == SlideObject::KindAnimation);
    if (WithSnapshot([&] {
            effect.ShowDialog(true);
            return effect.Modified();
        }))
        Main()->mnuObjectsTesteffect->setEnabled(true);
}

void SoundDialog()
{
    const auto object = SelectedObj();
    if (!object)
        return;
    model::classFXSound& sound = object->FXSound();
    sound.setDocPath(Program().CurrentSlide->Path());
    WithSnapshot([&] {
        sound.ShowDialog(object->ObjType());
        return sound.Modified();
    });
}

void DragDropDialog()
{
    const auto object = SelectedObj();
    if (!object)
        return;
    model::classDragDrop* drag = nullptr;
    if (auto* image = dynamic_cast<model::classMxObjImage*>(object.get()))
        drag = &image->DragDrop();
    else if (auto* shape = dynamic_cast<model::classMxObjShape*>(object.get()))
        drag = &shape->DragDrop();
    else if (auto* text = dynamic_cast<model::classMxObjText*>(object.get());
             text && object->ObjType() != SlideObject::KindMovingText)
        drag = &text->DragDrop();
    if (!drag)
        return;
    drag->setOriginalLeft(object->Left());
    drag->setOriginalTop(object->top());
    WithSnapshot([&] {
        drag->ShowDialog();
        return drag->Modified();
    });
}

void SlideDragDropDialog()
{
    ShowProgram& program = Program();
    if (!SelectedObj())
        return;
    model::classDragDropProp& settings = program.CurrentSlide->DragDropProp();
    settings.setDocPath(program.CurrentSlide->Path());
    WithSnapshot([&] {
        settings.ShowDialog();
        return settings.Modified();
    });
}

void TestEffect()
{
    const auto object = SelectedObj();
    frmMain* main = Main();
    if (!object || !Stage())
        return;
    main->setEnabled(false);
    HideHandles();
    platform::DoEvents();
    Stage()->EffectPreview(object);
    if (object->ObjType() != SlideObject::KindBackground && Program().Builder()) {
        if (QWidget* viewer = Stage()->GetObjViewer(object)) {
            Program().ControlMove().setControl(viewer);
            Program().Builder()->ShowHandles(true);
            Program().ControlMove().setControl(nullptr);
        }
    }
    main->setEnabled(true);
}

} // namespace show::Global
