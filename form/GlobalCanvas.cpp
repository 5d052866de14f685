// The canvas's place, the selection, the undo copy.
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"

#include "common/classCountry.h"
#include "controls/MxPanel.h"
#include "dbforms/FormObject.h"
#include "form/MxForm.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjImageField.h"
#include "model/SlideObject.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjText.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "designer/ToolPictures.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QMenu>

namespace form::Global {

namespace {

// Keeps track of which form object is selected and where the form's canvas stands in the main
// window. The selection is a position in Program().SelectedObject, counted from 1, with -1 for
// none; SelectFormObject writes it and SelectedFormObject turns it back into an object through
// FormObjectAt. Position 1 is treated as the background, and its size decides the size of the
// canvas window. Object places are in twips and Qt widgets in pixels, so kTpp converts between the
// two. SelectFormObject also sets the menus, status cells and handles, so it is called again when
// the selected object changes.
constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;

// The status cell's picture of a form object's kind.
QPixmap KindPicture(qint32 kind)
{
    // The picture numbers follow the kinds only for 1, 3, 4 and 5; kind 11 takes picture 2. The
    // designer:: prefix is needed, since the bare name would call this function again.
    switch (kind) {
    case 1: return designer::KindPicture(1);
    case 3: return designer::KindPicture(3);
    case 4: return designer::KindPicture(4);
    case 5: return designer::KindPicture(5);
    case 11: return designer::KindPicture(2);
    case 12: return designer::ToolIcon(designer::ToolPicture::Grid).pixmap(20, 20);
    case 13: return designer::ToolIcon(designer::ToolPicture::List).pixmap(20, 20);
    case 14: return designer::ToolIcon(designer::ToolPicture::DropList).pixmap(20, 20);
    case 10: return designer::ToolIcon(designer::ToolPicture::TextField).pixmap(20, 20);
    default: return designer::ToolIcon(designer::ToolPicture::Text).pixmap(16, 16);
    }
}

} // namespace

// Positions count from 1 and the vector from 0, so position 3 reads element 2. No document, 0, -1
// or a position past the end all give null, which lets callers pass SelectedObject without
// checking it first.
std::shared_ptr<model::ModelObject> FormObjectAt(int position)
{
    const auto& document = Program().Document;
    if (!document || position < 1 || position > int(document->Doc().size()))
        return nullptr;
    return document->Doc()[size_t(position - 1)];
}

// With nothing selected the position is -1, which fails the range check in FormObjectAt and comes
// back as null.
std::shared_ptr<model::ModelObject> SelectedFormObject()
{
    return FormObjectAt(Program().SelectedObject);
}

// The base class has no common setters for the place here, so the two families are tried in turn.
// An object of neither family keeps its place without any notice.
void SetPlace(model::ModelObject& object, const dbforms::FormObject::Rect& place)
{
    if (auto* slide = dynamic_cast<model::SlideObject*>(&object)) {
        slide->setLeft(place.Left);
        slide->setTop(place.top);
        slide->setWidth(place.Width);
        slide->setHeight(place.Height);
    } else if (auto* button = dynamic_cast<model::classMxButton*>(&object)) {
        button->setLeft(place.Left);
        button->setTop(place.top);
        button->setWidth(place.Width);
        button->setHeight(place.Height);
    }
}

// Gives the canvas window the background's size and centres it in the room that is left. Does
// nothing unless the object at position 1 really is of kind 1.
void CenterFormCanvas(bool fromTheTop)
{
    frmMain* main = Program().MainWindow();
    const auto background = FormObjectAt(1);
    if (!main || !background || dbforms::FormObject::ObjType(*background) != 1)
        return;
    const auto place = dbforms::FormObject::Geometry(*background);
    const int width = place.Width / kTpp;
    const int height = place.Height / kTpp;
    // The room the area gives the page: a page wider or taller than the
    // area takes a scroll bar, which takes its share of the room.
    QMdiArea* area = main->mdiArea;
    // The bars go back to zero before their values are read for the window's place below.
    if (fromTheTop) {
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
    }
    QSize room(main->InnerWidth() / kTpp, main->InnerHeight() / kTpp);
    const int barHeight = area->horizontalScrollBar()->sizeHint().height();
    const int barWidth = area->verticalScrollBar()->sizeHint().width();
    // Each bar can bring on the other, so the width is tested twice. With a room of 800 x 600,
    // bars of 16 and a page of 790 x 700, the width fits at first, the height does not, and the
    // vertical bar leaves 784, so the horizontal bar is needed too. The room ends as 784 x 584.
    bool across = width > room.width();
    const bool down = height > room.height() - (across ? barHeight : 0);
    across = across || (down && width > room.width() - barWidth);
    room -= QSize(down ? barWidth : 0, across ? barHeight : 0);
    const int roomHeight = room.height() * kTpp;
    const int roomWidth = room.width() * kTpp;
    // Half the free height goes above the page: a room of 9000 and a page of 7200 give 900. A page
    // taller than the room gives a negative value, which the button's test below relies on.
    int top = int(platform::RoundHalfEven((roomHeight - place.Height) / 2.0));
    // 195 twips come off the free width before it is halved, so the page stands about 97 twips to
    // the left of the exact middle.
    int left = int(platform::RoundHalfEven((roomWidth - place.Width - 195) / 2.0));
    main->tlbShiftArea->setChecked(false);
    // Must be read before top is raised to 0 in the next step; after that it could not be negative
    // and the button would stay disabled.
    main->tlbShiftArea->setEnabled(top < 0);
    top = qMax(top, 0);
    left = qMax(left, 0);
    // The area keeps the page where the user scrolled it: its scroll bars
    // count from the page's place, which moves by what they scrolled.
    QMdiSubWindow* window = main->BuilderWindow();
    // For example, left at 0 with the horizontal bar at 40 puts the window at x = -40.
    window->setGeometry(left / kTpp - area->horizontalScrollBar()->value(),
                        top / kTpp - area->verticalScrollBar()->value(), width, height);
    main->Builder()->resize(width, height);
}

// Moves the page up or down only; its horizontal place is left as it is.
void CenterBuilder(bool showLower)
{
    frmMain* main = Program().MainWindow();
    if (!main || !main->BuilderActive())
        return;
    // A page taller than the area scrolls to its foot or back to its top.
    QScrollBar* bar = main->mdiArea->verticalScrollBar();
    // A bar with a range means there is something to scroll, so the bar moves and the window
    // itself is not repositioned.
    if (bar->maximum() > bar->minimum()) {
        bar->setValue(showLower ? bar->maximum() : bar->minimum());
        return;
    }
    QMdiSubWindow* window = main->BuilderWindow();
    const int inner = main->InnerHeight();
    const int height = window->height() * kTpp;
    // With 9000 twips of room and a page of 7500, the lower place is 1500 and the centred one 750.
    // Only the centred place is held at 0 or more.
    int top = showLower ? inner - height : int(platform::RoundHalfEven((inner - height) / 2.0));
    if (!showLower)
        top = qMax(top, 0);
    window->move(window->x(), platform::ScreenMetrics::TwipsToPixels(top));
}

void SelectFormObject(int position)
{
    FormProgram& program = Program();
    frmMain* main = program.MainWindow();
    const auto object = FormObjectAt(position);
    // A position without an object is stored as -1, so a stale number never stays behind. This
    // happens even when there is no main window to update.
    program.SelectedObject = object ? position : -1;
    if (!main)
        return;
    if (!object) {
        for (mx3d::MxPanel* cell : {main->pnlStatusOrder, main->pnlStatusObject, main->pnlStatusMsg}) {
            cell->setCaption(QString());
            cell->setPicture(QPixmap());
        }
        main->ClearPlaceCells();
        main->mnuObjects->setEnabled(false);
        // With nothing selected these commands have nothing to work on.
        for (QAction* item : {main->mnuEditCut, main->mnuEditCopy, main->mnuEditDelete, main->mnuEditGraphEditor})
            item->setEnabled(false);
        return;
    }
    // The commands are switched on for the general case first; the switch below then takes back
    // what a kind does not allow, so it has to come after this.
    for (QAction* item : {main->mnuEditCut, main->mnuEditCopy, main->mnuObjectsBorder})
        item->setEnabled(true);
    // The background cannot be deleted.
    main->mnuEditDelete->setEnabled(position != 1);
    main->mnuObjects->setEnabled(true);
    main->mnuEditGraphEditor->setEnabled(false);
    // All the kinds' entries are hidden, so that each case needs to show only its own and none is
    // left from the previous selection.
    for (QAction* kind : {main->mnuObjectsImage, main->mnuObjectsTextField, main->mnuObjectsGrid,
                          main->mnuObjectsListBox, main->mnuObjectsDropDownList, main->mnuObjectsText,
                          main->mnuObjectsLine, main->mnuObjectsBackg, main->mnuObjectsShape, main->mnuObjectsButton})
        kind->setVisible(false);

    const qint32 kind = dbforms::FormObject::ObjType(*object);
    QString order = QString::number(position);
    QString caption;
    QString message;
    bool keepMessage = false;
    const QString index = QString::number(dbforms::FormObject::Index(*object));
    // Fields are labelled by their IdNumber, the other numbered kinds by their index; an object
    // that is no field gives 0.
    auto fieldNumber = [&] {
        const auto* field = dynamic_cast<const dbforms::FieldObject*>(object.get());
        return QString::number(field ? field->IdNumber() : 0);
    };
    // The two field classes each have their own FieldName, hence two casts; other objects give an
    // empty name.
    auto fieldName = [&]() -> QString {
        if (const auto* field = dynamic_cast<const dbforms::classMxObjField*>(object.get()))
            return field->FieldName();
        if (const auto* image = dynamic_cast<const dbforms::classMxObjImageField*>(object.get()))
            return image->FieldName();
        return QString();
    };
    switch (kind) {
    case 1:
        main->mnuObjectsBackg->setVisible(true);
        main->mnuEditGraphEditor->setEnabled(true);
        main->mnuEditCut->setEnabled(false);
        main->mnuObjectsBorder->setEnabled(false);
        order = QStringLiteral("1");
        caption = QStringLiteral("Sfondo");
        // The static casts in this switch rely on the kind number matching the object's class.
        message = static_cast<const model::classMxObjBackg&>(*object).FileName() + QLatin1Char(' ');
        break;
    case 10:
        main->mnuObjectsTextField->setVisible(true);
        // Kinds 10, 11, 13 and 14 can be neither cut nor copied; PasteObject does not accept them
        // either.
        main->mnuEditCut->setEnabled(false);
        main->mnuEditCopy->setEnabled(false);
        caption = QStringLiteral("Campo Testo") + fieldNumber();
        message = fieldName() + QLatin1Char(' ');
        break;
    case 11:
        main->mnuObjectsImage->setVisible(true);
        main->mnuEditGraphEditor->setEnabled(true);
        main->mnuEditCut->setEnabled(false);
        main->mnuEditCopy->setEnabled(false);
        caption = QStringLiteral("Immagine") + fieldNumber();
        message = fieldName() + QLatin1Char(' ');
        break;
    case 12:
        main->mnuObjectsGrid->setVisible(true);
        caption = QStringLiteral("Griglia");
        // The grid leaves the message cell showing what it showed before.
        keepMessage = true;
        break;
    case 13:
        main->mnuObjectsListBox->setVisible(true);
        main->mnuEditCut->setEnabled(false);
        main->mnuEditCopy->setEnabled(false);
        caption = QStringLiteral("Lista") + index;
        message = fieldName();
        break;
    case 14:
        main->mnuObjectsDropDownList->setVisible(true);
        main->mnuEditCut->setEnabled(false);
        main->mnuEditCopy->setEnabled(false);
        caption = QStringLiteral("Lista a Disc") + index;
        message = fieldName();
        break;
    case 5:
        main->mnuObjectsText->setVisible(true);
        caption = QStringLiteral("Campo Testo") + index;
        message = common::classCountry::FilterText(static_cast<const model::classMxObjText&>(*object).Text().trimmed(),
                                                   main->Builder()->mxfForm->Country())
            + QLatin1Char(' ');
        break;
    case 3:
        main->mnuObjectsShape->setVisible(true);
        main->mnuObjectsBorder->setEnabled(false);
        caption = QStringLiteral("Figura") + index;
        break;
    case 4:
        main->mnuObjectsLine->setVisible(true);
        main->mnuObjectsBorder->setEnabled(false);
        caption = QStringLiteral("Linea") + index;
        break;
    case 15:
        main->mnuObjectsButton->setVisible(true);
        main->mnuObjectsBorder->setEnabled(false);
        caption = QStringLiteral("Pulsante");
        message = ButtonCaption(static_cast<const model::classMxButton&>(*object).Id());
        break;
    default:
        break;
    }
    main->pnlStatusOrder->setCaption(order);
    main->pnlStatusObject->setCaption(caption);
    main->pnlStatusObject->setPicture(KindPicture(kind));
    if (!keepMessage)
        main->pnlStatusMsg->setCaption(message);
    const auto place = dbforms::FormObject::Geometry(*object);
    main->SetPlaceCells(place.Left / kTpp, place.top / kTpp, place.Width / kTpp, place.Height / kTpp);
    // The background at position 1 gets no handles.
    main->Builder()->ShowHandles(position > 1);
}

} // namespace form::Global
