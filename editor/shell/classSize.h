#pragma once

#include <QtGlobal>

namespace editor {

// The values of the position and size dialog: the caller puts an object's
// place, size and limits in, runs ShowDialog and reads the values back when
// Modified is True. It also keeps the dialog's stored place ("Memorizza")
// from one use to the next. Place and size and the minimums are twips; the
// maximums, the original size and the stored place are pixels.
class classSize
{
public:
    qint16 Left() const { return m_Left; }
    void setLeft(qint16 value) { m_Left = value; }
    qint16 top() const { return m_top; }
    void setTop(qint16 value) { m_top = value; }
    qint16 Width() const { return m_Width; }
    void setWidth(qint16 value) { m_Width = value; }
    qint16 Height() const { return m_Height; }
    void setHeight(qint16 value) { m_Height = value; }
    bool Modified() const { return m_Modified; }

    // Negative limits are refused with a message (the old value stays). A maximum of 0
    // means 1280 x 1024 pixels.
    void setMinWidth(qint16 twips);
    void setMinHeight(qint16 twips);
    void setMaxWidth(qint16 pixels);
    void setMaxHeight(qint16 pixels);
    // The content's own size; the dialog offers it when both are not 0.
    void setOriginalWidth(qint16 pixels);
    void setOriginalHeight(qint16 pixels);
    qint16 MinWidth() const { return m_MinWidth; }
    qint16 MinHeight() const { return m_MinHeight; }
    qint16 MaxWidth() const { return m_MaxWidth == 0 ? qint16(1280) : m_MaxWidth; }
    qint16 MaxHeight() const { return m_MaxHeight == 0 ? qint16(1024) : m_MaxHeight; }
    qint16 OriginalWidth() const { return m_OriginalWidth; }
    qint16 OriginalHeight() const { return m_OriginalHeight; }

    // The dialog's stored slot, pixels; width and height 0: nothing stored.
    struct StoredPlace
    {
        qint16 left = 0;
        qint16 top = 0;
        qint16 width = 0;
        qint16 height = 0;
    };
    const StoredPlace& Stored() const { return m_stored; }
    void setStored(const StoredPlace& place) { m_stored = place; }

    // Which values the next dialog lets the user edit; all True again after
    // each ShowDialog.
    bool LeftEnabled = true;
    bool TopEnabled = true;
    bool WidthEnabled = true;
    bool HeightEnabled = true;

    // The position and size dialog, through the program's EditorDialogs().
    // A value changed in the dialog passes through whole pixels; one left as
    // it was keeps its twips, and Modified says whether any value changed.
    // Where the program has no editing dialogs (the player) it changes
    // nothing.
    void ShowDialog();

private:
    qint16 m_Left = 0;
    qint16 m_top = 0;
    qint16 m_Width = 0;
    qint16 m_Height = 0;
    qint16 m_MinWidth = 0;
    qint16 m_MinHeight = 0;
    qint16 m_MaxWidth = 0;
    qint16 m_MaxHeight = 0;
    qint16 m_OriginalWidth = 0;
    qint16 m_OriginalHeight = 0;
    StoredPlace m_stored;
    bool m_Modified = false;
};

} // namespace editor
