/*
 * Cuts a multilingual document down to one language by finding the bracketed markers and deleting
 * what lies outside the wanted part.
 */
#include "runtime/LanguageFilter.h"

#include "common/classCountry.h"

#include <QTextCursor>
#include <QTextDocument>

namespace runtime::LanguageFilter {

namespace {

// Length of a marker with its brackets: three letters and two brackets.
constexpr int kMarkerLength = 5;

QString Marker(int code)
{
    return QLatin1Char('[') + common::classCountry::CodeToLabel(code) + QLatin1Char(']');
}

// Position of the first marker of a language at or after from; -1 if none.
int Find(const QTextDocument& document, int code, int from)
{
    const QTextCursor found = document.find(Marker(code), from);
    return found.isNull() ? -1 : found.selectionStart();
}

} // namespace

Result KeepLanguage(QTextDocument& document, int code)
{
    bool anyMarker = false;
    for (int c = 1; c <= 5 && !anyMarker; ++c)
        anyMarker = Find(document, c, 0) >= 0;
    if (!anyMarker)
        return Result::NoMarkers;

    QTextCursor edit(&document);
    edit.beginEditBlock();
    const int own = (code >= 1 && code <= 5) ? Find(document, code, 0) : -1;
    if (own < 0) {
        edit.select(QTextCursor::Document);
        edit.removeSelectedText();
        edit.endEditBlock();
        return Result::Missing;
    }
    // The part ends at the nearest following marker, a repeated one of the same language included.
    int next = -1;
    for (int c = 1; c <= 5; ++c) {
        const int at = Find(document, c, own + kMarkerLength);
        if (at >= 0 && (next < 0 || at < next))
            next = at;
    }
    // The tail goes first, so that own stays a valid position. Keeping the first part of
    // "[ITA]ciao[ING]hello" deletes from 9 to the end, then 0 to 5, and leaves "ciao".
    if (next >= 0) {
        edit.setPosition(next);
        edit.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        edit.removeSelectedText();
    }
    edit.setPosition(0);
    edit.setPosition(own + kMarkerLength, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    edit.endEditBlock();
    return Result::Kept;
}

} // namespace runtime::LanguageFilter
