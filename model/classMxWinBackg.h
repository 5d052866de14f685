#pragma once

#include "model/classMxWindow.h"

namespace model {

// The node's background: a slide file or a picture shown by the stage viewer,
// with the node's buttons and text fields. Left and top are not stored: a
// background read from a file has them at 0.
//
// Record (WinType 0):
//   FileName     file
//   FxEffect     record
//   Height       i16
//   Id           i16
//   Primary      Bool16
//   Width        i16
//   Buttons      i32 count + button records
//   TextFields   i32 count + text-field records
class classMxWinBackg : public classMxWindow
{
public:
    static constexpr qint32 kWinType = common::kWinTypeBackg;

    classMxWinBackg();

    QString ClassName() const override { return QStringLiteral("classMxWinBackg"); }

    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
};

} // namespace model
