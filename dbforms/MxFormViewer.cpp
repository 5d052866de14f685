/*
 * Wraps a MxForm in the widget the runtime works with. Calls made through the runtime's interface
 * are handed to the inner form, and the form's signals are sent on as the wrapper's own. The inner
 * form is kept at the size of the wrapper, both on a resize and before a form is shown. No state
 * is held here besides the inner form and the database adapter built on it.
 */
#include "dbforms/MxFormViewer.h"

#include "dbforms/MxForm.h"


namespace dbforms {

// The inner form has this widget as its Qt parent, which deletes it. It must be created before
// m_FormDatabase, which takes its database; the order of the members in the class ensures that.
MxFormViewer::MxFormViewer(QWidget* parent)
    : runtime::FormViewer(parent), m_Form(new MxForm(this)), m_FormDatabase(m_Form->Database())
{
    connect(m_Form, &MxForm::RecordMoved, this, &MxFormViewer::RecordMoved);
    connect(m_Form, &MxForm::ExecuteLink, this, &MxFormViewer::ExecuteLink);
    connect(m_Form, &MxForm::MouseDown, this, &MxFormViewer::MouseDown);
    connect(m_Form, &MxForm::MouseUp, this, &MxFormViewer::MouseUp);
}

void MxFormViewer::resizeEvent(QResizeEvent*)
{
    FitForm();
}

void MxFormViewer::FitForm()
{
    // A hidden widget hears of its new size only when it is shown: the form
    // is fitted again before each layout as well.
    if (m_Form->geometry() != rect())
        m_Form->setGeometry(rect());
}

void MxFormViewer::ResetDatabase()
{
    m_Form->ResetDatabase();
}

void MxFormViewer::UpdateBackg(bool on, bool redraw)
{
    m_Form->UpdateBackg(on, redraw);
}

void MxFormViewer::Clear(bool hideBackground)
{
    m_Form->Clear(hideBackground);
}

void MxFormViewer::setCountry(qint32 code)
{
    m_Form->setCountry(code);
}

void MxFormViewer::Show(const std::shared_ptr<model::classFrxDocument>& form, int workMode, bool reload,
                        double scaling)
{
    // Fitting comes first so that the form is laid out at the wrapper's current size.
    FitForm();
    m_Form->Show(form, workMode, reload, scaling);
}

void MxFormViewer::FRT_MoveToRecord(int record)
{
    m_Form->FRT_MoveToRecord(record);
}

void MxFormViewer::FRL_OpenTable(const QString& table, const platform::dao::Query& query)
{
    m_Form->FRL_OpenTable(table, query);
}

bool MxFormViewer::FRT_FindLinkIndex(qint16 id)
{
    return m_Form->FRT_FindLinkIndex(id);
}

bool MxFormViewer::FRL_FindLinkIndex(qint16 id)
{
    return m_Form->FRL_FindLinkIndex(id);
}

qint16 MxFormViewer::FRT_OrvantoLink() const
{
    return m_Form->FRT_OrvantoLink();
}

qint16 MxFormViewer::FRL_OrvantoLink() const
{
    return m_Form->FRL_OrvantoLink();
}

void MxFormViewer::setFRT_OrvantoLink(qint16 id)
{
    m_Form->setFRT_OrvantoLink(id);
}

void MxFormViewer::setFRL_OrvantoLink(qint16 id)
{
    m_Form->setFRL_OrvantoLink(id);
}

QImage MxFormViewer::hDib() const
{
    return m_Form->hDib();
}

void MxFormViewer::setWinEnabled(bool enabled)
{
    m_Form->setWinEnabled(enabled);
}

} // namespace dbforms
