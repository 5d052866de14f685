#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>
#include <climits>
#include <functional>
#include <vector>

class QTextBlockFormat;

// The rich-text control of the suite: a text editing surface with character
// and paragraph attributes of the selection, hypertext and named tags, pages,
// files (".txt", ".rtf", ".atx") and printing, offering its members by name and
// by the dispatch numbers callers use (one table, Members()).
//
// Positions count characters from 0; a paragraph break is one position and
// reads back as CR LF. Attributes that differ within the selection read as
// kMixedAttribute (-4096: character attributes, size, line spacing, border)
// or kMixedParagraph (-32000: alignment, spacing and indents). Lengths and
// indents are twips. Booleans read -1 and 0 and take any non-zero as True.
namespace platform::richtext {

struct EmbeddedObject;
struct PageParts;
class BackgroundLayout;

class ATX32 : public QTextEdit
{
    Q_OBJECT

public:
    explicit ATX32(QWidget* parent = nullptr);

    // ---- character attributes of the selection (of the caret without one)
    QString FontName() const;
    void setFontName(const QString& name);
    double FontSize() const; // points
    void setFontSize(double points);
    int FontBold() const;
    void setFontBold(int value);
    int FontItalic() const;
    void setFontItalic(int value);
    int FontStrike() const;
    void setFontStrike(int value);
    int FontUnder() const; // MAKE_UNDERLINE code
    void setFontUnder(int code);
    int FontShadow() const; // MAKE_SHADOW code
    void setFontShadow(int code);
    int FontColor() const; // 0x00BBGGRR
    void setFontColor(int bgr);
    int FontSubSup() const; // half points, + raises
    void setFontSubSup(int halfPoints);
    int FontFamily() const; // 0 nil, 1 roman, 2 swiss, 3 modern, 4 script, 5 decor, 6 tech
    void setFontFamily(int family);
    int FontWidth() const; // horizontal scale in percent, 0 normal
    void setFontWidth(int percent);

    // Hypertext tag of the selection (0 when none) and named tag.
    int HTag() const;
    void setHTag(int tag);
    int NTag() const;
    void setNTag(int tag);
    // Hypertext tag of the word last clicked, INT_MIN when none.
    int ClickHTag() const { return m_clickHTag; }

    // ---- paragraph attributes of the paragraphs of the selection
    int Alignment() const; // 0 left, 1 right, 2 centred, 3 justified
    void setAlignment(int code);
    int TopIndent() const; // space before
    void setTopIndent(int twips);
    int BottomIndent() const; // space after
    void setBottomIndent(int twips);
    int LeftIndent() const;
    void setLeftIndent(int twips);
    int RightIndent() const;
    void setRightIndent(int twips);
    int FirstLineIndent() const;
    void setFirstLineIndent(int twips);
    int LineSpacing() const; // twips, 0 single, negative exact
    void setLineSpacing(int twips);
    int Border() const; // MAKE_BORDER code
    void setBorder(int code);

    // Tab stops of the current paragraph; new stops take TabAlignment(-1).
    int TabCount() const;
    int TabLocations(int index) const;
    int TabAlignment(int index) const; // 0 left, 1 centre, 2 right
    void setTabAlignment(int index, int alignment);
    void TabAdd(int twips);
    void TabDel(int twips);
    int TabStep() const;
    void setTabStep(int twips);

    // ---- selection and positions
    bool Select() const { return textCursor().hasSelection(); }
    int SelStart() const;
    void setSelStart(int position);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text); // "" deletes the selection
    int TextLength() const;
    int CurPar() const;
    void setCurPar(int paragraph);
    int CurChar() const;
    void setCurChar(int character);
    int SelToPar() const;
    void setSelToPar(int paragraph);
    int SelToChar() const;
    void setSelToChar(int character);
    int PageNumber() const;     // page of the caret, from 0
    int PageLineNumber() const; // line of the caret in its page, from 0
    int PageCount() const;
    int UnDoAction() const;
    void setUnDo(int action); // 1 undoes, 0 empties the history

