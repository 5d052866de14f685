// A form document with its database, shown as a database window shows it:
// the first byte chooses a table form (".frt", even) or a list form (".frl",
// odd), then the form, "--8<--", the database.
#include "fuzz/FuzzSupport.h"

#include "dbforms/DatabaseFormsService.h"
#include "dbforms/DbForms.h"

#include "model/classFrxDocument.h"
#include "platform/dao/Query.h"
#include "runtime/FormDatabase.h"
#include "runtime/FormViewer.h"

#include <exception>
#include <memory>

// The first byte is spent on the kind, so a one-byte input still runs, with an empty form and an
// empty database. A form that does not start, does not load or lacks the table ends the run early
// without an error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The install function matters on the first call only; later calls return before they look at
    // it.
    fuzz::StartOnce([](model::ModelServices& services) { dbforms::Install(services); });
    if (size == 0)
        return 0;
    // Only the lowest bit counts: byte 0 or 2 gives a table form, byte 1 or 3 a list form.
    const bool listForm = data[0] % 2 == 1;
    const auto parts = fuzz::Parts(data + 1, size - 1, 2);
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    const QString file = folder.Write(listForm ? QStringLiteral("modulo.frl") : QStringLiteral("modulo.frt"), parts[0]);
    folder.Write(QStringLiteral("modulo.mdb"), parts[1]);

    // The service lives on from one input to the next, so its editable-queries flag must be put
    // back before each return that follows a change.
    static dbforms::DatabaseFormsService forms;
    const std::unique_ptr<runtime::FormViewer> viewer(forms.CreateFormViewer(nullptr));
    try {
        const std::shared_ptr<model::classFrxDocument> form = model::classFrxDocument::Create();
        form->setFileName(file);
        if (!viewer->Database().Start(form))
            return 0;
        forms.setDbEditableQueries(false);
        viewer->ResetDatabase();
        if (form->Load()) {
            viewer->UpdateBackg(false);
            viewer->Clear(false);
            viewer->setCountry(1);
            viewer->resize(640, 480);
            viewer->Show(form, 0, true, 1);
            forms.setDbEditableQueries(true);
            runtime::FormDatabase& database = viewer->Database();
            // A list form is opened on the fixed table name "Table_1", the name the seeds use too;
            // a table form asks its own database.
            const QString table = listForm ? QStringLiteral("Table_1") : database.Table();
            if (database.HasTable(table)) {
                if (listForm) {
                    viewer->FRL_OpenTable(table, platform::dao::Query(table));
                } else {
                    database.setCurrTable(table);
                    database.ExecQuery(platform::dao::Query(table));
                    viewer->FRT_MoveToRecord(-1);
                }
                viewer->Show(form, 1, false, 1);
                (void)viewer->hDib();
            }
        }
    } catch (const std::exception&) {
    }
    // Reached after an exception as well, so a flag left false above cannot carry over into the
    // next input.
    forms.setDbEditableQueries(true);
    return 0;
}
