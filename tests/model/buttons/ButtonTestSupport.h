#pragma once

#include "model/TextFieldBox.h"
#include "model/classMxButton.h"

#include "common/classRefCntArray.h"
#include "tests/support/ScopedModelProgram.h"
#include "tests/support/StubModelDialogs.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace buttontest {

// A document's two name lists and folder, and buttons that use them.
struct Lists
{
    std::shared_ptr<common::classRefCntArray> files = std::make_shared<common::classRefCntArray>();
    std::shared_ptr<common::classRefCntArray> fonts = std::make_shared<common::classRefCntArray>();
    QString docPath = QStringLiteral("C:\\Lavori");

    // Each call makes a new button but hands it the same two list objects. docPath is read at the
    // call, so change it beforehand.
    std::shared_ptr<model::classMxButton> NewButton() const
    {
        auto button = std::make_shared<model::classMxButton>();
        button->setFileList(files);
        button->setFontList(fonts);
        button->setDocPath(docPath);
        return button;
    }
};

// Style dialogs that a test scripts; none scripted is a cancel.
class ScriptedButtonDialogs : public testsupport::StubButtonDialogOpener
{
public:
    std::function<bool(model::MxButtonDialog&)> button;
    std::function<bool(model::MxTextFieldDialog&)> field;
    model::MxButtonDialog buttonShown;
    model::MxTextFieldDialog fieldShown;

    bool ShowMxButton(model::MxButtonDialog& d) override
    {
        // Recorded before the script runs, so a test can check what the caller passed in even if
        // the script then edits d.
        buttonShown = d;
        // An empty std::function throws when called, so it is tested first and yields false.
        return button && button(d);
    }
    bool ShowMxTextField(model::MxTextFieldDialog& d) override
    {
        fieldShown = d;
        return field && field(d);
    }
};

// Puts scripted style dialogs in the running program's place for its
// lifetime.
class ButtonDialogScope
{
public:
    ButtonDialogScope()
        : m_dialogs(std::make_shared<ScriptedButtonDialogs>()),
          m_previous(testsupport::InstalledServices().buttonDialogs)
    {
        // m_previous was already read in the initializer list; reading it after this line would
        // save the scripted dialogs instead.
        testsupport::InstalledServices().buttonDialogs = m_dialogs;
    }
    // Nested scopes must end in reverse order, or an outer scope's dialogs would be put back last.
    ~ButtonDialogScope() { testsupport::InstalledServices().buttonDialogs = m_previous; }
    ScriptedButtonDialogs* operator->() { return m_dialogs.get(); }

private:
    std::shared_ptr<ScriptedButtonDialogs> m_dialogs;
    model::DialogService<model::ButtonDialogOpener> m_previous;
};

// An edit box that records what the field sets on it; the adapter below
// takes only widgets named "mxtTextField".
class FakeBox : public model::TextFieldBox
{
public:
    explicit FakeBox(QWidget* control) : m_control(control) {}

    QWidget* Control() const override { return m_control; }
    QString Text() const override { return text; }
    void setText(const QString& value) override
    {
        text = value;
        ++textWrites;
    }
    void setAlignment(int value) override { alignment = value; }
    void setBackColor(qint32 value) override { backColor = value; }
    void setForeColor(qint32 value) override { foreColor = value; }
    void setFontBold(bool value) override { bold = value; }
    void setFontItalic(bool value) override { italic = value; }
    bool setFontName(const QString& value) override
    {
        // This one name is refused and leaves fontName unchanged, so tests can exercise the
        // failure path.
        if (value == QLatin1String("Nessun carattere"))
            return false;
        fontName = value;
        return true;
    }
    void setFontSize(qint16 value) override { fontSize = value; }
    void setScrollBars(bool value) override { scrollBars = value; }
    void Move(int l, int t, int w, int h) override
    {
        left = l;
        top = t;
        width = w;
        height = h;
    }
    void BringToFront() override { ++raised; }
    void setVisible(bool value) override { visible = value; }

    QString text;
    int textWrites = 0;
    // No setter has run while -1 remains, unless -1 itself was passed. The false flags cannot show
    // that difference.
    int alignment = -1;
    qint32 backColor = -1, foreColor = -1;
    bool bold = false, italic = false, scrollBars = false, visible = false;
    QString fontName;
    qint16 fontSize = 0;
    int left = -1, top = -1, width = -1, height = -1;
    int raised = 0;

private:
    // Not owned: nothing here deletes the widget.
    QWidget* m_control;
};

// Gives the running program an adapter that makes one FakeBox of the
// accepted widget.
inline std::shared_ptr<FakeBox> InstallFakeBoxes(QWidget* accepted)
{
    auto box = std::make_shared<FakeBox>(accepted);
    // The captured shared_ptr keeps the box alive while the adapter is installed, even if the
    // caller drops its own.
    testsupport::InstalledServices().textFieldBoxes = [box](QWidget* control) -> std::shared_ptr<model::TextFieldBox> {
        // Matching is by pointer, and repeated requests return the same box, so textWrites and
        // raised accumulate across them.
        return control == box->Control() ? box : nullptr;
    };
    return box;
}

} // namespace buttontest
