#pragma once

#include "common/WindowKinds.h"
#include "model/LinkActions.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace model {

class classMxWindow;

// What a window of a kind carries for the reader to click: buttons (the
// background, which carries text fields too, and the image window), links
// of its own on marked words or records (text and database windows), or
// nothing.
enum class WindowCarries { Nothing, Buttons, Links };

// One kind of window: its code as documents store it, the class the model
// makes for it, what it carries, and the words and pictures every place that
// names a kind shows for it.
//
// A kind is one descriptor in layers. This row is its identity and its model
// part; each floor above keeps its own part of every kind in one table of its
// own, one row a kind in code order, which the floor's static_assert on
// OneRowPerKind holds complete: the stage's show procedure, viewer set and
// what the player asks of the kind (runtime/Visual.cpp), the editor's insert
// and link insert (editor/shell/Global.cpp), the menus its selection shows
// (editor/shell/GlobalSelection.cpp). The link editor's file choice and the
// HTML export's page are reached through the row's showKind, in switches
// over ShowKind that the compiler holds complete. Tables rather than
// registrations at start, so that a part left out fails the build, not a
// program, and no floor names one above it.
struct WindowKindInfo
{
    common::WinTypeCode code;
    std::string_view name;
    // The show-window link's kind that makes a window of this kind; none for
    // the background.
    std::optional<ShowKind> showKind;
    WindowCarries carries;
    // The document map's legend row for the jumps it carries: 0 from a
    // button, 1 from a text's marked words, 2 from a form's records.
    int mapLegend;
    // Whether it has the image's two modes (ImageMode 0 zoom, 1 buttons):
    // buttons go on it only in buttons mode.
    bool zoomModes;
    // Whether the author inserts one (the picture browser is refused as
    // "Non completo") and whether the stage shows one (it shows no picture
    // browser).
    bool inserted;
    bool shown;
    // The main window's status cell, with the insert palette's picture.
    std::string_view statusCaption;
    int palettePicture;
    // The rows of the window order.
    std::string_view orderCaption;
    // Whether the row names the file whole; else the name ends in "...".
    bool orderNamesWhole;
    // The document information's list of files, with its picture; "" for a
    // kind it leaves out.
    std::string_view infoCaption;
    int infoPicture;
    // The print dialog's list of windows; "" for a kind it cannot print.
    std::string_view printCaption;
    // "Errore nella visualizzazione della finestra ..." of the show
    // procedure.
    std::string_view displayCaption;
    // The link's description ("Visualizza in una finestra ... il file") and
    // the HTML export's entry ("Finestra ...").
    std::string_view linkCaption;
    // The link editor's list of kinds; "" for a kind it does not offer.
    std::string_view linkEditorCaption;
    // A new window of the kind.
    std::shared_ptr<classMxWindow> (*make)();
};

// Every kind, in code order.
std::span<const WindowKindInfo> WindowKinds();
// The row of a code; nullptr for a code that names no kind.
const WindowKindInfo* FindWindowKind(qint32 code);
// The row of the kind a show-window link's kind makes; nullptr for none.
const WindowKindInfo* FindWindowKind(ShowKind kind);
// What a window of the code carries; Nothing for a code that names no kind.
WindowCarries CarriesOf(qint32 code);
// Whether a window of the code has the zoom and buttons modes.
bool HasZoomModes(qint32 code);

// Whether a floor's table of kinds has one row for each kind, in code order,
// so that its row of a code is rows[code].
template <typename Row, size_t count>
constexpr bool OneRowPerKind(const Row (&rows)[count])
{
    if (count != size_t(common::kWinTypeCount))
        return false;
    for (size_t i = 0; i < count; ++i)
        if (qint32(rows[i].code) != qint32(i))
            return false;
    return true;
}

// A floor's row of a code; nullptr for a code that names no kind.
template <typename Row, size_t count>
constexpr const Row* RowOfKind(const Row (&rows)[count], qint32 code)
{
    return code >= 0 && size_t(code) < count ? &rows[size_t(code)] : nullptr;
}

// A column's text as a QString.
inline QString KindText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace model
