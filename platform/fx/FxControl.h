#pragma once

#include "platform/fx/FxMemberTable.h"
#include "platform/fx/FxPainter.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

// The plain members every FX control carries: type, name, default. Colours
// are 0x00BBGGRR; sizes and offsets inside the control are pixels.
#define PLATFORM_FX_MEMBERS(X)                                                 \
    /* general */                                                             \
    X(QString, Tag, QString())                                                \
    X(QString, ToolTipText, QString())                                        \
    /* plain border: style 0 none, 1 solid, 2 dashed, 3 dotted */             \
    X(int, BorderWidth, 0)                                                    \
    X(int, BorderStyle, 0)                                                    \
    X(qint32, BorderColor, 0)                                                 \
    /* relief bands: relief 0 none, 1 sunken, 2 raised; grad 0, 1, 2 */       \
    X(int, BInnerRelief, 0)                                                   \
    X(int, BInnerGrad, 0)                                                     \
    X(int, BInnerWidth, 1)                                                    \
    X(qint32, BInnerColor1, 0x808080)                                         \
    X(qint32, BInnerColor2, 0xFFFFFF)                                         \
    X(int, BOuterRelief, 0)                                                   \
    X(int, BOuterGrad, 0)                                                     \
    X(int, BOuterWidth, 1)                                                    \
    X(qint32, BOuterColor1, 0x808080)                                         \
    X(qint32, BOuterColor2, 0xFFFFFF)                                         \
    /* shadow of the outline */                                               \
    X(int, ShadowStyle, 0)                                                    \
    X(int, ShadowDropX, 3)                                                    \
    X(int, ShadowDropY, 3)                                                    \
    X(qint32, ShadowColor, 0x808080)                                          \
    /* face: 0 transparent, 1 coloured, 2 translucent, 3 gradient, */         \
    /* 4 translucent gradient, 5 picture multiplied into the face */          \
    X(int, BackStyle, 1)                                                      \
    X(qint32, BackColor, 0xFFFFFF)                                            \
    X(qint32, GColor1, 0xFF0000)                                              \
    X(qint32, GColor2, 0)                                                     \
    X(int, GSteps, 16)                                                        \
    X(int, GStyle, 0)                                                         \
    X(int, FillStyle, 0)            /* 2: surround colour outside outline */  \
    X(qint32, SurroundColor, 0xFFFFFF)                                        \
    /* characters: 0 coloured, 1 translucent, 2 gradient, */                  \
    /* 3 translucent gradient, 4 filled with the picture */                   \
    X(int, ForeStyle, 0)                                                      \
    X(qint32, FGColor1, 255)                                                  \
    X(qint32, FGColor2, 0xFFFFFF)                                             \
    X(int, FGSteps, 16)                                                       \
    X(int, FGStyle, 0)                                                        \
    /* picture */                                                             \
    X(bool, PictureVisible, true)                                             \
    X(int, PictureAlign, 7)                                                   \
    X(int, PictureX, 0)                                                       \
    X(int, PictureY, 0)                                                       \
    X(bool, Transparent, false)                                               \
    X(qint32, TransparentColor, 0xFFFFFF)                                     \
    X(int, Autosize, 1)             /* see FxPicture */                       \
    X(bool, Flipped, false)                                                   \
    X(bool, Reversed, false)                                                  \
    X(bool, Rotated, false)                                                   \
    /* fill of a picture control */                                           \
    X(int, FillMode, 0)             /* 8: colour or gradient */               \
    X(qint32, FillColor1, 0)                                                  \
    X(qint32, FillColor2, 0)                                                  \
    X(int, FillGSteps, 2)                                                     \
    X(int, FillGStyle, 0)                                                     \
    X(bool, FillEnabled, false)                                               \
    X(bool, FillBehind, false)                                                \
    /* caption */                                                             \
    X(QString, Caption, QString())                                            \
    X(bool, FontBold, false)                                                  \
    X(bool, FontItalic, false)                                                \
    X(bool, FontStrikethru, false)                                            \
    X(bool, FontUnderline, false)                                             \
    X(int, Font3D, 0)                                                         \
    X(qint32, ForeColor, 0)                                                   \
    X(qint32, FontOutlineColor, 0xFFFF)                                       \
    X(qint32, FontShadowColor, 0x808080)                                      \
    X(int, FontDropX, 2)                                                      \
    X(int, FontDropY, 2)                                                      \
    X(int, FontBlockSize, 2)                                                  \
    X(bool, FontScale, false)       /* FontHeight percent, FontWidth tenths */\
    X(int, FontHeight, 100)                                                   \
    X(int, FontWidth, 10)                                                     \
    X(int, Alignment, 7)                                                      \
    X(int, TextX, 0)                                                          \
    X(int, TextY, 0)                                                          \
    /* entrance effect; MDelay and TDelay are tenths of a second */           \
    X(bool, FXEnabled, false)                                                 \
    X(int, MEffect, 0)                                                        \
    X(int, MGrain, 5)                                                         \
    X(int, MDelay, 10)                                                        \
    X(int, DMode, 0)                                                          \
    X(int, DEffect1, 0)                                                       \
    X(int, DEffect2, 0)                                                       \
    X(int, DEffect3, 0)                                                       \
    X(bool, TEnabled, false)                                                  \
    X(int, TEffect, 0)                                                        \
    X(int, TGrain, 1)                                                         \
    X(int, TDelay, 0)                                                         \
    X(int, TStyle, 0)                                                         \
    X(qint32, TGColor1, 0)                                                    \
    X(qint32, TGColor2, 0xFF0000)                                             \
    X(int, TGSteps, 16)                                                       \
    X(int, TGStyle, 0)                                                        \
    X(qint32, TBackColor, -1)       /* -1: no plain starting background */    \
    X(bool, Wand, false)                                                      \
    X(int, WandWidth, 1)                                                      \
    X(qint32, WandColor, 255)

