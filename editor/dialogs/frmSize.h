#pragma once

#include "editor/dialogs/DialogSupport.h"

#include <QtGlobal>

class QLineEdit;
class QPushButton;

namespace platform {
class ScrollBar;
} // namespace platform

namespace editor {

// "Proprietà - Dimensioni": the position and size of a window, button or
// text field in pixels, each value a text box with an upside-down scroll bar
// (the top end is the largest value). Modified is set by every change of a
// bar's value, the caller's filling included. The slot ("&Memorizza",
// "&Richiama") is the caller's to keep whichever button closes the form.
class frmSize : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmSize(QWidget* parent = nullptr);

    // Limits of width and height: the bottom and top ends of their bars. A
    // negative value is refused with a report and the old value stays.
    void setMinWidth(qint16 value);
    void setMaxWidth(qint16 value);
    void setMinHeight(qint16 value);
    void setMaxHeight(qint16 value);
    // The stored slot; its width and height refuse negative values.
    qint16 SaveLeft() const { return m_SaveLeft; }
    void setSaveLeft(qint16 value) { m_SaveLeft = value; }
    qint16 SaveTop() const { return m_SaveTop; }
    void setSaveTop(qint16 value) { m_SaveTop = value; }
    qint16 SaveWidth() const { return m_SaveWidth; }
    void setSaveWidth(qint16 value);
    qint16 SaveHeight() const { return m_SaveHeight; }
    void setSaveHeight(qint16 value);
    // The content's own size for "Dimensioni originali"; negative refused.
    void setOriginalWidth(qint16 value);
    void setOriginalHeight(qint16 value);

    // Puts a value the caller hands in into its bar; a value beyond an end
    // of the bar moves that end, so the value is kept as it is.
    static void SetValueWidening(platform::ScrollBar* bar, int value);

    QLineEdit* txtLeft;
    QLineEdit* txtTop;
    QLineEdit* txtWidth;
    QLineEdit* txtHeight;
    platform::ScrollBar* vsbLeft;
    platform::ScrollBar* vsbTop;
    platform::ScrollBar* vsbWidth;
    platform::ScrollBar* vsbHeight;
    QPushButton* cmdOriginalDim;
    QPushButton* cmdSave;
    QPushButton* cmdRestore;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void Store();
    void Recall();
    void TakeOriginalSize();

    qint16 m_SaveLeft = 0;
    qint16 m_SaveTop = 0;
    qint16 m_SaveWidth = 0;
    qint16 m_SaveHeight = 0;
    qint16 m_OriginalWidth = 0;
    qint16 m_OriginalHeight = 0;
};

} // namespace editor
