#pragma once

#include "model/classMxWindow.h"

namespace model {

// A rich-text file holding an OLE object. Its first thirteen fields are
// the text window's.
//
// Record (WinType 6):
//   BackColor    i32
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
//   TranspBackg  Bool16
//   Width        i16
class classMxWinOle : public classMxWindow
{
public:
    static constexpr qint32 kWinType = common::kWinTypeOle;

    classMxWinOle();

    QString ClassName() const override { return QStringLiteral("classMxWinOle"); }

    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
};

} // namespace model
