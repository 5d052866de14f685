// Undo, the copy of a form's objects, the private clipboard, Delete, the
// picture editor and the property commands.
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classRefCntArray.h"
#include "dbforms/FieldObject.h"
#include "dbforms/FormObject.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "editor/shell/classSize.h"
#include "model/classFxBorder.h"
#include "platform/core/ScreenMetrics.h"
#include "model/SlideObject.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QAction>

namespace form::Global {

namespace {

using Hourglass = platform::ScopedScreenPointer;

// The copy taken at the start of a change, kept as the undo copy once the
// change happened.
std::shared_ptr<dbforms::classFrxDocument>& PendingCopy()
{
    // Holds the copy between KeepUndoCopy, called before a change, and UndoCopyTaken, called once
    // the change has happened. When a dialog is cancelled the copy just stays here, and the real
    // undo copy in the program is not disturbed.
    static std::shared_ptr<dbforms::classFrxDocument> copy;
    return copy;
}

void Warn(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

// A new object of the source's class, a copy of it; a button takes the
// lists and folder given first, and enters its pictures and font into them.
std::shared_ptr<model::ModelObject> CopyOf(const model::ModelObject& source,
                                           const std::shared_ptr<common::classRefCntArray>& files,
                                           const std::shared_ptr<common::classRefCntArray>& fonts,
                                           const QString& folder)
{
    if (const auto* button = dynamic_cast<const model::classMxButton*>(&source)) {
        auto copy = std::make_shared<model::classMxButton>();
        copy->setFileList(files);
        copy->setFontList(fonts);
        copy->setDocPath(folder);
        copy->Initialize(button, true);
        return copy;
    }
    // If NewOfKind gives null, the cast gives null as well and null is returned: CopyFormDocument
    // skips such an object, and CopyObject then leaves Paste disabled.
    auto copy = dbforms::FormObject::NewOfKind(dbforms::FormObject::ObjType(source));
    if (auto* slide = dynamic_cast<model::SlideObject*>(copy.get()))
        slide->Initialize(&source);
    return copy;
}

frmMain* Main()
{
    return Program().MainWindow();
}

// After a dialog changed the selected object: the status cells say what it
// is now (its name, its place) and the grips stand round it as it is now.
void SelectAgain()
{
    SelectFormObject(Program().SelectedObject);
}

// Needs an open document; PasteObject has checked for one before it asks.
bool TableHas(qint32 kind)
{
    for (const auto& object : Program().Document->Doc())
        if (dbforms::FormObject::ObjType(*object) == kind)
            return true;
    return false;
}

} // namespace

// Works in both directions: KeepUndoCopy copies the open form into a spare document, and Undo
// copies that back. Buttons are given the target's lists and path, so their pictures and fonts are
// entered in the target and not in the source.
void CopyFormDocument(const dbforms::classFrxDocument& source, dbforms::classFrxDocument& target)
{
    target.Clear(false);
    for (const auto& object : source.Doc()) {
        auto copy = CopyOf(*object, target.FileList(), target.FontList(), target.Path());
        if (!copy)
            continue;
        target.AddObj(copy);
        // The index is written after AddObj, so the source's number is the one that stands last.
        if (dbforms::FormObject::HasIndex(*object))
            dbforms::FormObject::setIndex(*copy, dbforms::FormObject::Index(*object));
    }
    // The copying itself does not count as a change; Undo sets the flag again afterwards because
    // the form then differs from its file.
    target.setModified(false);
}

// Call this before anything in the document is changed, and follow it with UndoCopyTaken only if
// the change went through.
void KeepUndoCopy()
{
    FormProgram& program = Program();
    if (!program.Document)
        return;
    auto& pending = PendingCopy();
    // A new document each time drops a copy left by a cancelled change, while program.UndoCopy
    // keeps the last completed one.
    pending = std::make_shared<dbforms::classFrxDocument>();
    pending->Clear(true);
    pending->setFileName(program.Document->FileName());
    CopyFormDocument(*program.Document, *pending);
}

void UndoCopyTaken()
{
    auto& pending = PendingCopy();
    if (!pending)
        return;
    // Moving the copy out leaves the pending one empty, so a second call does nothing. The former
    // undo copy is replaced: there is one step of undo, not a history.
    Program().UndoCopy = std::exchange(pending, nullptr);
    if (frmMain* main = Main())
        main->mnuEditUndo->setEnabled(true);
}

// Goes back to the state before the last change that was handed over by UndoCopyTaken. The state
// being left is not kept, so there is no redo.
void Undo()
{
    FormProgram& program = Program();
    frmMain* main = Main();
    if (!main || !program.Document || !program.UndoCopy)
        return;
    Hourglass busy(platform::MousePointer::Hourglass);
    // The document object stays the same and only its contents are replaced, with newly made
    // objects. Viewers and selection still refer to the old ones, which is why the handles, the
    // selection and the form are all reset below.
    CopyFormDocument(*program.UndoCopy, *program.Document);
    main->Builder()->ShowHandles(false);
    // Nothing stays selected: the status bar no longer says the undone place.
    SelectFormObject(-1);
    main->Builder()->mxfForm->Clear(false);
    ShowForm();
    // The single step has been used, so the command goes off until UndoCopyTaken switches it on
    // again.
    main->mnuEditUndo->setEnabled(false);
    // The form differs from its file again.
    program.Document->setModified(true);
}

// The clipboard holds a copy of its own, so later edits of the selected object do not reach it.
void CopyObject()
{
    FormProgram& program = Program();
    const auto object = SelectedFormObject();
    if (!object)
        return;
    const auto& document = program.Document;
    program.ClipboardObject.reset();
    program.ClipboardObject = CopyOf(*object, document->FileList(), document->FontList(), document->Path());
    if (frmMain* main = Main())
        main->mnuEditPaste->setEnabled(program.ClipboardObject != nullptr);
}

void CutObject()
{
    if (!SelectedFormObject())
        return;
    // The order matters: DeleteObject ends by clearing the selection, and CopyObject would then
    // find nothing to copy.
    CopyObject();
    DeleteObject();
}

void PasteObject()
{
    FormProgram& program = Program();
    frmMain* main = Main();
    const auto clip = program.ClipboardObject;
    if (!main || !program.Document || !clip || program.DataEntryMode)
        return;
    const qint32 kind = dbforms::FormObject::ObjType(*clip);
    // A paste keeps no undo copy, so Undo is switched off; the older copy would not match the form
    // any more.
    main->mnuEditUndo->setEnabled(false);
    const auto& document = program.Document;
    if (kind == 1) {
        // A pasted background does not become a second object: its contents are read into the one
        // at position 1, and the whole form is drawn anew.
        if (auto background = std::dynamic_pointer_cast<model::classMxObjBackg>(FormObjectAt(1))) {
            background->Initialize(clip.get());
            main->Builder()->mxfForm->Clear(false);
            ShowForm();
        }
    } else if (kind == 3 || kind == 4 || kind == 5 || kind == 12 || kind == 15) {
        // The insert rules hold for pasted objects too.
        if (kind == 15 || kind == 12) {
            // Buttons and grids belong only in a form of kind 0; in others the paste ends here
            // without a message.
            if (program.FormKind != 0)
                return;
        }
        if (kind == 15) {
            // A form takes one button of each Id, so the Id is compared with those of the buttons
            // already there.
            const qint16 id = static_cast<const model::classMxButton&>(*clip).Id();
            for (const auto& object : document->Doc()) {
                const auto* button = dynamic_cast<const model::classMxButton*>(object.get());
                if (button && button->Id() == id) {
                    Warn(QStringLiteral("Questo tipo di pulsante è già stato inserito"));
                    return;
                }
            }
        }
        if (kind == 12) {
            // A grid needs at least one text field (kind 10) in the form, and there may be only
            // one grid (kind 12).
            if (!TableHas(10)) {
                Warn(QStringLiteral("Non è possibile inserire la griglia senza aver inserito un oggetto campo testo."));
                return;
            }
            if (TableHas(12)) {
                Warn(QStringLiteral("Non è possibile inserire più di un oggetto Griglia in una tabella"));
                return;
            }
        }
        // The clipboard object is copied once more, so it can be pasted several times and each
        // paste gives a separate object.
        auto object = CopyOf(*clip, document->FileList(), document->FontList(), document->Path());
        const auto size = dbforms::FormObject::Geometry(*object);
        // The pasted object keeps its size, and only its position is chosen anew. It has its place
        // before it joins the document and is shown.
        SetPlace(*object, PlaceForNewObject(size.Width, size.Height));
        document->AddObj(object);
        ShowNewObject(object);
        return;
    } else {
        return;
    }
    // Only the background branch comes this far; the others have returned.
    main->Builder()->ShowHandles(false);
    document->setModified(true);
}

// Deletes the selected object in one of two ways: fields lose their database part too and cannot
// be undone, while other objects can. The background at position 1 is refused, as is any deletion
// in data entry mode.
void DeleteObject()
{
    FormProgram& program = Program();
    frmMain* main = Main();
    const auto object = SelectedFormObject();
    if (!main || !object || program.SelectedObject == 1 || program.DataEntryMode)
        return;
    const qint32 kind = dbforms::FormObject::ObjType(*object);
    MxForm& control = *main->Builder()->mxfForm;
    main->Builder()->ShowHandles(false);
    // The copy is taken here for both ways, but only the branch for other objects hands it over
    // with UndoCopyTaken.
    KeepUndoCopy();
    // These kinds are the fields and lists, which have a part in the database as well as an object
    // in the document.
    if (kind == 10 || kind == 11 || kind == 13 || kind == 14) {
        const auto* field = dynamic_cast<const dbforms::FieldObject*>(object.get());
        const int number = field ? field->IdNumber() : 0;
        // In a form of kind 1 a true answer here stops the deletion, and the message asks for the
        // linked lists to be deleted first.
        if (program.FormKind == 1 && control.IsTableALeaf(QString::number(number))) {
            Warn(QStringLiteral("E' necessario cancellare prima tutte le liste collegate a quella selezionata"));
            return;
        }
        // The field's data goes with it and Undo will be off, so the user is asked before the
        // database is touched. Up to here only the handles have changed.
        if (platform::MsgBox(QStringLiteral("Cancellando l'oggetto selezionato verranno persi tutti i dati ad esso "
                                            "collegati. Vuoi procedere ugualmente?"),
                             platform::MsgIcon::Question, platform::MsgButtons::YesNo)
            != platform::MsgResult::Yes)
            return;
        if (!MayWriteForm())
            return;
        // The object stays when its database part could not be removed.
        if (!control.FRT_RemoveField(number)) {
            control.Clear(false);
            ShowForm();
            return;
        }
        if (QWidget* viewer = control.GetObjViewer(object.get()))
            viewer->hide();
        // The document copy could bring back the object but not its database part, so it is not
        // offered as an undo.
        main->mnuEditUndo->setEnabled(false);
    } else {
        UndoCopyTaken();
        if (kind == 15) {
            auto& button = static_cast<model::classMxButton&>(*object);
            // Copying a button enters its pictures and font in the document's lists, so deleting
            // one takes them out again. Pictures are looked up by their name relative to the
            // button's folder.
            const QString folder = button.DocPath();
            for (const QString& picture : {button.UpImage(), button.DownImage()})
                if (!picture.isEmpty())
                    program.Document->FileList()->RemoveItem(common::Utility::MakeRelativeName(folder, picture));
            if (!button.FontName().isEmpty())
                program.Document->FontList()->RemoveItem(button.FontName());
        }
        // The grid is hidden by a call of its own; for the others the viewer may be null, and then
        // there is nothing to hide.
        if (kind == 12)
            control.HideGrid();
        else if (QWidget* viewer = control.GetObjViewer(object.get()))
            viewer->hide();
    }
    // Removing a list may have taken fields before it: find it again.
    const auto& objects = program.Document->Doc();
    // The object is found by identity, not by its old position. RemoveObj counts from 1, so
    // element 4 is removed as position 5. The loop must stop there, because the removal changes
    // the vector it walks through.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] == object) {
            program.Document->RemoveObj(int(i) + 1);
            break;
        }
    }
    // After the removal the old position would name the next object, so the selection is cleared.
    SelectFormObject(-1);
    program.Document->setModified(true);
    // With a field gone the form is built again from the document; for other objects hiding the
    // viewer was enough.
    if (kind == 10 || kind == 11 || kind == 13 || kind == 14) {
        control.Clear(false);
        ShowForm();
    }
}

