#pragma once

#include "model/classMxWindow.h"

namespace model {

// A form document (".frt" table form, ".frl" list form) and the links that
// its records name by Id.
//
// Record (WinType 2):
//   FileName     file
//   Height       i16
//   Id           i16
//   MxEffect     record
//   Left         i16
//   OptLock      Bool16
//   Primary      Bool16
//   top          i16
//   Width        i16
//   Links        i32 count + link records
class classMxWinDatabase : public classMxWindow
{
public:
    static constexpr qint32 kWinType = common::kWinTypeDatabase;

    classMxWinDatabase();

    QString ClassName() const override { return QStringLiteral("classMxWinDatabase"); }

    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
};

} // namespace model
