#pragma once

#include "dbforms/classMxObjField.h"

#include "model/SlideObject.h"
#include "model/classFxBorder.h"

#include <QString>
#include <memory>

namespace dbforms {

// An image field of a form (ObjType 11). Its picture is not part of the
// record: it is the long binary value of the column Field_n of the current
// record, n being its IdNumber. FxEffect is the effect that shows the picture.
//
// Record: BackColor i32, FieldName string, FxBorder, FxEffect, Height,
// Index, Left, top (i16 each), Transparent b16, TransparentColor i32, Width,
// IdNumber (i16 each).
class classMxObjImageField : public model::SlideObject
{
public:
    static constexpr qint32 kObjType = 11;

    classMxObjImageField();

    QString ClassName() const override { return QStringLiteral("classMxObjImageField"); }

    // No source: the defaults (FieldName, Index and LinkedList untouched). An
    // image field source: a copy of all but Index and LinkedList. Both clear
    // Liste.
    void Initialize(const model::ModelObject* source = nullptr) override;
    // Nothing here: the property dialogs of form objects belong to the form
    // designer.
    void ShowDialog() override {}
    void ShowDialog(int) {}
    void PutInFile(platform::BinaryWriter& file) const override;
    // Takes the stored values as they are, and clears Liste.
    void GetFromFile(platform::BinaryReader& file) override;

    qint32 BackColor() const { return m_BackColor; }
    void setBackColor(qint32 value); // >= 0
    // The title without blanks at its ends; the record keeps it as given.
    QString FieldName() const { return m_FieldName.trimmed(); }
    void setFieldName(const QString& value) { m_FieldName = value; }
    const std::shared_ptr<model::classFxBorder>& FxBorder() const { return m_FxBorder; }
    void setFxBorder(std::shared_ptr<model::classFxBorder> border);
    void setFxEffect(std::shared_ptr<model::classFxEffect> effect);
    bool Transparent() const { return m_Transparent; }
    void setTransparent(bool value) { m_Transparent = value; }
    qint32 TransparentColor() const { return m_TransparentColor; }
    void setTransparentColor(qint32 value); // >= 0
    // n of the column Field_n; -1 for none.
    qint16 IdNumber() const { return m_IdNumber; }
    void setIdNumber(qint16 value) { m_IdNumber = value; }
    // In a list form, the number of the list the field belongs to; never stored.
    qint16 LinkedList() const { return m_LinkedList; }
    void setLinkedList(qint16 value) { m_LinkedList = value; }
    // The lists the form designer hands in; never stored.
    const FieldList& Liste() const { return m_Liste; }
    void setListe(FieldList lists) { m_Liste = std::move(lists); }

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);

    qint32 m_BackColor = 0xFFFFFF;
    QString m_FieldName;
    std::shared_ptr<model::classFxBorder> m_FxBorder;
    bool m_Transparent = false;
    qint32 m_TransparentColor = 0;
    qint16 m_IdNumber = -1;
    qint16 m_LinkedList = 0;
    FieldList m_Liste;
};

} // namespace dbforms
