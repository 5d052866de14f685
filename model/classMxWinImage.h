#pragma once

#include "model/classMxWindow.h"

namespace model {

// A picture, in zoom mode (ImageMode 0: zoom, magnifier and move settings)
// or in buttons mode (ImageMode 1: buttons on the picture). The record
// always holds the button count.
//
// Record (WinType 3):
//   FxBorder     record
//   FileName     file
//   Height       i16
//   Id           i16
//   MxEffect     record
//   ImageMode    i32
//   Left         i16
//   OptLock      Bool16
//   Primary      Bool16
//   ScrollBars   i32
//   top          i16
//   Width        i16
//   BackColor    i32
//   ZoomProp     record
//   Buttons      i32 count + button records
class classMxWinImage : public classMxWindow
{
public:
    static constexpr qint32 kWinType = common::kWinTypeImage;

    classMxWinImage();

    QString ClassName() const override { return QStringLiteral("classMxWinImage"); }

    // The window's defaults and the zoom's.
    void Initialize() override;
    const std::shared_ptr<classZoom>& ZoomProp() const override { return m_ZoomProp; }

    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);

    const std::shared_ptr<classZoom> m_ZoomProp;
};

} // namespace model
