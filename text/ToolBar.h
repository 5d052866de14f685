#pragma once

#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace text {

// One button of a tool bar. A check button stays down once pressed and can
// show a mixed state (the selection is partly bold); the buttons of a group
// stand side by side and one of them is down; a separator is a gap.
class ToolBarButton : public QToolButton
{
    Q_OBJECT

public:
    enum Kind { Default = 0, Check = 1, ButtonGroup = 2, Separator = 3 };

    ToolBarButton(Kind kind, const QString& toolTip, const QPixmap& picture, QWidget* parent);

    Kind ButtonKind() const { return m_kind; }
    // Down (pressed) or up.
    bool Value() const { return isChecked(); }
    void setValue(bool down);
    // The hatched look of a value that differs within the selection.
    bool MixedState() const { return m_mixed; }
    void setMixedState(bool mixed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    bool m_mixed = false;
};

// A tool bar whose buttons are known by their position, from 1, as the
// commands name them. A click reports the position; the button's own state
// (a check button's, a group's) has changed already.
class ToolBar : public QWidget
{
    Q_OBJECT

public:
    // Width and height of a button, separators are narrower.
    static constexpr int kButtonWidth = 24;
    static constexpr int kButtonHeight = 22;
    static constexpr int kSeparatorWidth = 8;

    explicit ToolBar(QWidget* parent = nullptr);

    ToolBarButton* AddButton(ToolBarButton::Kind kind, const QString& toolTip = QString(),
                             const QPixmap& picture = QPixmap());
    // The button at a position from 1; null beyond the last.
    ToolBarButton* Buttons(int position) const;
    int Count() const { return int(m_buttons.size()); }

signals:
    void ButtonClick(int position);

private:
    void Clicked(int position);

    std::vector<ToolBarButton*> m_buttons;
    int m_width = 0;
};

} // namespace text
