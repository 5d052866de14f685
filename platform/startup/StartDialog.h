#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;
class QRadioButton;

// The start dialog of the editing programs: new document, the program's
// second kind of new document when it has one, open another document, or one
// of the recent documents; Annulla or the close box choose nothing.
//
// Controls: lblPrompt, optNew, optNewSecond (only with a second kind), optOpen,
// optRecent, lstRecent (each item keeps its full path as Qt::UserRole),
// cmdOk, cmdCancel.
namespace platform::startup {

// The captions a program gives its start dialog.
struct StartDialogTexts
{
    // The dialog's title; "" gives "Brevano" and the program's INI section.
    QString title;
    QString newDocument = QStringLiteral("Crea un nuovo documento");
    // "" when the program has no second kind of new document.
    QString newSecondKind;
    QString openOther = QStringLiteral("Apri un altro documento");
    QString openRecent = QStringLiteral("Apri un documento recente:");
};

class StartDialog : public platform::Form
{
    Q_OBJECT

public:
    StartDialog(const StartDialogTexts& texts, const QString& title, const QStringList& recentFiles);

    // A StartChoices code or the chosen path; "-1" unless closed with OK.
    const QString& Choice() const { return m_choice; }

signals:
    // A recent document chosen with OK was gone; it left the list and the
    // dialog stayed open.
    void FileMissing(const QString& path);

private:
    void Choose();
    void Cancel();
    // Enables the recent choice only while the list holds a document.
    void UpdateRecentChoice();

    QString m_choice;
    QRadioButton* m_optNew = nullptr;
    QRadioButton* m_optNewSecond = nullptr;
    QRadioButton* m_optOpen = nullptr;
    QRadioButton* m_optRecent = nullptr;
    QListWidget* m_lstRecent = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace platform::startup
