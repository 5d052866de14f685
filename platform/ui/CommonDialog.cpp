#include "platform/ui/CommonDialog.h"

#include "platform/core/Error.h"
#include "platform/ui/Prompt.h"

namespace platform {

namespace {
constexpr qint32 kEffects = 0x100;

[[noreturn]] void ThrowCancel()
{
    throw Error(CommonDialog::kCancelError, QStringLiteral("Scelta annullata."), QStringLiteral("CommonDialog"));
}
} // namespace

CommonDialog::CommonDialog(QObject* parent)
    : QObject(parent)
{
}

void CommonDialog::ShowColor()
{
    const auto chosen = Prompts().ChooseColor(m_Color);
    if (!chosen)
        ThrowCancel();
    m_Color = *chosen;
}

void CommonDialog::ShowFont()
{
    FontChoice start;
    if (!m_FontName.isEmpty())
        start.name = m_FontName;
    if (m_FontSize > 0)
        start.size = m_FontSize;
    start.bold = m_FontBold;
    start.italic = m_FontItalic;
    start.strikethrough = m_FontStrikethru;
    start.underline = m_FontUnderline;
    start.color = m_Color;
    const bool withColor = (m_Flags & kEffects) != 0;
    const auto chosen = Prompts().ChooseFont(start, withColor);
    if (!chosen)
        ThrowCancel();
    m_FontName = chosen->name;
    m_FontSize = chosen->size;
    m_FontBold = chosen->bold;
    m_FontItalic = chosen->italic;
    m_FontStrikethru = chosen->strikethrough;
    m_FontUnderline = chosen->underline;
    if (withColor)
        m_Color = chosen->color;
}

} // namespace platform
