#pragma once

#include "model/SlideObject.h"
#include "model/classDragDrop.h"
#include "model/classFxBorder.h"
#include "model/classMovement.h"

#include <QStringList>

namespace model {

// An animation on a slide (ObjType 8): pictures played in turn by an
// animated button that may move across the animation's area.
//
// Record: frame count i16 and the frame names (strings), FxBorder,
// FxEffect, FXSound, DragDrop, MoveEffect (animation form), AutoPlay,
// Enabled, Height, Index, Left, Repeat, Speed, top, Width (i16 each).
class classMxObjAnimation : public SlideObject
{
public:
    classMxObjAnimation();

    QString ClassName() const override { return QStringLiteral("classMxObjAnimation"); }

    // A copy shares the source's frame list.
    void Initialize(const ModelObject* source = nullptr) override;
    void ShowDialog() override;
    void PutInFile(platform::BinaryWriter& file) const override;
    // Appends the frames it reads to FrameList.
    void GetFromFile(platform::BinaryReader& file) override;

    // The frame file names in playing order; copies may share one list.
    const std::shared_ptr<QStringList>& FrameList() const { return m_FrameList; }
    void setFrameList(std::shared_ptr<QStringList> frames);
    classFxBorder& FxBorder() { return *m_FxBorder; }
    const classFxBorder& FxBorder() const { return *m_FxBorder; }
    classDragDrop& DragDrop() { return *m_DragDrop; }
    const classDragDrop& DragDrop() const { return *m_DragDrop; }
    classMovement& MoveEffect() { return *m_MoveEffect; }
    const classMovement& MoveEffect() const { return *m_MoveEffect; }
    // "Avvia subito l'animazione"
    bool AutoPlay() const { return m_AutoPlay; }
    void setAutoPlay(bool value) { m_AutoPlay = value; }
    // "Avvia su passaggio del mouse"
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool value) { m_Enabled = value; }
    // "Riproduzione continua"
    bool Repeat() const { return m_Repeat; }
    void setRepeat(bool value) { m_Repeat = value; }
    qint16 Speed() const { return m_Speed; }
    void setSpeed(qint16 value) { m_Speed = value; }

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io);

    std::shared_ptr<QStringList> m_FrameList;
    std::shared_ptr<classFxBorder> m_FxBorder;
    std::shared_ptr<classDragDrop> m_DragDrop;
    std::shared_ptr<classMovement> m_MoveEffect;
    bool m_AutoPlay = true;
    bool m_Enabled = false;
    bool m_Repeat = true;
    qint16 m_Speed = 100;
};

} // namespace model
