#pragma once

#include "dbforms/FieldObject.h"

#include <QString>

namespace dbforms {

// A text field (ObjType 10), a list (13) or a drop-down list (14) of a form.
// A text field's value is the column Field_n of its table, n being its
// IdNumber; a list is the table Table_n. ObjType stays 0 until the code that
// creates the field sets it.
//
// Record: FieldName string, FontBold b16, FontItalic b16, FontName string,
// FontSize i16, FontStrikethru b16, FontUnderline b16, FontColor i32,
// Alignment i16, BackColor i32, FxBorder, Height, Index, Left, top, Width,
// IdNumber (i16 each). ScrollBar, LinkedList and Liste are not stored.
class classMxObjField : public FieldObject
{
public:
    enum Kind : qint32 { KindTextField = 10, KindList = 13, KindDropDownList = 14 };

    classMxObjField();

    QString ClassName() const override { return QStringLiteral("classMxObjField"); }

    // No source: the defaults (ObjType, Index and LinkedList untouched). A
    // field source: a copy of all but Index and LinkedList. Both clear Liste.
    void Initialize(const model::ModelObject* source = nullptr) override;
    void PutInFile(platform::BinaryWriter& file) const override;
    // Takes the stored values as they are.
    void GetFromFile(platform::BinaryReader& file) override;

    // The alignment code of the text field control, 0 to 8.
    qint16 Alignment() const { return m_Alignment; }
    void setAlignment(int value);
    // A text field shows a scroll bar; never stored.
    bool ScrollBar() const { return m_ScrollBar; }
    void setScrollBar(bool value) { m_ScrollBar = value; }
    bool FontBold() const { return m_FontBold; }
    void setFontBold(bool value) { m_FontBold = value; }
    qint32 FontColor() const { return m_FontColor; }
    void setFontColor(qint32 value); // >= 0
    bool FontItalic() const { return m_FontItalic; }
    void setFontItalic(bool value) { m_FontItalic = value; }
    const QString& FontName() const { return m_FontName; }
    void setFontName(const QString& value) { m_FontName = value; }
    qint16 FontSize() const { return m_FontSize; }
    void setFontSize(int value); // >= 0, points
    bool FontStrikethru() const { return m_FontStrikethru; }
    void setFontStrikethru(bool value) { m_FontStrikethru = value; }
    bool FontUnderline() const { return m_FontUnderline; }
    void setFontUnderline(bool value) { m_FontUnderline = value; }
    // The field's title, its caption while the form is designed.
    const QString& FieldName() const { return m_FieldName; }
    void setFieldName(const QString& value) { m_FieldName = value; }

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);

    QString m_FieldName;
    bool m_FontBold = false;
    bool m_FontItalic = false;
    QString m_FontName = QStringLiteral("Arial");
    qint16 m_FontSize = 12;
    bool m_FontStrikethru = false;
    bool m_FontUnderline = false;
    qint32 m_FontColor = 0;
    qint16 m_Alignment = 0;
    bool m_ScrollBar = false;
};

} // namespace dbforms
