#pragma once

#include "model/SlideObject.h"
#include "model/classGradient.h"

namespace model {

// The slide background (ObjType 1): a colour, a gradient or a picture fitted
// to the slide. Its maker sets its size to the slide's.
//
// Record: Autosize i16, BackColor i32, FileName string, FxEffect, FXSound,
// Gradient, Height, Left, top, Width (i16 each).
class classMxObjBackg : public SlideObject
{
public:
    classMxObjBackg();

    QString ClassName() const override { return QStringLiteral("classMxObjBackg"); }
    bool HasIndex() const override { return false; }

    // No source: the defaults; the size stays.
    void Initialize(const ModelObject* source = nullptr) override;
    void ShowDialog() override;
    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

    // 1 "In proporzione", 2 "Adatta", 3 "Moltiplica" fit the picture; 4 a
    // plain colour, 5 the gradient; 0 to 5.
    qint16 Autosize() const { return m_Autosize; }
    void setAutosize(int value);
    qint32 BackColor() const { return m_BackColor; }
    void setBackColor(qint32 value); // >= 0
    // The picture, "" for none (trimmed).
    QString FileName() const { return Trimmed(m_FileName); }
    void setFileName(const QString& value) { m_FileName = value; }
    classGradient& Gradient() { return *m_Gradient; }
    const classGradient& Gradient() const { return *m_Gradient; }
    // The background alone may take another effect record whole.
    void setFxEffect(std::shared_ptr<classFxEffect> effect);

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);

    qint16 m_Autosize = 4;
    qint32 m_BackColor = 0xFFFFFF;
    QString m_FileName;
    std::shared_ptr<classGradient> m_Gradient;
};

} // namespace model