    // ---- document and view
    int DocWidth() const { return m_docWidth; }
    void setDocWidth(int twips);
    int PageHeight() const { return m_pageHeight; }
    void setPageHeight(int twips);
    int WriteProtect() const { return m_writeProtect; }
    void setWriteProtect(int mode); // 0 normal; 1 and 2 lock the user out, never the program
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool changed) { m_dataChanged = changed; }
    int BackColor() const { return m_backColor; }
    void setBackColor(int bgr);
    int BackStyle() const { return m_backStyle; } // 0 transparent, 1 opaque
    void setBackStyle(int style);
    int ScrollBarHorz() const { return m_scrollHorzBar; } // 1 off, 2 on
    void setScrollBarHorz(int state);
    int ScrollBarVert() const { return m_scrollVertBar; }
    void setScrollBarVert(int state);
    int ScrollHorz() const;
    void setScrollHorz(int twips);
    int ScrollVert() const;
    void setScrollVert(int twips);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int DisplayMode() const { return m_displayMode; } // 2 suspends repainting
    void setDisplayMode(int mode);
    bool PlayMode() const { return m_playMode; }
    void setPlayMode(bool play) { m_playMode = play; }

    // ---- files
    int TextFileType() const { return m_fileType; } // 0 ".txt", 2 ".atx", 3 ".rtf"
    void setTextFileType(int type);
    QString FileName() const { return m_fileName; } // a suite path
    void setFileName(const QString& name) { m_fileName = name; }
    // Loads the named file at the caret; throws platform::Error and leaves
    // the text as it was when it cannot be read.
    void LoadFile();
    // Writes the selection (the whole text without one) to the named file
    // through a temporary file; throws platform::Error and leaves DataChanged
    // as it was when it fails, clears it when it succeeds.
    void SaveFile();
    // Empties the text and its undo history.
    void ClearText();
    // Takes a whole RTF text in place of the text, with an empty undo
    // history and without counting as a change; throws platform::Error and
    // leaves the text as it was when it cannot be read.
    void LoadRtf(const QByteArray& rtf);
    // Sets the headers and footers the text keeps (TextAttributes.h), which
    // its file carries: no change of the text's lines, so DataChanged stays;
    // a text with no edits to take back gets no undo step either.
    void setPageParts(const PageParts& parts);
    // Inserts a piece of RTF without header at the caret.
    void InsertRtf(const QString& fragment);
    // Selects the word at the caret, as a double click does: from the
    // word's start to the next word's. Beside an embedded object nothing is
    // selected.
    void SelectWordAtCaret();

    // ---- embedded objects: "ATXPIC:" + path inserts a picture, "*" + path
    // the file as an embedded object, "Equation" a new empty formula; the
    // code of the object at the caret reads back ("*" + the name of an
    // embedded file), "" when none. Throws platform::Error when the file
    // cannot be read.
    QString Object() const;
    void setObject(const QString& code);

    // Embedded files (EmbeddedObject.h). Each stands in the text as one
    // character, its picture, known by a key of its own while the text is
    // open (a copy pasted elsewhere shares it).
    // The position of the object drawn under a point of the viewport; -1
    // when none is there.
    int ObjectAt(const QPoint& viewportPoint) const;
    // The embedded file at a position and its key; false when the character
    // there is none (a picture, or an object of another program).
    bool EmbeddedObjectAt(int position, EmbeddedObject& object, QString* key = nullptr) const;
    // Inserts the file at the caret; its key.
    QString InsertEmbeddedObject(const EmbeddedObject& object);
    // Puts another content in the place of the first object with the key,
    // with a fresh picture: the text counts as changed. Its new key; "" when
    // the text holds no such object any more.
    QString ReplaceEmbeddedObject(const QString& key, const EmbeddedObject& object);
    QString ExtObjParam() const { return m_extObjParam; }
    void setExtObjParam(const QString& param) { m_extObjParam = param; }
    QVariant ExtObjValue() const { return m_extObjValues.value(m_extObjParam); }
    void setExtObjValue(const QVariant& value) { m_extObjValues.insert(m_extObjParam, value); }

    // The format table walk: distinct character formats of the text in order
    // of first use. Setting the index clamps it to the table.
    int FormatIndex() const { return m_formatIndex; }
    void setFormatIndex(int index);
    QString FormatFontName() const;
    int FormatBold() const;
    int FormatItalic() const;

    // Values of the control's settings that callers set and read back only.
    QVariant Option(int number) const { return m_options.value(number, 0); }
    void setOption(int number, const QVariant& value) { m_options.insert(number, value); }

    // ---- members by number and by name
    struct Member
    {
        int number; // 0 when the member has no dispatch number
        const char* name;
        std::function<QVariant(const ATX32&)> get;
        std::function<void(ATX32&, const QVariant&)> set;
    };
    static const std::vector<Member>& Members();
    // Read and write a member; throws platform::Error 438 for a member the
    // control does not have or cannot be read or written that way.
    QVariant Property(int number) const;
    void SetProperty(int number, const QVariant& value);
    QVariant Property(const QString& name) const;
    void SetProperty(const QString& name, const QVariant& value);
    // Methods by number: 125 empties the text.
    void Method(int number);

    // The cursor the library routines work through (saved and restored by
    // ATX_SAVECURSOR and ATX_RESTORECURSOR).
    void SaveCursor();
    void RestoreCursor();

    // Applies a change to the character format of every run of the selection
    // (the typing format without one); used by the members and the library.
    void ChangeCharFormat(const std::function<void(QTextCharFormat&)>& change);
    void ChangeBlockFormat(const std::function<void(QTextBlockFormat&)>& change);

