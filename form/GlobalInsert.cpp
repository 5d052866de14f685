// The inserts, with the database part of each field object made at once.
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "dbforms/classDataBase.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"

#include "common/FileKinds.h"
#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "dbforms/FormObject.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"
#include "editor/shell/classInsertOffset.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QAction>
#include <QRect>
#include <algorithm>

namespace form::Global {

namespace {

using Hourglass = platform::ScopedScreenPointer;

void Warn(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

// The same four kinds decide in EnterDataEntryMode whether the form has a field. The grid, kind
// 12, is not among them and takes no number in NextFieldId.
bool IsField(qint32 kind)
{
    return kind == 10 || kind == 11 || kind == 13 || kind == 14;
}

// Reads the document without testing it, so the caller must have passed CanInsert first.
bool Has(qint32 kind)
{
    for (const auto& object : Program().Document->Doc())
        if (dbforms::FormObject::ObjType(*object) == kind)
            return true;
    return false;
}

// The last list or drop-down list of the form; null for none.
const dbforms::classMxObjField* LastList()
{
    const auto& objects = Program().Document->Doc();
    // Searched from the back, so a new text field is tied to the list that comes last in the
    // document: with lists 1 and 3 in that order it gets 3. The pointer belongs to the document
    // and is good only while the list stays in it.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const qint32 kind = dbforms::FormObject::ObjType(**it);
        if (kind == 13 || kind == 14)
            return dynamic_cast<const dbforms::classMxObjField*>(it->get());
    }
    return nullptr;
}

void Place(model::ModelObject& object, int width, int height)
{
    // Must run before AddObj: PlaceForNewObject looks at the objects in the document, and an
    // object already there would count as a neighbour of itself.
    SetPlace(object, PlaceForNewObject(width, height));
}

// Whether the rectangle comes within the margin of an object of the form
// other than its background.
bool Crowded(const QRect& place)
{
    // A margin of a few pixels keeps the edges of neighbours apart.
    constexpr int kMargin = 60;
    for (const auto& object : Program().Document->Doc()) {
        // The background is the surface the others lie on; counting it would make the places on
        // the form look taken.
        if (!object || dbforms::FormObject::ObjType(*object) == model::SlideObject::KindBackground)
            continue;
        const auto other = dbforms::FormObject::Geometry(*object);
        // An object at left 300 and 1500 wide is taken to cover 240 to 1859, so the first free
        // left edge beside it is 1860.
        const QRect taken = QRect(other.Left, other.top, other.Width, other.Height)
                                .adjusted(-kMargin, -kMargin, kMargin, kMargin);
        if (taken.intersects(place))
            return true;
    }
    return false;
}

bool CanInsert()
{
    FormProgram& program = Program();
    // The inserts test this before anything else, because Has, LastList, Crowded and ShowNewObject
    // use the document or the window without a test of their own. While records are typed in, the
    // layout must not change.
    return program.Document && program.MainWindow() && !program.DataEntryMode;
}

} // namespace

// Last step of an insert, for an object that is already in the document; one that is not there
// would be drawn but not selected.
void ShowNewObject(const std::shared_ptr<model::ModelObject>& object)
{
    FormProgram& program = Program();
    frmMain* main = program.MainWindow();
    // No undo copy is taken for an insert, unlike for a new background, so the command is
    // disabled.
    main->mnuEditUndo->setEnabled(false);
    main->Builder()->ShowHandles(false);
    MxForm& control = *main->Builder()->mxfForm;
    control.ShowObj(object, true, 0, true, 1.0);
    // Stacking the new object lays the grid's frame over its table again.
    if (control.IsGridVisible())
        control.msgGrid->raise();
    program.Document->setModified(true);
    // The new object is the selected one, its grips round it.
    const auto& objects = program.Document->Doc();
    const auto at = std::find(objects.begin(), objects.end(), object);
    // Positions count from 1, with the background expected at 1: an object found 3 places after
    // the start is selected as 4.
    if (at != objects.end())
        SelectFormObject(int(at - objects.begin()) + 1);
}

// Works out a place without changing the form. The cascade's next offsets are taken on each call,
// even when the search then settles on another place.
dbforms::FormObject::Rect PlaceForNewObject(int width, int height)
{
    FormProgram& program = Program();
    editor::classInsertOffset& offset = program.InsertOffset();
    dbforms::FormObject::Rect place;
    place.Left = offset.NextOffsetX();
    place.top = offset.NextOffsetY();
    place.Width = qint16(width);
    place.Height = qint16(height);
    if (!program.Document)
        return place;
    const auto background = FormObjectAt(1);
    const auto form = background ? dbforms::FormObject::Geometry(*background) : dbforms::FormObject::Rect{};
    // The cascade's place when it is free and on the form; else the first
    // free place a column at a time from where the cascade starts (then
    // from the corner), on a grid of a few pixels, so that the form fills
    // without gaps that nothing fits in; where none is free the cascade's
    // own.
    const auto fits = [&](int left, int top) {
        // Touching the form's right or bottom edge still fits. An object larger than the form
        // never does; the loops below then find nothing and the cascade's place is returned, even
        // if it reaches past the edge.
        return left + width <= form.Width && top + height <= form.Height && !Crowded(QRect(left, top, width, height));
    };
    if (fits(place.Left, place.top))
        return place;
    constexpr int kStep = 60;
    constexpr int kCascadeStart = 300;
    // For a text of 1500 by 390 on a form of 6000 by 4500, the first pass tries left 300 with top
    // 300, 360 and so on to 4080, then left 360, up to left 4500. The second pass starts at 0 and
    // so adds the strips along the left and top edges that the first one passes over.
    for (const int origin : {kCascadeStart, 0}) {
        for (int left = origin; left + width <= form.Width; left += kStep) {
            for (int top = origin; top + height <= form.Height; top += kStep) {
                if (fits(left, top)) {
                    place.Left = qint16(left);
                    place.top = qint16(top);
                    return place;
                }
            }
        }
    }
    return place;
}

QString ButtonCaption(int id)
{
    static const char* const captions[] = {"Inizio", "Indietro", "Avanti", "Ultimo",
                                           "Nuovo", "Cancella", "Cerca", "Esegui"};
    // Ids run from 0 to 7, so 6 gives "Cerca"; for any other id the caption is empty.
    return id >= 0 && id < 8 ? QString::fromLatin1(captions[id]) : QString();
}

// Gives the smallest number from 1 up that no field has. Text fields, lists and image fields share
// this one numbering, and a number that has become free is given again.
int NextFieldId()
{
    const auto& document = Program().Document;
    int candidate = 1;
    if (!document)
        return candidate;
    // The objects need not be in number order, so each hit starts the search again from the first
    // one. With fields 2, 1 and 4, candidate 1 is met, then 2, and 3 is returned.
    bool used = true;
    while (used) {
        used = false;
        for (const auto& object : document->Doc()) {
            // The cast gives null for an empty entry as well as for an object that is no field, so
            // the kind is read only from a real field.
            const auto* field = dynamic_cast<const dbforms::FieldObject*>(object.get());
            if (field && IsField(dbforms::FormObject::ObjType(*object)) && field->IdNumber() == candidate) {
                ++candidate;
                used = true;
                break;
            }
        }
    }
    return candidate;
}

void InsertFormText(int objType)
{
    if (!CanInsert())
        return;
    Hourglass busy(platform::MousePointer::Hourglass);
    auto text = std::make_shared<model::classMxObjText>();
    text->setObjType(objType);
    text->setAlignment(0);
    Place(*text, 1500, 390);
    Program().Document->AddObj(text);
    // Set after AddObj because the caption carries the index the text has in the document.
    text->setText(QStringLiteral("Testo ") + QString::number(text->Index()));
    ShowNewObject(text);
}

void InsertFormShape(int shape)
{
    if (!CanInsert())
        return;
    Hourglass busy(platform::MousePointer::Hourglass);
    auto object = std::make_shared<model::classMxObjShape>();
    const bool line = shape == model::classMxObjShape::kLineShape;
    // A line is an object kind of its own, 4, and gets a long flat place; the other shapes share
    // kind 3 and start as a square.
    object->setObjType(line ? 4 : 3);
    object->setBackStyle(line ? 1 : 0);
    object->setShape(shape);
    if (line)
        Place(*object, 4000, 150);
    else
        Place(*object, 1500, 1500);
    Program().Document->AddObj(object);
    ShowNewObject(object);
}

void InsertFormGrid()
{
    if (!CanInsert())
        return;
    // The grid needs a text field, kind 10, and a form takes one grid. Both are tested before
    // anything is made, so a refusal leaves the form unchanged.
    if (!Has(10)) {
        Warn(QStringLiteral("Non è possibile inserire la griglia senza aver inserito un oggetto campo testo."));
        return;
    }
    if (Has(12)) {
        Warn(QStringLiteral("Non è possibile inserire più di un oggetto Griglia in una tabella"));
        return;
    }
    Hourglass busy(platform::MousePointer::Hourglass);
    auto grid = std::make_shared<dbforms::classMxObjGrid>();
    Place(*grid, 3000, 2000);
    Program().Document->AddObj(grid);
    ShowNewObject(grid);
}

void InsertFormButton(int id)
{
    if (!CanInsert())
        return;
    // Each id may occur once in a form, whatever the button's caption says by now.
    for (const auto& object : Program().Document->Doc()) {
        const auto* button = dynamic_cast<const model::classMxButton*>(object.get());
        if (button && button->Id() == id) {
            Warn(QStringLiteral("Questo tipo di pulsante è già stato inserito"));
            return;
        }
    }
    Hourglass busy(platform::MousePointer::Hourglass);
    const auto& document = Program().Document;
    auto button = std::make_shared<model::classMxButton>();
    button->setFileList(document->FileList());
    button->setFontList(document->FontList());
    button->setDocPath(document->Path());
    button->setCaption(ButtonCaption(id));
    button->setId(qint16(id));
    // Id 6, captioned "Cerca", is the one made as a check button.
    button->setCheckButton(id == 6);
    Place(*button, 800, 600);
    document->AddObj(button);
    ShowNewObject(button);
    if (MxForm* control = Program().MainWindow()->Builder()->mxfForm; control->IsGridVisible())
        control->DisplyGrid();
}

void InsertImageField()
{
    // A field is a column of the database too.
    if (!CanInsert() || !MayWriteForm())
        return;
    FormProgram& program = Program();
    // In a form of kind 1 a list must come first. It is only looked for here; the image field
    // keeps no link to it.
    if (program.FormKind == 1 && !LastList()) {
        Warn(QStringLiteral("Non è possibile inserire un oggetto immagine senza aver prima inserito una lista."));
        return;
    }
    Hourglass busy(platform::MousePointer::Hourglass);
    auto field = std::make_shared<dbforms::classMxObjImageField>();
    // The one number goes into the field's id, its name and the request for its column, so that
    // they match.
    const int number = NextFieldId();
    field->setIdNumber(qint16(number));
    field->setFieldName(QStringLiteral("Campo immagine ") + QString::number(number));
    // The place is sought for the size the new field has by itself.
    Place(*field, field->Width(), field->Height());
    // The column first: a field whose column cannot be made is not added.
    if (!program.MainWindow()->Builder()->mxfForm->FRT_AddNewField(number, platform::dao::dbLongBinary))
        return;
    program.Document->AddObj(field);
    ShowNewObject(field);
}

void InsertFieldObject(int objType)
{
    // A field or a list is a column or a table of the database too.
    if (!CanInsert() || !MayWriteForm())
        return;
    FormProgram& program = Program();
    auto field = std::make_shared<dbforms::classMxObjField>();
    field->setObjType(objType);
    // In a form of kind 1 a text field belongs to a list and stores that list's number; in a table
    // form it has no such link.
    if (objType == 10 && program.FormKind == 1) {
        const auto* list = LastList();
        if (!list) {
            Warn(QStringLiteral("Non è possibile inserire un oggetto campo testo senza aver prima inserito una "
                                "lista."));
            return;
        }
        field->setLinkedList(list->IdNumber());
    }
    Hourglass busy(platform::MousePointer::Hourglass);
    program.MainWindow()->mnuEditUndo->setEnabled(false);
    // Only kind 13 gets the tall place; a drop-down list is one row high, like a text field.
    Place(*field, 1500, objType == 13 ? 2000 : 390);
    const int number = NextFieldId();
    field->setIdNumber(qint16(number));
    MxForm& control = *program.MainWindow()->Builder()->mxfForm;
    // The database part first: a field whose column or table cannot be made
    // is not added.
    if (objType == 10) {
        field->setFieldName(QStringLiteral("Campo ") + QString::number(number));
        if (!control.FRT_AddNewField(number, platform::dao::dbMemo))
            return;
    } else {
        field->setFieldName(QStringLiteral("Lista ") + QString::number(number));
        // Nothing is read back from this call. Whether it worked shows in the lookup that follows:
        // list 3 must have its table "Table_3".
        control.FRL_AddNewList(QString::number(number));
        if (!control.Database()->GetTable(QStringLiteral("Table_") + QString::number(number)))
            return;
    }
    program.Document->AddObj(field);
    ShowNewObject(field);
    if (control.IsGridVisible())
        control.DisplyGrid();
}

void InsertBackgroundCommand()
{
    if (!CanInsert())
        return;
    common::FileQuestion question{.title = QStringLiteral("Scegli l'immagine da inserire"), .preview = 2,
                                  .collectTicked = false};
    question.types = common::PictureFileTypes();
    const QString file = question.Ask();
    if (file.isEmpty())
        return;
    // The copy is taken once a file is chosen, so a cancelled question leaves undo alone, and
    // before the background changes, so it holds the old one.
    KeepUndoCopy();
    UndoCopyTaken();
    SetFormBackground(file);
}

void SetFormBackground(const QString& file)
{
    FormProgram& program = Program();
    // Null when the first object is missing or is no background; nothing is copied or changed
    // then.
    const auto background = std::dynamic_pointer_cast<model::classMxObjBackg>(FormObjectAt(1));
    if (!program.Document || !background)
        return;
    // The picture is copied beside the form before the background is touched, so a failed copy
    // leaves the old one in place.
    if (!common::Utility::CopyIntoFolder(file, program.Document->Path()))
        return;
    // Only the name without its folder is stored, which relies on the picture lying in the form's
    // own folder.
    background->setFileName(common::Utility::StripPath(file));
    background->setAutosize(2);
    program.MainWindow()->Builder()->mxfForm->ShowObj(background, false, 0, true, 1.0);
    program.Document->setModified(true);
}

} // namespace form::Global