void RunPictureEditor()
{
    const auto object = SelectedFormObject();
    if (!object) {
        Warn(QStringLiteral("Nessun oggetto selezionato."));
        return;
    }
    QString file;
    // Backgrounds, texts and shapes can name a picture file. Other objects leave the name empty
    // and get the message below.
    if (const auto* background = dynamic_cast<const model::classMxObjBackg*>(object.get()))
        file = background->FileName();
    else if (const auto* text = dynamic_cast<const model::classMxObjText*>(object.get()))
        file = text->PictureFile();
    else if (const auto* shape = dynamic_cast<const model::classMxObjShape*>(object.get()))
        file = shape->PictureFile();
    if (file.isEmpty()) {
        platform::MsgBox(QStringLiteral("Nessuna immagine grafica è inserita all'interno dell'oggetto selezionato."),
                         platform::MsgIcon::Information);
        return;
    }
    // The editor works on the file and not on the object, so the object only needs drawing again
    // when the editor answers true.
    if (common::Utility::RunGraphEditor(file))
        Main()->Builder()->mxfForm->ShowObj(object, false, 0, true, 1.0);
}

namespace {

// The lists and drop-down lists of the open form, in order.
dbforms::FieldList FormLists(const dbforms::classFrxDocument& document)
{
    dbforms::FieldList lists;
    for (const auto& object : document.Doc())
        if (auto field = std::dynamic_pointer_cast<dbforms::classMxObjField>(object);
            field && (field->ObjType() == dbforms::classMxObjField::KindList
                      || field->ObjType() == dbforms::classMxObjField::KindDropDownList))
            lists.push_back(field);
    return lists;
}

// The field's list (Liste and LinkedList) as its dialog offers it in a list
// form: a LinkedList of 0 is read back from the database.
void PrepareLists(dbforms::FieldObject& field, MxForm& control, const dbforms::classFrxDocument& document,
                  bool isList)
{
    // A list with number 7 looks up "Table_7", and another field with number 7 looks up "Field_7".
    const QString column = (isList ? QStringLiteral("Table_") : QStringLiteral("Field_"))
                           + QString::number(field.IdNumber());
    if (field.LinkedList() == 0)
        field.setLinkedList(control.GetLink(column));
    dbforms::FieldList lists = FormLists(document);
    // A list is offered only the list it is linked to, or none if no list has that number. Other
    // fields are offered all the lists of the form, so they can be moved between them.
    if (isList) {
        dbforms::FieldList parent;
        for (const auto& list : lists)
            if (list->IdNumber() == field.LinkedList())
                parent.push_back(list);
        lists = std::move(parent);
    }
    field.setListe(std::move(lists));
}

} // namespace

