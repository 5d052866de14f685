#pragma once

#include "platform/ui/Form.h"

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
namespace platform {
class ScrollBar;
}

namespace common {

// A dialog form of the suite's dialog protocol: the form marks how it was
// closed in Tag and hides itself (Utility::DialogClose), and keeps a Modified
// flag that each change of a value the caller may take back sets. A freshly
// loaded form is not modified.
class DialogForm : public platform::Form
{
    Q_OBJECT

public:
    explicit DialogForm(QWidget* parent = nullptr);

    bool Modified() const { return m_modified; }

protected:
    // A vertical scroll bar placed in twips.
    platform::ScrollBar* AddVScrollBar(const QString& name, int left, int top, int width, int height,
                                       QWidget* container = nullptr);

    void MarkModified() { m_modified = true; }
    // After the caller filled the controls: their change handlers ran, but
    // nothing was changed by the user yet.
    void ClearModified() { m_modified = false; }
    // The text box selects its whole text whenever it gets the focus.
    void SelectTextOnFocus(QLineEdit* box);
    // Calls the handler when the text box loses the focus.
    void OnLostFocus(QLineEdit* box, std::function<void()> handler);
    // Calls the handler when the control (a label, a picture) is clicked.
    void OnClick(QWidget* control, std::function<void()> handler);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_modified = false;
    std::vector<std::pair<QObject*, std::function<void()>>> m_lostFocus;
    std::vector<std::pair<QObject*, std::function<void()>>> m_clicks;
};

} // namespace common
