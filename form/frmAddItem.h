#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace form {

// "Inserimento voci": the items of the list that has the focus in data
// entry of a list form, typed, renamed and deleted through the form
// control. A tool window owned by the main window, without a close box;
// entry 0 is always "< Nuovo >". txtDesc's tag is the position of the entry
// being edited, 0 for a new item.
class frmAddItem : public platform::Form
{
    Q_OBJECT

public:
    explicit frmAddItem(QWidget* owner);

    QLabel* lblInfo;
    QLineEdit* txtDesc;
    QListWidget* lstTable;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;

    // The position of the entry being edited (txtDesc's tag).
    int EditedEntry() const { return m_tag; }

    // Places the window at the owner's right, below its bars, and shows it.
    void Present();
    // Fills the list: "< Nuovo >", then each item's text and key; the edited
    // entry becomes "< Nuovo >" again.
    void SetEntries(const std::vector<std::pair<QString, qint32>>& items);
    // Selects the entry with exactly this text, when there is one.
    void SelectEntry(const QString& text);
    // Apply and Cancel, as their buttons.
    void Apply();
    void Cancel();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TableClick();
    void UpdateTextEnabled();
    qint32 KeyAt(int position) const;

    int m_tag = 0;
};

} // namespace form
