/*
 * Keeps the appearance of a form's grid: cell sizes, line styles, colours, font and border. Values
 * arrive through checked setters, through the dialog's access class, by copying another grid or
 * from a file record. A single template lists the record's members for both reading and writing.
 * The font and border are held by shared pointers that must not be null, since the record code
 * dereferences them untested.
 */
#include "dbforms/classMxObjGrid.h"

#include "dbforms/FormDialogOpener.h"
#include "model/RecordIO.h"

#include <cmath>

namespace dbforms {

namespace {

// The font size goes into the record as whole points, the fraction dropped.
void FontSize(model::RecordIn& io, GridFont& font)
{
    qint16 size = 0;
    io.Int16(size);
    font.Size = size;
}

void FontSize(model::RecordOut& io, const GridFont& font)
{
    io.Int16(static_cast<qint16>(std::trunc(font.Size)));
}

} // namespace

classMxObjGrid::classMxObjGrid()
    : SlideObject(kObjType, 0, 0), m_Font(std::make_shared<GridFont>()),
      m_FxBorder(std::make_shared<model::classFxBorder>())
{
    m_FxBorder->Initialize();
}

void classMxObjGrid::Initialize(const model::ModelObject* source)
{
    if (!source) {
        // The current width and height are passed back in, so a reset keeps the size of the grid.
        ResetShared(m_Width, m_Height);
        m_ObjType = kObjType;
        m_ColWidth = -1;
        m_RowHeight = -1;
        m_BorderWidth = 1;
        // A new object is made instead of resetting the old one, which copies of this grid may
        // still be using.
        m_Font = std::make_shared<GridFont>();
        m_TextStyleFixed = 0;
        m_GridLinesFixed = 2;
        m_TextStyle = 0;
        m_GridLines = 1;
        m_BackColorBkg = kWorkspaceColour;
        m_GridColor = kButtonFaceColour;
        m_GridColorFixed = 0;
        m_ForeColorFixed = 0;
        m_BackColorFixed = kButtonFaceColour;
        m_ForeColor = 0;
        m_BackColor = 0xFFFFFF;
        m_FxBorder->Initialize();
        return;
    }
    const auto* other = dynamic_cast<const classMxObjGrid*>(source);
    if (!other) {
        model::ReportBadSource(ClassName());
        return;
    }
    CopyShared(*other);
    m_ColWidth = other->m_ColWidth;
    m_RowHeight = other->m_RowHeight;
    m_BorderWidth = other->m_BorderWidth;
    // The font is shared while the border below is handed over by value into this grid's own
    // object. A change made through Font() therefore shows in both grids.
    m_Font = other->m_Font;
    m_TextStyleFixed = other->m_TextStyleFixed;
    m_GridLinesFixed = other->m_GridLinesFixed;
    m_TextStyle = other->m_TextStyle;
    m_GridLines = other->m_GridLines;
    m_BackColorBkg = other->m_BackColorBkg;
    m_GridColor = other->m_GridColor;
    m_GridColorFixed = other->m_GridColorFixed;
    m_ForeColorFixed = other->m_ForeColorFixed;
    m_BackColorFixed = other->m_BackColorFixed;
    m_ForeColor = other->m_ForeColor;
    m_BackColor = other->m_BackColor;
    m_FxBorder->Initialize(other->m_FxBorder.get());
}

void classMxObjGrid::ShowDialog()
{
    SetModified(FormDialogs().ShowGridProp(*this));
}

void GridDialogAccess::SetCellSize(classMxObjGrid& grid, int colWidth, int rowHeight)
{
    // Values are clamped here, not refused as in the setters, and -1 is let through, which
    // setColWidth and setRowHeight reject. For example, 40000 becomes 32767 and -5 becomes -1. The
    // bounds also keep the casts within qint16.
    grid.m_ColWidth = static_cast<qint16>(qBound(-1, colWidth, 32767));
    grid.m_RowHeight = static_cast<qint16>(qBound(-1, rowHeight, 32767));
}

void classMxObjGrid::setColWidth(int value)
{
    if (Check(value, 1, 32767, "ColWidth"))
        m_ColWidth = static_cast<qint16>(value);
}

void classMxObjGrid::setRowHeight(int value)
{
    if (Check(value, 1, 32767, "RowHeight"))
        m_RowHeight = static_cast<qint16>(value);
}

void classMxObjGrid::setBorderWidth(int value)
{
    if (Check(value, 1, 32767, "BorderWidth"))
        m_BorderWidth = static_cast<qint16>(value);
}

void classMxObjGrid::setFont(std::shared_ptr<GridFont> font)
{
    // Null is ignored and the present font kept, so the pointer stays valid for Fields.
    if (font)
        m_Font = std::move(font);
}

// Common path of the colour setters; member is the name passed on to Check. System colours have
// bit 31 set and are negative as qint32, 0x8000000F being -2147483633, so they are refused here.
// Defaults, copies and file reads reach the members without this test.
void classMxObjGrid::SetColour(qint32& field, qint32 value, const char* member)
{
    if (Check(value, 0, INT32_MAX, member))
        field = value;
}

void classMxObjGrid::setBackColorBkg(qint32 value) { SetColour(m_BackColorBkg, value, "BackColorBkg"); }
void classMxObjGrid::setGridColor(qint32 value) { SetColour(m_GridColor, value, "GridColor"); }
void classMxObjGrid::setGridColorFixed(qint32 value) { SetColour(m_GridColorFixed, value, "GridColorFixed"); }
void classMxObjGrid::setForeColorFixed(qint32 value) { SetColour(m_ForeColorFixed, value, "ForeColorFixed"); }
void classMxObjGrid::setBackColorFixed(qint32 value) { SetColour(m_BackColorFixed, value, "BackColorFixed"); }
void classMxObjGrid::setForeColor(qint32 value) { SetColour(m_ForeColor, value, "ForeColor"); }
void classMxObjGrid::setBackColor(qint32 value) { SetColour(m_BackColor, value, "BackColor"); }

void classMxObjGrid::setFxBorder(std::shared_ptr<model::classFxBorder> border)
{
    if (border)
        m_FxBorder = std::move(border);
}

// The sequence of calls fixes the record layout and must stay as it is for existing files to load.
// No Index is stored, in keeping with HasIndex being false. On reading, the font values are
// written into the object m_Font points to, so a grid sharing that font changes with it.
template<typename Self, typename IO>
void classMxObjGrid::Fields(Self& self, IO& io)
{
    io.Int16(self.m_ColWidth);
    io.Int16(self.m_RowHeight);
    io.Int16(self.m_BorderWidth);
    io.Int32(self.m_BackColorBkg);
    io.Int32(self.m_GridColor);
    io.Int32(self.m_GridColorFixed);
    io.String(self.m_Font->Name);
    FontSize(io, *self.m_Font);
    io.Bool16(self.m_Font->Bold);
    io.Bool16(self.m_Font->Italic);
    io.Int16(self.m_TextStyleFixed);
    io.Int16(self.m_GridLinesFixed);
    io.Int32(self.m_ForeColorFixed);
    io.Int32(self.m_BackColorFixed);
    io.Int16(self.m_TextStyle);
    io.Int16(self.m_GridLines);
    io.Int32(self.m_ForeColor);
    io.Int32(self.m_BackColor);
    io.Record(*self.m_FxBorder);
    io.Int16(self.m_Height);
    io.Int16(self.m_Left);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
}

void classMxObjGrid::PutInFile(platform::BinaryWriter& file) const
{
    model::RecordOut io(file);
    Fields(*this, io);
}

void classMxObjGrid::GetFromFile(platform::BinaryReader& file)
{
    model::RecordIn io(file);
    Fields(*this, io);
}

} // namespace dbforms
