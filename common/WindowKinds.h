#pragma once

#include <QtGlobal>

namespace common {

// The kinds of a node's window (classMxWindow.WinType) as documents store
// them. The model's window classes take their kWinType from here; code
// below the model (the print dialog's list of windows) reads the same names.
enum WinTypeCode : qint32 {
    kWinTypeBackg = 0,
    kWinTypeBrowser = 1,
    kWinTypeDatabase = 2,
    kWinTypeImage = 3,
    kWinTypeInternet = 4,
    kWinTypeMovie = 5,
    kWinTypeOle = 6,
    kWinTypeText = 7,
};

// How many kinds there are: the codes run from 0 to one less.
constexpr qint32 kWinTypeCount = 8;

} // namespace common