// Opens the dialog that suits the selected object: buttons first, then fields, then the other
// slide objects. When the dialog reports no change, each path returns before anything is redrawn
// or marked as modified.
void ObjectProperties()
{
    FormProgram& program = Program();
    frmMain* main = Main();
    const auto object = SelectedFormObject();
    if (!main || !object || !program.Document)
        return;
    const qint32 kind = dbforms::FormObject::ObjType(*object);
    MxForm* control = main->Builder()->mxfForm;
    const auto redraw = [&] { control->ShowObj(object, false, 0, true, 1.0); };
    Hourglass busy(platform::MousePointer::Hourglass);

    // Buttons: no undo copy, and Undo is off after a change.
    if (auto* button = dynamic_cast<model::classMxButton*>(object.get())) {
        button->ShowDialog();
        if (!button->Modified())
            return;
        redraw();
        main->mnuEditUndo->setEnabled(false);
        program.Document->setModified(true);
        SelectAgain();
        return;
    }
    auto* slide = dynamic_cast<model::SlideObject*>(object.get());
    if (!slide)
        return;

    // Fields: their dialog is given the kind of form; in a list form their
    // lists come first.
    if (auto* field = dynamic_cast<dbforms::FieldObject*>(slide)) {
        const bool isList = kind == dbforms::classMxObjField::KindList
                            || kind == dbforms::classMxObjField::KindDropDownList;
        // Taken before PrepareLists, which may write a link into the field, and before the dialog
        // changes it.
        KeepUndoCopy();
        if (program.FormKind == 1)
            PrepareLists(*field, *control, *program.Document, isList);
        // Read after PrepareLists, so a link filled in from the database is not taken for a move.
        // If the field held 0 and the database says 4, this is 4; leaving 4 in the dialog then
        // moves nothing. Read earlier, 0 against 4 would look like a change.
        const qint16 linkedBefore = field->LinkedList();
        field->ShowDialog(program.FormKind);
        // The lists were lent to the field for the dialog only, so they are taken away whether or
        // not it was changed.
        field->setListe({});
        if (!field->Modified())
            return;
        redraw();
        UndoCopyTaken();
        // A field moved to another list takes its column there; that cannot
        // be undone. "Prima Lista" (0) names no table and alters none.
        if (!isList && field->LinkedList() != linkedBefore && field->LinkedList() != 0) {
            control->FRL_ChangeLinkedList(field->IdNumber(), field->LinkedList());
            // Has to follow UndoCopyTaken, which has just switched Undo on.
            if (kind == dbforms::classMxObjField::KindTextField)
                main->mnuEditUndo->setEnabled(false);
        }
        // A visible grid depends on the text fields, so it is shown anew after one of them has
        // changed.
        if (kind == dbforms::classMxObjField::KindTextField && control->IsGridVisible())
            control->DisplyGrid();
        program.Document->setModified(true);
        SelectAgain();
        return;
    }

    // What remains are slide objects that are no fields, such as the background, texts, shapes and
    // lines; these can be undone.
    KeepUndoCopy();
    // Files the dialogs choose are named against the form's folder; a text
    // shows the current language.
    if (kind == 3 || kind == 4 || kind == 5)
        slide->setDocPath(program.Document->Path());
    if (auto* text = dynamic_cast<model::classMxObjText*>(slide))
        text->setCountry(control->Country());
    slide->ShowDialog();
    if (!slide->Modified())
        return;
    redraw();
    UndoCopyTaken();
    program.Document->setModified(true);
    SelectAgain();
}

} // namespace form::Global

