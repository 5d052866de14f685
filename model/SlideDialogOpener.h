#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// The property dialogs of the slide-show program that the slide objects open
// from ShowDialog. Each dialog edits the object it is given (the opener
// works on a copy made with Initialize) and, when the dialog was confirmed
// and changed, copies the values back and answers true; the object then sets
// its own Modified. The authoring program has none of these dialogs
// (NoService) and the player has dialogs disabled: ShowDialog is an empty
// operation there.
namespace model {

class classMxObjBackg;
class classMxObjImage;
class classMxObjVideo;
class classMxObjAnimation;
class classMxObjShape;
class classMxObjText;
class classFXSound;
class classDragDrop;
class classDragDropProp;

class SlideDialogOpener
{
public:
    virtual ~SlideDialogOpener() = default;

    virtual bool ShowBackgProp(classMxObjBackg& object) = 0;         // frmBackgProp
    virtual bool ShowImageProp(classMxObjImage& object) = 0;         // frmImageProp
    virtual bool ShowVideoProp(classMxObjVideo& object) = 0;         // frmVideoProp
    virtual bool ShowAnimationProp(classMxObjAnimation& object) = 0; // frmAnimationProp
    // frmShapeProp, or frmLineProp for a line.
    virtual bool ShowShapeProp(classMxObjShape& object, bool line) = 0;
    virtual bool ShowTextProp(classMxObjText& object) = 0;           // frmTextProp
    // frmFXSound ("Suono e attesa"); objType is the owning object's kind.
    virtual bool ShowFXSound(classFXSound& sound, qint32 objType) = 0;
    virtual bool ShowDragDrop(classDragDrop& settings) = 0;          // frmDragDrop
    virtual bool ShowDragDropProp(classDragDropProp& settings) = 0;  // frmDragDropProp
};

// The opener of the running program (ModelServices), or null where these
// dialogs are empty operations.
SlideDialogOpener* SlideDialogs();

// What the slide-show program's dialogs may write that is read only to
// everyone else.
class SlideDialogAccess
{
public:
    static void SetCheckPosition(classDragDrop& settings, bool value);
    // One target (0 to 3): in use, and its place in twips.
    static void SetTarget(classDragDrop& settings, int index, bool enabled, qint16 left, qint16 top);
    static void SetCoposeCompleteSound(classDragDropProp& settings, const QString& file);
    // One slot (0 to 2) of the correct and wrong drop sounds.
    static void SetPosSounds(classDragDropProp& settings, int slot, const QString& correct,
                             const QString& notCorrect);
};

} // namespace model
