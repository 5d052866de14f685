#include "model/SlideObject.h"

#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"

namespace model {

SlideObject::SlideObject(qint32 objType, qint16 width, qint16 height)
    : m_ObjType(objType), m_Width(width), m_Height(height),
      m_FxEffect(std::make_shared<classFxEffect>()), m_FXSound(std::make_shared<classFXSound>())
{
    m_FxEffect->Initialize();
    m_FXSound->Initialize();
}

SlideObject::~SlideObject() = default;

std::shared_ptr<SlideObject> SlideObject::NewOfKind(qint32 objType)
{
    std::shared_ptr<SlideObject> object;
    switch (objType) {
    case KindBackground: object = std::make_shared<classMxObjBackg>(); break;
    case KindPicture: object = std::make_shared<classMxObjImage>(); break;
    case KindShape: case KindLine: object = std::make_shared<classMxObjShape>(); break;
    case KindText: case KindRotatingText: case KindMovingText:
        object = std::make_shared<classMxObjText>(objType);
        break;
    case KindAnimation: object = std::make_shared<classMxObjAnimation>(); break;
    case KindVideo: object = std::make_shared<classMxObjVideo>(); break;
    default: return nullptr;
    }
    object->setObjType(objType);
    return object;
}

void SlideObject::setWidth(int value)
{
    if (Check(value, 1, 32767, "Width"))
        m_Width = static_cast<qint16>(value);
}

void SlideObject::setHeight(int value)
{
    if (Check(value, 1, 32767, "Height"))
        m_Height = static_cast<qint16>(value);
}

void SlideObject::setIndex(int value)
{
    if (Check(value, 1, 32767, "Index"))
        m_Index = static_cast<qint16>(value);
}

void SlideObject::setDocPath(const QString& value)
{
    m_DocPath = value;
    m_FXSound->setDocPath(value);
}

bool SlideObject::Check(qint64 value, qint64 low, qint64 high, const char* member) const
{
    return CheckRange(value, low, high, ClassName() + QLatin1Char('.') + QLatin1String(member));
}

void SlideObject::ResetShared(qint16 width, qint16 height)
{
    m_Left = 0;
    m_top = 0;
    m_Width = width;
    m_Height = height;
    m_FxEffect->Initialize();
    m_FXSound->Initialize();
}

void SlideObject::CopyShared(const SlideObject& other)
{
    m_ObjType = other.m_ObjType;
    m_Left = other.m_Left;
    m_top = other.m_top;
    m_Width = other.m_Width;
    m_Height = other.m_Height;
    m_FxEffect->Initialize(other.m_FxEffect.get());
    m_FXSound->Initialize(other.m_FXSound.get());
}

void SlideObject::Movement(RecordIn& io, classMovement& movement, qint32 objType)
{
    movement.GetFromFile(io.File(), objType);
}

void SlideObject::Movement(RecordOut& io, const classMovement& movement, qint32 objType)
{
    movement.PutInFile(io.File(), objType);
}

} // namespace model
