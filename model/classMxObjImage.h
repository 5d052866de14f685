#pragma once

#include "model/SlideObject.h"
#include "model/classDragDrop.h"
#include "model/classFxBorder.h"

namespace model {

// A picture on a slide (ObjType 2).
//
// Record: Autosize i16, FileName string, FxBorder, FxEffect, FXSound,
// DragDrop, Height i16, Index i16, Left i16, ShowFlipped i16, ShowReversed
// i16, ShowRotated i16, top i16, Transparent i16, TransparentColor i32,
// Width i16.
class classMxObjImage : public SlideObject
{
public:
    classMxObjImage();

    QString ClassName() const override { return QStringLiteral("classMxObjImage"); }

    void Initialize(const ModelObject* source = nullptr) override;
    void ShowDialog() override;
    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

    // Sizing mode of the picture, 0 to 5.
    qint16 Autosize() const { return m_Autosize; }
    void setAutosize(int value);
    QString FileName() const { return Trimmed(m_FileName); }
    void setFileName(const QString& value) { m_FileName = value; }
    classFxBorder& FxBorder() { return *m_FxBorder; }
    const classFxBorder& FxBorder() const { return *m_FxBorder; }
    classDragDrop& DragDrop() { return *m_DragDrop; }
    const classDragDrop& DragDrop() const { return *m_DragDrop; }
    // Upside down.
    bool ShowFlipped() const { return m_ShowFlipped; }
    void setShowFlipped(bool value) { m_ShowFlipped = value; }
    // Mirrored.
    bool ShowReversed() const { return m_ShowReversed; }
    void setShowReversed(bool value) { m_ShowReversed = value; }
    // Quarter turns: 0 "0 gradi", 1 "90 gradi", 2 "180 gradi", 3 "270 gradi".
    qint16 ShowRotated() const { return m_ShowRotated; }
    void setShowRotated(qint16 value) { m_ShowRotated = value; }
    bool Transparent() const { return m_Transparent; }
    void setTransparent(bool value) { m_Transparent = value; }
    qint32 TransparentColor() const { return m_TransparentColor; }
    void setTransparentColor(qint32 value); // >= 0

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);

    qint16 m_Autosize = 1;
    QString m_FileName;
    std::shared_ptr<classFxBorder> m_FxBorder;
    std::shared_ptr<classDragDrop> m_DragDrop;
    bool m_ShowFlipped = false;
    bool m_ShowReversed = false;
    qint16 m_ShowRotated = 0;
    bool m_Transparent = false;
    qint32 m_TransparentColor = 0;
};

} // namespace model
