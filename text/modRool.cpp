#include "text/modRool.h"

#include "platform/richtext/ATX32.h"
#include "platform/richtext/TextAttributes.h"
#include "text/TextProgram.h"
#include "text/ToolBar.h"
#include "text/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <algorithm>

using platform::richtext::ATX32;
using platform::richtext::kMixedAttribute;
using platform::richtext::kMixedParagraph;

namespace text::modRool {

namespace {

// Sorted as the lists of the old platform sorted: as text, without regard to case.
void FillSorted(QComboBox* box, QStringList items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    box->clear();
    box->addItems(items);
}

// One attribute button of the format bar following the control's value.
void SyncButton(ToolBarButton* button, int value, int& cached)
{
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
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isSmoothlyScalable(family))
            families << family;
    families.removeDuplicates();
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
        main->CboFontName->setEditText(name.toLower());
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
    if (alignment == kMixedParagraph) {
        cache.Alignment = kMixedParagraph;
        for (int position = 11; position <= 14; ++position)
            main->tlbFormatBar->Buttons(position)->setMixedState(true);
        return;
    }
    if (alignment < 0 || alignment > 3)
        return;
    entries[alignment]->setChecked(true);
    if (alignment == cache.Alignment)
        return;
    cache.Alignment = alignment;
    // Buttons: left 11, centred 12, right 13, justified 14; the codes are
    // 0 left, 1 right, 2 centred, 3 justified.
    static constexpr int kButtonOf[] = {11, 13, 12, 14};
    for (int position = 11; position <= 14; ++position) {
        ToolBarButton* button = main->tlbFormatBar->Buttons(position);
        button->setMixedState(false);
        button->setValue(position == kButtonOf[alignment]);
    }
}

} // namespace text::modRool
