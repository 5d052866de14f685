/*
 * Turns the mouse events of a watched element into a drag. The press notes where the element was
 * gripped, each move shifts it inside the stage, and the release finds the element's record and
 * judges the drop. A judged drop snaps onto a target, rounds to the grid or glides back to the
 * object's original place. Add must have stored a record under the key that the release builds,
 * otherwise the element can be dragged but its drop is not checked. One set of drag state serves
 * all elements, so one drag runs at a time.
 */
#include "runtime/StageDragDrop.h"

#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"

#include "common/AppContext.h"
#include "model/SlideObject.h"
#include "model/classDragDrop.h"
#include "model/classDragDropProp.h"
#include "model/classMovement.h"
#include "model/classPlyDocument.h"
#include "platform/core/Numbers.h"
#include "platform/fx/FxControl.h"
#include "platform/ui/Events.h"

#include <QPointer>
#include <cmath>
#include <cstdlib>

namespace runtime {

namespace {

constexpr qint32 kFeedbackChannel = 11;

// Which of the slide's three right and three wrong sounds comes next. The
// turns go on from slide to slide for as long as the program runs.
struct DropSoundTurns
{
    int right = 0;
    int wrong = 0;
};

// Created on first use and then held by the application context, which keeps the returned
// reference valid after the local pointer is gone.
DropSoundTurns& Turns()
{
    common::AppContext& app = common::App();
    std::shared_ptr<DropSoundTurns> turns = app.Get<DropSoundTurns>();
    if (!turns) {
        turns = std::make_shared<DropSoundTurns>();
        app.Set(turns);
    }
    return *turns;
}

int Whole(double value)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return int(platform::RoundHalfEven(value));
}

} // namespace

StageDragDrop::StageDragDrop(MxSlide& stage) : m_stage(stage) {}

void StageDragDrop::Add(const QString& key, const std::shared_ptr<model::SlideObject>& object,
                        model::classDragDrop& record)
{
    // The record is held as a bare pointer, so it has to stay alive until Clear or until another
    // Add under the same key replaces the entry.
    m_objects[key] = Entry{object, &record};
}

void StageDragDrop::Clear()
{
    m_objects.clear();
    m_dragging = false;
}

bool StageDragDrop::CompositionIsCorrect() const
{
    // Objects whose position is not checked do not count, so a slide without any checked object is
    // correct as it stands.
    for (const auto& [key, entry] : m_objects)
        if (entry.record && entry.record->CheckPosition() && !entry.record->PositionIsCorrect())
            return false;
    return true;
}

void StageDragDrop::Watch(platform::fx::FxControl* element, const QString& kindKey)
{
    using platform::fx::FxControl;
    // The stage is the context object, so Qt drops the connection when either the stage or the
    // element is destroyed. The lambda also uses this object, which must live as long.
    QObject::connect(element, &FxControl::MouseDown, &m_stage,
                     [this, element](int, int, double x, double y) { MouseDown(*element, x, y); });
    QObject::connect(element, &FxControl::MouseMove, &m_stage,
                     [this, element](int, int, double x, double y) { MouseMove(*element, x, y); });
    QObject::connect(element, &FxControl::MouseUp, &m_stage,
                     [this, element, kindKey](int, int, double, double) { MouseUp(*element, kindKey); });
}

void StageDragDrop::MouseDown(platform::fx::FxControl&, double x, double y)
{
    if (m_stage.Busy())
        return;
    m_dragging = true;
    // Stays false until a move arrives, so a plain click is not judged as a drop.
    m_moved = false;
    m_pressX = Whole(x);
    m_pressY = Whole(y);
}

void StageDragDrop::MouseMove(platform::fx::FxControl& control, double x, double y)
{
    if (!m_dragging)
        return;
    // The event's x and y count from the control's own corner, so the grip point is subtracted: a
    // control at 100, gripped at 10, with the pointer now at 25, goes to 115.
    MoveDragObject(control, Whole(control.Left() + x - m_pressX), Whole(control.top() + y - m_pressY));
    m_moved = true;
}

void StageDragDrop::MouseUp(platform::fx::FxControl& control, const QString& kindKey)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // The element's number follows its kind in the key.
    const QString name = control.objectName();
    // The number is the text between the last parenthesis and the final character: a name ending
    // in "(3)" with the kind "ObjImage" gives the key "ObjImage3".
    const qsizetype open = name.lastIndexOf(QLatin1Char('('));
    const QString key = kindKey + name.mid(open + 1, name.size() - open - 2);
    const auto it = m_objects.find(key);
    if (it == m_objects.end() || !it->second.record)
        return;
    CheckDropPosition(control, *it->second.record);
}

void StageDragDrop::MoveDragObject(platform::fx::FxControl& control, int left, int top)
{
    const int width = m_stage.Width();
    const int height = m_stage.Height();
    left = std::max(0, left);
    top = std::max(0, top);
    // The far edge is tested last and wins: on a stage 800 wide, a control 900 wide ends at left
    // -100.
    if (left + control.Width() > width)
        left = width - control.Width();
    if (top + control.Height() > height)
        top = height - control.Height();
    control.Move(left, top, control.Width(), control.Height());
}

