#pragma once

#include "model/SlideObject.h"
#include "model/classFxBorder.h"

#include <memory>
#include <vector>

namespace dbforms {

class classMxObjField;
// The lists the form designer offers a field's dialog.
using FieldList = std::vector<std::shared_ptr<classMxObjField>>;

// What text fields, lists and image fields share: the number that binds them
// to the database (the column Field_n, or the table Table_n of a list), the
// list they belong to in a list form, their background and border.
class FieldObject : public model::SlideObject
{
public:
    // Fields open their dialog given the kind of form (0 table, 1 list).
    void ShowDialog() override {}
    // The field's property dialog through FormDialogs(); Modified tells
    // whether it changed the field.
    void ShowDialog(int formKind);

    qint32 BackColor() const { return m_BackColor; }
    void setBackColor(qint32 value); // >= 0
    const std::shared_ptr<model::classFxBorder>& FxBorder() const { return m_FxBorder; }
    void setFxBorder(std::shared_ptr<model::classFxBorder> border);
    // n of the column Field_n, or of the table Table_n of a list; -1 for none.
    qint16 IdNumber() const { return m_IdNumber; }
    void setIdNumber(qint16 value) { m_IdNumber = value; }
    // In a list form, the number of the list the field belongs to; never stored.
    qint16 LinkedList() const { return m_LinkedList; }
    void setLinkedList(qint16 value) { m_LinkedList = value; }
    // The lists the form designer hands in; never stored.
    const FieldList& Liste() const { return m_Liste; }
    void setListe(FieldList lists) { m_Liste = std::move(lists); }

protected:
    FieldObject(qint32 objType, qint16 width, qint16 height);

    // Resets or copies the shared members (LinkedList stays); both clear Liste.
    void ResetField(qint16 width, qint16 height);
    void CopyField(const FieldObject& other);

    qint32 m_BackColor = 0xFFFFFF;
    std::shared_ptr<model::classFxBorder> m_FxBorder;
    qint16 m_IdNumber = -1;
    qint16 m_LinkedList = 0;
    FieldList m_Liste;
};

} // namespace dbforms
