#include "platform/ui/QtPromptService.h"

#include "platform/core/HostPaths.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/FontColorDialog.h"
#include "platform/ui/HelpIndex.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenTrace.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// Window titles are one line; callers may start one with a line break.
QString WindowTitle(const QString& title)
{
    QString t = title;
    t.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    t = t.trimmed();
    return t.isEmpty() ? DefaultPromptTitle() : t;
}

struct ButtonText
{
    QMessageBox::StandardButton button;
    MsgResult result;
    const char* text;
};

constexpr ButtonText kButtons[] = {
    {QMessageBox::Ok, MsgResult::Ok, "OK"},
    {QMessageBox::Cancel, MsgResult::Cancel, "Annulla"},
    {QMessageBox::Abort, MsgResult::Abort, "Interrompi"},
    {QMessageBox::Retry, MsgResult::Retry, "Riprova"},
    {QMessageBox::Ignore, MsgResult::Ignore, "Ignora"},
    {QMessageBox::Yes, MsgResult::Yes, "Sì"},
    {QMessageBox::No, MsgResult::No, "No"},
};

QList<QMessageBox::StandardButton> ButtonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {QMessageBox::Ok};
    case MsgButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MsgButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

QMessageBox::Icon QtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QWidget* DialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// Deletes a dialog made for one prompt once it has been answered, unless
// something deleted it already.
template <class D>
struct OnePrompt
{
    QPointer<D> dialog;
    explicit OnePrompt(D* d) : dialog(d) {}
    ~OnePrompt() { delete dialog.data(); }
    D* operator->() const { return dialog.data(); }
    bool Accepted() { return dialog && RunModal(dialog) == QDialog::Accepted; }
};

void SetItalianLabels(QFileDialog& dialog, bool save)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Cerca in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome file:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo file:"));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("Salva") : QStringLiteral("Apri"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
}

// A message box as wide as its title needs: the window manager writes the
// title in its bar beside its own picture and buttons, and a short message
// under a longer title would leave the title cut there.
class TitledMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    // The box sizes itself to its message when it shows, when its layout
    // or its font changes: then it widens for its title.
    bool event(QEvent* event) override
    {
        const bool done = QMessageBox::event(event);
        switch (event->type()) {
        case QEvent::Show: {
            // Placed over its owner at the width it had: it stays centred.
            const int before = width();
            KeepTitleWhole();
            move(x() - (width() - before) / 2, y());
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            KeepPlace();
            break;
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            KeepTitleWhole();
            break;
        default:
            break;
        }
        return done;
    }

private:
    // On a busy screen the box at times shows, just after it maps, with the
    // size or the place its window had before the box was laid out: a
    // small box with its message and buttons cut away, or a box in the
    // screen's corner with its title bar above the screen, where the user
    // can neither read nor drag it. It takes its own size again, and goes
    // back over its owner.
    void KeepPlace()
    {
        if (!isVisible())
            return;
        if (minimumSize() == maximumSize() && size() != minimumSize())
            resize(minimumSize());
        const QRect frame = frameGeometry();
        const QRect room = screen()->availableGeometry();
        if (frame.top() >= room.top())
            return;
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect over = owner ? owner->frameGeometry() : room;
        const QPoint centred = over.center() - QPoint(frame.width() / 2, frame.height() / 2);
        move(std::max(centred.x(), room.left()), std::max(centred.y(), room.top()));
    }

    void KeepTitleWhole()
    {
        if (const int wanted = TitleBarWidth(*this); width() < wanted)
            setFixedSize(wanted, height());
    }
};

} // namespace

