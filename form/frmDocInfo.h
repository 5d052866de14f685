#pragma once

#include "editor/shell/frmDocInfo.h"

class QLabel;

namespace form {

// "Informazioni" of a form: the picture files its objects use and its
// database, each with its size, and the total with the form's own file. A
// file named twice is listed twice and counted once (names compared in lower
// case); each file adds its whole thousands of bytes.
class frmDocInfo : public editor::frmDocInfo
{
    Q_OBJECT

public:
    explicit frmDocInfo(QWidget* parent = nullptr);

    QLabel* lblInfo;

    // Fills the window from the open form.
    void LoadForm();
};

} // namespace form
