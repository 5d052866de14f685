/*
 * Hands the stored settings to the prompt service as starting values and writes the user's choice
 * back over them. When a chooser is cancelled both methods throw before the first assignment, so
 * the settings stay as they were.
 */
#include "common/CommonDialog.h"

#include "platform/core/Error.h"
#include "platform/ui/Prompt.h"

namespace {
constexpr qint32 kEffects = 0x100;

[[noreturn]] void ThrowCancel()
{
    throw platform::Error(CommonDialog::kCancelError, QStringLiteral("Scelta annullata."),
                          QStringLiteral("CommonDialog"));
}
} // namespace

CommonDialog::CommonDialog(QObject* parent)
    : QObject(parent)
{
}

void CommonDialog::ShowColor()
{
    const auto chosen = platform::Prompts().ChooseColor(Color);
    if (!chosen)
        ThrowCancel();
    Color = *chosen;
}

void CommonDialog::ShowFont()
{
    platform::FontChoice start;
    // An empty name or a size of 0 or less keeps the default of FontChoice as the start.
    if (!FontName.isEmpty())
        start.name = FontName;
    if (FontSize > 0)
        start.size = FontSize;
    start.bold = FontBold;
    start.italic = FontItalic;
    start.strikethrough = FontStrikethru;
    start.underline = FontUnderline;
    start.color = Color;
    const bool withColor = (Flags & kEffects) != 0;
    const auto chosen = platform::Prompts().ChooseFont(start, withColor);
    if (!chosen)
        ThrowCancel();
    FontName = chosen->name;
    FontSize = chosen->size;
    FontBold = chosen->bold;
    FontItalic = chosen->italic;
    FontStrikethru = chosen->strikethrough;
    FontUnderline = chosen->underline;
    // Without the flag Color keeps its value: Flags 0x101 takes the new colour, 0x001 does not.
    if (withColor)
        Color = chosen->color;
}
