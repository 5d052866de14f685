/*
 * Hands the stored colour and font settings to the prompt service and builds help paths from the
 * stored help fields. ShowColor and ShowFont write back only after an answer, so a cancelled
 * chooser throws with the old settings intact. ShowHelp shows a message box for a missing file,
 * folder or page, and a cancelled search just returns. HelpPage's suite paths become host paths
 * only for the disk checks, the search and the window.
 */
#include "platform/ui/CommonDialog.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/HelpIndex.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/Prompt.h"

#include <QFileInfo>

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
    // An empty name or a size of 0 leaves FontChoice's own default in place.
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
    // Without the flag the returned colour is dropped, while the returned underline and
    // strikethrough are kept either way.
    if (withColor)
        m_Color = chosen->color;
}

QString CommonDialog::HelpPage() const
{
    const QString file = m_HelpFile.trimmed();
    if (file.isEmpty() || m_HelpCommand == kHelpQuit)
        return QString();
    // The folder of the pages: the help file's name without its extension.
    const qsizetype name = file.lastIndexOf(QLatin1Char('\\')) + 1;
    // A dot counts only after the name's first character: in "C:\Brevano.5\Text" the dot is at 10
    // and the name at 13, so the path stays whole. Without a backslash the name starts at 0.
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString folder = dot > name ? file.left(dot) : file;
    // Any command left here but kHelpContext, the initial 0 included, gives the contents page.
    const QString page = m_HelpCommand == kHelpContext ? QString::number(m_HelpContext) + QStringLiteral(".html")
                                                       : QStringLiteral("index.html");
    return folder + QLatin1Char('\\') + page;
}

void CommonDialog::ShowHelp()
{
    // Tested before HelpPage, whose empty answer for quit would otherwise bring up the message
    // about the help file.
    if (m_HelpCommand == kHelpQuit)
        return;
    QString page = HelpPage();
    if (page.isEmpty()) {
        MsgBox(QStringLiteral("Non è stato indicato il file della guida."), MsgIcon::Exclamation);
        return;
    }
    if (m_HelpCommand == kHelpPartialKey) {
        // The search runs over the pages of the help's folder; the topic
        // chosen is the page opened.
        const QString folder = page.left(page.lastIndexOf(QLatin1Char('\\')));
        const QString hostFolder = HostPath(folder);
        if (!QFileInfo(hostFolder).isDir()) {
            MsgBox(QStringLiteral("Impossibile trovare la guida ") + ShownPath(folder) + QLatin1Char('.'),
                   MsgIcon::Exclamation);
            return;
        }
        const auto chosen = Prompts().SearchHelp(HelpIndex::Load(hostFolder));
        if (!chosen)
            return;
        page = folder + QLatin1Char('\\') + *chosen;
    }
    // The suite's own help window shows the page, as the help of every
    // program of the suite: one window, never a browser beside it.
    const QString hostPage = HostPath(page);
    if (!QFileInfo(hostPage).isFile()) {
        MsgBox(QStringLiteral("Impossibile trovare la pagina della guida ") + ShownPath(page) + QLatin1Char('.'),
               MsgIcon::Exclamation);
        return;
    }
    ShowHelpWindow(hostPage);
}

} // namespace platform
