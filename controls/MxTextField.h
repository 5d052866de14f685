#pragma once

#include <QString>

#include <array>

#include "controls/ControlExtender.h"
#include "controls/Mx3DLibExport.h"

class QPlainTextEdit;

namespace mx3d {

class PropertyBag;

enum MxTextFieldAlignment {
    mxtLeftAlignment = 0,
    mxtRightAlignment = 1,
};

// The library's text field, whose alignment and vertical scroll bar can
// change while the program runs. It holds four borderless boxes, one for
// each alignment and scroll bar; the active one fills the control, and a
// change of Alignment or ScrollBars moves text, colours and font into
// another. A box with the scroll bar wraps its lines; one without is a
// one-line field that scrolls sideways to the caret. Only "Enabled" is
// saved with the form.
//
// Line breaks of Text are carriage return and line feed, as the suite's
// documents keep them.
//
// Text is the field's value at once, and Change is raised at once when the
// shown text changes; the box takes the text (and lays it out) when it is
// next used or drawn, or at the next turn of the event loop, so that a
// program setting many texts in a row (moving through records) lays out
// only the ones that are seen. ActiveTextBox gives the box up to date.
class MX3DLIB_EXPORT MxTextField : public ControlExtender
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)

public:
    explicit MxTextField(QWidget* parent = nullptr);

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // The control's own enabled state: a disabled field takes no input.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabled(bool value);

    // A MxTextFieldAlignment; any other value is kept and leaves the box.
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    // True: a vertical scroll bar, and Enter starts a new line.
    bool ScrollBars() const { return m_scrollBars; }
    void setScrollBars(bool value);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 colour);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 colour);
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool value);
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool value);
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    qint16 FontSize() const { return m_fontSize; }
    void setFontSize(qint16 points);
    bool FontStrikethru() const { return m_fontStrikethru; }
    void setFontStrikethru(bool value);
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool value);
    QString Text() const { return m_text; }
    void setText(const QString& text);

    // Gives the active box the focus with its whole text selected.
    void SelectControlText();

    // The box that shows the field now (txtFieldS0A0 ... txtFieldS1A1),
    // holding the field's text.
    QPlainTextEdit* ActiveTextBox() const;

signals:
    void Change();
    void Click();
    // Raised before the key reaches the box; the host may change the code,
    // and 0 drops the key. Enter (13) and Tab (9) are then dropped from a
    // box without a scroll bar, Tab from one with.
    void KeyPress(qint16& KeyAscii);
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum Box { S0A0, S1A0, S0A1, S1A1, kBoxCount };

    void ShowActiveTextBox();
    void ApplyColours(QPlainTextEdit* box) const;
    void ApplyFont(QPlainTextEdit* box) const;
    // Gives the active box the text, later; Change when its text changes.
    void SetBoxText(const QString& text);
    // Puts a text given to the active box into it.
    void ApplyBoxText() const;
    void OnBoxTextChanged(int index);
    bool HandleKey(QPlainTextEdit* box, class QKeyEvent* key);
    // The one-line right-aligned box lays out from the left a line wider
    // than itself.
    void FitRightAlignedLine();

    std::array<QPlainTextEdit*, kBoxCount> m_boxes{};
    // The text (line feeds) each box holds, or will hold once given.
    std::array<QString, kBoxCount> m_boxTexts;
    int m_active = S0A0;
    mutable bool m_textPending = false; // the active box has yet to take its text
    bool m_applyPosted = false;
    mutable bool m_applying = false;

    int m_alignment = mxtLeftAlignment;
    bool m_scrollBars = false;
    quint32 m_backColor = 0xFFFFFF;
    quint32 m_foreColor = 0;
    QString m_fontName = QStringLiteral("Arial");
    qint16 m_fontSize = 8;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontStrikethru = false;
    bool m_fontUnderline = false;
    QString m_text;
};

} // namespace mx3d
