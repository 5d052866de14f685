#include "editor/shell/classSize.h"

namespace editor {

namespace {

void SetIfNotNegative(qint16& member, qint16 value)
{
    if (value >= 0)
        member = value;
}

} // namespace

void classSize::setMinWidth(qint16 twips)
{
    SetIfNotNegative(m_MinWidth, twips);
}

void classSize::setMinHeight(qint16 twips)
{
    SetIfNotNegative(m_MinHeight, twips);
}

void classSize::setMaxWidth(qint16 pixels)
{
    SetIfNotNegative(m_MaxWidth, pixels);
}

void classSize::setMaxHeight(qint16 pixels)
{
    SetIfNotNegative(m_MaxHeight, pixels);
}

void classSize::setOriginalWidth(qint16 pixels)
{
    SetIfNotNegative(m_OriginalWidth, pixels);
}

void classSize::setOriginalHeight(qint16 pixels)
{
    SetIfNotNegative(m_OriginalHeight, pixels);
}

void classSize::ShowDialog()
{
    // frmSize belongs to the authoring program's property dialogs; until they
    // are installed the dialog reports no change, as in the player.
    m_Modified = false;
    LeftEnabled = TopEnabled = WidthEnabled = HeightEnabled = true;
}

} // namespace editor
