/*
 * Shows the stage's buttons and text fields on numbered shapes and input boxes, and turns their
 * mouse and key events into button states, executed links and field text. A shape is tied to its
 * record by its tag, the record's place in the stage's collection counted from 1; ButtonOf and
 * FieldOfBox read it back when an event comes in. The Show functions remember how many controls
 * they used, so that a later slide with fewer objects can put the rest out of sight. For a check
 * button, press and release are joined by m_checkWasPressed, which ButtonMouseDown sets and
 * ButtonMouseUp uses up.
 */
#include "runtime/StageButtons.h"
#include "runtime/DocumentFiles.h"

#include "runtime/LinkExecutor.h"
#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"
#include "runtime/RuntimeServices.h"
#include "runtime/SlideContent.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classCountry.h"
#include "controls/MxTextField.h"
#include "model/LinkActions.h"
#include "model/TypingFrame.h"
#include "model/classFxEffect.h"
#include "model/classMxLink.h"
#include "model/classMxTextField.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScreenPointer.h"

#include <QPointer>

#include <utility>

namespace runtime {

namespace {

// Places are added to these: the first field gets level 251 and the first button 501. Buttons keep
// the higher levels as long as a slide has no more than 250 fields.
constexpr int kButtonLevel = 500;
constexpr int kFieldLevel = 250;
constexpr qint16 kEnter = 13;
constexpr qint16 kTab = 9;

// The first link's action and its Data, of a button that has links.
const model::classMxLink* FirstLink(const model::classMxButton& button)
{
    // A button may have no list or an empty one. The pointer belongs to the list and is good only
    // while the link stays in it.
    const model::MxLinks& links = button.Lnk();
    return links && !links->empty() ? links->front().get() : nullptr;
}

} // namespace

StageButtons::StageButtons(MxSlide& stage) : m_stage(stage) {}

void StageButtons::Forget()
{
    // The Show functions hide controls from the new count up to these numbers, so after zero they
    // leave earlier controls alone.
    m_buttonsShown = 0;
    m_fieldsShown = 0;
    m_boxesShown = 0;
    // A release that comes after this finds no press to complete and changes no check button.
    m_checkWasPressed.reset();
}

// --- buttons ---------------------------------------------------------------------------

void StageButtons::ShowButtons(bool hidden, int buttonId)
{
    if (!m_stage.m_Buttons)
        return;
    // A copy of the collection, whose shared pointers keep the buttons alive even if the stage's
    // own collection changes during the loop.
    const model::MxButtonCollection buttons = *m_stage.m_Buttons;
    const bool playMode = common::App().PlayMode();
    // The pointer of the buttons, read once; a file that cannot be read
    // leaves the custom pointer without a picture.
    QImage pointer;
    const QString pointerFile = SlideContent::FilePath(m_stage.m_ButtonPointer, m_stage.m_FileFolder);
    if (!m_stage.m_ButtonPointer.isEmpty() && DocumentFiles::MayOpen(pointerFile, m_stage.m_FileFolder))
        pointer = platform::LoadPointerPicture(platform::HostPath(pointerFile));
    bool earlierEffect = false;
    for (int i = 1; i <= int(buttons.size()); ++i) {
        const std::shared_ptr<model::classMxButton>& button = buttons[size_t(i - 1)];
        const bool effect = std::as_const(*button).FxEffect()->MEffect() != 0;
        // With -1 every button is set up; an Id limits the work to its button, though the loop
        // still passes the others for earlierEffect.
        if (buttonId == -1 || button->Id() == buttonId) {
            platform::fx::FxShape* shape = common::Utility::LoadControl(m_stage.fxsButton, i - 1);
            if (!shape)
                continue;
            button->setViewer(shape);
            // Lock and UnLock must stay paired: the one early exit for a missing shape lies before
            // the lock, and a new one must not come between them.
            shape->Lock();
            if (!m_stage.m_ButtonPointer.isEmpty()) {
                shape->setMouseIcon(pointer);
                shape->setMousePointer(99);
            } else {
                shape->setMousePointer(20);
            }
            button->setCountry(m_stage.Country());
            shape->Move(button->Left(), button->top(), button->Width(), button->Height());
            button->DisplayButtonReleased(false);
            // In play mode a check button that was pressed is shown pressed again, so redrawing
            // keeps the user's choice. Outside play mode, and for plain buttons, the released look
            // is set.
            if (button->CheckButton() && playMode) {
                if (button->ButtonIsPressed())
                    button->DisplayButtonPressed();
            } else {
                button->DisplayButtonReleased();
            }
            // Counted from 1, while the shapes are numbered from 0: shape 0 carries tag 1.
            // ButtonOf depends on this.
            shape->setTag(QString::number(i));
            shape->setZLevel(i + kButtonLevel);
            shape->UnLock();
            if (!hidden) {
                // The effect is switched off before the shape becomes visible, so that it appears
                // at once.
                shape->setFXEnabled(false);
                shape->setVisible(true);
            } else if (effect) {
                // A button with an effect stays invisible here with its effect armed.
                shape->setVisible(false);
                const model::classFxEffect& e = *std::as_const(*button).FxEffect();
                shape->setMEffect(e.MEffect());
                shape->setMDelay(e.MDelay());
                shape->setMGrain(e.MGrain());
                shape->setFXEnabled(true);
            } else {
                shape->setFXEnabled(false);
                // After a button with an effect, the rest wait their turn.
                shape->setVisible(!earlierEffect);
            }
        }
        // Updated for buttons that buttonId leaves out as well, so redrawing one gives the same
        // answer as redrawing all. With an effect on the second of three buttons and hidden set,
        // the first shows at once while the second and third stay hidden.
        earlierEffect = earlierEffect || effect;
    }
    const int count = int(buttons.size());
    // After five buttons on the last slide and three on this one, shapes 3 and 4 are hidden and
    // moved away.
    for (int n = count; n < m_buttonsShown; ++n) {
        if (auto* shape = m_stage.fxsButton(n)) {
            shape->setVisible(false);
            shape->setLeft(MxSlide::OutOfSight());
        }
    }
    m_buttonsShown = count;
}

void StageButtons::WatchButton(platform::fx::FxShape* shape)
{
    using platform::fx::FxControl;
    shape->setDoubleClickIsPress(true);
    // The stage is the context object, so Qt drops these connections when it is destroyed. The
    // lambdas hold this object and the shape, and both must last as long as the connections can
    // fire.
    QObject::connect(shape, &FxControl::MouseMove, &m_stage, [this, shape](int, int, double, double) {
        ButtonMouseMove(*shape);
    });
    QObject::connect(shape, &FxControl::MouseDown, &m_stage, [this, shape](int, int, double, double) {
        ButtonMouseDown(*shape);
    });
    QObject::connect(shape, &FxControl::MouseUp, &m_stage, [this, shape](int, int, double x, double y) {
        ButtonMouseUp(*shape, x, y);
    });
    QObject::connect(shape, &FxControl::Notify, &m_stage, [this, shape] { ButtonEffectEnded(*shape); });
}

std::shared_ptr<model::classMxButton> StageButtons::ButtonOf(const platform::fx::FxShape& shape) const
{
    // A shape without a tag gives 0, which is below the first valid place, so it has no button. A
    // tag left from a longer collection is caught by the upper bound.
    const int tag = shape.Tag().toInt();
    if (!m_stage.m_Buttons || tag < 1 || tag > int(m_stage.m_Buttons->size()))
        return nullptr;
    return (*m_stage.m_Buttons)[size_t(tag - 1)];
}

void StageButtons::ButtonMouseMove(platform::fx::FxShape& shape)
{
    const std::shared_ptr<model::classMxButton> button = ButtonOf(shape);
    if (m_stage.m_Busy || !button)
        return;
    // The preview needs a description field on the slide as well as the button's own setting; with
    // neither preview nor mouse-over effect, moves are ignored.
    const bool preview = button->CaptionAsPreview() && m_description;
    if (button->EffectOnMouseMove() == 0 && !preview)
        return;
    if (shape.MouseInside()) {
        // Holding the mouse marks that the entry was dealt with, so further moves inside do not
        // start the effect or set the caption again.
        if (QWidget::mouseGrabber() == &shape)
            return;
        // Held, the shape also sees the pointer leave.
        shape.grabMouse();
        if (preview)
            m_description->setCaption(common::classCountry::FilterText(button->Caption(), m_stage.Country()));
        button->DisplayEffectOnMouseEnter();
        return;
    }
    button->setPlayingEffect(false);
    // A pressed button keeps its look and its hold on the mouse when the pointer leaves, so the
    // release still reaches it.
    if (!button->ButtonIsPressed()) {
        button->DisplayEffectOnMouseLeave();
        if (QWidget::mouseGrabber() == &shape)
            shape.releaseMouse();
    }
    if (m_description)
        m_description->setCaption(QString());
}

void StageButtons::ButtonMouseDown(platform::fx::FxShape& shape)
{
    const std::shared_ptr<model::classMxButton> button = ButtonOf(shape);
    // A shape that holds the mouse also gets presses made outside it; these must not count as its
    // own.
    if (m_stage.m_Busy || !button || !shape.MouseInside())
        return;
    button->setPlayingEffect(false);
    // Read before DisplayButtonPressed below, which would hide whether the button was already
    // down. ButtonMouseUp needs the earlier state to decide.
    if (button->CheckButton())
        m_checkWasPressed = button->ButtonIsPressed();
    button->DisplayButtonPressed();
}

void StageButtons::ButtonMouseUp(platform::fx::FxShape& shape, double x, double y)
{
    const std::shared_ptr<model::classMxButton> button = ButtonOf(shape);
    if (m_stage.m_Busy || !button)
        return;
    const bool inside = shape.MouseInside();
    if (!button->CheckButton()) {
        // Tested before the steps that follow the released look and the sound, so that neither the
        // links nor the shape are used once the stage is gone.
        QPointer<MxSlide> stage(&m_stage);
        button->DisplayButtonReleased();
        // The sound goes with every release of a plain button, even one outside the shape; the
        // links run only for a release inside.
        if (m_stage.m_MxSound && DocumentFiles::MayOpen(m_stage.m_ButtonSound, m_stage.m_FileFolder))
            m_stage.m_MxSound->PlaySound(m_stage.m_ButtonSound, 21);
        // The click's links may open a box: it must get the pointer, which a
        // shape holding it for its mouse-over effect would keep from it.
        if (stage && inside && QWidget::mouseGrabber() == &shape) {
            shape.releaseMouse();
            button->DisplayEffectOnMouseLeave();
        }
        if (stage && inside) {
            // The point clicked, twips of the stage container.
            const QPoint point(m_stage.Left() + int(platform::RoundHalfEven(shape.Left() + x)),
                               m_stage.top() + int(platform::RoundHalfEven(shape.top() + y)));
            // The point above adds the stage's corner to the rounded place in the stage: a shape
            // at 1200 clicked at 45.5 gives 1246, and with the stage at 300 the result is 1546.
            // The busy pointer lasts until Execute returns. A step added after it would have to
            // test the stage again.
            BusyPointer busy;
            Services().linker->Execute(button->Lnk(), point);
        }
        return;
    }
    // A check button whose press was not taken (outside its shape) is left as it is.
    if (!m_checkWasPressed)
        return;
    const bool wasPressed = *m_checkWasPressed;
    // Cleared at once, so that one press is used by one release only.
    m_checkWasPressed.reset();
    // The press has already shown the button down. Released inside, a button that was up stays
    // down and one that was down comes up. Released outside, the former state returns: one that
    // was up is raised again, one that was down is left.
    if (inside) {
        if (wasPressed)
            button->DisplayButtonReleased();
        ReleaseButtonGroup(*button);
    } else if (!wasPressed) {
        button->DisplayButtonReleased();
    }
}

void StageButtons::ButtonEffectEnded(platform::fx::FxShape& shape)
{
    // Only MEffect is cleared, as it is the only kind of effect ShowButtons arms on a button; the
    // repaint then draws the shape without it.
    shape.setFXEnabled(false);
    shape.setMEffect(0);
    shape.Paint();
}

void StageButtons::ReleaseButtonGroup(const model::classMxButton& button)
{
    const model::classMxLink* link = FirstLink(button);
    if (!link)
        return;
    // Buttons for a datum always exclude each other. Those of a question do so unless its
    // onlyOneTrue is No, in which case several answers may stay pressed.
    const bool choice =
        link->Action() == model::ActChkUtentData
        || (link->Action() == model::ActChkQuestion
            && !model::LinkData<model::ActChkQuestion>(*link).Is("onlyOneTrue", model::LinkFlag::No));
    if (!choice || !m_stage.m_Buttons)
        return;
    // The keys of one question or one datum release each other.
    const auto groupOf = [](const model::classMxLink& key) -> std::optional<QString> {
        // The first link alone decides the group. Other actions give nullopt, which cannot equal
        // the group sought, since a choice button has one.
        if (key.Action() == model::ActChkQuestion)
            return model::LinkData<model::ActChkQuestion>(key)["question"];
        if (key.Action() == model::ActChkUtentData)
            return model::LinkData<model::ActChkUtentData>(key)["datum"];
        return std::nullopt;
    };
    const std::optional<QString> group = groupOf(*link);
    for (const std::shared_ptr<model::classMxButton>& other : *m_stage.m_Buttons) {
        // Leaves out the button itself, plain buttons and buttons that have no shape yet to
        // redraw.
        if (other.get() == &button || !other->CheckButton() || !other->Viewer())
            continue;
        const model::classMxLink* otherLink = FirstLink(*other);
        if (otherLink && groupOf(*otherLink) == group)
            other->DisplayButtonReleased(true);
    }
}

// --- text fields ------------------------------------------------------------------------

void StageButtons::ShowTextFields(bool inputBoxes, bool playMode, int fieldId)
{
    if (!m_stage.m_TextFields)
        return;
    const model::MxTextFieldCollection fields = *m_stage.m_TextFields;
    const int count = int(fields.size());
    // The two kinds of call do separate work: this one ties the input boxes to their fields, the
    // other sets up the frames. Events of a box find their field through the tag of the frame with
    // the same number, so they depend on the frames having been set up.
    if (inputBoxes) {
        for (int i = 1; i <= count; ++i) {
            mx3d::MxTextField* box = common::Utility::LoadControl(m_stage.mxtTextField, i - 1);
            if (!box)
                continue;
            fields[size_t(i - 1)]->setViewerBox(box);
            fields[size_t(i - 1)]->DisplayViewerBox();
        }
        for (int n = count; n < m_boxesShown; ++n) {
            if (auto* box = m_stage.mxtTextField(n)) {
                box->setVisible(false);
                box->setLeft(MxSlide::OutOfSight());
            }
        }
        m_boxesShown = count;
        return;
    }
    // Dropped before the frames are dealt out again, since the frame it points to may now serve a
    // field of another kind.
    m_description = nullptr;
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<model::classMxTextField>& field = fields[size_t(i - 1)];
        if (fieldId != -1 && field->Id() != fieldId)
            continue;
        platform::fx::FxShape* frame = common::Utility::LoadControl(m_stage.fxsTextField, i - 1);
        if (!frame)
            continue;
        field->setViewer(frame);
        frame->Lock();
        frame->setTag(QString::number(i));
        frame->setZLevel(i + kFieldLevel);
        // In play mode the border comes from PlayFrame, otherwise it is the field's own. Both are
        // drawn at full size.
        SlideContent::ApplyBorder(playMode ? model::PlayFrame(*field) : *std::as_const(*field).FxBorder(), *frame, 1);
        frame->UnLock();
        field->DisplayViewer(playMode);
    }
    // Redrawing one field keeps the description field of another.
    FindDescriptionField();
    // The input box with the same number goes away together with its frame, or it would stay
    // behind on a slide that has no such field.
    for (int n = count; n < m_fieldsShown; ++n) {
        if (auto* frame = m_stage.fxsTextField(n)) {
            frame->setVisible(false);
            frame->setLeft(MxSlide::OutOfSight());
        }
        // A box never made has nothing to hide.
        auto* box = m_stage.mxtTextField.WaitsForFirstUse(n) ? nullptr : m_stage.mxtTextField(n);
        if (box) {
            box->setVisible(false);
            box->setLeft(MxSlide::OutOfSight());
        }
    }
    m_fieldsShown = count;
}

