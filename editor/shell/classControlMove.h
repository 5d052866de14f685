#pragma once

#include "common/EditorServices.h"

#include <QPointer>
#include <QRect>
#include <QtGlobal>

class QWidget;

namespace runtime {
class frmBuilder;
} // namespace runtime

namespace editor {

class BandOverlay;

// Moves and sizes one control of the stage with the mouse and the keys.
// The mover knows nothing of the document: the stage form points it at a
// control, says where the room around it lies and how large it is, sets the
// limits and feeds it the events. While the mouse drags, a rubber band
// (BandOverlay) follows the pointer and the control moves once, at the release. Eight
// grips (the stage form's picHandle 0 to 7, clockwise from the top-left
// corner) mark the selected control; dragging grip n sizes from its side or
// corner (SizeMode n). Places and sizes are twips.
class classControlMove : public common::ControlMoveGrid
{
public:
    classControlMove();
    ~classControlMove() override;
    classControlMove(const classControlMove&) = delete;
    classControlMove& operator=(const classControlMove&) = delete;

    // Grid steps (75 at first); a negative step is refused with a message.
    void setGridX(qint16 twips) override;
    void setGridY(qint16 twips) override;
    void setGridOn(bool on) override { m_GridOn = on; }
    qint16 GridX() const { return m_GridX; }
    qint16 GridY() const { return m_GridY; }
    bool GridOn() const { return m_GridOn; }

    // Setting a control takes its place and size into the band and clears
    // the container offsets and Modified.
    QWidget* Control() const override { return m_control; }
    void setControl(QWidget* control) override;
    int SizeMode() const override { return m_SizeMode; }
    void setSizeMode(int mode) override;
    bool Locked() const override { return m_Locked; }
    void setLocked(bool locked) override { m_Locked = locked; }
    void setKeepAspectRatio(bool keep) override { m_KeepAspectRatio = keep; }
    // One-shot locks: the next drag keeps the width (height) it started with.
    void setLockWidth(bool lock) { m_LockWidth = lock; }
    void setLockHeight(bool lock) { m_LockHeight = lock; }
    // Limits: 0 none; negative values are refused with a message.
    void setMinWidth(int twips) override;
    void setMinHeight(int twips) override;
    void setMaxWidth(int twips) override;
    void setMaxHeight(int twips) override;
    void setRoomLeft(int twips) override { m_RoomLeft = qint16(twips); }
    void setRoomTop(int twips) override { m_RoomTop = qint16(twips); }
    void setRoomWidth(int twips) override;
    void setRoomHeight(int twips) override;
    void setContainerLeft(int twips) override { m_ContainerLeft = qint16(twips); }
    void setContainerTop(int twips) override { m_ContainerTop = qint16(twips); }
    // The room's scroll offsets; each also shifts the band.
    void setContainerDeltaX(int twips) override;
    void setContainerDeltaY(int twips) override;
    bool Modified() const override { return m_Modified; }
    void AbsFormCoord(QWidget* form, int& left, int& top) override;

    void ProcessMouseDown(int button, int shift, double x, double y) override;
    void ProcessMouseMove(int button, int shift, double x, double y, int& left, int& top, int& width,
                          int& height) override;
    void ProcessMouseUp(int button, int shift, double x, double y) override;
    void ProcessKeyDown(int key, int shift) override;
    void ShowHandles(bool show) override;

    // Loads the seven further grips on the stage form (grip 0 is the form's).
    void InizializeHandles(runtime::frmBuilder& form);

    // The band (left, top, width, height), twips of the room.
    QRect Band() const { return QRect(m_bandLeft, m_bandTop, m_bandWidth, m_bandHeight); }
    bool Dragging() const { return m_dragging; }
    // The band's overlay while it is drawn, else null.
    const BandOverlay* Overlay() const;

private:
    // Draws the band, or erases it when drawn at the same place.
    void DrawRubberBand();
    QWidget* Stage() const;
    void MoveBand(double x, double y);
    void SizeBand(double x, double y);
    void ApplyLimits(qint32& width, qint32& height) const;
    // Moves the control to the band when they differ; sets Modified.
    bool MoveControlToBand(qint16 deltaX, qint16 deltaY);
    // Keeps the band within a room that has a size.
    void KeepInRoom();
    static bool Refuse(int value, const char* member);
    static void SetChecked(qint16& member, int value, const char* name);

    QPointer<QWidget> m_control;
    QPointer<runtime::frmBuilder> m_form;
    QPointer<BandOverlay> m_overlay;
    qint16 m_GridX = 75;
    qint16 m_GridY = 75;
    bool m_GridOn = false;
    int m_SizeMode = -1;
    bool m_Locked = false;
    bool m_LockWidth = false;
    bool m_LockHeight = false;
    bool m_KeepAspectRatio = false;
    qint16 m_MinWidth = 0;
    qint16 m_MinHeight = 0;
    qint16 m_MaxWidth = 0;
    qint16 m_MaxHeight = 0;
    qint16 m_RoomLeft = 0;
    qint16 m_RoomTop = 0;
    qint16 m_RoomWidth = 0;
    qint16 m_RoomHeight = 0;
    qint16 m_ContainerLeft = 0;
    qint16 m_ContainerTop = 0;
    qint16 m_ContainerDeltaX = 0;
    qint16 m_ContainerDeltaY = 0;
    bool m_Modified = false;

    qint32 m_bandLeft = 0;
    qint32 m_bandTop = 0;
    qint32 m_bandWidth = 0;
    qint32 m_bandHeight = 0;
    qint32 m_grabLeft = 0;
    qint32 m_grabTop = 0;
    qint32 m_grabRight = 0;
    qint32 m_grabBottom = 0;
    qint32 m_lastX = 0;
    qint32 m_lastY = 0;
    bool m_dragging = false;
    // Height over width of the last band that had a width.
    double m_ratio = 1.0;
};

} // namespace editor
