#pragma once

#include "common/WindowKinds.h"
#include "model/LinkActions.h"

#include <QString>
#include <QtGlobal>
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
// names a kind shows for it. A new kind is one row here; the places that do
// something of their own with a kind (the show procedure, the viewers, the
// insert, the package analysis) are listed in the engineers' map, and
// WindowKindsTest checks that each has an entry for every row.
struct WindowKindInfo
{
    common::WinTypeCode code;
    std::string_view name;
    // The show-window link's kind that makes a window of this kind; none for
    // the background.
    std::optional<ShowKind> showKind;
    WindowCarries carries;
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

// A column's text as a QString.
inline QString KindText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace model