signals:
    // Change notices: 3 character format, 5 caret moved, 6 selection changed,
    // 7 and 12 (re)bind the ruler, 9 tabs, 10 alignment, 11 indents,
    // 14 page, 15 line.
    void ATXChange(int changedMask, int param1, int param2);
    void DropFile(int x, int y, const QString& fileName, int fileIndex);
    void Click();
    void DblClick();
    // Page notices while printing, pages from 0; a handler may set the flags.
    void PrintStartPage(int pageNumber, int topIndent, int leftIndent);
    void PrintThisPage(int pageNumber, const QString& dialogString, bool* skipPageFlag);
    void PrintEndPage(int pageNumber, bool* skipEndPageFlag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    template <typename T, typename F>
    T CharValue(F value, T mixed) const;
    template <typename F>
    int BlockValue(F value, int mixed) const;
    int TagOfSelection(int property) const;
    void SetTagOfSelection(int property, int tag);
    void SetCharBool(int value, const std::function<void(QTextCharFormat&, bool)>& apply);
    void Locate(int position, int& page, int& line) const;
    void CheckPageMarks() const;
    void ForgetPageMarks(int position) const;
    void Notify();
    void ApplyPalette();
    void ApplyWrap();
    void SelectRange(int anchor, int position);
    QTextCursor Cursor() const { return textCursor(); }
    void MoveToTag(bool forward);
    void ConnectDocument();
    // Takes a text read aside as the control's own.
    void AdoptDocument(QTextDocument* loaded);
    // Changes a setting the text keeps for its pages (its width, its
    // headers and footers).
    void SetPageSetting(const std::function<void()>& set);
    // Reads a whole text aside and adopts it.
    void ReadAside(const std::function<void(QTextCursor&)>& read);
    // Paragraphs whose gaps may have to follow an edit (see
    // SyncParagraphSpacing), settled by FlushSpacing.
    void MarkSpacing(int from, int to);
    void FlushSpacing();

    int m_docWidth = 9360;
    int m_pageHeight = 14400;
    int m_writeProtect = 0;
    bool m_dataChanged = false;
    int m_quiet = 0; // loads and clears do not count as changes
    int m_backColor = 0xFFFFFF;
    int m_backStyle = 1;
    int m_scrollHorzBar = 2;
    int m_scrollVertBar = 2;
    int m_borderStyle = 1;
    int m_displayMode = 0;
    bool m_playMode = false;
    int m_fileType = 2;
    QString m_fileName;
    int m_newTabAlignment = 0;
    int m_clickHTag = INT_MIN;
    int m_formatIndex = 0;
    QString m_extObjParam;
    QHash<QString, QVariant> m_extObjValues;
    QHash<int, QVariant> m_options;
    int m_savedAnchor = -1;
    int m_savedPosition = -1;
    // Last values told by the change notices.
    int m_lastPage = -1, m_lastLine = -1, m_lastAlignment = -1;
    QList<int> m_lastIndents;
    QString m_lastTabs;
    // Where each paragraph starts on the pages (see Locate), with what the
    // marks were worked out for.
    struct PageMark
    {
        int page = 0;
        double used = 0; // height used on the page, layout units
        int line = 0;
    };
    mutable std::vector<PageMark> m_pageMarks;
    mutable const QTextDocument* m_marksDocument = nullptr;
    mutable double m_marksTabs = 0;
    mutable QFont m_marksFont;
    mutable int m_marksWrap = 0;
    mutable int m_marksPageHeight = 0;
    int m_spacingFrom = -1, m_spacingTo = -1;
    bool m_spacingQueued = false;
    bool m_syncingSpacing = false;
    // Lays a long text out in the turns of the event loop.
    BackgroundLayout* m_backgroundLayout = nullptr;
};

} // namespace platform::richtext
