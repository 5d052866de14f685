#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QLabel;

namespace platform::richtext {
class ATX32;
struct PageParts;
} // namespace platform::richtext

namespace text {

// A band of the document window that shows and edits one page part of the
// text: its header above the text or its footer below it, in a small
// rich-text control of its own (txtHeader, txtFooter) under a grey caption
// (lblHeader, lblFooter), set off from the text by a thin rule.
//
// The text keeps each part as RTF; the band edits a copy of the part most
// pages carry and gives it back when the text is saved or printed (Store).
// Parts of other kinds (the first page's own, the left pages' own) stay as
// the text has them.
class PagePartBand : public QWidget
{
    Q_OBJECT

public:
    PagePartBand(bool footer, QWidget* parent);

    bool IsFooter() const { return m_footer; }
    // The kind of part the band edits: "header", "footerr", ...
    QString Kind() const { return m_kind; }
    platform::richtext::ATX32* Edit() const { return m_edit; }

    // Shows the text's part of the band's kind, or else its right, left or
    // first page's own; an empty band when the text has none of them. A part
    // that cannot be read shows empty and stays as it is in the text.
    void Load(const platform::richtext::PageParts& parts);
    // Gives the band's part back into `parts` when the user changed it, or
    // when the text's copy is no longer the one the band shows; an emptied
    // band takes the part away. True when `parts` changed.
    bool Store(platform::richtext::PageParts& parts);
    // The band's height at its width, its lines taking at most `most` pixels.
    int HeightFor(int most) const;
    // The left edge of the band's text, in the band, and the width its lines
    // wrap at (twips): those of the document's text.
    void Align(int textLeft, int docWidth);

signals:
    // The user changed the part.
    void Changed();
    // The band's lines grew or shrank.
    void HeightChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceChildren();
    int CaptionHeight() const;

    bool m_footer;
    QString m_kind;
    // The text's copy of the part when the band last took it or gave it back.
    QByteArray m_shown;
    bool m_readable = true;
    bool m_loading = false;
    int m_textLeft = 0;
    int m_lastHeight = -1;
    QLabel* m_caption;
    platform::richtext::ATX32* m_edit;
};

} // namespace text
