#pragma once

#include "platform/ui/Form.h"

#include <QIcon>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace editor {
class FileSizeList;
} // namespace editor

namespace form {

// "Informazioni": the picture and database files the open form uses, with
// their sizes and the total.
class frmDocInfo : public platform::Form
{
    Q_OBJECT

public:
    explicit frmDocInfo(QWidget* parent = nullptr);
    ~frmDocInfo() override;

    QLineEdit* txtWorkDir;
    QLabel* lblInfo;
    // Columns "Nome", "Dimensione", "Tipo".
    QTreeWidget* lvwListObj;
    QLineEdit* txtTotal;
    QPushButton* cmbOK;

    // Fills the window from the open form.
    void Load();
    void AddFileInList(const QString& name, const QString& type, qint16 image);

private:
    std::vector<QIcon> m_pictures;
    std::unique_ptr<editor::FileSizeList> m_files;
};

} // namespace form
