/*
 * Shows the object held in a rich-text file and opens it on a double-click. The control is
 * normally protected; setFileName and Save switch it to the working protection, do their work and
 * switch it back. Both also manage the changed flag, which is what Modified reports, while
 * LayOutContent puts back the value it found. A failed load is remembered in m_loadFailed, and
 * Save then refuses to write changes, so that an emptied viewer does not replace the file.
 */
#include "runtime/MxWinOle.h"

#include "common/ObjectEditing.h"
#include "common/Utility.h"
#include "platform/core/Error.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxColor.h"
#include "platform/fx/FxPicture.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/TextFile.h"
#include "platform/ui/Prompt.h"

#include <QEvent>
#include <QMouseEvent>

namespace runtime {

namespace {

using platform::ScreenMetrics;
using platform::richtext::ATX32;

// The control's play and edit settings and the display settings of its
// layout.
constexpr int kSettingOption = 1;
constexpr int kPlaySetting = -32000;
constexpr int kEditSetting = 0;
// The document has this width at any window size, so resizing does not wrap its contents anew.
constexpr int kWrapTwips = 16000;

} // namespace

MxWinOle::MxWinOle(QWidget* parent)
    : WindowViewer(parent)
    , m_atxOle(new ATX32(this))
{
    m_atxOle->setObjectName(QStringLiteral("atxOle"));
    m_atxOle->setBorderStyle(0);
    m_atxOle->setWriteProtect(kProtected);
    m_atxOle->viewport()->installEventFilter(this);
    m_editing = new common::ObjectEditing(*m_atxOle);
    ForwardFrameMouse();
    LayOutContent();
}

MxWinOle::~MxWinOle() = default;

void MxWinOle::setBackColor(qint32 color)
{
    m_atxOle->setBackColor(platform::fx::RefFromColor(platform::fx::ColorFromRef(quint32(color))));
}

bool MxWinOle::Modified() const
{
    return m_atxOle->DataChanged();
}

QString MxWinOle::FileName() const
{
    return m_atxOle->FileName();
}

void MxWinOle::setFileName(const QString& file)
{
    m_atxOle->setWriteProtect(kWorking);
    // The objects open for the file before are let go.
    delete m_editing;
    // A reference taken earlier from Editing() ends with the old object and must be fetched again
    // after this.
    m_editing = new common::ObjectEditing(*m_atxOle);
    m_atxOle->ClearText();
    m_atxOle->setTextFileType(platform::richtext::TypeAtx);
    m_atxOle->setFileName(file);
    m_loadFailed = false;
    try {
        m_atxOle->LoadFile();
    } catch (const platform::Error& error) {
        // Shown empty and framed; the log says why.
        m_loadFailed = true;
        // Drops whatever was read before the error. The error stops here, so a caller learns of it
        // from LoadFailed(), whereas the text viewer throws it on.
        m_atxOle->ClearText();
        common::Utility::ReportError(QStringLiteral("MxWinOle.FileName: Errore ") + QString::number(error.number())
                                         + QStringLiteral(" (") + error.description() + QStringLiteral(")."),
                                     true);
    }
    // Clearing and loading may mark the content as changed; without the reset a newly set file
    // could count as modified.
    m_atxOle->setDataChanged(false);
    m_atxOle->setSelStart(0);
    m_atxOle->setWriteProtect(kProtected);
    LayOutContent();
}

bool MxWinOle::Save()
{
    const QString file = m_atxOle->FileName();
    // Tested before the failed load: an unchanged object counts as saved even if its file could
    // not be read.
    if (!m_atxOle->DataChanged())
        return true;
    if (m_loadFailed) {
        platform::MsgBox(QStringLiteral("Il file ") + platform::ShownPath(file)
                             + QStringLiteral(" non è stato caricato correttamente: l'oggetto non viene salvato."),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    m_atxOle->setWriteProtect(kWorking);
    m_atxOle->setSelStart(0);
    // The control writes its selection, so everything has to be selected before SaveFile.
    m_atxOle->setSelLength(m_atxOle->TextLength());
    m_atxOle->setTextFileType(platform::richtext::TypeAtx);
    bool saved = true;
    try {
        // An error from either call leaves the changed flag set, so the content still counts as
        // unsaved.
        CheckWritable(file);
        m_atxOle->SaveFile();
    } catch (const platform::Error& error) {
        saved = false;
        ReportSaveError(file, error);
    }
    m_atxOle->setSelStart(0);
    if (saved)
        m_atxOle->setDataChanged(false);
    m_atxOle->setScrollVert(0);
    m_atxOle->setWriteProtect(kProtected);
    return saved;
}

void MxWinOle::setScrollBars(int code)
{
    if (code < 0 || code > 3)
        return;
    m_scrollBars = code;
    // The code is read as two bits: 2 gives the horizontal bar 1 and the vertical bar 2, and 3
    // gives both 2.
    m_atxOle->setScrollBarHorz((code & 1) ? 2 : 1);
    m_atxOle->setScrollBarVert((code & 2) ? 2 : 1);
}

void MxWinOle::setPlayMode(bool play)
{
    m_playMode = play;
    m_atxOle->setOption(kSettingOption, play ? kPlaySetting : kEditSetting);
    m_atxOle->setPlayMode(play);
}

void MxWinOle::setTranspBackg(bool transparent)
{
    m_atxOle->setBackStyle(transparent ? 0 : 1);
}

void MxWinOle::LayOutContent()
{
    // Setting the document width may raise the flag; if it were not put back, a mere resize could
    // make the file look modified.
    const bool changed = m_atxOle->DataChanged();
    m_fxiBackg->setGeometry(rect());
    const int t = ScreenMetrics::TwipsToPixels(FrameThickness());
    m_atxOle->setGeometry(t, t, std::max(0, width() - 2 * t), std::max(0, height() - 2 * t));
    m_atxOle->setScrollVert(0);
    m_atxOle->setDocWidth(kWrapTwips);
    m_atxOle->setDataChanged(changed);
}

bool MxWinOle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_atxOle->viewport()) {
        // A double-click raises no event: on the object it opens it.
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // A negative position means that no object lies under the pointer, and nothing is
                // opened.
                const int position = m_atxOle->ObjectAt(mouse->position().toPoint());
                if (position >= 0)
                    m_editing->Open(position, common::ObjectEditing::Ask::First);
            }
            // Double-clicks of any button end here, so neither ForwardMouse nor the control gets
            // them.
            return true;
        }
        ForwardMouse(m_atxOle->viewport(), event);
    }
    return WindowViewer::eventFilter(watched, event);
}

} // namespace runtime
