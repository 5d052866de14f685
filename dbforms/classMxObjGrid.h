#pragma once

#include "model/SlideObject.h"
#include "model/classFxBorder.h"

#include <QString>
#include <memory>

namespace dbforms {

// The font of a grid's cells. Copies of a grid share one font object.
struct GridFont
{
    QString Name = QStringLiteral("Arial");
    double Size = 8; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
};

// The grid of a table form (ObjType 12): every record in rows. The members
// whose names end in Fixed style the header row, the others the data cells;
// text styles and cell styles are the numbers of the designer's lists
// (GridLook.h: text style 0 normal; cell style 1 plain lines, 2 raised). Colours with bit 31 set are system colours
// (index in the low bits); the defaults use them, the setters refuse them.
//
// Record: ColWidth, RowHeight, BorderWidth (i16 each), BackColorBkg,
// GridColor, GridColorFixed (i32 each), font name string, font size i16
// (whole points), font bold b16, font italic b16, TextStyleFixed,
// GridLinesFixed (i16 each), ForeColorFixed, BackColorFixed (i32 each),
// TextStyle, GridLines (i16 each), ForeColor, BackColor (i32 each),
// FxBorder, Height, Left, top, Width (i16 each).
class classMxObjGrid : public model::SlideObject
{
public:
    static constexpr qint32 kObjType = 12;
    static constexpr qint32 kWorkspaceColour = qint32(0x8000000C);  // system colour 12
    static constexpr qint32 kButtonFaceColour = qint32(0x8000000F); // system colour 15

    classMxObjGrid();

    QString ClassName() const override { return QStringLiteral("classMxObjGrid"); }
    bool HasIndex() const override { return false; }

    // No source: the defaults (Width and Height untouched) and a new font. A
    // grid source: a copy of every member, sharing the source's font object.
    void Initialize(const model::ModelObject* source = nullptr) override;
    // The grid's property dialog through FormDialogs(); Modified tells
    // whether it changed the grid.
    void ShowDialog() override;
    void PutInFile(platform::BinaryWriter& file) const override;
    // Takes the stored values as they are, system colours included; the font
    // values go into the grid's own font object.
    void GetFromFile(platform::BinaryReader& file) override;

    // Pixels; -1 (or anything not above 0 in a file) for the control's own.
    qint16 ColWidth() const { return m_ColWidth; }
    void setColWidth(int value);   // > 0
    qint16 RowHeight() const { return m_RowHeight; }
    void setRowHeight(int value);  // > 0
    // Width of the grid lines.
    qint16 BorderWidth() const { return m_BorderWidth; }
    void setBorderWidth(int value); // > 0
    const std::shared_ptr<GridFont>& Font() const { return m_Font; }
    void setFont(std::shared_ptr<GridFont> font);
    qint16 TextStyleFixed() const { return m_TextStyleFixed; }
    void setTextStyleFixed(qint16 value) { m_TextStyleFixed = value; }
    qint16 GridLinesFixed() const { return m_GridLinesFixed; }
    void setGridLinesFixed(qint16 value) { m_GridLinesFixed = value; }
    qint16 TextStyle() const { return m_TextStyle; }
    void setTextStyle(qint16 value) { m_TextStyle = value; }
    qint16 GridLines() const { return m_GridLines; }
    void setGridLines(qint16 value) { m_GridLines = value; }
    // Colours: the setters accept 0 and above.
    qint32 BackColorBkg() const { return m_BackColorBkg; }
    void setBackColorBkg(qint32 value);
    qint32 GridColor() const { return m_GridColor; }
    void setGridColor(qint32 value);
    qint32 GridColorFixed() const { return m_GridColorFixed; }
    void setGridColorFixed(qint32 value);
    qint32 ForeColorFixed() const { return m_ForeColorFixed; }
    void setForeColorFixed(qint32 value);
    qint32 BackColorFixed() const { return m_BackColorFixed; }
    void setBackColorFixed(qint32 value);
    qint32 ForeColor() const { return m_ForeColor; }
    void setForeColor(qint32 value);
    qint32 BackColor() const { return m_BackColor; }
    void setBackColor(qint32 value);
    const std::shared_ptr<model::classFxBorder>& FxBorder() const { return m_FxBorder; }
    void setFxBorder(std::shared_ptr<model::classFxBorder> border);

private:
    friend class GridDialogAccess;

    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);
    void SetColour(qint32& field, qint32 value, const char* member);

    qint16 m_ColWidth = -1;
    qint16 m_RowHeight = -1;
    qint16 m_BorderWidth = 1;
    std::shared_ptr<GridFont> m_Font;
    qint16 m_TextStyleFixed = 0;
    qint16 m_GridLinesFixed = 2;
    qint16 m_TextStyle = 0;
    qint16 m_GridLines = 1;
    qint32 m_BackColorBkg = kWorkspaceColour;
    qint32 m_GridColor = kButtonFaceColour;
    qint32 m_GridColorFixed = 0;
    qint32 m_ForeColorFixed = 0;
    qint32 m_BackColorFixed = kButtonFaceColour;
    qint32 m_ForeColor = 0;
    qint32 m_BackColor = 0xFFFFFF;
    std::shared_ptr<model::classFxBorder> m_FxBorder;
};

} // namespace dbforms
