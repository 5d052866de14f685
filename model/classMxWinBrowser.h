#pragma once

#include "model/classMxWindow.h"

namespace model {

// The pictures of a folder, with buttons. FileName is the folder. The editor
// does not insert it and its display does nothing; documents may hold it.
//
// Record (WinType 1):
//   BackColor    i32
//   FxBorder     record
//   FxEffect     record
//   Height       i16
//   Id           i16
//   MxEffect     record
//   Left         i16
//   OptLock      Bool16
//   FileName     file
//   Primary      Bool16
//   ScrollBars   i32
//   top          i16
//   Width        i16
//   Buttons      i32 count + button records
class classMxWinBrowser : public classMxWindow
{
public:
    static constexpr qint32 kWinType = common::kWinTypeBrowser;

    classMxWinBrowser();

    QString ClassName() const override { return QStringLiteral("classMxWinBrowser"); }

    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

    // Removes the button at a position from 1.
    void RemoveButton(int index) override;

protected:
    QString AddButtonSource() const override { return QStringLiteral("classMxWindow"); }

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
};

} // namespace model
