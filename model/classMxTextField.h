#pragma once

#include "model/ModelObject.h"
#include "model/SharedRecord.h"
#include "model/classFxBorder.h"
#include "model/classMxLink.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <QtGlobal>
#include <memory>

namespace common {
class classRefCntArray;
} // namespace common

namespace platform::fx {
class FxShape;
} // namespace platform::fx

namespace model {

class TextFieldBox;

// Field kinds: the Action of the field's one link.
enum TextFieldKind : qint32 {
    kFieldAnswer = 75,      // answer to a question; Data's first token is the question
    kFieldUserDatum = 76,   // a datum of the user; Data's first token is its name
    kFieldScore = 77,       // a total: Data "0" right answers, "1" wrong answers, "2" score
    kFieldDescription = 78, // the description of the button under the mouse
    kFieldInternet = 79,    // a web address typed by the reader
    kFieldSpeak = 80,       // a text to be read aloud
};

// The address to open for what a reader typed into an Internet field:
// read as a person would type it, and only an http or https address with a
// host; an empty QUrl otherwise. Every opener of such an address checks it
// here.
QUrl WebAddressToOpen(const QString& typed);

// A text field of a node's background window. At run time it is drawn in
// two layers: a frame with its caption on an FX shape (Viewer) and, over
// it, the edit box the reader types in (ViewerBox). Its one link gives it
// its role. Sizes and places are twips.
class classMxTextField : public ModelObject
{
public:
    classMxTextField();
    ~classMxTextField() override;
    classMxTextField(const classMxTextField&) = delete;
    classMxTextField& operator=(const classMxTextField&) = delete;

    QString ClassName() const override { return QStringLiteral("classMxTextField"); }

    // No source: the defaults and a new link; Id is left alone. A
    // classMxTextField source: its look, place, size and Text; the font
    // becomes none, and Id, Link, FontList and the viewers stay this
    // field's own.
    void Initialize(const ModelObject* source = nullptr);

    bool Modified() const { return m_Modified; }

    qint16 Left() const { return m_Left; }
    void setLeft(qint16 value) { m_Left = value; }
    qint16 top() const { return m_top; }
    void setTop(qint16 value) { m_top = value; }
    qint16 Width() const { return m_Width; }
    void setWidth(int value);  // above 0
    qint16 Height() const { return m_Height; }
    void setHeight(int value); // above 0
    qint16 Id() const { return m_Id; }
    void setId(int value);     // above 0

    qint32 Align() const { return m_Align; } // 0 left, 1 right
    void setAlign(qint32 value) { m_Align = value; }
    qint32 BackColor() const { return m_BackColor; }
    void setBackColor(qint32 value); // >= 0
    qint32 FontColor() const { return m_FontColor; }
    void setFontColor(qint32 value); // >= 0
    bool FontBold() const { return m_FontBold; }
    void setFontBold(bool value) { m_FontBold = value; }
    bool FontItalic() const { return m_FontItalic; }
    void setFontItalic(bool value) { m_FontItalic = value; }
    // "" for none (drawn in "Arial"), else the FontList entry.
    QString FontName() const;
    void setFontName(const QString& name);
    qint16 FontNameIndex() const { return m_FontName; }
    qint16 FontSize() const { return m_FontSize; }
    void setFontSize(int value); // >= 0
    // The gradient frame: through a field that may change, the field's own,
    // changed in place by the caller; else the frame to read (shared with
    // other fields while it is a new field's).
    std::shared_ptr<const classFxBorder> FxBorder() const { return m_FxBorder.Read(); }
    const std::shared_ptr<classFxBorder>& FxBorder() { return m_FxBorder.Own(); }
    // Transparent background, for score and description fields only.
    bool Transparent() const { return m_Transparent; }
    void setTransparent(bool value) { m_Transparent = value; }
    // The edit box has a vertical scroll bar.
    bool ScrollBar() const { return m_ScrollBar; }
    void setScrollBar(bool value) { m_ScrollBar = value; }

    // The field's link; there is always one. Its Action is the field's kind.
    const std::shared_ptr<classMxLink>& Link() const { return m_Link; }
    void setLink(const std::shared_ptr<classMxLink>& link);
    qint32 Kind() const { return m_Link->Action(); }

    // What is typed at run time; never stored. Writing it also shows it in
    // the box and, in play mode, on the frame of the kinds that show it.
    const QString& Text() const;
    void setText(const QString& text);
    // For an Internet field, the address its Text names (WebAddressToOpen).
    QUrl WebAddress() const;

    // The owner's font list; never stored.
    const std::shared_ptr<common::classRefCntArray>& FontList() const { return m_FontList; }
    void setFontList(const std::shared_ptr<common::classRefCntArray>& list) { m_FontList = list; }
    // Counts the font's name once less in FontList.
    void ReleaseNames();

    // The FX shape of the frame; any other control is refused.
    QWidget* Viewer() const { return m_run ? m_run->viewer.data() : nullptr; }
    void setViewer(QWidget* viewer);
    // The edit box's control; one that is no text-field control is refused.
    QWidget* ViewerBox() const;
    void setViewerBox(QWidget* control);

    // Draws the frame and caption on Viewer.
    void DisplayViewer(bool playMode);
    // Places and styles the edit box over the frame, inset by the frame.
    void DisplayViewerBox();
    // The caption the frame shows for the field's kind; false when the kind
    // sets none.
    bool FrameCaption(bool playMode, QString& caption) const;
    // Inset of the edit box from the frame, in twips.
    int BoxInset() const;

    // Edits the look in frmMxTextField; Modified tells whether it changed.
    void ShowDialog();

    // The text-field record at the current position. A failed read leaves
    // the field as it was; a read link is a new link object.
    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);
    // The record read into a field just made for it, in place and without
    // the scratch copy: a failed read leaves it half-read, for a caller that
    // then drops it (a window reading its fields).
    void ReadNew(platform::BinaryReader& file);

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
    void CopyLook(const classMxTextField& source);
    QString ShownFontName() const;

    // Small fields together, so that no padding comes between them.
    qint32 m_Align = 0;
    qint32 m_BackColor = 0xFFFFFF;
    qint32 m_FontColor = 0;
    qint16 m_FontName = -1;
    qint16 m_FontSize = 10;
    qint16 m_Height = 0;
    qint16 m_Id = 0;
    qint16 m_Left = 0;
    qint16 m_top = 0;
    qint16 m_Width = 0;
    bool m_FontBold = false;
    bool m_FontItalic = false;
    bool m_Transparent = false;
    bool m_ScrollBar = false;
    mutable bool m_Modified = false;
    SharedRecord<classFxBorder> m_FxBorder;
    std::shared_ptr<classMxLink> m_Link;

    std::shared_ptr<common::classRefCntArray> m_FontList;
    // What a field holds once a document shows it or the reader types in
    // it, made then: most fields of a document never need it.
    struct RunState
    {
        QString text;
        QPointer<QWidget> viewer;
        std::shared_ptr<TextFieldBox> box;
        bool viewerPlayMode = false; // the mode of the last DisplayViewer
    };
    RunState& Run();
    TextFieldBox* Box() const { return m_run ? m_run->box.get() : nullptr; }
    std::unique_ptr<RunState> m_run;
};

} // namespace model
