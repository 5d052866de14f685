#pragma once

#include "model/classMxWindow.h"

namespace model {

// A web page file.
//
// Record (WinType 4):
//   FxBorder     record
//   FileName     file
//   Height       i16
//   Id           i16
//   MxEffect     record
//   Left         i16
//   OptLock      Bool16
//   Primary      Bool16
//   ScrollBars   i32
//   top          i16
//   Width        i16
class classMxWinInternet : public classMxWindow
{
public:
    static constexpr qint32 kWinType = common::kWinTypeInternet;

    classMxWinInternet();

    QString ClassName() const override { return QStringLiteral("classMxWinInternet"); }

    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
};

} // namespace model
