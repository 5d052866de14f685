#pragma once

#include "common/DialogForm.h"

#include "platform/ui/ControlArray.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {

// "Richiesta dati": asks for one value (Utility::InputValue).
class frmInputValue : public DialogForm
{
    Q_OBJECT

public:
    explicit frmInputValue(QWidget* parent = nullptr);

    // The wide layout, for long prompts and values.
    void UseWideLayout();
    // Sets the prompt; a prompt longer than its lines makes the label taller
    // and moves the box and the buttons down with the dialog's bottom, so it
    // shows whole. Call it once the layout is chosen. A prompt set on the
    // label itself gets its room so as the dialog shows.
    void SetPrompt(const QString& prompt);
    // Shows picture 0 (an ordinary question) or 1 (a password question,
    // whose typed characters are masked).
    void ShowPicture(int picture);

    QLabel* lblPrompt;
    QLineEdit* txtValue;
    QPushButton* cmdOk;
    QPushButton* cmdAnnulla;
    platform::ControlArray<QLabel> imgImage{QStringLiteral("imgImage")};

protected:
    void OnActivate() override;
    void showEvent(QShowEvent* event) override;

private:
    // Gives the prompt the lines it needs (SetPrompt).
    void FitPrompt();
};

} // namespace common
