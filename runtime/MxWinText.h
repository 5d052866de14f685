#pragma once

#include "runtime/WindowViewer.h"

#include "common/classCountry.h"

#include <QString>
#include <memory>

class QTextDocument;

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace runtime {

// The viewer of a text window: an ".atx", ".rtf" or ".txt" file in the
// rich-text control atxText, inset in the frame picture. Editable in edit
// mode, protected in play mode, where it shows only the current language's
// part of a text that holds several; hypertext tags (htag) name the
// window's link groups, named tags are jump targets.
//
// The language filter works on the shown text only: the whole text is kept
// aside while a part is shown, so that Save writes the whole file and
// FindHTag answers for the whole text; the filtering and the layout never
// change Modified. Every change the viewer makes in the text keeps the
// control's protection as it was.
class MxWinText : public WindowViewer
{
    Q_OBJECT

public:
    explicit MxWinText(QWidget* parent = nullptr);
    ~MxWinText() override;

    void setBackColor(qint32 color);
    // True when the text shown may differ from the file: a file was just
    // loaded, or only a language's part is shown.
    bool CountryChanged() const { return m_countryChanged; }
    int Country() const { return m_country.Current(); }
    // In play mode shows the language's part; outside it the whole text.
    void setCountry(int code);

    // Whether the whole text holds hypertext tag `tag`; the caret goes to
    // the start.
    bool FindHTag(int tag);
    // Moves the caret to named tag `tag` (the last one), scrolling to it;
    // False leaves the caret where it was.
    bool FindNTag(int tag);

    bool Modified() const;
    // The file (suite path) shown. Setting loads it; a file that cannot be
    // read throws platform::Error and leaves the viewer empty, refusing to
    // save over the file.
    QString FileName() const;
    void setFileName(const QString& file);
    // Whether the last file set could not be read.
    bool LoadFailed() const { return m_loadFailed; }

    // Tag of the word last clicked in play mode, of the selection in edit
    // mode; 0 for none. Setting tags the selection.
    int htag() const;
    void setHtag(int tag);

    // Saves the whole text into its file; with convert the file name first
    // takes the extension "atx" (the window's name was just changed so).
    // A failure is shown in a warning box and leaves Modified as it was;
    // the result is False then.
    bool Save(bool convert = false);

    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int code);
    bool PlayMode() const { return m_playMode; }
    void setPlayMode(bool play);
    bool TextSelected() const;
    void setFontColor(qint32 color);
    void setTranspBackg(bool transparent);
    // Finds text from the caret; True selects it, False keeps the caret and
    // selection as they were.
    bool SearchText(const QString& text, bool again, bool whole, bool forward, bool caseSensitive);

    platform::richtext::ATX32* atxText() const { return m_atxText; }

signals:
    void Click();

protected:
    void LayOutContent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextClick();
    void TextDblClick();
    // Puts the whole text back in place of a language's part.
    void ShowWhole();

    platform::richtext::ATX32* m_atxText;
    common::classCountry m_country;
    int m_scrollBars = 0;
    bool m_playMode = false;
    bool m_countryChanged = false;
    bool m_loadFailed = false;
    bool m_inDblClick = false;
    bool m_dropNextClick = false;
    bool m_forwardingKey = false;
    // The whole text while a language's part is shown; null otherwise.
    std::unique_ptr<QTextDocument> m_whole;
};

} // namespace runtime