namespace form::Global {

namespace {

// The border's thickness on one side, in twips. An inner or outer part counts only if its style is
// not 0: at 15 twips per pixel, a width of 2, an inner width of 1 and an outer width of 3 with
// outer style 0 give 15 * (2 + 1) = 45.
int BorderThickness(const model::classFxBorder& border)
{
    return platform::ScreenMetrics::TwipsPerPixelY()
        * (border.BorderWidth() + (border.InnerStyle() != 0 ? border.InnerWidth() : 0)
           + (border.OuterStyle() != 0 ? border.OuterWidth() : 0));
}

// The pointer belongs to the object and must not outlive it. Null means the object has no border
// to edit, and BorderCommand then does nothing.
model::classFxBorder* BorderOf(model::ModelObject& object)
{
    if (auto* field = dynamic_cast<dbforms::FieldObject*>(&object))
        return field->FxBorder().get();
    if (auto* text = dynamic_cast<model::classMxObjText*>(&object))
        return &text->FxBorder();
    return nullptr;
}

} // namespace

void SizeCommand()
{
    FormProgram& program = Program();
    frmMain* main = program.MainWindow();
    const auto object = SelectedFormObject();
    if (!main || !object)
        return;
    Hourglass busy(platform::MousePointer::Hourglass);
    // The same classSize serves each call and keeps its values, so the limits and enabled fields
    // below are set before each dialog.
    editor::classSize& size = program.Size();
    const auto place = dbforms::FormObject::Geometry(*object);
    const qint32 kind = dbforms::FormObject::ObjType(*object);
    size.setLeft(place.Left);
    size.setTop(place.top);
    size.setWidth(place.Width);
    size.setHeight(place.Height);
    size.setMaxWidth(1280);
    size.setMaxHeight(1024);
    // The background may be resized but not moved.
    size.LeftEnabled = kind != 1;
    size.TopEnabled = kind != 1;
    // A line can change only along its longer side: with a width of 3000 and a height of 30 the
    // width is open and the height locked. Equal sides count as a horizontal line. A drop-down
    // list (kind 14) has its height locked too.
    size.WidthEnabled = !(kind == 4 && place.Width < place.Height);
    size.HeightEnabled = kind != 14 && !(kind == 4 && place.Width >= place.Height);
    if (kind == 1) {
        size.setMinWidth(320);
        size.setMinHeight(240);
    } else {
        size.setOriginalWidth(0);
        size.setOriginalHeight(0);
        // A line may be as thin as 0, while other objects have a least size of 300.
        size.setMinWidth(kind == 4 ? 0 : 300);
        size.setMinHeight(kind == 4 ? 0 : 300);
    }
    KeepUndoCopy();
    size.ShowDialog();
    if (!size.Modified())
        return;
    dbforms::FormObject::Rect next;
    next.Left = size.Left();
    next.top = size.top();
    next.Width = size.Width();
    next.Height = size.Height();
    // The dialog changed only the classSize; this is where the object itself gets its new place,
    // so the undo copy above still holds the old one.
    SetPlace(*object, next);
    main->Builder()->ShowHandles(false);
    // The canvas takes its size from the background, so it is drawn and centred again between the
    // two ShowBuilder calls. This change is not undoable: the pending copy is not handed over and
    // Undo goes off.
    if (kind == 1) {
        main->ShowBuilder(false);
        main->Builder()->mxfForm->ShowObj(object, false, 0, true, 1.0);
        CenterFormCanvas();
        main->ShowBuilder(true);
        main->mnuEditUndo->setEnabled(false);
    } else {
        main->Builder()->mxfForm->ShowObj(object, false, 0, true, 1.0);
        UndoCopyTaken();
    }
    program.Document->setModified(true);
    // The handles were taken off before the redraw; selecting again puts them back at the new
    // place and updates the status cells.
    SelectAgain();
}

void BorderCommand()
{
    FormProgram& program = Program();
    frmMain* main = program.MainWindow();
    const auto object = SelectedFormObject();
    model::classFxBorder* border = object ? BorderOf(*object) : nullptr;
    if (!main || !border)
        return;
    Hourglass busy(platform::MousePointer::Hourglass);
    KeepUndoCopy();
    // Measured before the dialog, which changes this same border object; afterwards the old
    // thickness could not be found.
    const int before = BorderThickness(*border);
    border->ShowDialog();
    if (!border->Modified())
        return;
    if (dbforms::FormObject::ObjType(*object) == 14) {
        // A drop-down list keeps the height of its inner box.
        auto place = dbforms::FormObject::Geometry(*object);
        // The border lies on both the top and the bottom, so the difference counts twice. Going
        // from 15 to 45 twips adds 60, and a height of 300 becomes 360; a thinner border takes
        // height away in the same way.
        place.Height = qint16(place.Height + 2 * (BorderThickness(*border) - before));
        SetPlace(*object, place);
        main->Builder()->ShowHandles(false);
    }
    main->Builder()->mxfForm->ShowObj(object, false, 0, true, 1.0);
    UndoCopyTaken();
    program.Document->setModified(true);
    SelectAgain();
}

} // namespace form::Global
