#pragma once

#include <QtGlobal>
#include <memory>

namespace model {
class ModelObject;
} // namespace model

namespace platform {
class BinaryReader;
class BinaryWriter;
} // namespace platform

// The member set that every object of a form document answers to, whatever
// its class: slide objects, form fields, the grid and buttons. The form
// document and the form viewer reach their objects through it.
namespace dbforms::FormObject {

// The kinds a form may hold: 1 background, 3 shape, 4 line, 5 text, 6
// rotating text, 7 moving text, 10 text field, 11 image field, 12 grid, 13
// list, 14 drop-down list, 15 button.
bool IsFormKind(qint32 objType);
// Whether the object is of a class a form may hold.
bool IsFormClass(const model::ModelObject* object);

// A new object of the class that the kind names, its ObjType set; null for a
// kind a form cannot hold.
std::shared_ptr<model::ModelObject> NewOfKind(qint32 objType);

// The shared members; 0 for an object of another class.
qint32 ObjType(const model::ModelObject& object);
// The background, the grid and buttons have no Index (0).
bool HasIndex(const model::ModelObject& object);
qint16 Index(const model::ModelObject& object);
void setIndex(model::ModelObject& object, int value);

struct Rect
{
    qint16 Left = 0;
    qint16 top = 0;
    qint16 Width = 0;
    qint16 Height = 0;
};
Rect Geometry(const model::ModelObject& object);

void PutInFile(const model::ModelObject& object, platform::BinaryWriter& file);
void GetFromFile(model::ModelObject& object, platform::BinaryReader& file);

} // namespace dbforms::FormObject
