#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace model {

// A colour gradient: two colours, a number of steps and a direction (style
// 0 to 19, the drawing layer's numbers). Colours are 0x00BBGGRR.
//
// Record (12 bytes): StartColor i32, EndColor i32, Steps i16, Style i16.
class classGradient : public ModelObject
{
public:
    QString ClassName() const override { return QStringLiteral("classGradient"); }

    // A new record holds zeros until its owner calls Initialize.
    // No source: start blue, end black, 16 steps, style 0.
    void Initialize(const ModelObject* source = nullptr);

    qint32 StartColor() const { return m_StartColor; }
    void setStartColor(qint32 value);  // >= 0
    qint32 EndColor() const { return m_EndColor; }
    void setEndColor(qint32 value);    // >= 0
    qint16 Steps() const { return m_Steps; }
    void setSteps(int value);          // 2 to 256
    qint16 Style() const { return m_Style; }
    void setStyle(int value);          // 0 to 19

    // True when the last ShowDialog changed the record.
    bool Modified() const { return m_Modified; }
    void ShowDialog();

    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

    bool operator==(const classGradient&) const = default;

    // The texts of the gradient dialog's style list, by style.
    static const QStringList& StyleNames();

private:
    friend class classFxEffect; // sets the starting background in place

    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);

    qint32 m_StartColor = 0;
    qint32 m_EndColor = 0;
    qint16 m_Steps = 0;
    qint16 m_Style = 0;
    bool m_Modified = false;
};

} // namespace model
