#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

// The composing backdrop: the container on which a slide, a form or an image
// window's buttons are built, and which keeps the picture they make together.
//
// The picture is the backdrop's base (its BackColor, or a picture it was given
// through member 112) with every shown FX control and animated button drawn
// over it in their stacking order; input boxes, lists, grids and videos are
// never in it. Each FX control on the backdrop is told what lies under it
// (setUnderPicture), so that an object that appears later with transparency
// or an entrance effect draws over the objects before it. The picture is
// drawn without a screen: hidden stages (previews, printing, exports) read it
// through hDib.
//
// With the composition on (member 2) the picture follows the objects as they
// are shown, hidden, moved and redrawn; with it off, the picture and what the
// objects are told stay as they were until the composition comes on again or
// method 101 or 102 brings them up to date. The screen always shows the
// objects as they are: the composition decides what the picture holds, not
// what is painted. Objects shown while the backdrop is hidden come into view
// together when it is shown.
//
// Setting member 112 to its own value keeps what is composed now as the base,
// so that objects in it (a background fill) can be hidden afterwards without
// leaving the screen. Setting BackColor, switching the composition on again
// or hiding the backdrop returns to the plain colour.
//
// A whole picture is known by what it is composed from: the size, the base,
// and each object's place, visibility and look, the look told by what it is
// drawn from (FxControl::LookKey: the members and the picture's file, not the
// object) without drawing it, or by its pixels where that cannot be told.
// Composing again what was composed last is skipped, and the pictures of
// recently composed stages, with what each object was told lies under it, are
// kept in a cache bounded in bytes that every backdrop shares: a node or slide
// shown again finds its background composed. Pictures with the same pixels
// (steps of a stage's show often compose the same picture twice) take the
// memory of one, and the cache keeps a picture of one colour as that colour.
// A stage with a visible animated button is composed each time.
//
// Enabled False keeps the mouse from every object on the backdrop, so that
// nothing on it can be dragged. Place and size are twips of the parent.
namespace platform::backdrop {

class Backdrop : public QWidget
{
    Q_OBJECT

public:
    explicit Backdrop(QWidget* parent = nullptr);

    // Member 2.
    bool Composition() const { return m_composition; }
    void setComposition(bool on);
    // Method 101: brings the picture up to date and redraws the backdrop with
    // everything on it.
    void Redraw();
    // Method 102: brings the picture and what the objects are told up to date,
    // without redrawing the screen.
    void UpdatePicture();
    // Member 112: the composed picture; with the composition on it is brought
    // up to date first. A set takes the picture as the base and redraws.
    QImage hDib();
    void sethDib(const QImage& picture);

    // 0x00BBGGRR; a set returns the base to this plain colour and redraws.
    qint32 BackColor() const { return m_BackColor; }
    void setBackColor(qint32 color);

    // The backdrop's own setting, whatever its parent's.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    bool Visible() const { return !isHidden(); }
    void setVisible(bool visible) override;

    int Left() const { return m_Left; }
    void setLeft(int twips);
    int top() const { return m_top; }
    void setTop(int twips);
    int Width() const { return m_Width; }
    void setWidth(int twips);
    int Height() const { return m_Height; }
    void setHeight(int twips);
    void Move(int left, int top, int width, int height);

    // Whether the pictures it composes go to the cache every backdrop shares
    // (on at first). A backdrop whose pictures are each read once (an
    // export's hidden stage) keeps none there: it composes each picture in
    // the memory of the one before, once nothing else holds that picture.
    bool KeepsPictures() const { return m_keepsPictures; }
    void setKeepsPictures(bool keep);

    // How many pictures, whole or in part, every backdrop has composed since
    // the program started; one found composed before is not counted.
    static qint64 Compositions();

    // Members by number (BackdropMemberTable) and by name; a method ignores
    // the value. Unknown members raise error 438.
    void SetMember(int number, const QVariant& value = QVariant());
    QVariant Member(int number);
    void SetByName(const QString& name, const QVariant& value = QVariant());
    QVariant ByName(const QString& name);

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Composes the picture again inside area (all of it when what lies under
    // a changed object reaches outside).
    void Compose(QRect area);
    void ComposeLater(const QRect& area);
    // The base over the colour: what lies under every object.
    QImage Background() const;
    // The children that are drawn into the picture (FX controls and animated
    // buttons), lowest first.
    QList<QObject*> ComposedOrder() const;
    // What a whole picture of the present objects is composed from; empty
    // when it cannot be told (an animation is in view).
    QByteArray CompositionKey();
    // Takes a picture composed before from the cache; false when none.
    bool ComposeFromCache(const QByteArray& key);
    // Makes the picture, from `under` (the plain colour when null), in the
    // memory of the picture composed before; false when that memory cannot
    // be taken (it is held elsewhere, or the size changed).
    bool TakeCanvas(const QImage& under, quint32 plain);
    void ApplyGeometry();

    bool m_composition = false;
    bool m_composeQueued = false;
    QRect m_dirty;
    // Where each object was, and how it looked, when it was last composed.
    QHash<QObject*, QRect> m_places;
    QHash<QObject*, qint64> m_looks;
    // The content of each object's look, by the look's cache key.
    QHash<QObject*, std::pair<qint64, size_t>> m_lookContents;
    // What the picture was composed from when it was last composed whole;
    // empty once a part of it was composed again.
    QByteArray m_pictureKey;
    // The objects in the picture in their stacking order when it was last
    // composed: a raise or lower that keeps it changes nothing in it.
    QList<QObject*> m_order;
    qint32 m_BackColor = 0xFFFFFF;
    QImage m_base;
    QImage m_picture;
    bool m_keepsPictures = true;
    // Without kept pictures: the memory of the picture composed before, and
    // the cache key the picture had when this backdrop last drew into it.
    QImage m_canvas;
    qint64 m_canvasKey = 0;
    int m_Left = 0;
    int m_top = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace platform::backdrop
