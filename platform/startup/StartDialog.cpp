/*
 * Builds the start dialog and turns the user's selection into one string: a StartChoices value or
 * the path of a recent document. The constructor lays the controls out from top to bottom and
 * connects them so that the recent list and its option button stay in step. OK and a double click
 * end in Choose, which closes the dialog only with a usable answer; Cancel answers Nothing.
 * UpdateRecentChoice puts the selection right whenever the list may have become empty.
 */
#include "platform/startup/StartDialog.h"

#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Prompt.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace platform::startup {

namespace {

// Measures are in twips, 1440 to the inch, so the inner width of 6120 is 4.25 inches.
constexpr int kInnerWidth = 6120;
constexpr int kMargin = 240;
constexpr int kOptionStep = 360;
constexpr int kButtonWidth = 1140;
constexpr int kButtonHeight = 360;

// "demo.ovd   (/home/ann/Lavori)": the name first, the folder after it, as
// the system writes it; the list keeps the suite path (C:\home\ann\...).
QString ItemText(const QString& path)
{
    const QString shown = ShownPath(path);
    // A path that ShownPath leaves unchanged is still in suite form and splits at backslashes.
    const QChar separator = shown == path ? QLatin1Char('\\') : QLatin1Char('/');
    const qsizetype slash = shown.lastIndexOf(separator);
    if (slash < 0)
        return shown;
    // A file directly under the root keeps the separator as its folder: "/demo.ovd" gives
    // "demo.ovd   (/)".
    const QString folder = slash == 0 ? QString(separator) : shown.left(slash);
    return shown.mid(slash + 1) + QStringLiteral("   (") + folder + QLatin1Char(')');
}

} // namespace

StartDialog::StartDialog(const StartDialogTexts& texts, const QString& title, const QStringList& recentFiles)
    : m_choice(QLatin1String(StartChoices::Nothing))
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(title);

    Add<QLabel>(QStringLiteral("lblPrompt"), QStringLiteral("Che cosa vuoi fare?"), kMargin, 180,
                kInnerWidth - 2 * kMargin, 255);
    int top = 540;
    // Each option moves top down by one step, so leaving out the second kind closes the gap by
    // itself.
    auto option = [&](const QString& name, const QString& caption) {
        auto* button = Add<QRadioButton>(name, caption, 360, top, kInnerWidth - 360 - kMargin, 300);
        top += kOptionStep;
        return button;
    };
    m_optNew = option(QStringLiteral("optNew"), texts.newDocument);
    if (!texts.newSecondKind.isEmpty())
        m_optNewSecond = option(QStringLiteral("optNewSecond"), texts.newSecondKind);
    m_optOpen = option(QStringLiteral("optOpen"), texts.openOther);
    m_optRecent = option(QStringLiteral("optRecent"), texts.openRecent);
    // With three options top is 540 + 3 * 360 - 30 = 1590 here, the buttons come at 1590 + 1800 +
    // 240 = 3630, and the dialog is 4230 high; a second kind adds 360.
    top -= 30;
    m_lstRecent = Add<QListWidget>(QStringLiteral("lstRecent"), QString(), 600, top,
                                   kInnerWidth - 600 - kMargin, 1800);
    for (const QString& path : recentFiles) {
        auto* item = new QListWidgetItem(ItemText(path), m_lstRecent);
        // Choose answers with this path, as the item's text has name and folder swapped round.
        item->setData(Qt::UserRole, path);
        item->setToolTip(ShownPath(path));
    }
    top += 1800 + kMargin;

    m_cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("OK"),
                               kInnerWidth - kMargin - 2 * kButtonWidth - 120, top, kButtonWidth, kButtonHeight);
    m_cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("Annulla"),
                                   kInnerWidth - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight);
    m_cmdOk->setDefault(true);
    setCancelButton(m_cmdCancel);
    // The dialog sizes itself to its choices: the user does not size it.
    SetFixedFrame();
    SetSizeTwips(kInnerWidth, top + kButtonHeight + kMargin);
    CenterOnScreen();

    // The first selection is made before the signals are connected, so the handlers below do not
    // run for it.
    if (m_lstRecent->count() > 0) {
        m_optRecent->setChecked(true);
        m_lstRecent->setCurrentRow(0);
    } else {
        m_optNew->setChecked(true);
    }
    UpdateRecentChoice();

    connect(m_lstRecent, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list loses its last item; the recent option must not be checked
        // then.
        if (row >= 0)
            m_optRecent->setChecked(true);
    });
    connect(m_lstRecent, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_lstRecent->setCurrentItem(item);
        // Choose goes by the checked option, not by the item clicked, so both are set first.
        m_optRecent->setChecked(true);
        Choose();
    });
    connect(m_optRecent, &QRadioButton::toggled, this, [this](bool on) {
        if (on && m_lstRecent->currentRow() < 0 && m_lstRecent->count() > 0)
            m_lstRecent->setCurrentRow(0);
    });
    connect(m_cmdOk, &QPushButton::clicked, this, &StartDialog::Choose);
    connect(m_cmdCancel, &QPushButton::clicked, this, &StartDialog::Cancel);
}

void StartDialog::Choose()
{
    QString choice;
    if (m_optNew->isChecked()) {
        choice = QLatin1String(StartChoices::NewDocument);
    } else if (m_optNewSecond && m_optNewSecond->isChecked()) {
        choice = QLatin1String(StartChoices::NewSecondKind);
    } else if (m_optOpen->isChecked()) {
        choice = QLatin1String(StartChoices::OpenOther);
    } else if (m_optRecent->isChecked()) {
        QListWidgetItem* item = m_lstRecent->currentItem();
        // Without a selected document the dialog stays open and m_choice is unchanged.
        if (!item)
            return;
        const QString path = item->data(Qt::UserRole).toString();
        // The file may have gone since the list was made: a path that is
        // not there never leaves the dialog as the answer.
        if (!IsFile(path)) {
            MsgBox(QStringLiteral("Non è possibile trovare il file ") + ShownPath(path) + QLatin1Char('.'),
                   MsgIcon::Exclamation);
            // Deleting the item also takes it out of the list. The path was copied above, so it
            // can still be reported.
            delete item;
            // The selection is put right before FileMissing is emitted, so a receiver finds the
            // dialog consistent; the user then chooses again.
            UpdateRecentChoice();
            emit FileMissing(path);
            return;
        }
        choice = path;
    } else {
        return;
    }
    // Stored only once the answer is settled, so a failed attempt leaves Nothing in place.
    m_choice = choice;
    setTag(QStringLiteral("Ok"));
    accept();
}

void StartDialog::Cancel()
{
    m_choice = QLatin1String(StartChoices::Nothing);
    setTag(QStringLiteral("Cancel"));
    reject();
}

void StartDialog::UpdateRecentChoice()
{
    const bool any = m_lstRecent->count() > 0;
    m_optRecent->setEnabled(any);
    m_lstRecent->setEnabled(any);
    // Disabling a radio button does not uncheck it; left checked over an empty list, it would make
    // OK do nothing.
    if (!any && m_optRecent->isChecked())
        m_optNew->setChecked(true);
    if (any && m_lstRecent->currentRow() < 0)
        m_lstRecent->setCurrentRow(0);
}

} // namespace platform::startup
