#pragma once

#include "dbforms/MxFormDatabase.h"

#include "runtime/FormViewer.h"

namespace dbforms {

class MxForm;

// The runtime's form viewer of a database window: the real viewer MxForm
// filling this widget, its events passed on, its database reached through
// MxFormDatabase.
class MxFormViewer : public runtime::FormViewer
{
    Q_OBJECT

public:
    explicit MxFormViewer(QWidget* parent = nullptr);

    // The viewer itself, for what the runtime's interface does not reach.
    MxForm& Form() const { return *m_Form; }

    runtime::FormDatabase& Database() override { return m_FormDatabase; }
    void ResetDatabase() override;
    void UpdateBackg(bool on, bool redraw = false) override;
    void Clear(bool hideBackground) override;
    void setCountry(qint32 code) override;
    void Show(const std::shared_ptr<model::classFrxDocument>& form, int workMode, bool reload,
              double scaling) override;
    void FRT_MoveToRecord(int record) override;
    void FRL_OpenTable(const QString& table, const platform::dao::Query& query) override;
    bool FRT_FindLinkIndex(qint16 id) override;
    bool FRL_FindLinkIndex(qint16 id) override;
    qint16 FRT_OrvantoLink() const override;
    qint16 FRL_OrvantoLink() const override;
    void setFRT_OrvantoLink(qint16 id) override;
    void setFRL_OrvantoLink(qint16 id) override;
    QImage hDib() const override;
    void setWinEnabled(bool enabled) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The form fills the viewer.
    void FitForm();

    MxForm* m_Form;
    MxFormDatabase m_FormDatabase;
};

} // namespace dbforms
