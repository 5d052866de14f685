/*
 * Builds the paired controls of the object property dialogs, runs a filled dialog to its end and
 * handles the pictures, sounds and gradients chosen in it. In each pair the bar or slider holds
 * the number and the text box follows it, while typed text goes back through a range check. A
 * caller fills the form and passes it to RunAndCopyBack, which copies values out only after a
 * confirmed change. File names are resolved through CurrentFolderPath, so their meaning depends on
 * the current folder at the time of the call.
 */
#include "designer/ObjectDialog.h"

#include "common/FileKinds.h"
#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "platform/core/UserPaths.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/fx/FxControl.h"
#include "model/classGradient.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "runtime/SlideContent.h"

#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>

namespace designer {

ObjectDialog::ObjectDialog(QWidget* parent)
    : editor::PropertyDialog(parent)
{
}

QLineEdit* ObjectDialog::AddNumberPair(const QString& name, platform::ScrollBar*& bar, int left, int top, int lowest,
                                       int highest, int maxLength, QWidget* container,
                                       std::function<void(int)> changed)
{
    auto* box = Add<QLineEdit>(QStringLiteral("txt") + name, QString(), left, top, 615, 315, container);
    // The limit binds typing only: a longer value set here is shown whole.
    if (maxLength > 0)
        editor::BoxGuard::Install(box, maxLength, false);
    bar = AddVScrollBar(QStringLiteral("vsb") + name, left + 615, top, 255, 315, container);
    bar->setMin(highest); // the top end is the larger value
    bar->setMax(lowest);
    // Zero where the range includes it, otherwise the nearer end: a range of 5 to 50 starts at 5.
    // The value is set before the handler is connected, so building the pair does not run changed.
    bar->setValue(qBound(lowest, 0, highest));
    box->setText(QString::number(bar->Value()));
    platform::ScrollBar* scroll = bar;
    connect(scroll, &platform::ScrollBar::Change, this, [box, scroll, changed = std::move(changed)] {
        box->setText(QString::number(scroll->Value()));
        if (changed)
            changed(scroll->Value());
    });
    AddNumberBox(box, [box, scroll] { return editor::CheckNumberBox(box, scroll); });
    return box;
}

void ObjectDialog::AfterPendingEvents(std::function<void()> work)
{
    // The queued call returns at once and the work runs later from the event loop. With the dialog
    // as context object, work still waiting when the dialog is destroyed is dropped.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void ObjectDialog::SetConfirmButtons(QPushButton* ok, QPushButton* cancel, std::function<bool()> canClose)
{
    ok->setDefault(true);
    // With Tab focus only, a mouse click on either button leaves the focus in the number box.
    // Cancel therefore does not make the box lose the focus, and OK has to check the box itself.
    ok->setFocusPolicy(Qt::TabFocus);
    cancel->setFocusPolicy(Qt::TabFocus);
    setCancelButton(cancel);
    connect(ok, &QPushButton::clicked, this, [this, canClose = std::move(canClose)] {
        // The number check comes first, so canClose runs only once the focused box has passed. An
        // empty canClose raises no objection; a refusal by either keeps the dialog open.
        if (CheckFocusedNumberBox() && (!canClose || canClose()))
            common::Utility::DialogClose(this, 1);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });
}

namespace {

// The application's style with less space beside each tab's caption.
class NarrowTabs : public QProxyStyle
{
public:
    explicit NarrowTabs(int trim) : m_trim(trim) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // The space never drops below 2 pixels, so a large trim may not be met in full: with a
        // trim of 9, a space of 24 becomes 15 but one of 8 becomes 2.
        return metric == PM_TabBarTabHSpace ? std::max(2, value - m_trim) : value;
    }

private:
    int m_trim;
};

// Catches the clearing keys before the box handles them. The box is its parent, so the filter
// lasts as long as the box and needs no other owner. The function it is given must not be empty,
// since it is called without a test.
class ClearKeys : public QObject
{
public:
    ClearKeys(QLineEdit* box, std::function<void()> cleared)
        : QObject(box), m_cleared(std::move(cleared))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Pause counts only together with Ctrl; alone it goes on to the box.
        const bool breakKey = key->key() == Qt::Key_Pause && (key->modifiers() & Qt::ControlModifier);
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Cancel
            || breakKey) {
            m_cleared();
            // True ends the key here; the box does not see it.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_cleared;
};

} // namespace

void ObjectDialog::AddClearKeys(QLineEdit* box, std::function<void()> cleared)
{
    new ClearKeys(box, std::move(cleared));
}

QSlider* ObjectDialog::AddSliderBox(const QString& name, QLineEdit*& box, int boxLeft, int sliderLeft, int top,
                                   int sliderWidth, int lowest, int highest, QWidget* container,
                                   std::function<void(int)> changed)
{
    box = Add<QLineEdit>(QStringLiteral("txt") + name, QString::number(lowest), boxLeft, top + 30, 615, 315, container);
    auto* slider = Add<QSlider>(QStringLiteral("sld") + name, QString(), sliderLeft, top, sliderWidth, 375, container);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(lowest, highest);
    // Set, like the text below, before the signals are connected, so the starting value does not
    // run changed.
    slider->setValue(qBound(lowest, 0, highest));
    box->setText(QString::number(slider->value()));
    QLineEdit* text = box;
    connect(slider, &QSlider::valueChanged, this, [text, changed = std::move(changed)](int value) {
        // Rewriting equal text would move the cursor to the end while the user types. This test
        // and the one in the textChanged handler also stop the two controls from calling each
        // other endlessly: the slider at 7 writes "7", and the handler finds it equal and returns.
        if (text->text() != QString::number(value))
            text->setText(QString::number(value));
        if (changed)
            changed(value);
    });
    connect(box, &QLineEdit::textChanged, this, [text, slider](const QString& typed) {
        const QString value = typed.trimmed();
        if (value.isEmpty() || value == QLatin1String("-") || value == QString::number(slider->value()))
            return;
        // The first digits of a number above the range's start wait for the rest.
        if (value.toInt() > 0 && value.toInt() < slider->minimum()
            && value.size() < QString::number(slider->minimum()).size())
            return;
        editor::CheckNumberBox(text, slider);
    });
    SelectTextOnFocus(box);
    return slider;
}

bool RunAndCopyBack(common::DialogForm* dialog, const std::function<void()>& copyBack)
{
    // The form may be deleted while the modal loop or the pending events run. The guarded pointer
    // then turns null, and the function returns false without touching it.
    QPointer<common::DialogForm> form(dialog);
    platform::RunModal(form);
    platform::DoEvents();
    if (!form)
        return false;
    // Both are needed: OK on an unchanged form copies nothing, and neither do changes that were
    // cancelled. The answer is taken, and copyBack run, before Unload, while the form still holds
    // its values.
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed)
        copyBack();
    form->Unload();
    return confirmed;
}

