#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <memory>

namespace model {
class classFrxDocument;
} // namespace model

namespace platform::dao {
class Query;
} // namespace platform::dao

namespace runtime {

class FormDatabase;

// The form viewer (MxForm) as the stage hosts it in its numbered set
// mxwDatabase: a form document over its companion database, table form
// (".frt", members FRT_) or list form (".frl", members FRL_). The database
// forms make it (DatabaseForms::CreateFormViewer). Places are twips of the
// stage container; mouse positions twips of the viewer.
class FormViewer : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual FormDatabase& Database() = 0;
    // Closes and opens the database again.
    virtual void ResetDatabase() = 0;
    // Switches the composition of the form's drawing on or off; redraw
    // redraws it now.
    virtual void UpdateBackg(bool on, bool redraw = false) = 0;
    // Takes the form off the viewer; hideBackground also hides its backdrop.
    virtual void Clear(bool hideBackground) = 0;
    virtual void setCountry(qint32 code) = 0;
    // Lays the form document out (work mode 0 the drawing, 1 the data
    // controls), every place and size times scaling.
    virtual void Show(const std::shared_ptr<model::classFrxDocument>& form, int workMode, bool reload,
                      double scaling) = 0;
    // Moves a table form to a record (-1 the first).
    virtual void FRT_MoveToRecord(int record) = 0;
    // Opens a list form's list over a table.
    virtual void FRL_OpenTable(const QString& table, const platform::dao::Query& query) = 0;
    // Whether a record (a list item) still names the link Id.
    virtual bool FRT_FindLinkIndex(qint16 id) = 0;
    virtual bool FRL_FindLinkIndex(qint16 id) = 0;
    // The link Id of the current record (list item), -1 for none.
    virtual qint16 FRT_OrvantoLink() const = 0;
    virtual qint16 FRL_OrvantoLink() const = 0;
    // Writes a link Id into the link column of the current record (list
    // item).
    virtual void setFRT_OrvantoLink(qint16 id) = 0;
    virtual void setFRL_OrvantoLink(qint16 id) = 0;
    // The composed picture of the form.
    virtual QImage hDib() const = 0;
    virtual void setWinEnabled(bool enabled) = 0;

signals:
    // A record (an item) became current; its position and the count.
    void RecordMoved(int record, int total);
    // The reader asked to run the links with this Id.
    void ExecuteLink(int linkId);
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
};

} // namespace runtime
