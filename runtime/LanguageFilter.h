#pragma once

class QTextDocument;

// Keeps the part of one language in a text that holds several, each part
// opened by its marker "[ITA]", "[ING]", "[FRA]", "[TED]" or "[SPA]" (found
// without regard to case). A bracket that opens no marker is plain text.
namespace runtime::LanguageFilter {

enum class Result {
    NoMarkers, // the text holds no marker and stays whole
    Missing,   // the language has no part: the text is emptied
    Kept,      // only the language's part is left
};

// Works on the document as one undoable edit, so that a single undo of the
// document brings the whole text back. code is 1 to 5 (classCountry).
Result KeepLanguage(QTextDocument& document, int code);

} // namespace runtime::LanguageFilter
