#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <memory>

namespace model {
class ModelObject;
class classMxButton;
class classMxTextField;
class classMxWindow;
} // namespace model

namespace editor {

// Where the next inserted window, button or text field goes, so that objects
// inserted one after another cascade down and to the right instead of
// covering each other. Each offset advances by its step when read and starts
// again once it passes the last step (300, 500 ... 1300, then 300). Twips.
class classInsertOffset
{
public:
    qint16 NextOffsetX();
    qint16 NextOffsetY();

private:
    static qint16 Next(qint16& offset);

    static constexpr qint16 kFirst = 300;
    static constexpr qint16 kStep = 200;
    static constexpr qint16 kSteps = 5;

    qint16 m_nextX = kFirst;
    qint16 m_nextY = kFirst;
};

// Where a new object goes so that it covers no other: the wanted place
// (moved inside the room where it fits there) when it stays clear of every
// taken rectangle by a small gap, else the first clear place row by row
// from the room's top left, else the wanted place (a room too full). Twips,
// in the room's coordinates.
QPoint ClearPlace(const QRect& wanted, const QList<QRect>& taken, const QSize& room);

// A new button or text field of the window goes to the next cascade place,
// moved on where it would cover another button or text field of the window,
// or lie under a window of the node over the background; it keeps its size.
void PlaceInserted(const model::classMxWindow& window, model::classMxButton& button);
void PlaceInserted(const model::classMxWindow& window, model::classMxTextField& field);

// A button or text field just inserted into the window, and shown, becomes
// the selected object with its grips, as a click on it makes it: the
// property commands act on it. Nothing happens in play mode.
void SelectInserted(const std::shared_ptr<model::classMxWindow>& window,
                    const std::shared_ptr<model::ModelObject>& object);

} // namespace editor
