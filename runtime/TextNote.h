#pragma once

#include <QFont>
#include <QFrame>
#include <QString>
#include <QWidget>

class QLabel;

namespace platform::fx {
class FxLabel;
} // namespace platform::fx

namespace runtime {

// The pop-up note of a "text note" link: a small box with a text, its
// colours and a drop shadow, placed near the point where the reader clicked
// and kept inside its container, above everything else on the stage. A
// click on it hides it and raises Clicked, with which the stage enables the
// node's windows again. Places and sizes are twips of the container.
class TextNote : public QWidget
{
    Q_OBJECT

public:
    explicit TextNote(QWidget* parent = nullptr);

    // Parts: the box (disabled, so that clicks reach the note) with the
    // label that sizes itself to the text, and the shadow behind the box.
    QFrame* picContainer;
    QLabel* lblNote;
    platform::fx::FxLabel* fxtShadow;

    // 0x00BBGGRR.
    void setBackColor(qint32 color);
    void setForeColor(qint32 color);
    void setFont(const QFont& font);
    // The text; it sizes the note.
    void setCaption(const QString& text);
    QString Caption() const;
    // Places the note for a click at x, y: centred under the point, or above
    // it near the bottom, and never outside the container.
    void SetMousePosition(int x, int y);
    void Show();
    void Hide();

    int Left() const;
    int top() const;
    int Width() const;
    int Height() const;

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Place(QWidget* widget, int left, int top, int width, int height);
};

} // namespace runtime
