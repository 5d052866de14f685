#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QtGlobal>

namespace model {

// A border: a plain outline band and an inner and an outer relief band.
// Styles: 0 none, 1 sunken ("Bassorilievo"), 2 raised ("Altorilievo");
// band gradients: 0 none, 1 single, 2 double.
//
// Record (34 bytes): BorderWidth i16, BorderColor i32, InnerStyle i16,
// InnerGrad i16, InnerWidth i16, InnerColor1 i32, InnerColor2 i32,
// OuterStyle i16, OuterGrad i16, OuterWidth i16, OuterColor1 i32,
// OuterColor2 i32.
class classFxBorder : public ModelObject
{
public:
    QString ClassName() const override { return QStringLiteral("classFxBorder"); }

    // A new record holds zeros until its owner calls Initialize.
    void Initialize(const ModelObject* source = nullptr);

    qint16 BorderWidth() const { return m_BorderWidth; }
    void setBorderWidth(int value);   // 0 to 255
    qint32 BorderColor() const { return m_BorderColor; }
    void setBorderColor(qint32 value); // >= 0
    qint16 InnerStyle() const { return m_InnerStyle; }
    void setInnerStyle(int value);    // 0 to 2
    qint16 InnerGrad() const { return m_InnerGrad; }
    void setInnerGrad(int value);     // 0 to 2
    qint16 InnerWidth() const { return m_InnerWidth; }
    void setInnerWidth(int value);    // 1 to 30
    qint32 InnerColor1() const { return m_InnerColor1; }
    void setInnerColor1(qint32 value);
    qint32 InnerColor2() const { return m_InnerColor2; }
    void setInnerColor2(qint32 value);
    qint16 OuterStyle() const { return m_OuterStyle; }
    void setOuterStyle(int value);
    qint16 OuterGrad() const { return m_OuterGrad; }
    void setOuterGrad(int value);
    qint16 OuterWidth() const { return m_OuterWidth; }
    void setOuterWidth(int value);
    qint32 OuterColor1() const { return m_OuterColor1; }
    void setOuterColor1(qint32 value);
    qint32 OuterColor2() const { return m_OuterColor2; }
    void setOuterColor2(qint32 value);

    bool Modified() const { return m_Modified; }
    void ShowDialog();

    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

    bool operator==(const classFxBorder&) const = default;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
    void SetSmall(qint16& field, int value, int low, int high, const char* name);
    void SetColor(qint32& field, qint32 value, const char* name);

    qint16 m_BorderWidth = 0;
    qint32 m_BorderColor = 0;
    qint16 m_InnerStyle = 0;
    qint16 m_InnerGrad = 0;
    qint16 m_InnerWidth = 0;
    qint32 m_InnerColor1 = 0;
    qint32 m_InnerColor2 = 0;
    qint16 m_OuterStyle = 0;
    qint16 m_OuterGrad = 0;
    qint16 m_OuterWidth = 0;
    qint32 m_OuterColor1 = 0;
    qint32 m_OuterColor2 = 0;
    bool m_Modified = false;
};

} // namespace model
