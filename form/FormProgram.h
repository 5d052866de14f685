#pragma once

#include "common/DocumentClaim.h"
#include "designer/DesignerProgram.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

namespace model {
class ModelObject;
} // namespace model

namespace dbforms {
class classFrxDocument;
} // namespace dbforms

namespace form {

class frmBuilder;
class frmMain;

// The form designer's state: the designers' own (editing singletons,
// start-up component, help file "...\Help\Form.hlp"), the form on the
// canvas, its kind and mode, the selection, the undo copy and the main
// window. One lives in the program's context (Program()); the start-up
// creates it.
class FormProgram : public designer::DesignerProgram
{
public:
    FormProgram(std::shared_ptr<platform::startup::StartupPanel> panel, std::function<void()> end);
    ~FormProgram();
    FormProgram(const FormProgram&) = delete;
    FormProgram& operator=(const FormProgram&) = delete;

    // The form on the canvas; null before the first New or Open.
    std::shared_ptr<dbforms::classFrxDocument> Document;
    // This program's claim on the form and its database
    // (common/DocumentClaim.h): a second program is told, and neither is
    // written while another program has the form open; the database of a
    // form opened read-only is opened read-only.
    common::DocumentClaim Claim;
    // 0 table form, 1 list form.
    int FormKind = 0;
    bool DataEntryMode = false;
    // Position (from 1) of the selected object of Document, -1 none.
    int SelectedObject = -1;
    // The objects before the last undoable change; made on first use.
    std::shared_ptr<dbforms::classFrxDocument> UndoCopy;
    // The copy taken before a size, border or property dialog.
    std::shared_ptr<dbforms::classFrxDocument> DialogCopy;
    // The object last copied; kept across New and Open.
    std::shared_ptr<model::ModelObject> ClipboardObject;

    frmMain* MainWindow() const;
    void setMainWindow(frmMain* window);
    frmBuilder* Builder() const;

    // QuitDesigner ran (it runs once).
    bool Quitting() const { return m_quitting; }
    void setQuitting() { m_quitting = true; }
    bool Ended() const { return m_ended; }
    // Ends the process (a test's own end otherwise); Ended() from then on.
    void End();

private:
    QPointer<frmMain> m_main;
    bool m_quitting = false;
    bool m_ended = false;
};

// The running designer's state; the program must have been started.
FormProgram& Program();

} // namespace form
