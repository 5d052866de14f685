#pragma once

#include "model/classMxButton.h"
#include "model/classMxTextField.h"

#include <QPointer>
#include <optional>

namespace platform::fx {
class FxShape;
} // namespace platform::fx

namespace mx3d {
class MxTextField;
} // namespace mx3d

namespace runtime {

class MxSlide;

// The window's buttons and text fields on the stage. Button i draws on
// element i - 1 of fxsButton (Tag i, level 500 + i); text field i has its
// frame on element i - 1 of fxsTextField (Tag i, level 250 + i) and, in play
// mode, its input box on element i - 1 of mxtTextField: buttons lie above
// text fields, both above the slide's objects, and the input boxes above
// the backdrop. A release on a button plays the click sound and runs the
// button's links (RuntimeServices::linker) from the point clicked, twips of
// the stage container, under the busy pointer; a click on a text field
// becomes the stage's TextFieldClick. Check buttons keep their choice
// groups, and a button's caption can show in the description field.
class StageButtons
{
public:
    explicit StageButtons(MxSlide& stage);

    void ShowButtons(bool hidden, int buttonId);
    void ShowTextFields(bool inputBoxes, bool playMode, int fieldId);
    // Draws released every other check button of the button's choice group.
    void ReleaseButtonGroup(const model::classMxButton& button);
    // The counts shown last go back to 0 (the stage was emptied).
    void Forget();

    // Connects the mouse of a button's shape, the keys of an input box.
    void WatchButton(platform::fx::FxShape* shape);
    void WatchBox(mx3d::MxTextField* box, int number);

private:
    std::shared_ptr<model::classMxButton> ButtonOf(const platform::fx::FxShape& shape) const;
    void ButtonMouseMove(platform::fx::FxShape& shape);
    void ButtonMouseDown(platform::fx::FxShape& shape);
    void ButtonMouseUp(platform::fx::FxShape& shape, double x, double y);
    void ButtonEffectEnded(platform::fx::FxShape& shape);
    void BoxKeyPress(int number, qint16& key);
    void BoxChanged(int number);
    std::shared_ptr<model::classMxTextField> FieldOfBox(int number) const;
    void FindDescriptionField();

    MxSlide& m_stage;
    int m_buttonsShown = 0;
    int m_fieldsShown = 0;
    int m_boxesShown = 0;
    // The frame of the text field that shows the button descriptions.
    QPointer<platform::fx::FxShape> m_description;
    // Whether the check button under the mouse was pressed when the mouse
    // went down; nothing when no press was taken.
    std::optional<bool> m_checkWasPressed;
};

} // namespace runtime