namespace platform::fx {

// Base of the FX picture, shape, label and rotating-text controls: the
// member set, batching with Lock and UnLock, members by name and by number,
// rendering into images, the entrance effect and the mouse events.
//
// An effect is armed by FXEnabled and plays when the program shows the
// control or asks it to Paint; it runs to its end, paced and yielding, and
// raises Notify whether it ended, was stopped or its control was hidden. A
// repaint that Qt asks for never replays it.
class FxControl : public QWidget
{
    Q_OBJECT

public:
    // Parts of a control's look, for effects that bring them in one by one.
    enum Layer { FaceLayer = 1, FrameLayer = 2, PictureLayer = 4, CaptionLayer = 8, AllLayers = 15 };

    explicit FxControl(QWidget* parent = nullptr);
    ~FxControl() override;

    virtual FxKind Kind() const = 0;

#define PLATFORM_FX_DECLARE(Type, Name, Default)                              \
    Type Name() const { return m_##Name; }                                    \
    void set##Name(Type value) { m_##Name = value; Changed(); }
    PLATFORM_FX_MEMBERS(PLATFORM_FX_DECLARE)
#undef PLATFORM_FX_DECLARE

    // Place and size in twips of the parent.
    int Left() const { return m_Left; }
    void setLeft(int twips);
    int top() const { return m_top; }
    void setTop(int twips);
    int Width() const { return m_Width; }
    void setWidth(int twips);
    int Height() const { return m_Height; }
    void setHeight(int twips);
    void Move(int left, int top, int width, int height);
    QSize PixelSize() const;

    // Whether the control takes part in its backdrop's composition. It
    // changes nothing in the look: the control is only drawn again so that
    // its backdrop hears of it.
    bool Composed() const { return m_Composed; }
    void setComposed(bool on);

    bool Visible() const { return !isHidden(); }
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    void setVisible(bool visible) override;

    int ZLevel() const { return m_ZLevel; }
    void setZLevel(int level);
    // 0 default, 20 the buttons' hand, 99 the custom picture of MouseIcon.
    int MousePointer() const { return m_MousePointer; }
    void setMousePointer(int pointer);
    QImage MouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QImage& icon);

    // Outline 0 to 15 (16 to 18 are taken and draw as 0); 100, a line, is
    // kept as 0. Other numbers raise an error.
    int Shape() const { return m_Shape; }
    void setShape(int shape);

    // An unknown font raises an error; "Arial", "Times New Roman" and
    // "Courier New" are always taken.
    QString FontName() const { return m_FontName; }
    void setFontName(const QString& name);
    // Points; sizes below 1, including 0, are drawn at 1 point.
    double FontSize() const { return m_FontSize; }
    void setFontSize(double points);
    QFont Font() const;
    void setFont(const QFont& font);

    // Whole degrees counterclockwise, kept as 0 to 359.
    int Angle() const { return m_Angle; }
    void setAngle(int degrees);

    // Band codes of the older callers: 0 none, 1 sunken, 2 raised (3-D),
    // 3 sunken with single gradient, 4 single gradient, 5 double gradient,
    // 6 raised with double gradient. Relief and gradient can also be set
    // apart through BInnerRelief/BInnerGrad and BOuterRelief/BOuterGrad.
    int BInnerStyle() const;
    void setBInnerStyle(int code);
    int BOuterStyle() const;
    void setBOuterStyle(int code);