QMessageBox* QtPromptService::MakeMessageBox(const QString& text, MsgIcon icon, MsgButtons buttons,
                                             const QString& title)
{
    auto* box = new TitledMessageBox(DialogParent());
    box->setTextFormat(Qt::PlainText); // a name in a message is never markup
    box->setText(text);
    // The message reads as the system's boxes do: a click or a double click
    // on it selects nothing (Ctrl+C still copies the box's text).
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    box->setIcon(QtIcon(icon));
    box->setWindowTitle(WindowTitle(title));
    const auto list = ButtonsOf(buttons);
    for (QMessageBox::StandardButton b : list) {
        QPushButton* button = box->addButton(b);
        for (const ButtonText& bt : kButtons)
            if (bt.button == b)
                button->setText(QString::fromUtf8(bt.text));
    }
    box->setDefaultButton(buttons == MsgButtons::YesNoDefaultNo ? QMessageBox::No : list.first());
    if (list.size() == 1)
        box->setEscapeButton(list.first());
    else if (list.contains(QMessageBox::Cancel))
        box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

MsgResult QtPromptService::Message(const QString& text, MsgIcon icon, MsgButtons buttons,
                                   const QString& title)
{
    OnePrompt<QMessageBox> box(MakeMessageBox(text, icon, buttons, title));
    RunModal(box.dialog);
    QAbstractButton* clicked = box.dialog ? box->clickedButton() : nullptr;
    const auto standard = clicked ? box->standardButton(clicked) : QMessageBox::NoButton;
    for (const ButtonText& bt : kButtons)
        if (bt.button == standard)
            return bt.result;
    return WayOutAnswer(buttons);
}

MsgResult QtPromptService::MessageWithHelp(const QString& text, MsgIcon icon, MsgButtons buttons,
                                           const QString& title, const QString& helpFile, int helpTopic)
{
    OnePrompt<QMessageBox> box(MakeMessageBox(text, icon, buttons, title));
    // The help button does not close the box: it only opens the topic, in a
    // help window that belongs to the box, so that it stands in front of it
    // and takes the mouse and keys while the box is open. (A box closes on
    // any of its buttons, help too, unless the button is left alone.)
    QPushButton* help = box->addButton(QStringLiteral("?"), QMessageBox::HelpRole);
    help->setObjectName(QStringLiteral("cmdHelp"));
    QObject::disconnect(help, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(help, &QPushButton::clicked, box.dialog, [helpFile, helpTopic] {
        CommonDialog topic;
        topic.setHelpFile(helpFile);
        topic.setHelpCommand(CommonDialog::kHelpContext);
        topic.setHelpContext(helpTopic);
        topic.ShowHelp();
    });
    RunModal(box.dialog);
    QAbstractButton* clicked = box.dialog ? box->clickedButton() : nullptr;
    const auto standard = clicked ? box->standardButton(clicked) : QMessageBox::NoButton;
    for (const ButtonText& bt : kButtons)
        if (bt.button == standard)
            return bt.result;
    return WayOutAnswer(buttons);
}

std::optional<QString> QtPromptService::InputText(const QString& prompt, const QString& title,
                                                  const QString& initial)
{
    OnePrompt<QInputDialog> dialog(new QInputDialog(DialogParent()));
    dialog->setWindowTitle(WindowTitle(title));
    dialog->setLabelText(prompt);
    dialog->setTextValue(initial);
    dialog->setOkButtonText(QStringLiteral("OK"));
    dialog->setCancelButtonText(QStringLiteral("Annulla"));
    if (!dialog.Accepted())
        return std::nullopt;
    return dialog->textValue();
}

std::optional<quint32> QtPromptService::ChooseColor(quint32 initial)
{
    OnePrompt<QColorDialog> dialog(new QColorDialog(ColorFromBgr(initial), DialogParent()));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setWindowTitle(QStringLiteral("Colore"));
    if (!dialog.Accepted())
        return std::nullopt;
    return BgrFromColor(dialog->selectedColor());
}

std::optional<FontChoice> QtPromptService::ChooseFont(const FontChoice& initial, bool withColor)
{
    OnePrompt<FontColorDialog> dialog(new FontColorDialog(initial, withColor, DialogParent()));
    if (!dialog.Accepted())
        return std::nullopt;
    return dialog->Choice();
}

std::optional<QString> QtPromptService::ChooseFolder(const QString& title, const QString& startSuiteFolder)
{
    OnePrompt<QFileDialog> dialog(new QFileDialog(DialogParent()));
    SetItalianLabels(*dialog.dialog, false);
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Scegli"));
    dialog->setWindowTitle(WindowTitle(title));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!startSuiteFolder.isEmpty())
        dialog->setDirectory(HostPath(startSuiteFolder));
    if (!dialog.Accepted() || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return SuitePath(dialog->selectedFiles().first());
}

std::optional<QString> QtPromptService::ChooseFile(bool save, const QString& title, const QString& filter,
                                                   const QString& startSuitePath)
{
    OnePrompt<QFileDialog> dialog(new QFileDialog(DialogParent()));
    SetItalianLabels(*dialog.dialog, save);
    dialog->setWindowTitle(WindowTitle(title));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (!startSuitePath.isEmpty()) {
        const QString host = HostPath(startSuitePath);
        if (QFileInfo(host).isDir()) {
            dialog->setDirectory(host);
        } else {
            dialog->setDirectory(QFileInfo(host).absolutePath());
            dialog->selectFile(QFileInfo(host).fileName());
        }
    }
    if (!dialog.Accepted() || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return SuitePath(dialog->selectedFiles().first());
}

void QtPromptService::Beep()
{
    QApplication::beep();
}

QStringList QtPromptService::QtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        result << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' ')));
    }
    return result;
}

