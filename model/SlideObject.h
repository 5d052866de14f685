#pragma once

#include "model/ModelObject.h"
#include "model/RecordIO.h"
#include "model/classFXSound.h"
#include "model/classFxEffect.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace model {

class classMovement;

// What every object of a slide shares, so that the slide, the stage and the
// editors handle the objects by member name whatever their kind. Kinds
// (ObjType): 1 background, 2 picture, 3 shape, 4 line, 5 text, 6 rotating
// text, 7 moving text, 8 animation, 9 video; 10 to 15 are taken by form
// fields, grids, lists and buttons. Places and sizes are twips of the slide;
// file names are bare names resolved against the slide's folder.
class SlideObject : public ModelObject
{
public:
    enum Kind : qint32 {
        KindUnset = 0, KindBackground = 1, KindPicture = 2, KindShape = 3, KindLine = 4,
        KindText = 5, KindRotatingText = 6, KindMovingText = 7, KindAnimation = 8, KindVideo = 9
    };

    ~SlideObject() override;

    // Defaults with no source, a copy of an object of the same class (all but
    // Index), or a report for an object of another class.
    virtual void Initialize(const ModelObject* source = nullptr) = 0;
    // The object's property dialog of the slide-show program; elsewhere nothing.
    virtual void ShowDialog() = 0;
    virtual void PutInFile(platform::BinaryWriter& file) const = 0;
    virtual void GetFromFile(platform::BinaryReader& file) = 0;

    qint32 ObjType() const { return m_ObjType; }
    void setObjType(qint32 value) { m_ObjType = value; }
    // Any place is accepted; sizes must be above 0.
    qint16 Left() const { return m_Left; }
    void setLeft(qint16 value) { m_Left = value; }
    qint16 top() const { return m_top; }
    void setTop(qint16 value) { m_top = value; }
    qint16 Width() const { return m_Width; }
    void setWidth(int value);
    qint16 Height() const { return m_Height; }
    void setHeight(int value);
    // The ordinal among the slide's objects of the same kind (shapes and lines
    // together), above 0. The background has none.
    virtual bool HasIndex() const { return true; }
    qint16 Index() const { return m_Index; }
    void setIndex(int value);

    // Sub-records, changed in place by the callers.
    classFxEffect& FxEffect() { return *m_FxEffect; }
    const classFxEffect& FxEffect() const { return *m_FxEffect; }
    classFXSound& FXSound() { return *m_FXSound; }
    const classFXSound& FXSound() const { return *m_FXSound; }

    // The slide's folder, kept for the dialogs.
    const QString& DocPath() const { return m_DocPath; }
    virtual void setDocPath(const QString& value);

    // True when the last ShowDialog changed the object.
    bool Modified() const { return m_Modified; }

    // A new object of the class that shows the kind, its ObjType set; null
    // for a code outside 1 to 9.
    static std::shared_ptr<SlideObject> NewOfKind(qint32 objType);

protected:
    SlideObject(qint32 objType, qint16 width, qint16 height);

    // Refuses a value outside low..high with "<class>.<member>: valore non corretto".
    bool Check(qint64 value, qint64 low, qint64 high, const char* member) const;
    // Resets or copies what every object shares (all but Index).
    void ResetShared(qint16 width, qint16 height);
    void CopyShared(const SlideObject& other);
    void SetModified(bool value) { m_Modified = value; }

    // A file name read back without its blanks; the record keeps it as stored.
    static QString Trimmed(const QString& name) { return name.trimmed(); }

    // The movement record in the form of the owner's kind.
    static void Movement(RecordIn& io, classMovement& movement, qint32 objType);
    static void Movement(RecordOut& io, const classMovement& movement, qint32 objType);

    qint32 m_ObjType;
    qint16 m_Left = 0;
    qint16 m_top = 0;
    qint16 m_Width;
    qint16 m_Height;
    qint16 m_Index = 0;
    std::shared_ptr<classFxEffect> m_FxEffect;
    std::shared_ptr<classFXSound> m_FXSound;
    QString m_DocPath;

private:
    bool m_Modified = false;
};

} // namespace model
