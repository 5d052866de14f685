#pragma once

#include "platform/ui/Form.h"

#include <QImage>
#include <array>
#include <functional>

class QToolButton;

namespace designer {

// The shape picker: a small tool window of 16 picture buttons, four to a
// row, that drops down under the main window's shape button. A click hides
// it and hands the button's shape code to the program's insert; losing the
// activation hides it too. Each designer sets its own insert.
class frmShapeMenu : public platform::Form
{
    Q_OBJECT

public:
    explicit frmShapeMenu(QWidget* parent = nullptr);

    // What a chosen shape code is handed to.
    void setInsertShape(std::function<void(int)> insert) { m_insert = std::move(insert); }

    // The shape code and the name of button n (1 to 16).
    static int ShapeCode(int button);
    static QString ShapeName(int button);
    // The button's picture: the outline of its shape.
    static QImage ShapePicture(int code, int pixels);

    QWidget* tlbShapeBar;
    std::array<QToolButton*, 16> btnShape{};

protected:
    bool event(QEvent* event) override;

private:
    std::function<void(int)> m_insert;
};

} // namespace designer