    QImage Picture() const { return m_Picture; }
    void setPicture(const QImage& picture);
    // Loads a picture file (host path); "" clears. A missing file raises
    // error 53, an unreadable one 481.
    QString PictureFile() const { return m_PictureFile; }
    void setPictureFile(const QString& path);
    // Natural picture size in twips.
    int FXWidth() const;
    int FXHeight() const;

    // 0 none, 2 keeps the traces left by ComposeTransparent in the picture
    // that later effects start from; setting 0 clears the traces.
    int Capture() const { return m_Capture; }
    void setCapture(int value);
    // Leaves a trace of the present look behind the control.
    void ComposeTransparent();

    void SetTextPos(int x, int y);
    void SetPicturePos(int x, int y);

    // Batching: a change outside Lock...UnLock is drawn before its setter
    // returns; changes between Lock and the matching UnLock are drawn once,
    // at UnLock (or at a Paint after it). Until then the screen keeps the
    // look it had, while RenderImage already gives the new one.
    void Lock();
    void UnLock();
    bool Locked() const { return m_lockDepth > 0; }
    // Redraws now; plays the armed effect of a visible control.
    void Paint();
    // Redraws now without playing the armed effect (a movement calls it at
    // every step).
    void Refresh();

    // Members by name and by number (the number table of the control's kind).
    void SetByName(const QString& name, const QVariant& value = QVariant());
    QVariant ByName(const QString& name) const;
    void SetMember(int number, const QVariant& value = QVariant());
    QVariant Member(int number) const;
    static QStringList MemberNames();

    // The pixels the control needs to show its caption whole: the caption
    // with its relief, moved by its offset from where its alignment puts
    // it, inside the frame. A blank caption needs the frame alone. Every
    // line is counted whole, as if the caption did not wrap.
    virtual QSize CaptionRoom() const;
    // The same for a control of that width in pixels, whose caption wraps
    // there when it wraps at all (setWrapsCaption).
    QSize CaptionRoomAt(int width) const;
    // A caption line wider than the control breaks between its words,
    // keeping `margin` pixels from each side: a preview in a room of its own
    // keeps a few, a slide's text wraps at its box. Off, every line is drawn
    // whole.
    static constexpr int kPreviewWrapMargin = 4;
    void setWrapsCaption(bool on, int margin = kPreviewWrapMargin);

    // Whether the last mouse position lies inside the drawn outline, and the
    // colour under it (-1 where the control is transparent).
    bool MouseInside() const { return m_mouseInside; }
    // A control that serves as a button has no double click: each press is
    // a press, so that two quick clicks are two clicks. With this set, the
    // second press of a double click is raised as MouseDown, not DblClick.
    void setDoubleClickIsPress(bool on) { m_doubleClickIsPress = on; }
    bool DoubleClickIsPress() const { return m_doubleClickIsPress; }
    // Width of border and bands in pixels.
    int FrameWidth() const;
    qint32 MouseColor() const { return m_mouseColor; }
    virtual bool HitTest(QPoint pixel) const;

    // The look alone (transparent where the control shows what lies under it),
    // and the look over a picture of what lies under it.
    QImage RenderImage(int layers = AllLayers) const;
    QImage RenderOver(const QImage& under, int layers = AllLayers) const;
    // Draws the look (its trace, then the layers) at the point, over what the
    // painter's device already holds there: RenderOver of that picture,
    // without a frame of its own.
    void PaintOver(QPainter& painter, QPoint at, int layers = AllLayers) const;
    // Lets go of the look drawn for a hidden control, which draws it again
    // when it is wanted; the screen's copy stays while the control is locked.
    void ForgetLook();
    // What the look is drawn from, as bytes: the kind, the size, every member
    // that shows and the picture (a file by its name, size and time of
    // change; any other picture by its identity). Controls with equal keys
    // have the same look, which is drawn once and shared while it is kept
    // (a stage's buttons shown again on every node). Empty for a control
    // whose look follows more than its members (a video's frames): such a
    // look is drawn for each control.
    virtual QByteArray LookKey() const;
    // While a movement plays (the text or picture moved inside the control,
    // the control turned or sized step by step), each look is one step's:
    // drawn for this control alone, neither looked for among the looks every
    // control shares nor kept there, where it would push out the looks that
    // are shown again.
    void setMoving(bool on) { m_moving = on; }
    bool Moving() const { return m_moving; }

