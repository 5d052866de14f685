#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QWidget;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace editor {

// The status cell's hint over the tool bars, shared by the main windows of
// the authoring program and the designers: while the pointer is over a bar
// the cell says "Posiziona il mouse sul pulsante per ricevere informazioni";
// once it leaves the bar the cell says again what it said before, unless
// something else wrote in it meanwhile.
class ToolBarHint : public QObject
{
public:
    static const QString& Text();

    ToolBarHint(mx3d::MxPanel* cell, QObject* parent);

    // Watches the bar (and the buttons on it) for the pointer.
    void Watch(QWidget* bar);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    void Hide();

    QPointer<mx3d::MxPanel> m_cell;
    std::vector<QPointer<QWidget>> m_bars;
    QString m_before;
};

} // namespace editor
