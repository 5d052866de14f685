#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

// The edit box that a text field places over its frame at run time: the
// control library's text field control. The model reaches it through this
// interface; the program that shows documents hands StartProgram an adapter
// that recognises its text-field controls (ModelServices::textFieldBoxes),
// and any other control is refused.
namespace model {

class TextFieldBox
{
public:
    virtual ~TextFieldBox() = default;

    // The control itself, to tell whether a field still has its box.
    virtual QWidget* Control() const = 0;

    virtual QString Text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void setAlignment(int alignment) = 0; // 0 left, 1 right
    virtual void setBackColor(qint32 colour) = 0;
    virtual void setForeColor(qint32 colour) = 0;
    virtual void setFontBold(bool value) = 0;
    virtual void setFontItalic(bool value) = 0;
    // False when the control refuses the name.
    virtual bool setFontName(const QString& name) = 0;
    virtual void setFontSize(qint16 points) = 0;
    virtual void setScrollBars(bool vertical) = 0;
    // Place and size in twips of the stage.
    virtual void Move(int left, int top, int width, int height) = 0;
    virtual void BringToFront() = 0;
    virtual void setVisible(bool visible) = 0;
};

// Makes the box of a control, or null when the control is no text-field
// control.
using TextFieldBoxAdapter = std::function<std::shared_ptr<TextFieldBox>(QWidget* control)>;

// The box of the control through the program's adapter; null without one.
std::shared_ptr<TextFieldBox> AdaptTextFieldBox(QWidget* control);

} // namespace model
