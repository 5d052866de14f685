/*
 * Keeps the border, background and database binding shared by a form's fields, and routes a field
 * to the dialog for its class. The border pointer is set in the constructor and never replaced by
 * null, since resetting and copying dereference it unchecked.
 */
#include "dbforms/FieldObject.h"

#include "dbforms/FormDialogOpener.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjImageField.h"

namespace dbforms {

void FieldObject::ShowDialog(int formKind)
{
    FormDialogOpener& opener = FormDialogs();
    bool changed = false;
    // An object of neither class opens nothing and ends with changed false.
    if (auto* field = dynamic_cast<classMxObjField*>(this))
        changed = opener.ShowFieldProp(*field, formKind);
    else if (auto* image = dynamic_cast<classMxObjImageField*>(this))
        changed = opener.ShowImageFieldProp(*image, formKind);
    SetModified(changed);
}

FieldObject::FieldObject(qint32 objType, qint16 width, qint16 height)
    : SlideObject(objType, width, height), m_FxBorder(std::make_shared<model::classFxBorder>())
{
    m_FxBorder->Initialize();
}

void FieldObject::setBackColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "BackColor"))
        m_BackColor = value;
}

void FieldObject::setFxBorder(std::shared_ptr<model::classFxBorder> border)
{
    // The given border is shared with the caller, not copied.
    if (border)
        m_FxBorder = std::move(border);
}

void FieldObject::ResetField(qint16 width, qint16 height)
{
    ResetShared(width, height);
    m_BackColor = 0xFFFFFF;
    m_FxBorder->Initialize();
    m_IdNumber = -1;
    m_Liste.clear();
}

void FieldObject::CopyField(const FieldObject& other)
{
    CopyShared(other);
    m_BackColor = other.m_BackColor;
    // Copies the values into this field's own border, so later edits of one field do not reach the
    // other.
    m_FxBorder->Initialize(other.m_FxBorder.get());
    m_IdNumber = other.m_IdNumber;
    m_Liste.clear();
}

} // namespace dbforms