void StageButtons::FindDescriptionField()
{
    for (const std::shared_ptr<model::classMxTextField>& field : *m_stage.m_TextFields) {
        // The cast gives null for a field that has no frame yet. The first description field with
        // a frame wins; without one, m_description stays as ShowTextFields left it, null.
        auto* frame = qobject_cast<platform::fx::FxShape*>(field->Viewer());
        if (frame && field->Kind() == model::kFieldDescription) {
            m_description = frame;
            return;
        }
    }
}

void StageButtons::WatchBox(mx3d::MxTextField* box, int number)
{
    // The number is captured by value and the box is looked up again at each event, as is its
    // field, which may have changed since the connection was made.
    QObject::connect(box, &mx3d::MxTextField::Change, &m_stage, [this, number] { BoxChanged(number); });
    QObject::connect(box, &mx3d::MxTextField::KeyPress, &m_stage,
                     [this, number](qint16& key) { BoxKeyPress(number, key); });
}

std::shared_ptr<model::classMxTextField> StageButtons::FieldOfBox(int number) const
{
    // Goes by way of the frame, because the tag is set there and not on the box. Without a frame
    // the tag counts as 0 and no field is found.
    const platform::fx::FxShape* frame = m_stage.fxsTextField(number);
    const int tag = frame ? frame->Tag().toInt() : 0;
    if (!m_stage.m_TextFields || tag < 1 || tag > int(m_stage.m_TextFields->size()))
        return nullptr;
    return (*m_stage.m_TextFields)[size_t(tag - 1)];
}

