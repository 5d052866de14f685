// The form viewer's elements and layout: the constituent controls, the two
// layout passes, the drawing of each kind of object, Clear and the lookups.
#include "dbforms/GridLook.h"
#include "dbforms/MxForm.h"

#include "dbforms/FormDrawing.h"
#include "dbforms/FormObject.h"
#include "dbforms/ImageButtonPanel.h"
#include "dbforms/ImageFieldPicture.h"
#include "dbforms/classDataBase.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"

#include "common/Utility.h"
#include "controls/MxTextField.h"
#include "controls/PropertyBag.h"
#include "model/classFrxDocument.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxColor.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxShape.h"
#include "platform/imaging/MouseCodes.h"
#include "platform/ui/Events.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace dbforms {

namespace {

namespace fx = platform::fx;
using platform::ScreenMetrics;

// The element number a control of a set (or its viewport) carries.
const char* const kElementProperty = "mxElement";

int ToPixels(int twips)
{
    return ScreenMetrics::TwipsToPixels(twips);
}

// A size below zero becomes zero: a field 50 twips wide with a border of 30 on both sides would
// leave 50 - 60 = -10.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(ToPixels(left), ToPixels(top), ToPixels(std::max(0, width)), ToPixels(std::max(0, height)));
}

// The size has a floor of 1 point because Qt refuses point sizes of zero or less; a stored size of
// 0 gives 1.
QFont FieldFont(const classMxObjField& field, double size)
{
    QFont font(field.FontName().trimmed());
    font.setPointSizeF(std::max(1.0, size));
    font.setBold(field.FontBold());
    font.setItalic(field.FontItalic());
    font.setStrikeOut(field.FontStrikethru());
    font.setUnderline(field.FontUnderline());
    return font;
}

// eventFilter reads this number back to find the element's marks, and passes over an object
// without it. A list and its viewport carry the same number.
void Mark(QObject* object, int index)
{
    object->setProperty(kElementProperty, index);
}

// Moves the control to the object's place and size at the scale.
void MoveScaled(fx::FxControl& control, const model::SlideObject& object, double s)
{
    control.Move(FormDrawing::Scaled(object.Left(), s), FormDrawing::Scaled(object.top(), s),
                 FormDrawing::Scaled(object.Width(), s), FormDrawing::Scaled(object.Height(), s));
}

// Shows a drawing control that was hidden, or repaints one already shown.
void ShowOrRepaint(fx::FxControl& control)
{
    if (control.Visible())
        control.Paint();
    else
        control.setVisible(true);
}

} // namespace

// --- scopes -------------------------------------------------------------------

MxForm::BusyScope::BusyScope(MxForm* form) : m_form(form), m_previous(form->m_Busy)
{
    form->m_Busy = true;
}

// Restores the value found on entry instead of writing false, because scopes nest: Show holds one
// while ShowObj opens another, and the inner one must leave the viewer busy. The pointer is tested
// because events run inside a scope can destroy the viewer.
MxForm::BusyScope::~BusyScope()
{
    if (m_form)
        m_form->m_Busy = m_previous;
}

MxForm::CascadeScope::CascadeScope(MxForm* form) : m_form(form)
{
    ++form->m_CascadeDepth;
}

// The tables last until the outermost scope ends. With two open, the depth goes from 2 to 1 and
// keeps them, then from 1 to 0 and clears them.
MxForm::CascadeScope::~CascadeScope()
{
    if (m_form && --m_form->m_CascadeDepth == 0)
        m_form->m_CascadeTables.clear();
}

// --- the viewer -----------------------------------------------------------------

MxForm::MxForm(QWidget* parent)
    : QWidget(parent)
    , PgsBack(new platform::backdrop::Backdrop(this))
    , fxiBackg(new fx::FxPicture(PgsBack))
    , fxiImage(QStringLiteral("fxiImage"))
    , fxsShape(QStringLiteral("fxsShape"))
    , fxtText(QStringLiteral("fxtText"))
    , fxtTextField(QStringLiteral("fxtTextField"))
    , imtTextField(QStringLiteral("imtTextField"))
    , lstListBox(QStringLiteral("lstListBox"))
    , cboDropDownList(QStringLiteral("cboDropDownList"))
    , fxtGrid(new fx::FxLabel(PgsBack))
    , msgGrid(new platform::FlexGrid(PgsBack))
    , fxsButton(QStringLiteral("fxsButton"))
    , picImageButtons(new ImageButtonPanel(PgsBack))
    , m_Database(std::make_shared<classDataBase>())
{
    BuildConstituents();
}

MxForm::~MxForm()
{
    m_Database->Finish();
}

