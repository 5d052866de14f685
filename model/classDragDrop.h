#pragma once

#include "model/ModelObject.h"

#include <QtGlobal>
#include <array>

namespace platform {
class BinaryReader;
class BinaryWriter;
} // namespace platform

namespace model {

// The drag settings of one slide object: whether it can be dragged, its four
// target places and what happens after a drop on no target. The stage runs
// the dragging; the slide-show program's dialog edits the settings.
class classDragDrop : public ModelObject
{
public:
    static constexpr int kTargets = 4;

    QString ClassName() const override { return QStringLiteral("classDragDrop"); }

    // Defaults with no source, else a copy of the flags and the four targets.
    // Either way PositionIsCorrect becomes False; the original place stays.
    void Initialize(const ModelObject* source = nullptr);

    bool DragObject() const { return m_DragObject; }
    void setDragObject(bool value) { m_DragObject = value; }
    // After a drop on no target the object goes back where it was.
    bool ResetPosition() const { return m_ResetPosition; }
    void setResetPosition(bool value) { m_ResetPosition = value; }
    // Drops are checked against the targets. Set by the dialog only.
    bool CheckPosition() const { return m_CheckPosition; }

    // Selects the target (0 to 3) that the three members below report; a
    // target outside that range reads as not in use at 0, 0.
    void setIndex(int value) { m_Index = value; }
    bool CorrectPosEnabled() const;
    // The target place of the object's top-left corner, twips of the slide.
    qint16 Left() const;
    qint16 top() const;

    // Run-time state of a drag, never stored.
    bool PositionIsCorrect() const { return m_PositionIsCorrect; }
    void setPositionIsCorrect(bool value) { m_PositionIsCorrect = value; }
    qint16 OriginalLeft() const { return m_OriginalLeft; }
    void setOriginalLeft(qint16 value) { m_OriginalLeft = value; }
    qint16 OriginalTop() const { return m_OriginalTop; }
    void setOriginalTop(qint16 value) { m_OriginalTop = value; }

    bool Modified() const { return m_Modified; }
    // The object's drag dialog of the slide-show program; elsewhere nothing.
    void ShowDialog();

    // Three flags, then per target its flag and, only when it is in use, its
    // place: 14 to 30 bytes. A target read as not in use keeps its place.
    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

private:
    friend class SlideDialogAccess;

    struct Target
    {
        bool enabled = false;
        qint16 left = 0;
        qint16 top = 0;
    };
    const Target* Selected() const;

    bool m_DragObject = false;
    bool m_ResetPosition = false;
    bool m_CheckPosition = false;
    std::array<Target, kTargets> m_Targets{};
    int m_Index = 0;
    bool m_PositionIsCorrect = false;
    qint16 m_OriginalLeft = 0;
    qint16 m_OriginalTop = 0;
    bool m_Modified = false;
};

} // namespace model
