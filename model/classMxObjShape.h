#pragma once

#include "model/SlideObject.h"
#include "model/classDragDrop.h"
#include "model/classGradient.h"

namespace model {

// A filled shape (ObjType 3) or a line (ObjType 4, Shape 100) on a slide.
//
// Record: BackColor i32, BackStyle i16, BorderColor i32, BorderWidth i16,
// FillStyle i16, SurroundColor i32, PictureFile string, FxEffect, FXSound,
// DragDrop, Gradient, Height i16, Index i16, Left i16, ShadowColor i32,
// ShadowDropX i16, ShadowDropY i16, ShadowVisible i16, Shape i32, top i16,
// Width i16.
class classMxObjShape : public SlideObject
{
public:
    static constexpr qint32 kLineShape = 100;

    classMxObjShape();

    QString ClassName() const override { return QStringLiteral("classMxObjShape"); }

    // No source: the defaults of a shape (ObjType 3).
    void Initialize(const ModelObject* source = nullptr) override;
    // The line dialog for a line, else the shape dialog.
    void ShowDialog() override;
    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

    qint32 BackColor() const { return m_BackColor; }
    void setBackColor(qint32 value);     // >= 0
    qint16 BackStyle() const { return m_BackStyle; }
    void setBackStyle(int value);        // 0 to 5; 5 shows PictureFile
    qint32 BorderColor() const { return m_BorderColor; }
    void setBorderColor(qint32 value);   // >= 0
    qint16 BorderWidth() const { return m_BorderWidth; }
    void setBorderWidth(int value);      // >= 0
    qint16 FillStyle() const { return m_FillStyle; }
    void setFillStyle(int value);        // 0 or 1
    qint32 SurroundColor() const { return m_SurroundColor; }
    void setSurroundColor(qint32 value); // >= 0
    QString PictureFile() const { return Trimmed(m_PictureFile); }
    void setPictureFile(const QString& value) { m_PictureFile = value; }
    classDragDrop& DragDrop() { return *m_DragDrop; }
    const classDragDrop& DragDrop() const { return *m_DragDrop; }
    classGradient& Gradient() { return *m_Gradient; }
    const classGradient& Gradient() const { return *m_Gradient; }
    qint32 ShadowColor() const { return m_ShadowColor; }
    void setShadowColor(qint32 value);   // >= 0
    qint16 ShadowDropX() const { return m_ShadowDropX; }
    void setShadowDropX(qint16 value) { m_ShadowDropX = value; }
    qint16 ShadowDropY() const { return m_ShadowDropY; }
    void setShadowDropY(qint16 value) { m_ShadowDropY = value; }
    bool ShadowVisible() const { return m_ShadowVisible; }
    void setShadowVisible(bool value) { m_ShadowVisible = value; }
    // The shape number, 0 to 15; a line carries 100.
    qint32 Shape() const { return m_Shape; }
    void setShape(qint32 value) { m_Shape = value; }

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);

    qint32 m_BackColor = 0x808000;
    qint16 m_BackStyle = 0;
    qint32 m_BorderColor = 0;
    qint16 m_BorderWidth = 1;
    qint16 m_FillStyle = 1;
    qint32 m_SurroundColor = 0xFF0000;
    QString m_PictureFile;
    std::shared_ptr<classDragDrop> m_DragDrop;
    std::shared_ptr<classGradient> m_Gradient;
    qint32 m_ShadowColor = 0x808080;
    qint16 m_ShadowDropX = 2;
    qint16 m_ShadowDropY = 2;
    bool m_ShadowVisible = false;
    qint32 m_Shape = 0;
};

} // namespace model