    // What lies under the control, set by the composing stage; when empty the
    // control takes it from its parent.
    void setUnderPicture(const QImage& under)
    {
        m_under = under;
        m_underPlain.reset();
    }
    // The same for what is of one colour throughout (0xAARRGGBB of a 32-bit
    // picture): the picture is made when first asked for.
    void setUnderPlain(QSize size, quint32 pixel)
    {
        m_under = QImage();
        m_underPlain = std::pair{size, pixel};
    }
    QImage UnderPicture() const;
    QSize UnderSize() const { return m_underPlain ? m_underPlain->first : m_under.size(); }
    // The pixel of what lies under the control while it is told no more than
    // that colour; none once it has a picture.
    std::optional<quint32> UnderPixel() const
    {
        return m_underPlain ? std::optional<quint32>(m_underPlain->second) : std::nullopt;
    }
    // The traces ComposeTransparent left, drawn between what lies under the
    // control and its look; empty without.
    const QImage& Trace() const { return m_trace; }
    bool PlayingEffect() const { return m_playing; }
    // Plays the armed effect now.
    void PlayEffect();

signals:
    void Notify();
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and
    // y in twips of the control.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();

protected:
    virtual void PaintLayers(QPainter& painter, const QRect& rect, int layers) const = 0;
    // The whole look given without drawing it, when it is a picture as it
    // is (a background that fills the control exactly); null when the look
    // has to be drawn.
    virtual QImage WholeLook() const { return {}; }
    // The outline of what lies inside the frame.
    virtual QPainterPath ContentOutline() const;
    // Layers whose change the text effect brings in; 0 when it has none.
    // A text effect on the face layer plays first (a picture's fill), one on
    // the caption after the rest.
    virtual int TextEffectLayers() const { return CaptionLayer; }

    // Shared painting: outer band, border, inner band of the outline inside
    // rect; returns the rect inside them.
    QRect PaintFrame(QPainter& painter, int shape, const QRect& rect) const;
    QRect FrameInside(const QRect& rect) const;
    // The same for outlines that are not rectangles: the outline inside the
    // frame, inset along the outline.
    QPainterPath PaintFramePath(QPainter& painter, int shape, const QRect& rect) const;
    QPainterPath FrameInsidePath(int shape, const QRect& rect) const;
    // Fills the path with the face of BackStyle.
    void PaintFace(QPainter& painter, const QPainterPath& path, const QRect& rect) const;
    CaptionStyle MakeCaptionStyle(const QRect& area) const;
    QImage ShownPicture() const;

    void Changed();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
#define PLATFORM_FX_FIELD(Type, Name, Default) Type m_##Name = Default;
    PLATFORM_FX_MEMBERS(PLATFORM_FX_FIELD)
#undef PLATFORM_FX_FIELD

    void ApplyGeometry();
    void ApplyCursor();
    void TrackMouse(QPoint pixel);
    QPointF Twips(QPointF pixel) const;
    QImage OldFrame();
    void PlayFrom(QImage start);
    const QImage& CachedLook() const;
    void RepaintNow();

    // The pixels a wrapped line keeps from each side; -1: no wrapping.
    int m_wrapMargin = -1;
    int m_Left = 0;
    int m_top = 0;
    int m_Width = 0;
    int m_Height = 0;
    bool m_Composed = true;
    int m_ZLevel = 0;
    int m_MousePointer = 0;
    QImage m_MouseIcon;
    int m_Shape = 0;
    QString m_FontName = QStringLiteral("Arial");
    double m_FontSize = 9;
    int m_Angle = 0;
    QImage m_Picture;
    QString m_PictureFile;
    // The file m_Picture was read from, with its size and time of change, as
    // long as m_Picture is that file's picture (the identity of the picture
    // read, m_fileLook's first part): the look key names the file.
    std::pair<qint64, QByteArray> m_fileLook;
    int m_Capture = 0;

    int m_lockDepth = 0;
    bool m_pending = false;
    mutable QImage m_look; // drawn when first wanted
    mutable bool m_lookValid = false;
    bool m_moving = false;
    QImage m_shown; // the look last drawn on screen, kept while locked
    QImage m_trace;
    mutable QImage m_under;
    mutable std::optional<std::pair<QSize, quint32>> m_underPlain;
    QImage m_frame;
    bool m_playing = false;
    // Shared with a running play, which reads it after a handler destroyed
    // the control during the run.
    std::shared_ptr<bool> m_cancel = std::make_shared<bool>(false);
    bool m_hiddenForGrab = false;
    bool m_mouseInside = false;
    bool m_doubleClickIsPress = false;
    qint32 m_mouseColor = -1;
    int m_buttons = 0;
};

} // namespace platform::fx