void StageDragDrop::CheckDropPosition(platform::fx::FxControl& control, model::classDragDrop& record)
{
    if (!m_moved || !m_stage.m_slide)
        return;
    const model::classDragDropProp& settings = m_stage.m_slide->DragDropProp();
    const int delta = settings.DELTA();
    if (record.CheckPosition()) {
        for (int k = 0; k < model::classDragDrop::kTargets; ++k) {
            // Selects the target that CorrectPosEnabled, Left and top then describe. The first
            // enabled target within delta on both axes wins: with delta 10 and a target at 200,
            // 100, a drop at 208, 95 fits.
            record.setIndex(k);
            if (!record.CorrectPosEnabled() || std::abs(control.top() - record.top()) > delta
                || std::abs(control.Left() - record.Left()) > delta)
                continue;
            // Must be set before CompositionIsCorrect, which reads this flag too. The drop that
            // completes the composition plays the completion sound in place of a right sound.
            record.setPositionIsCorrect(true);
            control.Move(record.Left(), record.top(), control.Width(), control.Height());
            if (CompositionIsCorrect()) {
                if (m_stage.m_MxSound)
                    m_stage.m_MxSound->PlaySound(settings.CoposeCompleteSound(), kFeedbackChannel);
            } else {
                PlayPositionSound(true);
            }
            return;
        }
        // No target fitted. Unless the object goes back, it stays marked as wrong and still snaps
        // to the grid below.
        record.setPositionIsCorrect(false);
        PlayPositionSound(false);
        if (record.ResetPosition()) {
            GoBack(control, record);
            return;
        }
    }
    // The tolerance is also the grid step: with delta 10, left 47 goes to 50 and 45 to 40. A delta
    // of 0 means no grid and would divide by zero here.
    if (delta != 0)
        control.Move(Whole(double(control.Left()) / delta) * delta, Whole(double(control.top()) / delta) * delta,
                     control.Width(), control.Height());
}

void StageDragDrop::PlayPositionSound(bool right)
{
    if (!m_stage.m_slide)
        return;
    // The settings' slot selection is shared; reading leaves it as it was.
    model::classDragDropProp& settings = m_stage.m_slide->DragDropProp();
    // A reference, so the assignment in the loop advances the stored turn.
    int& next = right ? Turns().right : Turns().wrong;
    // Empty slots are passed over: with three slots, the turn at 1 and slot 1 empty, slot 2 plays
    // and the turn becomes 0. If all are empty, nothing plays and the turn stays.
    for (int tries = 0; tries < model::classDragDropProp::kSoundSlots; ++tries) {
        const int slot = (next + tries) % model::classDragDropProp::kSoundSlots;
        settings.setIndex(slot);
        const QString file = right ? settings.CorrectPosSound() : settings.NotCorrectPosSound();
        if (file.isEmpty())
            continue;
        next = (slot + 1) % model::classDragDropProp::kSoundSlots;
        if (m_stage.m_MxSound)
            m_stage.m_MxSound->PlaySound(file, kFeedbackChannel);
        return;
    }
}

void StageDragDrop::GoBack(platform::fx::FxControl& control, const model::classDragDrop& record)
{
    // The stage or the control may be destroyed during the waits below, so both are checked after
    // each one.
    QPointer<MxSlide> stage(&m_stage);
    QPointer<platform::fx::FxControl> moving(&control);
    m_stage.setEnableDragObject(false);
    const int startLeft = control.Left(), startTop = control.top();
    // Read before the first wait; the record is not touched after that.
    const int homeLeft = record.OriginalLeft(), homeTop = record.OriginalTop();
    // With equal left values the walk follows the top instead, since the slope in placeAt would
    // divide by zero.
    const bool vertical = startLeft == homeLeft;
    const int from = vertical ? startTop : startLeft;
    const int to = vertical ? homeTop : homeLeft;
    // A fifth of the way at a time; a way too short for a step goes at once.
    const int step = Whole((to - from) / 5.0);
    const auto placeAt = [&](int value) {
        if (vertical) {
            moving->Move(homeLeft, value, moving->Width(), moving->Height());
        } else {
            // The share of the way covered sets the top: from 100, 50 to 0, 150, at value 60, t is
            // 0.4 and the top is 90.
            const double t = double(value - startLeft) / double(homeLeft - startLeft);
            moving->Move(value, Whole(startTop + (homeTop - startTop) * t), moving->Width(), moving->Height());
        }
    };
    if (step != 0) {
        for (int value = from; step > 0 ? value <= to : value >= to; value += step) {
            placeAt(value);
            platform::WaitMilliseconds(model::classMovement::StepMilliseconds());
            if (!stage || !moving)
                return;
        }
    }
    // It ends where it started, never a part of a step short of it.
    moving->Move(homeLeft, homeTop, moving->Width(), moving->Height());
    m_stage.setEnableDragObject(true);
}

} // namespace runtime
