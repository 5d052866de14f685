#include "platform/ui/Form.h"

#include "platform/core/ScreenMetrics.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/ScreenPointer.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>

namespace platform {

namespace {
int Twips(int pixels)
{
    return ScreenMetrics::PixelsToTwips(pixels);
}
int Pixels(int twips)
{
    return ScreenMetrics::TwipsToPixels(twips);
}
} // namespace

Form::Form(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Places and sizes are fixed in twips for a dialog font of 8 points at
    // 96 dots per inch; a larger desktop font would cut the captions.
    QFont dialogFont = font();
    dialogFont.setPixelSize(kDialogFontPixels);
    setFont(dialogFont);
}

void Form::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    OnUnload();
    hide(); // ends a modal show
    if (m_modalRuns == 0)
        deleteLater();
}

int Form::Left() const { return Twips(pos().x()); }
int Form::Top() const { return Twips(pos().y()); }
int Form::Width() const { return Twips(width()); }
int Form::Height() const { return Twips(height()); }
void Form::setLeft(int twips) { move(Pixels(twips), pos().y()); }
void Form::setTop(int twips) { move(pos().x(), Pixels(twips)); }
void Form::setWidth(int twips) { Resize(QSize(Pixels(twips), height())); }
void Form::setHeight(int twips) { Resize(QSize(width(), Pixels(twips))); }

void Form::SetSizeTwips(int width, int height)
{
    Resize(QSize(Pixels(width), Pixels(height)));
}

void Form::SetFixedFrame()
{
    m_fixedFrame = true;
}

namespace {
// A form framed as a dialog keeps its size unless it gives itself bounds of
// its own (a least size for the user to size it down to): its controls
// stand in twips and never follow a larger window. A form inside another
// window, a palette or a frameless form is placed by its owner.
bool KeepsItsSize(const QWidget& form)
{
    return form.isWindow() && IsFramedDialog(form.windowFlags()) && form.minimumSize() == QSize(0, 0)
           && form.maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}
} // namespace

void Form::Resize(const QSize& size)
{
    // A form that keeps its size keeps each size it gives itself.
    if (minimumSize() == maximumSize())
        setFixedSize(size);
    else
        resize(size);
}

void Form::CenterOnScreen()
{
    move(ScreenMetrics::TwipsToPixels((ScreenMetrics::Width() - Width()) / 2.0),
         ScreenMetrics::TwipsToPixels((ScreenMetrics::Height() - Height()) / 2.0));
}

void Form::OnActivate()
{
    SetScreenPointer(MousePointer::Arrow);
}

void Form::OnUnload()
{
    SetScreenPointer(MousePointer::Hourglass);
}

void Form::OnEscape()
{
    if (m_cancelButton && m_cancelButton->isEnabled())
        m_cancelButton->click();
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_unloaded)
        OnActivate();
    // Fixed before the window manager first sees the window: a size given
    // before it shows (by resize() as well) holds.
    if (event->type() == QEvent::Show && (m_fixedFrame || KeepsItsSize(*this)))
        setFixedSize(size());
    return QDialog::event(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    // The close box unloads the form without a mark in Tag.
    event->accept();
    Unload();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        OnEscape();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace platform