// Names, hides and wires the controls that exist once, gives each set the factory that makes its
// elements, and then loads element 0 of the sets. The factories must be in place before that first
// load. They leave the element hidden, since drawing shows it once its place and look are set.
void MxForm::BuildConstituents()
{
    PgsBack->setObjectName(QStringLiteral("PgsBack"));
    PgsBack->hide();
    fxiBackg->setObjectName(QStringLiteral("fxiBackg"));
    // The back colour shows around a picture that does not fill the form.
    fxiBackg->setBackStyle(1);
    fxiBackg->hide();
    ConnectMouse(fxiBackg);
    connect(fxiBackg, &fx::FxControl::Click, picImageButtons, &QWidget::hide);
    fxtGrid->setObjectName(QStringLiteral("fxtGrid"));
    // The frames of the grid and of fields show their back colour.
    fxtGrid->setBackStyle(1);
    fxtGrid->hide();
    msgGrid->setObjectName(QStringLiteral("msgGrid"));
    msgGrid->hide();
    GridLook::Install(*msgGrid);
    connect(msgGrid, &platform::FlexGrid::Click, picImageButtons, &QWidget::hide);
    connect(msgGrid, &platform::FlexGrid::MouseDown, this,
            [this](int b, int s, double x, double y) { emit MouseDown(b, s, x, y); });
    connect(msgGrid, &platform::FlexGrid::MouseUp, this,
            [this](int b, int s, double x, double y) { emit MouseUp(b, s, x, y); });
    connect(msgGrid, &platform::FlexGrid::RowColChange, this, [this] {
        // Row changes made while the viewer is busy are its own and must not move the record.
        // Otherwise row 1 is record 0 and row 4 is record 3.
        if (!m_Busy && msgGrid->Row() >= 1) // row 0 holds the titles
            FRT_MoveToRecord(msgGrid->Row() - 1);
    });
    connect(picImageButtons->cmdAddImage, &QAbstractButton::clicked, this, &MxForm::AddImage);
    connect(picImageButtons->cmdDelImage, &QAbstractButton::clicked, this, &MxForm::DeleteImage);

    fxiImage.setFactory([this](int index) {
        auto* image = new ImageFieldPicture(PgsBack);
        image->hide();
        // Accepting focus on a click brings the FocusIn event to eventFilter, which makes the
        // field's query the current one.
        image->setFocusPolicy(Qt::ClickFocus);
        image->installEventFilter(this);
        Mark(image, index);
        ConnectMouse(image);
        connect(image, &fx::FxControl::Click, this, [this, index] { ImageFieldClicked(index); });
        return image;
    });
    fxsShape.setFactory([this](int) {
        auto* shape = new fx::FxShape(PgsBack);
        shape->hide();
        connect(shape, &fx::FxControl::Click, picImageButtons, &QWidget::hide);
        return shape;
    });
    fxtText.setFactory([this](int) {
        auto* text = new fx::FxLabel(PgsBack);
        text->hide();
        connect(text, &fx::FxControl::Click, picImageButtons, &QWidget::hide);
        return text;
    });
    fxtTextField.setFactory([this](int) {
        auto* frame = new fx::FxLabel(PgsBack);
        frame->setBackStyle(1);
        frame->hide();
        return frame;
    });
    imtTextField.setFactory([this](int index) {
        auto* field = new mx3d::MxTextField(PgsBack);
        field->hide();
        connect(field, &mx3d::MxTextField::Change, this, &MxForm::TextFieldChanged);
        connect(field, &mx3d::MxTextField::Click, this, [this, index] {
            picImageButtons->hide();
            // The id is read from the mark at the time of the click, not captured with the index,
            // because a kept element can be bound to another field later.
            SetCurrentQuery(QStringLiteral("Field_") + QString::number(imtTextField.Mark(index).WhatsThisHelpID));
        });
        connect(field, &mx3d::MxTextField::KeyPress, this,
                [this, index](qint16& keyAscii) { TextFieldKey(index, keyAscii); });
        return field;
    });
    lstListBox.setFactory([this](int index) {
        auto* list = new QListWidget(PgsBack);
        list->hide();
        // The field's frame round it is the list's edge.
        list->setFrameShape(QFrame::NoFrame);
        list->setUniformItemSizes(true);
        // Qt delivers the focus to the list but the mouse to its viewport, so the filter goes on
        // both.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        Mark(list, index);
        Mark(list->viewport(), index);
        // currentRowChanged is also emitted when code changes the row, whereas the drop-down
        // list's activated signal below comes from the user's choice alone.
        connect(list, &QListWidget::currentRowChanged, this, [this, list] { ListClick(list, true); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { ListDoubleClick(list); });
        return list;
    });
    cboDropDownList.setFactory([this](int index) {
        auto* combo = new QComboBox(PgsBack);
        combo->hide();
        combo->setEditable(false);
        combo->installEventFilter(this);
        Mark(combo, index);
        connect(combo, &QComboBox::activated, this, [this, combo] { ListClick(combo, true); });
        return combo;
    });
    // The index these handlers receive is the button's Id, because ShowButton loads the element
    // under that number and not under the next free one.
    fxsButton.setFactory([this](int index) {
        auto* button = new fx::FxShape(PgsBack);
        button->hide();
        button->setDoubleClickIsPress(true);
        connect(button, &fx::FxControl::MouseDown, this,
                [this, index](int b, int s, double x, double y) { ButtonDown(index, b, s, x, y); });
        connect(button, &fx::FxControl::MouseMove, this, [this, index] { ButtonMove(index); });
        connect(button, &fx::FxControl::MouseUp, this, [this, index] { ButtonUp(index); });
        return button;
    });
    // Element 0 of each set comes with the viewer.
    LoadControl(fxiImage, 0);
    LoadControl(fxsShape, 0);
    LoadControl(fxtText, 0);
    LoadControl(fxtTextField, 0);
    LoadControl(imtTextField, 0);
    LoadControl(lstListBox, 0);
    LoadControl(cboDropDownList, 0);
    LoadControl(fxsButton, 0);
}

void MxForm::ConnectMouse(fx::FxControl* control)
{
    connect(control, &fx::FxControl::MouseDown, this,
            [this](int b, int s, double x, double y) { ForwardMouse(true, b, s, x, y); });
    connect(control, &fx::FxControl::MouseUp, this,
            [this](int b, int s, double x, double y) { ForwardMouse(false, b, s, x, y); });
}

void MxForm::ForwardMouse(bool down, int button, int shift, double x, double y)
{
    if (down)
        emit MouseDown(button, shift, x, y);
    else
        emit MouseUp(button, shift, x, y);
}

// The viewer is measured in twips but placed in whole pixels, so a size need not read back as it
// was set: at 15 twips to the pixel, 1000 twips comes back as a nearby multiple of 15.
int MxForm::Left() const { return ScreenMetrics::PixelsToTwips(x()); }
int MxForm::top() const { return ScreenMetrics::PixelsToTwips(y()); }
int MxForm::Width() const { return ScreenMetrics::PixelsToTwips(width()); }
int MxForm::Height() const { return ScreenMetrics::PixelsToTwips(height()); }

void MxForm::Move(int left, int top, int width, int height)
{
    PlaceTwips(this, left, top, width, height);
}

void MxForm::resizeEvent(QResizeEvent*)
{
    // With the flag set, a resize leaves the backdrop and the background at their former size;
    // otherwise both cover the whole viewer again.
    if (m_NoResizeContent)
        return;
    PgsBack->Move(0, 0, Width(), Height());
    fxiBackg->Move(0, 0, Width(), Height());
}

// Leaves m_EnabledProperty as it is, so WriteProperties does not store this change, and sends no
// PropertyChanged.
void MxForm::setWinEnabled(bool value)
{
    QWidget::setEnabled(value);
}

bool MxForm::Enabled() const
{
    // WA_ForceDisabled is set when this very widget was disabled; isEnabled() would also be false
    // when merely a parent is disabled.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void MxForm::setEnabled(bool value)
{
    QWidget::setEnabled(value);
    m_EnabledProperty = value;
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void MxForm::ReadProperties(const mx3d::PropertyBag& bag)
{
    bool enabled = true;
    if (bag.ReadBoolean(QStringLiteral("Enabled"), true, enabled)) {
        m_EnabledProperty = enabled;
        QWidget::setEnabled(enabled);
    }
}

void MxForm::WriteProperties(mx3d::PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("Enabled"), mx3d::PropertyBag::Boolean(m_EnabledProperty),
                      mx3d::PropertyBag::Boolean(true));
}

QImage MxForm::hDib() const
{
    return PgsBack->hDib();
}

void MxForm::UpdateBackg(bool bValue, bool bDoRefresh)
{
    PgsBack->setComposition(bValue);
    if (bDoRefresh)
        PgsBack->Redraw();
}

void MxForm::ResetDatabase()
{
    m_Database->CloseDb();
    common::ShowNotice(m_Database->OpenDb().notice);
}

QString MxForm::FormFolder() const
{
    // Before a form with a path has been shown, the folder of the database's document stands in;
    // without a document the result is empty.
    if (!m_FormFolder.isEmpty())
        return m_FormFolder;
    const auto form = m_Database->FrxDocument();
    return form ? form->Path() : QString();
}

// --- elements -------------------------------------------------------------------

template <class W>
W* MxForm::LoadControl(ElementPool<W>& pool, int index)
{
    // Names the element in the manner of fxtText(3). An error is reported and turned into null, so
    // a caller must test the result before using the element.
    try {
        W* element = pool.Load(index);
        element->setObjectName(pool.Name() + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
        return element;
    } catch (const platform::Error& error) {
        common::Utility::ReportError(
            QStringLiteral("MxForm.LoadControl: Errore non previsto (") + error.description() + QLatin1Char(')'),
            false, &error);
        return nullptr;
    }
}

template <class W>
int MxForm::TakeElement(ElementPool<W>& pool, int objectIndex)
{
    // Elements in use have the numbers 0 to Counter - 1, and their Tag holds the Index of the
    // object they show. An object already drawn gets its element back, which lets a second pass
    // work on the same control. With 3 in use and no match, element 3 is loaded and tagged, and
    // the counter becomes 4.
    const QString tag = QString::number(objectIndex);
    const int inUse = pool.Counter();
    for (int i = 0; i < inUse; ++i) {
        if (pool.Item(i) && int(platform::Val(pool.Mark(i).Tag)) == objectIndex)
            return i;
    }
    // The counter moves on after the load has succeeded, so a failed load uses up no number; -1
    // tells the caller to leave the object out.
    if (!LoadControl(pool, inUse))
        return -1;
    pool.marks(inUse).Tag = tag;
    pool.setCounter(inUse + 1);
    return inUse;
}

template <class W>
QWidget* MxForm::FindInUse(const ElementPool<W>& pool, int objectIndex) const
{
    // Looks below the counter alone: elements beyond it are kept from an earlier form, and their
    // Tag may still name one of its objects.
    for (int i = 0; i < pool.Counter(); ++i) {
        if (pool.Item(i) && int(platform::Val(pool.Mark(i).Tag)) == objectIndex)
            return pool.Item(i);
    }
    return nullptr;
}

void MxForm::DrawInFrame(fx::FxControl& control, const model::SlideObject& object, double s, bool bUpdateZLevel,
                         int order)
{
    MoveScaled(control, object, s);
    if (bUpdateZLevel)
        control.setZLevel(order);
    ShowOrRepaint(control);
}

// A shape's or a text's picture, named relative to the form's folder.
void MxForm::SetObjectPicture(fx::FxControl& control, const QString& name, bool ofText)
{
    // The picture is cleared when there is no name, because the element may have shown another
    // object's picture before.
    if (name.isEmpty())
        control.setPicture(QImage());
    else
        FormDrawing::LoadObjectPicture(control, FormDrawing::FormFile(FormFolder(), name), ofText);
}

// --- layout -------------------------------------------------------------------

void MxForm::Show(std::shared_ptr<model::classFrxDocument> oForm, int eWorkMode, bool bReload, double fScaling)
{
    // Mode 0 is the first pass, which lays out the objects; in mode 1 the fields show their data
    // controls. Composition is off while the objects are handled one by one and goes on again
    // after the loop.
    if (!oForm)
        return;
    // DoEvents and the Status signal run other code that may delete the viewer. This pointer is
    // tested after them, and once it is null the method returns without touching a member.
    QPointer<MxForm> self(this);
    m_FormFolder = oForm->Path();
    m_SearchState = Browsing;
    BusyScope busy(this);
    PgsBack->setComposition(false);
    picImageButtons->hide();
    // A copy, so that the objects outlive a form emptied while events run.
    const model::classFrxDocument::Objects objects = oForm->Doc();
    const int count = int(objects.size());
    // Counting from 1 makes the progress end at 100: three objects report 33, 66 and 100. Empty
    // entries are not drawn but still count, and an empty form does not enter the loop, so nothing
    // is divided by zero.
    for (int i = 1; i <= count; ++i) {
        const auto& object = objects[size_t(i - 1)];
        if (object && FormObject::ObjType(*object) != 0) {
            ShowObj(object, true, eWorkMode, bReload, fScaling, 1);
            platform::DoEvents();
            if (!self)
                return;
        }
        emit Status(i * 100 / count);
        if (!self)
            return;
    }
    // At another scale DrawGrid does not show the grid control, so the titles are painted into its
    // frame. This waits for the end of the loop because the titles come from the text fields'
    // frames, and those fields may stand after the grid in the document.
    if (fScaling != 1 && IsGridVisible()) {
        for (const auto& object : objects)
            if (const auto* grid = dynamic_cast<const classMxObjGrid*>(object.get()))
                DrawGridTitles(*grid, fScaling);
    }
    PgsBack->setComposition(true);
    // A hidden backdrop is shown in either pass. One already shown is redrawn in the first pass
    // and left alone in the second.
    if (PgsBack->isHidden()) {
        PgsBack->setVisible(true);
        platform::DoEvents();
        if (!self)
            return;
    } else if (eWorkMode == 0) {
        PgsBack->Redraw();
    }
    if (IsGridVisible()) {
        // The frame goes up first and the grid after it, or the frame would cover the grid.
        fxtGrid->raise();
        msgGrid->raise();
    }
}

void MxForm::ShowObj(const std::shared_ptr<model::ModelObject>& oObject, bool bUpdateZLevel, int eWorkMode,
                     bool bReload, double fScaling, std::optional<int> vObjOrder)
{
    // The first pass, eWorkMode 0, lays out the kinds handled here; a later pass works on the
    // fields and the search button alone. A null object or one of kind 0 is reported and left out.
    const qint32 kind = oObject ? FormObject::ObjType(*oObject) : 0;
    if (kind == 0) {
        common::Utility::ReportError(QStringLiteral("MxForm.ShowObj: oggetto non valido"), false);
        return;
    }
    // Without an order from the caller the object gets the next number: 2 images, 3 shapes, 1 text
    // and 4 fields in use give 2 + 3 + 1 + 4 + 1 = 11. Show passes 1.
    const int order = vObjOrder ? *vObjOrder
                                : fxiImage.Counter() + fxsShape.Counter() + fxtText.Counter()
                                      + fxtTextField.Counter() + 1;
    BusyScope busy(this);
    const bool firstPass = eWorkMode == 0;
    switch (kind) {
    case model::SlideObject::KindBackground:
        if (firstPass && bReload) {
            // The viewer takes the scaled size first, because DrawBackground sizes the backdrop
            // and the background from the viewer. Its place stays.
            if (SizesToBackgroundInDesign()) {
                const auto place = FormObject::Geometry(*oObject);
                Move(Left(), top(), int(place.Width * fScaling), int(place.Height * fScaling));
            }
            DrawBackground(*oObject);
        }
        break;
    case classMxObjImageField::kObjType:
        if (firstPass) {
            ClearImages();
            if (const auto* field = dynamic_cast<const classMxObjImageField*>(oObject.get()); field && bReload)
                DrawImageField(*field, bUpdateZLevel, fScaling, order);
        }
        break;
    case model::SlideObject::KindShape:
    case model::SlideObject::KindLine:
        if (firstPass && bReload)
            DrawShape(*oObject, bUpdateZLevel, fScaling, order);
        break;
    case model::SlideObject::KindText:
        if (firstPass && bReload)
            DrawText(*oObject, bUpdateZLevel, fScaling, order);
        break;
    case classMxObjField::KindTextField:
    case classMxObjField::KindList:
    case classMxObjField::KindDropDownList:
        if (const auto* field = dynamic_cast<const classMxObjField*>(oObject.get()))
            ShowField(*field, bUpdateZLevel, eWorkMode, bReload, fScaling, order);
        break;
    case classMxObjGrid::kObjType:
        if (const auto* grid = dynamic_cast<const classMxObjGrid*>(oObject.get()); grid && firstPass && bReload)
            DrawGrid(*grid, bUpdateZLevel, fScaling);
        break;
    case model::classMxButton::kObjType:
        if (auto button = std::dynamic_pointer_cast<model::classMxButton>(oObject)) {
            // The search button shows its state again in the second pass,
            // where it stays at its level: stacked again, the drawn objects
            // would rise over the data controls that pass has just shown.
            if (firstPass && bReload)
                ShowButton(button, bUpdateZLevel, fScaling, order);
            else if (button->Id() == 6)
                ShowButton(button, false, fScaling, order);
        }
        break;
    default:
        break;
    }
}

void MxForm::Clear(bool bHideBackg)
{
    if (bHideBackg) {
        PgsBack->hide();
        fxiBackg->hide();
    }
    // Controls are hidden and kept for the next form. The sets are walked by the indexes they
    // hold, not up to a counter: a data control has the number of its field's frame, so its set
    // can have gaps, and buttons are stored by Id.
    const auto hideAll = [](auto& pool) {
        for (const int i : pool.Indexes())
            pool.Item(i)->hide();
    };
    hideAll(fxiImage);
    hideAll(fxsShape);
    hideAll(fxtText);
    hideAll(fxtTextField);
    // Buttons and data controls also move to a left position equal to the screen's width, until
    // ShowButton or ShowField places them again.
    const int away = ScreenMetrics::Width();
    for (const int i : fxsButton.Indexes()) {
        fxsButton.Item(i)->hide();
        fxsButton.Item(i)->setLeft(away);
    }
    const auto hideAway = [away](auto& pool) {
        for (const int i : pool.Indexes()) {
            QWidget* control = pool.Item(i);
            control->hide();
            control->move(ToPixels(away), control->y());
        }
    };
    hideAway(imtTextField);
    hideAway(lstListBox);
    hideAway(cboDropDownList);
    fxtGrid->hide();
    msgGrid->hide();
    // With the counters at zero, TakeElement starts again at element 0 and FindInUse finds nothing
    // until an object is drawn. Data controls need no reset, since they follow the numbers of the
    // field frames.
    fxiImage.setCounter(0);
    fxsShape.setCounter(0);
    fxtText.setCounter(0);
    fxtTextField.setCounter(0);
    // Kept elements bind nothing until a form binds them again.
    fxiImage.Unbind();
    fxtTextField.Unbind();
    imtTextField.Unbind();
    lstListBox.Unbind();
    cboDropDownList.Unbind();
}

QWidget* MxForm::GetObjViewer(const model::ModelObject* oObject)
{
    // The background and the grid have one fixed control, a button carries its own, and the others
    // are found by Index among the elements in use. For a field the result is its frame; the data
    // control inside it is found by GetControl.
    if (!FormObject::IsFormClass(oObject)) {
        common::Utility::ReportError(QStringLiteral("MxForm.GetObjViewer: oggetto non valido"), false);
        return nullptr;
    }
    const int index = FormObject::Index(*oObject);
    QWidget* found = nullptr;
    switch (FormObject::ObjType(*oObject)) {
    case model::SlideObject::KindBackground:
        return fxiBackg;
    case classMxObjImageField::kObjType:
        found = FindInUse(fxiImage, index);
        break;
    case model::SlideObject::KindShape:
    case model::SlideObject::KindLine:
        found = FindInUse(fxsShape, index);
        break;
    case model::SlideObject::KindText:
        found = FindInUse(fxtText, index);
        break;
    case classMxObjField::KindTextField:
    case classMxObjField::KindList:
    case classMxObjField::KindDropDownList:
        found = FindInUse(fxtTextField, index);
        break;
    case classMxObjGrid::kObjType:
        return fxtGrid;
    case model::classMxButton::kObjType:
        return static_cast<const model::classMxButton*>(oObject)->Viewer();
    default:
        return nullptr;
    }
    if (!found)
        common::Utility::ReportError(QStringLiteral("MxForm.GetObjViewer: nessun controllo associato all'oggetto"),
                                     false);
    return found;
}

QWidget* MxForm::GetControl(const QString& name) const
{
    const auto find = [](const auto& pool, int n) -> QWidget* {
        // An id of 0 stands for no field, as in DrawGridTitles, so a lookup for it finds nothing.
        if (n == 0)
            return nullptr;
        for (const int i : pool.Indexes()) {
            if (pool.Mark(i).WhatsThisHelpID == n)
                return pool.Item(i);
        }
        return nullptr;
    };
    // Table_7 looks for field id 7 among the lists and then among the drop-down lists. Other names
    // are read from the seventh character on, so Field_12 looks for id 12 among the text fields
    // and then among the image fields.
    const QString listPrefix = QStringLiteral("Table_");
    const qsizetype at = name.indexOf(listPrefix);
    if (at >= 0) {
        const int n = int(platform::Val(name.mid(at + listPrefix.size())));
        if (QWidget* list = find(lstListBox, n))
            return list;
        return find(cboDropDownList, n);
    }
    const int n = int(platform::Val(name.mid(6)));
    if (QWidget* field = find(imtTextField, n))
        return field;
    return find(fxiImage, n);
}

// --- drawing the objects ----------------------------------------------------------

void MxForm::DrawBackground(model::ModelObject& object)
{
    auto* background = dynamic_cast<model::classMxObjBackg*>(&object);
    if (!background)
        return;
    // Composition goes back on only if it was on before, so a call from Show, which has switched
    // it off itself, does not turn it on too early.
    const bool composing = PgsBack->Composition();
    PgsBack->setComposition(false);
    const QString file = FormDrawing::FormFile(FormFolder(), background->FileName());
    // Autosize 4 is a plain fill and 5 a gradient, which need no file; a lower value does. Since a
    // missing file changes the object itself to 4, the message does not come again at the next
    // drawing. An empty name makes the same change without a message.
    if (background->Autosize() < 4 && !platform::IsFile(file)) {
        if (!file.isEmpty())
            platform::MsgBox(QStringLiteral("Non è possibile trovare il file: ") + platform::ShownPath(file),
                             platform::MsgIcon::Exclamation);
        // Kept as a plain fill for as long as the object lives.
        background->setAutosize(4);
    }
    fxiBackg->Lock();
    fxiBackg->setFillEnabled(true);
    fxiBackg->setFillBehind(true);
    // The old picture goes and the back colour is set before the cases below, so a picture that
    // cannot be read leaves the plain back colour.
    fxiBackg->setPicture(QImage());
    fxiBackg->setBackColor(background->BackColor());
    switch (background->Autosize()) {
    case 4:
        fxiBackg->setFillMode(8);
        fxiBackg->setFillColor1(background->BackColor());
        fxiBackg->setFillColor2(background->BackColor());
        fxiBackg->setFillGSteps(2);
        fxiBackg->setFillGStyle(2);
        break;
    case 5:
        fxiBackg->setFillMode(8);
        fxiBackg->setFillColor1(background->Gradient().StartColor());
        fxiBackg->setFillColor2(background->Gradient().EndColor());
        fxiBackg->setFillGSteps(background->Gradient().Steps());
        fxiBackg->setFillGStyle(background->Gradient().Style());
        break;
    default:
        fxiBackg->setFillEnabled(false);
        fxiBackg->setFillBehind(false);
        // The object's 1 is the control's 4. The object's own 4 does not reach this line, since
        // the case above takes it as a plain fill; 0, 2 and 3 go through unchanged.
        fxiBackg->setAutosize(background->Autosize() == 1 ? 4 : background->Autosize());
        try {
            fxiBackg->setPicture(FormDrawing::ReadPictureFile(file));
        } catch (const platform::Error& error) {
            platform::MsgBox(FormDrawing::LoadFailure(file, error, false), platform::MsgIcon::Exclamation);
        }
        break;
    }
    fxiBackg->UnLock();
    // Qt holds back the resize event of a widget that is not shown, so resizeEvent cannot be
    // relied on here: these calls size the backdrop of a hidden preview viewer.
    PgsBack->Move(0, 0, Width(), Height());
    fxiBackg->Move(0, 0, Width(), Height());
    if (composing) {
        PgsBack->setComposition(true);
        PgsBack->Redraw();
    }
    fxiBackg->setZLevel(0);
    fxiBackg->setVisible(true);
}

void MxForm::DrawImageField(const classMxObjImageField& field, bool bUpdateZLevel, double s, int order)
{
    const int i = TakeElement(fxiImage, field.Index());
    if (i < 0)
        return;
    ImageFieldPicture* image = fxiImage(i);
    // eventFilter and GetControl work with this field id, while the Tag set by TakeElement holds
    // the object's Index.
    fxiImage.marks(i).WhatsThisHelpID = field.IdNumber();
    image->Lock();
    FormDrawing::ApplyBands(*image, FormDrawing::FieldBorder(*field.FxBorder()), s);
    FormDrawing::ApplyEffect(*image, field.FxEffect());
    image->setAutosize(4);
    image->setBackColor(field.BackColor());
    image->setFillMode(0);
    image->setFillColor1(field.BackColor());
    // A transparent field shows what lies under it around its picture.
    image->setBackStyle(field.Transparent() ? 0 : 1);
    image->setTransparent(field.Transparent());
    image->setTransparentColor(field.TransparentColor());
    // Takes off a picture left from an earlier use. The change mark then goes back to None, so
    // that saving does not count this as the user's deletion.
    image->setFileName(QString());
    image->setPictureChange(ImageFieldPicture::Change::None);
    image->setFillEnabled(true);
    image->setFillBehind(true);
    image->UnLock();
    DrawInFrame(*image, field, s, bUpdateZLevel, order);
}

void MxForm::DrawShape(const model::ModelObject& object, bool bUpdateZLevel, double s, int order)
{
    const auto* shape = dynamic_cast<const model::classMxObjShape*>(&object);
    if (!shape)
        return;
    const int i = TakeElement(fxsShape, shape->Index());
    if (i < 0)
        return;
    fx::FxShape* control = fxsShape(i);
    control->Lock();
    FormDrawing::ApplyShape(*control, *shape, s);
    SetObjectPicture(*control, shape->PictureFile(), false);
    control->UnLock();
    DrawInFrame(*control, *shape, s, bUpdateZLevel, order);
}

void MxForm::DrawText(const model::ModelObject& object, bool bUpdateZLevel, double s, int order)
{
    const auto* text = dynamic_cast<const model::classMxObjText*>(&object);
    if (!text)
        return;
    const int i = TakeElement(fxtText, text->Index());
    if (i < 0)
        return;
    fx::FxLabel* control = fxtText(i);
    control->Lock();
    FormDrawing::ApplyBands(*control, text->FxBorder(), s);
    // The language in force at this moment is used, so setCountry has to come before Show, as in
    // DrawFormPreview.
    FormDrawing::ApplyText(*control, *text, s, m_Country.Current());
    SetObjectPicture(*control, text->PictureFile(), true);
    control->UnLock();
    DrawInFrame(*control, *text, s, bUpdateZLevel, order);
}

QWidget* MxForm::LoadDataControl(qint32 kind, int index)
{
    // The data control gets the number of its field's frame. The kind picks the set, which leaves
    // gaps in the others: a list in frame 2 loads lstListBox(2) even when there is no
    // lstListBox(1).
    switch (kind) {
    case classMxObjField::KindTextField:
        return LoadControl(imtTextField, index);
    case classMxObjField::KindList:
        return LoadControl(lstListBox, index);
    case classMxObjField::KindDropDownList:
        return LoadControl(cboDropDownList, index);
    default:
        return nullptr;
    }
}

void MxForm::ShowField(const classMxObjField& field, bool bUpdateZLevel, int eWorkMode, bool bReload, double s,
                       int order)
{
    // In the first pass a field is a frame with the field name as its caption; in the later pass
    // the caption goes and the data control lies inside the border. Both passes reach the same
    // frame through TakeElement.
    const int i = TakeElement(fxtTextField, field.Index());
    if (i < 0)
        return;
    fx::FxLabel* frame = fxtTextField(i);
    fxtTextField.marks(i).WhatsThisHelpID = field.IdNumber();
    // DrawGridTitles reads the kind and the name from these marks, since it goes over the frames
    // and not over the objects.
    fxtTextField.marks(i).Kind = field.ObjType();
    fxtTextField.marks(i).FieldName = field.FieldName();
    QWidget* data = nullptr;
    // A preview at another scale shows no data, so no data control is loaded for it. In the first
    // pass at scale 1 the control is loaded but hidden.
    if (eWorkMode == 1 || s == 1) {
        data = LoadDataControl(field.ObjType(), i);
        if (auto* text = qobject_cast<mx3d::MxTextField*>(data)) {
            imtTextField.marks(i).WhatsThisHelpID = field.IdNumber();
            text->setEnabled(KeepsTextFieldsEnabled());
        } else if (qobject_cast<QListWidget*>(data)) {
            lstListBox.marks(i).WhatsThisHelpID = field.IdNumber();
            lstListBox.marks(i).Tag = field.FieldName();
        } else if (qobject_cast<QComboBox*>(data)) {
            cboDropDownList.marks(i).WhatsThisHelpID = field.IdNumber();
            cboDropDownList.marks(i).Tag = field.FieldName();
        }
    }
    // Every field shows where it stands, a list too: in design its frame
    // is all there is of it.
    const model::classFxBorder border = FormDrawing::FieldBorder(*field.FxBorder());
    if (eWorkMode == 0) {
        if (bReload) {
            frame->Lock();
            FormDrawing::ApplyBands(*frame, border, s);
            FormDrawing::ApplyFrameStyle(*frame, field.Alignment(), field.BackColor(), field.FontColor(),
                                         field.FontName(), field.FontSize() * s, field.FontBold(), field.FontItalic(),
                                         field.FontStrikethru(), field.FontUnderline());
            frame->UnLock();
            MoveScaled(*frame, field, s);
            if (bUpdateZLevel)
                frame->setZLevel(order);
        }
        frame->setCaption(field.FieldName());
        if (s == 1 && data)
            data->hide();
        ShowOrRepaint(*frame);
        return;
    }
    frame->setCaption(QString());
    if (!data)
        return;
    StyleDataControl(data, field);
    // A drop-down list draws its own box over the field's place, the outline
    // it shows in design beneath it.
    const bool dropDown = field.ObjType() == classMxObjField::KindDropDownList;
    const int b = FormDrawing::BorderTwips(dropDown ? *field.FxBorder() : border);
    // The control is set in by the border on each side: a field 3000 twips wide with a border of
    // 30 leaves 2940. A drop-down list keeps the height it already has, turned from pixels into
    // twips.
    const int height = dropDown ? data->height() * ScreenMetrics::kTwipsPerPixel : field.Height() - 2 * b;
    PlaceTwips(data, field.Left() + b, field.top() + b, field.Width() - 2 * b, height);
    data->raise();
    data->show();
    // Events run here can destroy the viewer, so nothing after this call may touch a member.
    platform::DoEvents();
}

void MxForm::StyleDataControl(QWidget* control, const classMxObjField& field)
{
    if (auto* text = qobject_cast<mx3d::MxTextField*>(control)) {
        text->setBackColor(quint32(field.BackColor()));
        text->setForeColor(quint32(field.FontColor()));
        text->setFontName(field.FontName().trimmed());
        text->setFontSize(field.FontSize());
        text->setFontBold(field.FontBold());
        text->setFontItalic(field.FontItalic());
        text->setFontStrikethru(field.FontStrikethru());
        text->setFontUnderline(field.FontUnderline());
        text->setAlignment(field.Alignment());
        text->setScrollBars(field.ScrollBar());
        return;
    }
    // Lists and drop-down lists are coloured through the palette: Base and Text serve the list,
    // Button and ButtonText a closed box that the style paints as a button.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, fx::ColorFromRef(field.BackColor()));
    palette.setColor(QPalette::Button, fx::ColorFromRef(field.BackColor()));
    palette.setColor(QPalette::Text, fx::ColorFromRef(field.FontColor()));
    palette.setColor(QPalette::ButtonText, fx::ColorFromRef(field.FontColor()));
    control->setPalette(palette);
    control->setFont(FieldFont(field, field.FontSize()));
}

// Lays out the frame at the scale given and the grid control inside its border. At scale 1, with a
// connection and a table name, it also runs the table's query before calling DisplyGrid.
void MxForm::DrawGrid(const classMxObjGrid& grid, bool bUpdateZLevel, double s)
{
    fxtGrid->Lock();
    FormDrawing::ApplyBands(*fxtGrid, *grid.FxBorder(), s);
    fxtGrid->setBackColor(grid.BackColorBkg());
    fxtGrid->setCaption(QString());
    fxtGrid->setPicture(QImage());
    StyleGrid(grid);
    fxtGrid->UnLock();
    MoveScaled(*fxtGrid, grid, s);
    const int b = FormDrawing::BorderTwips(*grid.FxBorder());
    // These measures are unscaled because the grid control is shown at scale 1 alone. With Left
    // 1000, Width 5000 and a border of 30 it lies at 1030 and is 4940 wide.
    msgGrid->Move(grid.Left() + b, grid.top() + b, grid.Width() - 2 * b, grid.Height() - 2 * b);
    if (bUpdateZLevel) {
        fxtGrid->setZLevel(1000);
        msgGrid->raise();
    }
    if (fxtGrid->Visible()) {
        fxtGrid->Paint();
        msgGrid->Refresh();
    } else {
        fxtGrid->setVisible(true);
        if (s == 1)
            msgGrid->show();
    }
    if (s != 1 || !m_Database->Connection())
        return;
    const QString table = m_Database->Table();
    if (table.isEmpty())
        return;
    m_Database->setCurrTable(table);
    common::ShowNotice(m_Database->ExecQuery(platform::dao::Query(table)));
    DisplyGrid();
}

void MxForm::DrawGridTitles(const classMxObjGrid& grid, double s)
{
    // The titles follow the order in which the fields took their frames. Lists and drop-down lists
    // get no column, nor does a field with id 0.
    QStringList titles;
    for (int i = 0; i < fxtTextField.Counter(); ++i) {
        const auto marks = fxtTextField.Mark(i);
        if (marks.Kind == classMxObjField::KindTextField && marks.WhatsThisHelpID != 0)
            titles << marks.FieldName;
    }
    // Sizes are scaled in twips and then turned into pixels, at least one. At 15 twips to the
    // pixel and scale 0.9, a column of 100 pixels is 1500 twips, becomes 1350 and ends as 90
    // pixels.
    const auto scaled = [s](int twips) { return std::max(1, ToPixels(FormDrawing::Scaled(twips, s))); };
    const int column = scaled(grid.ColWidth() > 0 ? grid.ColWidth() * ScreenMetrics::TwipsPerPixelX()
                                                  : msgGrid->DefaultColWidth());
    const int height = scaled(grid.RowHeight() > 0 ? grid.RowHeight() * ScreenMetrics::TwipsPerPixelY()
                                                   : msgGrid->DefaultRowHeight());
    QImage picture;
    // Without titles the picture stays null, which takes an earlier one off the frame.
    if (!titles.isEmpty()) {
        picture = QImage(column * int(titles.size()), height, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QFont font = msgGrid->Font();
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * s));
        const int lines = msgGrid->GridLinesFixed();
        for (int i = 0; i < titles.size(); ++i) {
            const QRect cell(i * column, 0, column, height);
            painter.fillRect(cell, msgGrid->BackColorFixed());
            // No view draws lines between the cells of a picture, so the full line width is drawn
            // here, as in the header row.
            GridLook::DrawLines(painter, cell, msgGrid->GridColorFixed(), lines == 0 ? 0 : msgGrid->GridLineWidth(),
                                lines);
            GridLook::DrawText(painter, cell, titles[i], font, msgGrid->ForeColorFixed(), msgGrid->TextStyleFixed());
        }
    }
    fxtGrid->setPictureAlign(0);
    fxtGrid->setPicture(picture);
}

void MxForm::StyleGrid(const classMxObjGrid& grid)
{
    // Redraw stays off until the last setting is made, so the two calls have to stay paired.
    msgGrid->setRedraw(false);
    // The object's sizes are in pixels and the grid's in twips. A size of 0 or less becomes -1,
    // where DrawGridTitles takes the grid's default. Both values are kept in members besides being
    // applied to the columns and rows that exist now.
    m_GridColWidth = grid.ColWidth() > 0 ? grid.ColWidth() * ScreenMetrics::TwipsPerPixelX() : -1;
    m_GridRowHeight = grid.RowHeight() > 0 ? grid.RowHeight() * ScreenMetrics::TwipsPerPixelY() : -1;
    for (int col = 0; col < msgGrid->Cols(); ++col)
        msgGrid->setColWidth(col, m_GridColWidth);
    for (int row = 0; row < msgGrid->Rows(); ++row)
        msgGrid->setRowHeight(row, m_GridRowHeight);
    // A stored width of 0 becomes 1; a grid without lines is told by its line style 0, not by the
    // width.
    msgGrid->setGridLineWidth(std::max<int>(1, grid.BorderWidth()));
    msgGrid->setBackColorBkg(fx::ColorFromRef(grid.BackColorBkg()));
    msgGrid->setGridColor(fx::ColorFromRef(grid.GridColor()));
    msgGrid->setGridColorFixed(fx::ColorFromRef(grid.GridColorFixed()));
    QFont font(grid.Font()->Name);
    font.setPointSizeF(std::max(1.0, grid.Font()->Size));
    font.setBold(grid.Font()->Bold);
    font.setItalic(grid.Font()->Italic);
    font.setUnderline(grid.Font()->Underline);
    font.setStrikeOut(grid.Font()->Strikethrough);
    msgGrid->setFont(font);
    msgGrid->setTextStyleFixed(grid.TextStyleFixed());
    msgGrid->setGridLinesFixed(grid.GridLinesFixed());
    msgGrid->setForeColorFixed(fx::ColorFromRef(grid.ForeColorFixed()));
    msgGrid->setBackColorFixed(fx::ColorFromRef(grid.BackColorFixed()));
    msgGrid->setTextStyle(grid.TextStyle());
    msgGrid->setGridLines(grid.GridLines());
    msgGrid->setForeColor(fx::ColorFromRef(grid.ForeColor()));
    msgGrid->setBackColor(fx::ColorFromRef(grid.BackColor()));
    msgGrid->setRedraw(true);
}

void MxForm::ShowButton(const std::shared_ptr<model::classMxButton>& button, bool bUpdateZLevel, double s, int order)
{
    const QString key = QString::number(button->Id()) + QStringLiteral("Button");
    // An entry with the same Id is dropped before the button is added, so the list holds one entry
    // for an Id however often the button is shown.
    m_Buttons.erase(std::remove_if(m_Buttons.begin(), m_Buttons.end(),
                                   [&](const auto& entry) { return entry.second->Id() == button->Id(); }),
                    m_Buttons.end());
    m_Buttons.emplace_back(key, button);
    fx::FxShape* element = LoadControl(fxsButton, button->Id());
    if (!element)
        return;
    button->setViewer(element);
    // Button 6 is thus fxsButton(6) with the tag 6Button.
    fxsButton.marks(button->Id()).Tag = key;
    button->setCountry(m_Country.Current());
    button->DisplayButtonReleased(true);
    element->Move(FormDrawing::Scaled(button->Left(), s), FormDrawing::Scaled(button->top(), s),
                  FormDrawing::Scaled(button->Width(), s), FormDrawing::Scaled(button->Height(), s));
    if (bUpdateZLevel)
        element->setZLevel(order);
    ShowOrRepaint(*element);
}

// --- focus and the lists' mouse ---------------------------------------------------------

bool MxForm::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant element = watched->property(kElementProperty);
    if (!element.isValid())
        return QWidget::eventFilter(watched, event);
    const int index = element.toInt();
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* image = qobject_cast<ImageFieldPicture*>(watched)) {
            if (image->isVisible())
                SetCurrentQuery(QStringLiteral("Field_") + QString::number(fxiImage.Mark(index).WhatsThisHelpID));
        } else if (qobject_cast<QListWidget*>(watched)) {
            SetCurrentQuery(QStringLiteral("Table_") + QString::number(lstListBox.Mark(index).WhatsThisHelpID));
        } else if (qobject_cast<QComboBox*>(watched)) {
            SetCurrentQuery(QStringLiteral("Table_") + QString::number(cboDropDownList.Mark(index).WhatsThisHelpID));
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (auto* viewport = qobject_cast<QWidget*>(watched); viewport && qobject_cast<QListWidget*>(viewport->parent())) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The mouse reaches the viewport, so the point is mapped to the list and then turned
            // into twips: at 15 twips to the pixel, pixel 20 is sent as 300.
            const QPointF at = viewport->mapTo(viewport->parentWidget(), mouse->position().toPoint());
            ForwardMouse(event->type() == QEvent::MouseButtonPress, platform::imaging::ButtonCode(mouse->button()),
                         platform::imaging::ShiftCode(mouse->modifiers()), at.x() * ScreenMetrics::kTwipsPerPixel,
                         at.y() * ScreenMetrics::kTwipsPerPixel);
        }
        break;
    default:
        break;
    }
    // The events are watched and not consumed: the base class returns false, so the control still
    // handles them.
    return QWidget::eventFilter(watched, event);
}

} // namespace dbforms