QLineEdit* ObjectDialog::AddFocusHolder(int left, int top, std::function<void()> lost)
{
    // One pixel without a frame, painted as the dialog: a box the user would
    // take for an unlabelled check box otherwise.
    auto* box = Add<QLineEdit>(QStringLiteral("txtFocus"), QString(), left, top, 15, 15);
    box->setFrame(false);
    box->setReadOnly(true);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    OnLostFocus(box, std::move(lost));
    return box;
}

QTabWidget* ObjectDialog::AddPages(const QString& name, const QStringList& captions, int left, int top, int width,
                                   int height)
{
    auto* tabs = Add<QTabWidget>(name, QString(), left, top, width, height);
    for (const QString& caption : captions) {
        auto* page = new QWidget;
        // The count is read before the page is added, so numbering starts at 0 and matches the
        // index that Page takes: "tabs" gives "tabsPage0", then "tabsPage1".
        page->setObjectName(name + QStringLiteral("Page%1").arg(tabs->count()));
        tabs->addTab(page, caption);
    }
    tabs->setCurrentIndex(0);
    return tabs;
}

QWidget* ObjectDialog::Page(QTabWidget* tabs, int index) const
{
    // Null when the index is outside the pages.
    return tabs->widget(index);
}

void ObjectDialog::FitTabRow(QTabWidget* tabs)
{
    QTabBar* bar = tabs->tabBar();
    // A style from an earlier call is removed first, so the widths below are measured with the
    // normal spacing and trims do not add up. The parent test limits the deletion to a style
    // installed here, and the bar lets go of it before it is deleted.
    if (auto* narrow = dynamic_cast<NarrowTabs*>(bar->style()); narrow && narrow->parent() == bar) {
        bar->setStyle(nullptr);
        delete narrow;
    }
    int row = 0;
    int visible = 0;
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->isTabVisible(i)) {
            row += bar->tabRect(i).width();
            ++visible;
        }
    }
    if (visible == 0 || row <= tabs->width())
        return;
    // The excess taken evenly from the space beside each caption.
    auto* narrow = new NarrowTabs((row - tabs->width() + visible - 1) / visible + 1);
    // setStyle does not take ownership, so the bar is made the parent; that is also how the next
    // call recognises the style.
    narrow->setParent(bar);
    bar->setStyle(narrow);
}

