#pragma once

#include <QImage>
#include <QTimer>
#include <QVariant>
#include <QVector>
#include <QWidget>

// The animated button: a control that runs a sequence of pictures (an
// animation's frames) in turn and can be moved across a slide while it runs.
// Place and size are twips of its container. The frames run while both the
// running switch and AnimEnabled are on.
namespace platform::backdrop {

class AnimatedButton : public QWidget
{
    Q_OBJECT

public:
    // Members that the stage sets by number, with the named setter of each.
    enum Member {
        DrawOrder = 1,
        FramePicture = 2,     // the picture file (suite path) of the current frame
        TransparentMode = 3,  // 1 transparent, 2 opaque
        TransparentColor = 9,
        CurrentFrame = 12,
        FrameCount = 13,
        Running = 20,
        Speed = 21,           // milliseconds per frame
        Repeat = 22,
        FirstFrame = 23,
        LastFrame = 24
    };

    explicit AnimatedButton(QWidget* parent = nullptr);

    // Sets a member by its number; unknown numbers are passed over.
    void SetMember(int number, const QVariant& value);
    QVariant GetMember(int number) const;

    // Place and size, twips.
    void Move(int left, int top);
    int Left() const;
    int top() const;
    int Width() const;
    int Height() const;
    void setWidth(int twips);
    void setHeight(int twips);

    bool Visible() const { return !isHidden(); }
    bool AnimEnabled() const { return m_animEnabled; }
    void setAnimEnabled(bool value);
    bool IsRunning() const { return m_running; }
    void setRunning(bool value);

    int FrameCountValue() const { return m_frames.size(); }
    void setFrameCount(int count);
    int CurrentFrameValue() const { return m_current; }
    void setCurrentFrame(int index);
    // Loads the picture of the current frame; false when it cannot be read.
    bool setFramePicture(const QString& suitePath);
    void setFrameImage(int index, const QImage& image);
    void setFrameRange(int first, int last);
    void setSpeed(int millisecondsPerFrame);
    int SpeedValue() const { return m_speed; }
    void setRepeat(bool value) { m_repeat = value; }
    bool RepeatValue() const { return m_repeat; }
    // Colour 0x00BBGGRR drawn as see-through when the mode is transparent.
    void setTransparent(bool value);
    void setTransparentColor(quint32 bgr);
    int DrawOrderValue() const { return m_drawOrder; }
    void setDrawOrder(int value) { m_drawOrder = value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Advance();
    void UpdateTimer();

    QVector<QImage> m_frames;
    int m_current = 0;
    int m_first = 0;
    int m_last = -1; // -1: the last frame
    int m_speed = 100;
    bool m_repeat = true;
    bool m_running = false;
    bool m_animEnabled = true;
    bool m_transparent = false;
    quint32 m_transparentColor = 0xFFFFFF;
    int m_drawOrder = 0;
    QTimer m_timer;
};

} // namespace platform::backdrop
