#pragma once

#include "designer/ObjectDialog.h"

#include <array>

class QCheckBox;
class QPushButton;

namespace show::dialogs {

// "Impostazioni trascinamento": the slide's magnet, its sounds for a
// completed composition and for right and wrong drops, and its score as a
// question of a questionnaire. A sound box shows the file's name; its "Tag"
// property keeps the stored sound or the full path of a file chosen here.
class frmDragDropProp : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmDragDropProp(QWidget* parent = nullptr);

    // Enables the question's controls by "Valuta all'interno del questionario".
    void QuestionSwitched();
    // Puts a sound into a box, as its text (without folder) and its Tag.
    static void SetSound(QLineEdit* box, const QString& sound);
    static QString SoundTag(const QLineEdit* box);

    QTabWidget* tabProp;
    QCheckBox* chkDelta;
    QLineEdit* txtDelta;
    platform::ScrollBar* vsbDelta;
    QLineEdit* txtSndComplete;
    QPushButton* cmbSndComplete;
    QCheckBox* chkQuestion;
    QLineEdit* txtQuestion;
    QLineEdit* txtTxfPointTrue;
    platform::ScrollBar* vsbTxfPointTrue;
    QLineEdit* txtTxfPointFalse;
    platform::ScrollBar* vsbTxfPointFalse;
    std::array<QLineEdit*, 3> txtSndCorrect{};
    std::array<QPushButton*, 3> cmbSndCorrect{};
    std::array<QLineEdit*, 3> txtSndNotCorrect{};
    std::array<QPushButton*, 3> cmbSndNotCorrect{};
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    QLineEdit* AddSoundBox(const QString& name, QPushButton*& button, const QString& buttonName, int left, int top,
                           int width, QWidget* frame, const QString& title);
    bool CanClose();
};

} // namespace show::dialogs
