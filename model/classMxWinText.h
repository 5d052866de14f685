#pragma once

#include "model/classMxWindow.h"

namespace model {

// A rich-text file (".atx", ".rtf", ".txt") whose hypertext tags name groups
// of the window's links by Id.
//
// Record (WinType 7):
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
//   Links        i32 count + link records
class classMxWinText : public classMxWindow
{
public:
    static constexpr qint32 kWinType = common::kWinTypeText;

    classMxWinText();

    QString ClassName() const override { return QStringLiteral("classMxWinText"); }

    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
};

} // namespace model
