#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace text {

class PagePartBand;
class frmMain;

// The document window: the one text of the editor, in the rich-text control
// ATX3h, filling the main window's client area. Its caption is the
// document's identity: the file's full path, "NuovoTesto.atx" for a text
// without a file, empty while no document is open.
//
// The window follows the control's change notices into the status cells,
// the format bar and the edit commands of the main window, selects the word
// under a double click, pops the "F&ormato" menu up on a right-button
// release and loads files dropped on it.
//
// Above the text and below it the window may show the text's header and
// footer, each in a band of its own (PagePartBand) that the user edits in
// place; the bands show when the text has a header or a footer, or when the
// user asks for them ("&Intestazione e piè di pagina").
class frmBuilder : public QWidget
{
    Q_OBJECT

public:
    // The control stands this far from the window's left edge (twips).
    static constexpr int kControlLeft = 405;

    frmBuilder(frmMain& main, QWidget* parent);
    ~frmBuilder() override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

    // The save prompt asked whenever the window is about to close: True
    // when it may close. A load or save under way refuses the close without
    // a message; a modified text asks "Vuoi memorizzare i cambiamenti ?".
    // Annulla, and a save that was cancelled or failed, refuse it and set
    // CloseCancelled.
    bool QueryUnload();

    // Opens a file in place of the text: a fresh control reads it and takes
    // the place of the old one, with the document window's settings. Throws
    // platform::Error, the old text and control staying, when the file
    // cannot be read.
    void LoadReplacing(const QString& path, int type);

    // The window became the active one: the control's member 18 is set again.
    void Form_Activate();

    // The control the editing and formatting commands act on: the header's
    // or the footer's when the user is writing there, else ATX3h.
    platform::richtext::ATX32* Editing() const;
    // The header and footer bands.
    PagePartBand* HeaderBand() const { return m_header; }
    PagePartBand* FooterBand() const { return m_footer; }
    bool PagePartsShown() const { return m_partsShown; }
    void ShowPageParts(bool show);
    // The bands take the text's headers and footers anew, and show when the
    // text has any.
    void LoadPageParts();
    // The bands give what the user changed back to the text, which then
    // saves or prints it.
    void StorePageParts();
    // The commands that act on the text alone (page break, text file, object,
    // formula) are enabled while the user writes in the text, not in a band.
    void FollowPlace();
    // The status bar's cells, the format bar and the ruler show the text as
    // it stands: the caret's page, line, paragraph and character.
    void ShowPlace();

    platform::richtext::ATX32* ATX3h = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes a control with the window's settings and connects its events.
    platform::richtext::ATX32* MakeControl();
    // Connects ATX3h's events to the window and its page notices to the print filters.
    void ConnectControl();
    void PlaceControl();
    void ATX3h_ATXChange(int changedMask, int param1, int param2);
    void ATX3h_DblClick();
    void ATX3h_DropFile(int x, int y, const QString& fileName, int fileIndex);
    // The format bar and the edit commands follow the control being edited.
    void FollowEditing(int changedMask);
    PagePartBand* MakeBand(bool footer);

    frmMain& m_main;
    QString m_caption;
    PagePartBand* m_header = nullptr;
    PagePartBand* m_footer = nullptr;
    bool m_partsShown = false;
    // The control the user wrote in last.
    QPointer<platform::richtext::ATX32> m_editing;
    QMetaObject::Connection m_focusWatch;
};

} // namespace text