void StageButtons::BoxChanged(int number)
{
    const mx3d::MxTextField* box = m_stage.mxtTextField(number);
    const std::shared_ptr<model::classMxTextField> field = FieldOfBox(number);
    // Boxes are used again from slide to slide. A change is stored only if the field still names
    // this box as its own, so that a leftover box cannot overwrite another field's text.
    if (box && field && field->ViewerBox() == box)
        field->setText(box->Text());
}

void StageButtons::BoxKeyPress(int number, qint16& key)
{
    if (key == kEnter) {
        // Fetched before events run, as they may give the frame another tag; the shared pointer
        // keeps the field alive until the signal.
        const std::shared_ptr<model::classMxTextField> field = FieldOfBox(number);
        QPointer<MxSlide> stage(&m_stage);
        platform::DoEvents();
        // m_stage is a reference and cannot tell that its stage is gone, so the pointer taken
        // before the events is tested first.
        if (stage && field)
            emit m_stage.TextFieldClick(field);
        return;
    }
    if (key != kTab)
        return;
    // Takes the first visible box with a higher number, which is the nearest one if Indexes gives
    // them in rising order. With boxes 0, 1 and 2 and 1 hidden, Tab in 0 goes to 2; in the last
    // box nothing happens, as the search does not start over.
    for (int n : m_stage.mxtTextField.Indexes()) {
        mx3d::MxTextField* next = m_stage.mxtTextField(n);
        if (n > number && next && next->Visible()) {
            next->SelectControlText();
            return;
        }
    }
}

} // namespace runtime
