#pragma once

#include <QString>

namespace common {

// The language in which the running program shows multilingual texts and
// file names. A multilingual text holds every language inline, each part
// opened by its tag in brackets ("[ITA]Ciao [ING]Hello"); a multilingual file
// name holds one tag ("intro[ITA].wav") and one file exists per language.
// Codes: 0 none, 1 ITA, 2 ING, 3 FRA, 4 TED, 5 SPA.
class classCountry
{
public:
    // The tag of a code without brackets ("###" for 0); "" for any other code.
    static QString CodeToLabel(int code);

    // The code of the shown language; any number is stored unchecked.
    int Current() const { return m_current; }
    void setCurrent(int code) { m_current = code; }

    // The file name of the given language, or "" when that file does not exist.
    static QString FilterFileName(const QString& fileName, int code);

    // Runs the language dialog; True when confirmed, Current then holding the
    // chosen code. In reader mode the dialog speaks English. Programs without
    // editing dialogs answer False without asking.
    bool ShowDialog(bool readerMode);

    // The part of a multilingual text in the given language.
    static QString FilterText(const QString& text, int code);

private:
    int m_current = 0;
};

} // namespace common
