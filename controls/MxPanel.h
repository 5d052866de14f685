#pragma once

#include <QPixmap>
#include <QRgb>
#include <QString>

#include <array>

#include "controls/ControlExtender.h"
#include "controls/Mx3DLibExport.h"

class QLabel;

namespace mx3d {

class PropertyBag;

enum StyleFormats {
    PnlLabel = 0,
    PnlBar = 1,
    PnlPanel = 2,
};

enum AlignmentFormats {
    PnlLeft = 0,
    PnlCenter = 1,
};

// The library's 3D panel: a sunken status cell (PnlLabel), a raised bar
// (PnlBar) or the raised double frame round a dialog's contents (PnlPanel),
// with a caption and a small picture, both centred vertically. Forms place
// other controls inside it. It is built from constituent parts: six frame
// lines, the image ImgImmagine and the label LblTesto; the layout works in
// twips as the host places the panel.
class MX3DLIB_EXPORT MxPanel : public ControlExtender
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)

public:
    // A panel with the default properties and no caption.
    explicit MxPanel(QWidget* parent = nullptr);

    // A panel dropped on a form in a designer: the default properties and
    // the caption "MxPanel".
    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // The label's caption: of a text written here, the part before the
    // first line feed.
    QString Caption() const;
    void setCaption(const QString& caption);
    // A StyleFormats value; any other is kept and changes nothing shown.
    int Style() const { return m_style; }
    void setStyle(int style);
    // An AlignmentFormats value; any other is kept and changes nothing shown.
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    bool FontBold() const;
    void setFontBold(bool bold);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 colour);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 colour);

    void About();

signals:
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct FrameLine
    {
        const char* name;
        QRgb colour;
        bool visible;
        double x1, y1, x2, y2; // twips
    };
    enum LineIndex { LineRight2, LineRight, LineBottom2, LineLeft, LineTop, LineBottom, kLineCount };

    void ApplyStyle(int style);
    void ApplyAlignment(int alignment);
    void Layout();
    void ApplyToolTipRule();
    void SetLabelText(const QString& text);
    void PlaceLabel();
    bool HasPicture() const { return !m_picture.isNull(); }
    double LabelWidth() const;
    double LabelHeight() const;

    QLabel* m_image;
    QLabel* m_label;
    std::array<FrameLine, kLineCount> m_lines;
    QPixmap m_picture;
    int m_style = PnlLabel;
    int m_alignment = PnlLeft;
    quint32 m_foreColor = 0;
    quint32 m_backColor = 0;
    // The label's place in twips, as the layout computes it.
    double m_labelLeft = 45;
    double m_labelTop = 0;
    double m_imageTop = 0;
};

} // namespace mx3d
