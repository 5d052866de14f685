#pragma once

#include "common/classCountry.h"
#include "model/SlideObject.h"
#include "model/classDragDrop.h"
#include "model/classFxBorder.h"
#include "model/classGradient.h"
#include "model/classMovement.h"

namespace model {

// A text (ObjType 5), a rotating text (6) or a moving text (7) on a slide.
// The kind is set by the code that makes the object, before Initialize, and
// decides the record's optional parts when it is read.
//
// Record, for every kind: Text string, FontBold i16, FontItalic i16,
// FontName string, FontSize i16, FontStrikethru i16, FontUnderline i16,
// FontColor i32, Font3D i16, FontDropX i16, FontDropY i16, FontOutlineColor
// i32, FontShadowColor i32, FontScale i16, FontHeight i16, FontWidth i16,
// Alignment i16, FxEffect, FXSound, Height i16, Index i16, Left i16, top i16,
// Width i16; then for 5 and 6 the box: TextX i16, TextY i16, BackStyle i16,
// BackColor i32, ForeStyle i16, PictureFile string, FxBorder, ForeGrad,
// BackGrad, DragDrop; then for 6 and 7 the movement in the form of the kind.
class classMxObjText : public SlideObject
{
public:
    explicit classMxObjText(qint32 objType = KindText);

    QString ClassName() const override { return QStringLiteral("classMxObjText"); }

    // No source: the defaults, Alignment 7 for a text and 2 for a rotating
    // text (a moving text keeps its own); ObjType stays.
    void Initialize(const ModelObject* source = nullptr) override;
    void ShowDialog() override;
    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

    // May hold every language inline.
    const QString& Text() const { return m_Text; }
    void setText(const QString& value) { m_Text = value; }
    const QString& FontName() const { return m_FontName; }
    void setFontName(const QString& value) { m_FontName = value; }
    qint16 FontSize() const { return m_FontSize; }
    void setFontSize(int value);          // >= 0
    bool FontBold() const { return m_FontBold; }
    void setFontBold(bool value) { m_FontBold = value; }
    bool FontItalic() const { return m_FontItalic; }
    void setFontItalic(bool value) { m_FontItalic = value; }
    bool FontStrikethru() const { return m_FontStrikethru; }
    void setFontStrikethru(bool value) { m_FontStrikethru = value; }
    bool FontUnderline() const { return m_FontUnderline; }
    void setFontUnderline(bool value) { m_FontUnderline = value; }
    qint32 FontColor() const { return m_FontColor; }
    void setFontColor(qint32 value);      // >= 0
    // Relief, 0 "1 - Normale" to 7 "8 - Ombra continua e testo bordato".
    qint16 Font3D() const { return m_Font3D; }
    void setFont3D(int value);            // 0 to 7
    qint16 FontDropX() const { return m_FontDropX; }
    void setFontDropX(int value);         // -10 to 10
    qint16 FontDropY() const { return m_FontDropY; }
    void setFontDropY(int value);         // -10 to 10
    qint32 FontOutlineColor() const { return m_FontOutlineColor; }
    void setFontOutlineColor(qint32 value); // >= 0
    qint32 FontShadowColor() const { return m_FontShadowColor; }
    void setFontShadowColor(qint32 value);  // >= 0
    bool FontScale() const { return m_FontScale; }
    void setFontScale(bool value) { m_FontScale = value; }
    qint16 FontHeight() const { return m_FontHeight; }
    void setFontHeight(qint16 value) { m_FontHeight = value; }
    qint16 FontWidth() const { return m_FontWidth; }
    void setFontWidth(qint16 value) { m_FontWidth = value; }
    // One of the label's nine placements, 0 to 8.
    qint16 Alignment() const { return m_Alignment; }
    void setAlignment(int value);
    qint16 TextX() const { return m_TextX; }
    void setTextX(int value);             // -10000 to 10000
    qint16 TextY() const { return m_TextY; }
    void setTextY(int value);             // -10000 to 10000
    // Fill of the characters, 0 to 4 (4 the picture).
    qint16 ForeStyle() const { return m_ForeStyle; }
    void setForeStyle(int value);
    // Fill of the box, 0 to 5 (5 the picture).
    qint16 BackStyle() const { return m_BackStyle; }
    void setBackStyle(int value);
    qint32 BackColor() const { return m_BackColor; }
    void setBackColor(qint32 value);      // >= 0
    QString PictureFile() const { return Trimmed(m_PictureFile); }
    void setPictureFile(const QString& value) { m_PictureFile = value; }

