#pragma once

#include "common/DialogForm.h"

#include <QStringList>
#include <array>

class QLineEdit;
class QToolButton;
class QPushButton;

namespace dbforms {

// "Nuovo ordine - Dati del cliente": the thirteen customer fields, in the
// order of the customer data file; also stores and recalls them
// ("Cliente.dat" in the order folder) and resets the order numbering.
class frmListCustomer : public common::DialogForm
{
    Q_OBJECT

public:
    static constexpr int kFieldCount = 13;

    explicit frmListCustomer(QWidget* parent = nullptr);

    QStringList Fields() const;
    void setFields(const QStringList& fields);

    // txtDitta ... txtPagamento, in the file's order.
    std::array<QLineEdit*, kFieldCount> txtField;
    QLineEdit*& txtDitta = txtField[0];
    QLineEdit*& txtIva = txtField[11];
    QToolButton* cmdReset;
    QToolButton* cmdLoad;
    QToolButton* cmdSave;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // The customer data file.
    static QString DataFile();

private:
    void cmdSave_Click();
    void cmdLoad_Click();
    void cmdReset_Click();
};

} // namespace dbforms
