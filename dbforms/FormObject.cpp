/*
 * Gives form code one way to create, measure, index and store objects that share no common
 * interface for it. Each function tries the object as a SlideObject first and then, where buttons
 * have the property, as a classMxButton. An object of neither family gets a neutral result, such
 * as kind 0 or no file access, rather than an error.
 */
#include "dbforms/FormObject.h"

#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"

#include "model/SlideObject.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"

namespace dbforms::FormObject {

namespace {

const model::SlideObject* Slide(const model::ModelObject& object)
{
    // Null for an object of another class, which the callers use as their test.
    return dynamic_cast<const model::SlideObject*>(&object);
}

const model::classMxButton* Button(const model::ModelObject& object)
{
    return dynamic_cast<const model::classMxButton*>(&object);
}

} // namespace

bool IsFormKind(qint32 objType)
{
    // The kinds a form may hold. The 0 that ObjType gives for an unknown object is not among them.
    switch (objType) {
    case 1: case 3: case 4: case 5: case 6: case 7:
    case 10: case 11: case 12: case 13: case 14: case model::classMxButton::kObjType:
        return true;
    default:
        return false;
    }
}

bool IsFormClass(const model::ModelObject* object)
{
    // Goes by class, not by kind number. A null pointer gives false, since dynamic_cast of null is
    // null.
    return dynamic_cast<const model::classMxObjBackg*>(object) || dynamic_cast<const classMxObjImageField*>(object)
           || dynamic_cast<const model::classMxObjShape*>(object) || dynamic_cast<const model::classMxObjText*>(object)
           || dynamic_cast<const classMxObjField*>(object) || dynamic_cast<const classMxObjGrid*>(object)
           || dynamic_cast<const model::classMxButton*>(object);
}

std::shared_ptr<model::ModelObject> NewOfKind(qint32 objType)
{
    switch (objType) {
    case classMxObjField::KindTextField: case classMxObjField::KindList: case classMxObjField::KindDropDownList: {
        auto field = std::make_shared<classMxObjField>();
        // One class serves all three kinds, so the kind must be set after construction; otherwise
        // a list could not be told from a text field.
        field->setObjType(objType);
        return field;
    }
    case classMxObjImageField::kObjType: return std::make_shared<classMxObjImageField>();
    case classMxObjGrid::kObjType: return std::make_shared<classMxObjGrid>();
    case model::classMxButton::kObjType: return std::make_shared<model::classMxButton>();
    default:
        // Backgrounds, shapes, lines and texts are the slides' own objects.
        if (IsFormKind(objType))
            return model::SlideObject::NewOfKind(objType);
        return nullptr;
    }
}

qint32 ObjType(const model::ModelObject& object)
{
    if (const auto* slide = Slide(object))
        return slide->ObjType();
    if (const auto* button = Button(object))
        return button->ObjType();
    return 0;
}

bool HasIndex(const model::ModelObject& object)
{
    const auto* slide = Slide(object);
    return slide && slide->HasIndex();
}

qint16 Index(const model::ModelObject& object)
{
    // HasIndex is true only for a SlideObject, so the cast here cannot give null. Objects without
    // an index, buttons included, answer 0.
    return HasIndex(object) ? Slide(object)->Index() : 0;
}

void setIndex(model::ModelObject& object, int value)
{
    // An object without an index ignores the call silently.
    if (auto* slide = dynamic_cast<model::SlideObject*>(&object); slide && slide->HasIndex())
        slide->setIndex(value);
}

Rect Geometry(const model::ModelObject& object)
{
    if (const auto* slide = Slide(object))
        return {slide->Left(), slide->top(), slide->Width(), slide->Height()};
    if (const auto* button = Button(object))
        return {button->Left(), button->top(), button->Width(), button->Height()};
    // Neither family: a default Rect.
    return {};
}

void PutInFile(const model::ModelObject& object, platform::BinaryWriter& file)
{
    // The kind number is not written by this function itself. A reader must already hold an object
    // of the right class before calling GetFromFile, which makes the same choice of family.
    if (const auto* slide = Slide(object))
        slide->PutInFile(file);
    else if (const auto* button = Button(object))
        button->PutInFile(file);
}

void GetFromFile(model::ModelObject& object, platform::BinaryReader& file)
{
    if (auto* slide = dynamic_cast<model::SlideObject*>(&object))
        slide->GetFromFile(file);
    else if (auto* button = dynamic_cast<model::classMxButton*>(&object))
        button->GetFromFile(file);
}

} // namespace dbforms::FormObject
