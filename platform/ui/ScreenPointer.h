#pragma once

#include <QImage>
#include <QPoint>

// The screen's mouse pointer: one global state that code sets and changes,
// not a stack, because callers set the busy pointer in one place and the
// arrow in another. The numbers are the ones stored by the programs.
namespace platform {

// Custom is a picture of the program's own (a cursor or icon file, or one of
// its built-in pointers).
enum class MousePointer { Default = 0, Arrow = 1, Hourglass = 11, Custom = 99 };

void SetScreenPointer(MousePointer pointer);
// The custom pointer: the picture with its hot spot (its centre when the
// point lies outside it). A null picture sets the default pointer.
void SetScreenPointer(const QImage& picture, QPoint hotSpot = QPoint(-1, -1));
MousePointer ScreenPointer();
// The picture of the custom pointer; null for the others.
QImage ScreenPointerPicture();

// The pointer as it stands, kept by code that shows another one for a while
// and puts it back afterwards.
struct ScreenPointerState
{
    MousePointer pointer = MousePointer::Default;
    QImage picture;
    QPoint hotSpot;
};
ScreenPointerState SavedScreenPointer();
void RestoreScreenPointer(const ScreenPointerState& state);

// Shows a pointer for the length of a scope and puts back the one before it,
// however the scope ends.
class ScopedScreenPointer
{
public:
    explicit ScopedScreenPointer(const QImage& picture, QPoint hotSpot = QPoint(-1, -1));
    explicit ScopedScreenPointer(MousePointer pointer);
    ~ScopedScreenPointer();
    ScopedScreenPointer(const ScopedScreenPointer&) = delete;
    ScopedScreenPointer& operator=(const ScopedScreenPointer&) = delete;

private:
    ScreenPointerState m_kept;
};

// A pointer picture from a cursor, icon or picture file (host path); null
// when it cannot be read.
QImage LoadPointerPicture(const QString& hostPath);

} // namespace platform
