#pragma once

#include "dbforms/FieldObject.h"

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
class classMxObjImageField : public FieldObject
{
public:
    static constexpr qint32 kObjType = 11;

    classMxObjImageField();

    QString ClassName() const override { return QStringLiteral("classMxObjImageField"); }

    // No source: the defaults (FieldName, Index and LinkedList untouched). An
    // image field source: a copy of all but Index and LinkedList. Both clear
    // Liste.
    void Initialize(const model::ModelObject* source = nullptr) override;
    void PutInFile(platform::BinaryWriter& file) const override;
    // Takes the stored values as they are, and clears Liste.
    void GetFromFile(platform::BinaryReader& file) override;

    // The title without blanks at its ends; the record keeps it as given.
    QString FieldName() const { return m_FieldName.trimmed(); }
    void setFieldName(const QString& value) { m_FieldName = value; }
    void setFxEffect(std::shared_ptr<model::classFxEffect> effect);
    bool Transparent() const { return m_Transparent; }
    void setTransparent(bool value) { m_Transparent = value; }
    qint32 TransparentColor() const { return m_TransparentColor; }
    void setTransparentColor(qint32 value); // >= 0

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);

    QString m_FieldName;
    bool m_Transparent = false;
    qint32 m_TransparentColor = 0;
};

} // namespace dbforms
