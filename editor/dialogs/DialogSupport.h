#pragma once

#include <QValidator>

class QLineEdit;

// Small pieces the editor's dialogs share.
namespace editor {

// What a typed text box accepts: at most maxLength characters typed or
// pasted (0 for no limit) and, with the separator guard, no "|", the
// separator of link data. A refused "|" is dropped with a beep, also from
// pasted text. The limit binds the author only: a longer text set by the
// program is shown whole and may be shortened, never lengthened.
class BoxGuard : public QValidator
{
    Q_OBJECT

public:
    BoxGuard(QLineEdit* box, int maxLength, bool separatorGuard);

    State validate(QString& input, int& pos) const override;

    // Puts a guard on the box.
    static BoxGuard* Install(QLineEdit* box, int maxLength, bool separatorGuard);

private:
    int m_maxLength;
    // The length of the text before the change being checked.
    int m_lengthBefore = 0;
    bool m_separatorGuard;
};

} // namespace editor