QLabel* ObjectDialog::AddColorField(const QString& name, int left, int top, int width, int height, QWidget* container,
                                    std::function<void()> chosen)
{
    return AddColorLabel(name, left, top, width, height, container, [this, chosen = std::move(chosen)] {
        if (chosen)
            chosen();
        MarkModified();
    });
}

bool ChooseGradient(qint32& startColor, qint32& endColor, int& steps, int& style)
{
    model::classGradient gradient;
    gradient.setStyle(style);
    gradient.setSteps(steps);
    gradient.setStartColor(startColor);
    gradient.setEndColor(endColor);
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    gradient.ShowDialog();
    platform::SetScreenPointer(platform::MousePointer::Default);
    // The caller's four values are written only past this point; without a change they stay as
    // they were.
    if (!gradient.Modified())
        return false;
    startColor = gradient.StartColor();
    endColor = gradient.EndColor();
    steps = gradient.Steps();
    style = gradient.Style();
    return true;
}

qint32 FrameColor(const QWidget* frame)
{
    // Reads the palette's background, not painted pixels, so a picture or child on the frame has
    // no effect.
    return qint32(platform::BgrFromColor(frame->palette().color(QPalette::Window)));
}

QString CurrentFolderPath(const QString& name)
{
    return platform::AbsoluteSuitePath(name.trimmed(), platform::CurrentFolder());
}

bool LoadPreviewPicture(platform::fx::FxControl& control, const QString& name, bool chosenInPicker)
{
    const QString file = name.trimmed();
    if (file.isEmpty()) {
        // A blank name is no error: it returns false without a message, so false alone does not
        // mean that the user was told anything.
        control.setPicture(QImage());
        return false;
    }
    const QString path = CurrentFolderPath(file);
    if (!common::Utility::FileExists(path)) {
        control.setPicture(QImage());
        runtime::SlideContent::MissingFileMessage(file);
        return false;
    }
    try {
        control.setPictureFile(platform::HostPath(path));
        return true;
    } catch (const platform::Error& error) {
        // Cleared before the message opens, so the previous picture does not stay on show beside
        // an error about the new one. Only platform::Error is handled here; any other exception
        // passes to the caller.
        control.setPicture(QImage());
        if (!chosenInPicker) {
            runtime::SlideContent::LoadErrorMessage(file, error);
            return false;
        }
        platform::MsgBox(QStringLiteral("Errore nel caricamento del file ") + platform::ShownPath(file) + QLatin1Char('.') + QChar(10)
                             + QStringLiteral("Errore ") + QString::number(error.number()) + QStringLiteral(" (")
                             + error.description() + QStringLiteral(")."),
                         platform::MsgIcon::Critical);
        return false;
    }
}

namespace {

QString RunFileDialog(const QString& title, const QStringList& types, int preview)
{
    return common::FileQuestion{.title = title, .types = types, .preview = preview}.Ask().trimmed();
}

} // namespace

QString ChoosePictureFile(const QString& title)
{
    return RunFileDialog(title, common::ShortPictureFileTypes(), 1);
}

QString ChooseSoundFile(const QString& title)
{
    return RunFileDialog(title, {QStringLiteral("File Audio (*.wav)|*.wav|")}, 4);
}

QString BringIntoFolder(const QString& file, const QString& docPath)
{
    const QString kept = file.trimmed();
    if (kept.isEmpty())
        return QString();
    // The copy needs the resolved path, as a bare name counts from the current folder. Its outcome
    // does not alter the result: "C:\foto\a.bmp" gives "a.bmp" either way.
    common::Utility::CopyIntoFolder(CurrentFolderPath(kept), docPath);
    return common::Utility::StripPath(kept);
}

} // namespace designer
