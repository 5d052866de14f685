#pragma once

#include "model/classMxWindow.h"

namespace model {

// A video or animation file, with how it plays; the only kind with a
// settings dialog (frmVideoProp).
//
// Record (WinType 5):
//   AutoPlay     Bool16
//   Enabled      Bool16
//   FxBorder     record
//   FileName     file
//   Height       i16
//   Id           i16
//   MxEffect     record
//   Left         i16
//   OptLoop      Bool16
//   OptLock      Bool16
//   Primary      Bool16
//   OptToolBar   Bool16
//   Speed        i16
//   StopSound    Bool16
//   top          i16
//   Width        i16
class classMxWinMovie : public classMxWindow
{
public:
    static constexpr qint32 kWinType = common::kWinTypeMovie;

    classMxWinMovie();

    QString ClassName() const override { return QStringLiteral("classMxWinMovie"); }

    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

    // The settings dialog; Modified tells whether it was confirmed with changes.
    void ShowDialog() override;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
};

} // namespace model