std::optional<QString> QtPromptService::SearchHelp(const HelpIndex& index)
{
    OnePrompt<QDialog> dialog(new QDialog(DialogParent()));
    dialog->setObjectName(QStringLiteral("frmHelpSearch"));
    dialog->setWindowTitle(QStringLiteral("Cerca argomento"));
    auto* layout = new QVBoxLayout(dialog.dialog);
    auto* typedLabel = new QLabel(QStringLiteral("&Digitare le prime lettere della parola da cercare:"));
    auto* typed = new QLineEdit;
    typed->setObjectName(QStringLiteral("txtWord"));
    typedLabel->setBuddy(typed);
    auto* listLabel = new QLabel(QStringLiteral("&Scegliere un argomento, quindi fare clic su Visualizza:"));
    auto* topics = new QListWidget;
    topics->setObjectName(QStringLiteral("lstTopics"));
    listLabel->setBuddy(topics);
    auto* buttons = new QDialogButtonBox;
    QPushButton* show = buttons->addButton(QStringLiteral("Visualizza"), QDialogButtonBox::AcceptRole);
    show->setObjectName(QStringLiteral("cmdShow"));
    show->setDefault(true);
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole)->setObjectName(
        QStringLiteral("cmdCancel"));
    layout->addWidget(typedLabel);
    layout->addWidget(typed);
    layout->addWidget(listLabel);
    layout->addWidget(topics, 1);
    layout->addWidget(buttons);

    const auto fill = [&index, topics, show](const QString& text) {
        topics->clear();
        for (const HelpIndex::Topic* topic : index.Find(text)) {
            auto* item = new QListWidgetItem(topic->title, topics);
            item->setData(Qt::UserRole, topic->page);
        }
        topics->setCurrentRow(0);
        show->setEnabled(topics->count() > 0);
    };
    fill(QString());
    QObject::connect(typed, &QLineEdit::textChanged, topics, fill);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.dialog, &QDialog::reject);
    QObject::connect(topics, &QListWidget::itemActivated, dialog.dialog, &QDialog::accept);
    dialog->resize(dialog->sizeHint().expandedTo(QSize(440, 360)));
    typed->setFocus();
    if (!dialog.Accepted() || !topics->currentItem())
        return std::nullopt;
    return topics->currentItem()->data(Qt::UserRole).toString();
}

} // namespace platform

namespace {
// Every program with real windows shows its prompts through this service,
// so the window trace starts from here when it is asked for, and the
// dialogs of every program are framed as dialogs from here.
void StartWindowServices()
{
    platform::screentrace::InstallFromEnvironment();
    platform::InstallDialogFrames();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(StartWindowServices)
