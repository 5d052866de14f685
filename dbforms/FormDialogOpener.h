#pragma once

// The property dialogs of a form's data objects: text fields, lists and
// drop-down lists, image fields and the grid. Only the form designer has
// them; it hands its opener to Install (Options::dialogs). Everywhere else
// the objects' ShowDialog reaches the null opener, whose entries do nothing
// and answer false.
//
// Each entry shows its dialog filled from the object and, when the dialog was
// confirmed and changed, copies the values back and answers true; the object
// then sets its own Modified, and clears it on false.
namespace dbforms {

class classMxObjField;
class classMxObjImageField;
class classMxObjGrid;

class FormDialogOpener
{
public:
    virtual ~FormDialogOpener() = default;

    // frmFieldProp; formKind 0 table form, 1 list form.
    virtual bool ShowFieldProp(classMxObjField& field, int formKind) = 0;
    // frmImageFieldProp.
    virtual bool ShowImageFieldProp(classMxObjImageField& field, int formKind) = 0;
    // frmGridProp.
    virtual bool ShowGridProp(classMxObjGrid& grid) = 0;
};

class NullFormDialogOpener final : public FormDialogOpener
{
public:
    bool ShowFieldProp(classMxObjField&, int) override { return false; }
    bool ShowImageFieldProp(classMxObjImageField&, int) override { return false; }
    bool ShowGridProp(classMxObjGrid&) override { return false; }
};

// What the grid dialog may write that the grid's setters refuse: a cell
// width or height of 0, which stands for the grid control's own size as -1
// does.
class GridDialogAccess
{
public:
    static void SetCellSize(classMxObjGrid& grid, int colWidth, int rowHeight);
};

// The running program's opener: the one its start-up installed where dialogs
// are enabled, else the null opener.
FormDialogOpener& FormDialogs();

} // namespace dbforms
