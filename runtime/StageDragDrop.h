#pragma once

#include <QString>
#include <map>
#include <memory>

namespace platform::fx {
class FxControl;
} // namespace platform::fx

namespace model {
class SlideObject;
class classDragDrop;
} // namespace model

namespace runtime {

class MxSlide;

// The drag-and-drop quiz of a slide: the reader drags pictures, shapes,
// texts and rotating texts with the mouse; a drop is checked against the
// object's targets, snaps onto a target or the slide's grid, plays the right
// and wrong sounds in turn on channel 11 (the turns last as long as the
// program), and a wrongly placed object may go back where it came from.
class StageDragDrop
{
public:
    explicit StageDragDrop(MxSlide& stage);

    // Takes a draggable object and its drag settings; key names its kind and
    // the element that shows it ("ObjImage3").
    void Add(const QString& key, const std::shared_ptr<model::SlideObject>& object, model::classDragDrop& record);
    void Clear();
    bool Empty() const { return m_objects.empty(); }
    bool CompositionIsCorrect() const;

    // Connects the mouse of an element that may show a draggable object.
    void Watch(platform::fx::FxControl* element, const QString& kindKey);

    // Keeps the control inside the stage.
    void MoveDragObject(platform::fx::FxControl& control, int left, int top);
    void CheckDropPosition(platform::fx::FxControl& control, model::classDragDrop& record);
    void PlayPositionSound(bool right);

private:
    struct Entry
    {
        std::shared_ptr<model::SlideObject> object;
        model::classDragDrop* record = nullptr;
    };

    void MouseDown(platform::fx::FxControl& control, double x, double y);
    void MouseMove(platform::fx::FxControl& control, double x, double y);
    void MouseUp(platform::fx::FxControl& control, const QString& kindKey);
    void GoBack(platform::fx::FxControl& control, const model::classDragDrop& record);

    MxSlide& m_stage;
    std::map<QString, Entry> m_objects;
    bool m_dragging = false;
    bool m_moved = false;
    int m_pressX = 0;
    int m_pressY = 0;
};

} // namespace runtime