    classGradient& ForeGrad() { return *m_ForeGrad; }
    const classGradient& ForeGrad() const { return *m_ForeGrad; }
    classGradient& BackGrad() { return *m_BackGrad; }
    const classGradient& BackGrad() const { return *m_BackGrad; }
    // The gradients field by field, reported under these names.
    qint32 ForeGradStartColor() const { return m_ForeGrad->StartColor(); }
    void setForeGradStartColor(qint32 value);
    qint32 ForeGradEndColor() const { return m_ForeGrad->EndColor(); }
    void setForeGradEndColor(qint32 value);
    qint16 ForeGradSteps() const { return m_ForeGrad->Steps(); }
    void setForeGradSteps(int value);
    qint16 ForeGradStyle() const { return m_ForeGrad->Style(); }
    void setForeGradStyle(int value);
    qint32 BackGradStartColor() const { return m_BackGrad->StartColor(); }
    void setBackGradStartColor(qint32 value);
    qint32 BackGradEndColor() const { return m_BackGrad->EndColor(); }
    void setBackGradEndColor(qint32 value);
    qint16 BackGradSteps() const { return m_BackGrad->Steps(); }
    void setBackGradSteps(int value);
    qint16 BackGradStyle() const { return m_BackGrad->Style(); }
    void setBackGradStyle(int value);

    classFxBorder& FxBorder() { return *m_FxBorder; }
    const classFxBorder& FxBorder() const { return *m_FxBorder; }
    classDragDrop& DragDrop() { return *m_DragDrop; }
    const classDragDrop& DragDrop() const { return *m_DragDrop; }
    // The rotation of a rotating text or the movement of a moving text.
    classMovement& MoveEffect() { return *m_MoveEffect; }
    const classMovement& MoveEffect() const { return *m_MoveEffect; }

    // The language of the text's own language object, for the dialog.
    void setCountry(int code) { m_Country.setCurrent(code); }
    const common::classCountry& Country() const { return m_Country; }

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);
    void ResetFields();

    QString m_Text;
    QString m_FontName;
    qint16 m_FontSize = 12;
    bool m_FontBold = true;
    bool m_FontItalic = false;
    bool m_FontStrikethru = false;
    bool m_FontUnderline = false;
    qint32 m_FontColor = 0x800000;
    qint16 m_Font3D = 0;
    qint16 m_FontDropX = 2;
    qint16 m_FontDropY = 2;
    qint32 m_FontOutlineColor = 0x00FFFF;
    qint32 m_FontShadowColor = 0x808080;
    bool m_FontScale = false;
    qint16 m_FontHeight = 100;
    qint16 m_FontWidth = 10;
    qint16 m_Alignment = 0;
    qint16 m_TextX = 0;
    qint16 m_TextY = 0;
    qint16 m_ForeStyle = 0;
    qint16 m_BackStyle = 0;
    qint32 m_BackColor = 0xFFFFFF;
    QString m_PictureFile;
    std::shared_ptr<classGradient> m_ForeGrad;
    std::shared_ptr<classGradient> m_BackGrad;
    std::shared_ptr<classFxBorder> m_FxBorder;
    std::shared_ptr<classDragDrop> m_DragDrop;
    std::shared_ptr<classMovement> m_MoveEffect;
    common::classCountry m_Country;
};

} // namespace model
