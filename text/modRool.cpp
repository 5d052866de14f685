/*
 * Keeps the format bar in step with a text control and draws a ruler through which indents, tabs
 * and width can be changed. The Sync functions touch a button only when its value differs from the
 * cache kept in the program. The ruler works on the control bound by BindRuler, which computes the
 * origin that scale, markers and tab marks are measured from. For a drag, RememberMarkers must run
 * before the markers move; an Apply function then turns the distance moved into a new value for
 * the control.
 */
#include "text/modRool.h"

#include "platform/richtext/ATX32.h"
#include "platform/richtext/TextAttributes.h"
#include "text/TextProgram.h"
#include "text/ToolBar.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"
#include "text/frmRooll.h"

#include "platform/core/ScreenMetrics.h"
#include "platform/ui/FontFamilies.h"

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QComboBox>
#include <QFontDatabase>
#include <algorithm>
#include <cstdlib>
#include <functional>

using platform::richtext::ATX32;
using platform::richtext::kMixedAttribute;
using platform::richtext::kMixedParagraph;

namespace text::modRool {

namespace {

// Sorted as the lists of the old platform sorted: as text, without regard to case.
void FillSorted(QComboBox* box, QStringList items)
{
    // Sizes are compared as text too, so "10" comes before "8" and "9" and the list ends with 72,
    // 8, 9.
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    box->clear();
    box->addItems(items);
}

// One attribute button of the format bar following the control's value.
void SyncButton(ToolBarButton* button, int value, int& cached)
{
    // The cache holds the raw value, not the pressed state: a change from one non-zero underline
    // code to another passes this test and leaves the button pressed.
    if (value == cached)
        return;
    cached = value;
    if (value == kMixedAttribute) {
        button->setMixedState(true);
        return;
    }
    button->setMixedState(false);
    button->setValue(value != 0);
}

} // namespace

void FillFontLists()
{
    frmMain* main = Program().MainWindow();
    Program().FormatBar() = FormatBarCache();
    const QStringList families =
        platform::FontFamilies([](const QString& family) { return QFontDatabase::isSmoothlyScalable(family); });
    FillSorted(main->CboFontName, families);
    FillSorted(main->CboFontDim, {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                                  QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
                                  QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                                  QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"),
                                  QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")});
}

void SyncFormatBar(const ATX32* control)
{
    if (!control)
        return;
    frmMain* main = Program().MainWindow();
    FormatBarCache& cache = Program().FormatBar();
    const QString name = control->FontName();
    const double size = control->FontSize();
    if (name != cache.FontName || size != cache.FontSize) {
        cache.FontName = name;
        cache.FontSize = size;
        main->ShowFontName(name);
        main->CboFontDim->setEditText(size == kMixedAttribute ? QString() : QString::number(size));
    }
    SyncButton(main->tlbFormatBar->Buttons(2), control->FontBold(), cache.FontBold);
    SyncButton(main->tlbFormatBar->Buttons(3), control->FontItalic(), cache.FontItalic);
    SyncButton(main->tlbFormatBar->Buttons(4), control->FontUnder(), cache.FontUnder);
    SyncButton(main->tlbFormatBar->Buttons(5), control->FontShadow(), cache.FontShadow);
}

void SyncAlignmentButtons(const ATX32* control)
{
    if (!control)
        return;
    frmMain* main = Program().MainWindow();
    QAction* const entries[] = {main->mcAlignLeft, main->mcAlignRight, main->mcAlignCenter,
                                main->mcAlignJustified};
    for (QAction* entry : entries)
        entry->setChecked(false);
    const int alignment = control->Alignment();
    FormatBarCache& cache = Program().FormatBar();
    // The mixed code is cached as well, so the next plain alignment differs from it and clears the
    // mixed state of the buttons.
    if (alignment == kMixedParagraph) {
        cache.Alignment = kMixedParagraph;
        for (int position = 11; position <= 14; ++position)
            main->tlbFormatBar->Buttons(position)->setMixedState(true);
        return;
    }
    // Other codes would index past the two tables of four.
    if (alignment < 0 || alignment > 3)
        return;
    entries[alignment]->setChecked(true);
    if (alignment == cache.Alignment)
        return;
    cache.Alignment = alignment;
    // Buttons: left 11, centred 12, right 13, justified 14; the codes are
    // 0 left, 1 right, 2 centred, 3 justified.
    static constexpr int kButtonOf[] = {11, 13, 12, 14};
    // Code 1, right, gives kButtonOf[1] = 13: that button is pressed and the other three are
    // released.
    for (int position = 11; position <= 14; ++position) {
        ToolBarButton* button = main->tlbFormatBar->Buttons(position);
        button->setMixedState(false);
        button->setValue(position == kButtonOf[alignment]);
    }
}

} // namespace text::modRool

// ---- the ruler

namespace text::modRool {

namespace {

constexpr int kTpx = platform::ScreenMetrics::kTwipsPerPixel;
// Twips in a centimetre: 1440 / 2.54, rounded.
constexpr int kCm = 567;

// A non-null answer also proves that the ruler exists, which lets callers use Ruler() without a
// check of their own.
ATX32* BoundControl()
{
    frmRooll* ruler = Ruler();
    return ruler ? ruler->Bound.data() : nullptr;
}

ATX32* DocumentControl()
{
    frmMain* main = Program().MainWindow();
    frmBuilder* builder = main ? main->Builder() : nullptr;
    return builder ? builder->ATX3h : nullptr;
}

// Mixed indents count as 0.
int OrZero(int value) { return value == kMixedParagraph ? 0 : value; }

// Moves the marker only when its position changes.
void MoveMarker(QWidget* marker, int left)
{
    if (frmRooll::LeftOf(marker) != left)
        frmRooll::MoveLeft(marker, left);
}

} // namespace

frmRooll* Ruler() { return qobject_cast<frmRooll*>(Program().RulerWindow().data()); }

frmRooll* LoadRuler()
{
    if (frmRooll* ruler = Ruler())
        return ruler;
    // Never shown: a hidden child of the main window, gone with it.
    auto* ruler = new frmRooll(Program().MainWindow());
    ruler->hide();
    Program().RulerWindow() = ruler;
    return ruler;
}

void AttachRuler(QWidget* window)
{
    frmRooll* ruler = LoadRuler();
    QWidget* host = window;
    if (auto* main = qobject_cast<QMainWindow*>(window))
        host = main->centralWidget();
    // Qt hides a widget when its parent changes, hence the show below. An unchanged host is left
    // alone.
    if (ruler->Picture1->parentWidget() != host)
        ruler->Picture1->setParent(host);
    ruler->Picture1->show();
    if (auto* main = qobject_cast<frmMain*>(window))
        main->LayOutRuler();
    ruler->Picture1->update();
}

void BindRuler(ATX32* control)
{
    frmRooll* ruler = Ruler();
    if (!ruler)
        return;
    if (!control) {
        ruler->Bound = nullptr;
        // With no control bound the bar is disabled rather than hidden, and the functions that
        // start from BoundControl return at once.
        ruler->Picture1->setEnabled(false);
        return;
    }
    ruler->Bound = control;
    ruler->Picture1->setEnabled(true);
    const int controlX = control->mapToGlobal(QPoint(0, 0)).x();
    const int barX = ruler->Picture1->mapToGlobal(QPoint(0, 0)).x();
    // The twip position on the bar where the text starts. A control 10 pixels right of the bar,
    // unscrolled, gives 13 pixels in twips, or 14 with a border. Scrolling or moving makes it
    // stale until the control is bound again.
    ruler->Origin = (controlX - barX) * kTpx + 3 * kTpx - control->ScrollHorz();
    if (control->BorderStyle() != 0)
        ruler->Origin += kTpx;
    RedrawRuler();
}

void HideRuler()
{
    frmRooll* ruler = Ruler();
    if (!ruler)
        return;
    BindRuler(nullptr);
    // The program's pointer is cleared before the deletion, so Ruler() answers null by the time
    // LayOutRuler runs.
    Program().RulerWindow() = nullptr;
    delete ruler;
    if (frmMain* main = Program().MainWindow())
        main->LayOutRuler();
}

void RedrawRuler()
{
    frmRooll* ruler = Ruler();
    if (!ruler)
        return;
    DrawRulerScale();
    ShowTabAlignment();
    PlaceRulerMarkers();
    DrawTabStops();
    ruler->Picture1->update();
}

void RulerTextChanged(int mask, int, int)
{
    switch (mask) {
    case 11:
        PlaceRulerMarkers();
        break;
    case 9: {
        frmRooll* ruler = Ruler();
        ATX32* control = DocumentControl();
        // The scale is repainted only when its tab ticks are out of date; marks and markers are
        // renewed in any case.
        if (ruler && control && control->TabStep() != ruler->CachedTabStep)
            DrawRulerScale();
        DrawTabStops();
        PlaceRulerMarkers();
        break;
    }
    case 7:
    case 12:
        // Binding again recomputes the origin and redraws the whole ruler; a null document control
        // unbinds it.
        if (Ruler())
            BindRuler(DocumentControl());
        break;
    default:
        break;
    }
}

void DrawRulerScale()
{
    frmRooll* ruler = Ruler();
    if (!ruler)
        return;
    QWidget* bar = ruler->Picture1;
    const int barWidth = bar->width() * kTpx;
    const int screen = std::max(bar->width(), platform::ScreenMetrics::SizeInPixels().width());
    QImage canvas(std::max(1, screen), std::max(1, bar->height()), QImage::Format_RGB32);
    canvas.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&canvas);
    painter.drawImage(QRect(0, 0, ruler->W0, bar->height()), ruler->Picture2);
    const int scaleStart = ruler->W0 * kTpx;
    frmRooll::MoveLeft(ruler->Shape2, scaleStart);
    painter.drawImage(QRect(ruler->W0, 0, canvas.width() - ruler->W0, bar->height()), ruler->picture3);

    const auto px = [](double twips) { return int(std::lround(twips / kTpx)); };
    const int o = ruler->Origin;
    const int top = px(ruler->T);
    const int height = px(ruler->B);
    painter.setPen(Qt::black);
    painter.setFont(bar->font());
    ruler->ScaleNumbers.clear();
    // The first centimetre mark to draw: the origin itself, or, when that lies left of the bar,
    // the first mark on the bar. With an origin of -1000, 1000 % 567 = 433 and u = 567 - 433 =
    // 134, which is 1134 twips, two centimetres, from the origin.
    double u = o >= 1 ? o : 0;
    if (o < 0)
        u = kCm - std::abs(o) % kCm;
    // The run goes past the bar's width because a half-centimetre tick is drawn to the left of its
    // number and may still be on the bar.
    for (; u <= barWidth + kCm + 283.5; u += kCm) {
        // Half a centimetre is added so that the division rounds to the nearest number: 134 + 1000
        // + 283.5 gives 1418, and 1418 / 567 = 2.
        const int n = int(std::lround(u - o + 283.5)) / kCm;
        const int half = int(std::lround(u - 283.5 - kTpx));
        const int full = int(std::lround(u - kTpx));
        if (half > scaleStart)
            painter.drawLine(px(half), top + height / 2, px(half), top + height - 1);
        if (full > scaleStart)
            painter.drawLine(px(full), top, px(full), top + height - 1);
        if (u > scaleStart) {
            painter.drawText(QRect(px(u), top, 40, height), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
            ruler->ScaleNumbers.emplace_back(int(u), n);
        }
    }
    if (ruler->Bound)
        ruler->CachedTabStep = ruler->Bound->TabStep();
    // A step of 0 would keep the loop from ending. With nothing bound, the last known step is
    // used.
    if (ruler->CachedTabStep > 0) {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        for (int tick = o; tick <= barWidth; tick += ruler->CachedTabStep) {
            const int x = px(tick - kTpx);
            painter.drawLine(x, top + height + 1, x, top + height + 3);
        }
        painter.setPen(Qt::black);
    }
    painter.end();
    ruler->Canvas = canvas;
    bar->update();
}

void ShowTabAlignment()
{
    frmRooll* ruler = Ruler();
    if (!ruler)
        return;
    const int alignment = ruler->Bound ? ruler->Bound->TabAlignment(-1) : 0;
    frmRooll::MoveLeft(ruler->tabtv, ruler->TabStrokeLeft[alignment == 0 ? 0 : alignment == 1 ? 1 : 2]);
}

void CycleTabAlignment()
{
    ATX32* control = BoundControl();
    if (!control)
        return;
    // Index -1 is the setting shown by ShowTabAlignment, not a tab of the text, whose indexes
    // start at 0. It cycles 0, 1, 2, 0.
    control->setTabAlignment(-1, (control->TabAlignment(-1) + 1) % 3);
    ShowTabAlignment();
}

void PlaceRulerMarkers()
{
    frmRooll* ruler = Ruler();
    ATX32* control = BoundControl();
    if (!control)
        return;
    const int o = ruler->Origin;
    const int li = OrZero(control->LeftIndent());
    MoveMarker(ruler->Lefti, li + o - ruler->H);
    const int first = control->FirstLineIndent();
    // The first-line indent is relative to the left indent: 567 and 283 put the marker 850 twips
    // from the origin, before H is taken off. When it is mixed, the marker sits on the left
    // indent.
    MoveMarker(ruler->FirstLi, first == kMixedParagraph ? li + o - ruler->H : li + first + o - ruler->H);
    MoveMarker(ruler->docw, o + control->DocWidth());
    MoveMarker(ruler->righti, o + control->DocWidth() - OrZero(control->RightIndent()) - ruler->H);
}

void DrawTabStops()
{
    frmRooll* ruler = Ruler();
    ATX32* control = BoundControl();
    if (!control)
        return;
    const int count = control->TabCount();
    int alignment = 0;
    // Marks are numbered from 1 because 0 is the pattern they are copied from; the control counts
    // its tabs from 0.
    for (int i = 1; i <= count; ++i) {
        try {
            alignment = control->TabAlignment(i - 1);
        } catch (...) {
            // The previous tab's alignment stands.
        }
        int location = 0;
        try {
            location = control->TabLocations(i - 1);
        } catch (...) {
            continue;
        }
        for (auto* marks : {&ruler->tabv, &ruler->tabh}) {
            if (marks->IsLoaded(i))
                continue;
            QFrame* pattern = (*marks)(0);
            auto* mark = new QFrame(ruler->Picture1);
            mark->setAutoFillBackground(true);
            mark->setPalette(pattern->palette());
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
            mark->setGeometry(pattern->geometry());
            marks->Adopt(i, mark);
            mark->show();
        }
        // Only tabv is shifted against tabh: by 0, 2 or 4 pixels for the alignments 0, 1 and 2.
        const int shift = alignment == 1 ? 2 * kTpx : alignment == 2 ? 4 * kTpx : 0;
        frmRooll::MoveLeft(ruler->tabv(i), ruler->Origin + location + shift);
        frmRooll::MoveLeft(ruler->tabh(i), ruler->Origin + location);
    }
    // The marks beyond the tabs are unloaded.
    for (auto* marks : {&ruler->tabv, &ruler->tabh})
        for (int index : marks->Indexes())
            if (index > count)
                delete (*marks)(index);
    ruler->TabMarksShown = count;
}

void AddTabStop(int position)
{
    if (ATX32* control = BoundControl())
        control->TabAdd(position);
}

void DeleteTabStop(int position)
{
    if (ATX32* control = BoundControl())
        control->TabDel(position);
}

void IncreaseTabStep()
{
    if (ATX32* control = BoundControl()) {
        // Two pixels a call. The scale is redrawn because its grey ticks are spaced by this step.
        control->setTabStep(control->TabStep() + 2 * kTpx);
        DrawRulerScale();
    }
}

void DecreaseTabStep()
{
    if (ATX32* control = BoundControl()) {
        control->setTabStep(control->TabStep() - 2 * kTpx);
        DrawRulerScale();
    }
}

void RememberMarkers()
{
    frmRooll* ruler = Ruler();
    if (!ruler)
        return;
    // The starting places of a drag. The Apply functions take their distances from these, so a
    // call during the drag would lose the part already moved.
    ruler->F0 = frmRooll::LeftOf(ruler->FirstLi);
    ruler->L0 = frmRooll::LeftOf(ruler->Lefti);
    ruler->R0 = frmRooll::LeftOf(ruler->righti);
    ruler->D0 = frmRooll::LeftOf(ruler->docw);
}

namespace {

// Applies a finished drag to the bound control, then places the markers.
void ApplyDrag(const std::function<void(const frmRooll&, ATX32&)>& apply)
{
    ATX32* control = BoundControl();
    if (!control)
        return;
    apply(*Ruler(), *control);
    // The control may hold another value than the marker showed, so the markers are placed again
    // from the control.
    PlaceRulerMarkers();
}

} // namespace

void ApplyFirstLineIndent()
{
    ApplyDrag([](const frmRooll& ruler, ATX32& control) {
        // The distance is added to the old value: 200 with a marker dragged from 500 to 650 gives
        // 350.
        control.setFirstLineIndent(OrZero(control.FirstLineIndent()) + frmRooll::LeftOf(ruler.FirstLi) - ruler.F0);
    });
}

void ApplyHangingIndent()
{
    // The left indent moves and the first line keeps its place.
    ApplyDrag([](const frmRooll& ruler, ATX32& control) {
        // Moved by 300, a left indent of 567 with a first line of 0 becomes 867 and -300: the
        // first line still starts at 567.
        const int moved = frmRooll::LeftOf(ruler.Lefti) - ruler.L0;
        control.setFirstLineIndent(OrZero(control.FirstLineIndent()) - moved);
        control.setLeftIndent(OrZero(control.LeftIndent()) + moved);
    });
}

void ApplyLeftIndent()
{
    ApplyDrag([](const frmRooll& ruler, ATX32& control) {
        // The first line is relative to this indent and moves along with it.
        control.setLeftIndent(OrZero(control.LeftIndent()) + frmRooll::LeftOf(ruler.Lefti) - ruler.L0);
        if (control.FirstLineIndent() == kMixedParagraph)
            control.setFirstLineIndent(0);
    });
}

void ApplyRightIndent()
{
    ApplyDrag([](const frmRooll& ruler, ATX32& control) {
        // The sign is reversed because a marker dragged left widens the indent: 600 and a move of
        // -150 give 750.
        control.setRightIndent(OrZero(control.RightIndent()) - (frmRooll::LeftOf(ruler.righti) - ruler.R0));
    });
}

void ApplyDocWidth()
{
    ApplyDrag([](const frmRooll& ruler, ATX32& control) {
        // PlaceRulerMarkers then shifts the right indent marker too, as it is measured from this
        // width.
        control.setDocWidth(control.DocWidth() + frmRooll::LeftOf(ruler.docw) - ruler.D0);
    });
}

void FocusDocument()
{
    frmMain* main = Program().MainWindow();
    if (main && main->Builder() && !main->Builder()->Caption().isEmpty())
        main->Builder()->ATX3h->setFocus();
}

} // namespace text::modRool
