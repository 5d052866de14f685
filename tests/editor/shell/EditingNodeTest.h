/*
 * Gives editing tests a document with one node and dialogs that answer from a script. The
 * fixture's constructor takes the runtime's current document, names and sizes it, adds the node,
 * and then installs the dialog openers that its own members hold. A test sets a script on those
 * members before it calls the program, and afterwards reads from them what was shown and how
 * often. The remaining helpers put files in the test's folder and build windows, links and
 * selections on that same document.
 */
#pragma once

#include "tests/editor/shell/ShellTestSupport.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/StubEditorDialogs.h"
#include "tests/support/StubRuntimeDialogs.h"

#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/classRefCntArray.h"
#include "model/EditorSelection.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>
#include <memory>

namespace shelltest {

// The editor's settings dialog as a test answers it: none scripted is a
// cancel.
class ScriptedEditorDialogs : public testsupport::StubEditorDialogOpener
{
public:
    bool ShowObject(editor::ObjectDialog& dialog) override
    {
        // Copied before the script runs, so shownObject keeps the values the program offered and
        // not those the script fills in.
        shownObject = dialog;
        ++shown;
        // The function is tested first because calling an empty std::function throws; an empty one
        // gives false, which stands for a cancel.
        return object && object(dialog);
    }
    std::function<bool(editor::ObjectDialog&)> object;
    editor::ObjectDialog shownObject;
    int shown = 0;
};

// Answers the correction-key dialog by the same scheme: record what was offered, count it, then
// let the script decide, with a cancel when there is none.
class ScriptedCorrectionKeys : public testsupport::StubCorrectionKeyDialogOpener
{
public:
    bool ShowCorrectionKey(runtime::CorrectionKeyDialog& dialog) override
    {
        shownDialog = dialog;
        ++shown;
        return answer && answer(dialog);
    }
    std::function<bool(runtime::CorrectionKeyDialog&)> answer;
    runtime::CorrectionKeyDialog shownDialog;
    int shown = 0;
};

// The default variant with the install path warning turned off; the fixture hands it to ShellTest
// before anything else is built.
inline common::AppContext::Variant AuthoringVariant()
{
    common::AppContext::Variant variant;
    variant.installPathWarning = 0;
    return variant;
}

// The authoring program on a document "doc.ovd" of one node in the test's
// folder, with scripted link, settings and correction-key dialogs.
class EditingNodeTest : public ShellTest
{
protected:
    // The member initializers further down run before this body, so both dialog openers exist when
    // they are installed. The document is the runtime's own and not a new one, so whatever a test
    // adds to it is what the program works on.
    EditingNodeTest() : ShellTest(AuthoringVariant())
    {
        document = runtime::Document();
        document->setFileName(Suite(QStringLiteral("doc.ovd")));
        document->Prop()->setDocResX(640);
        document->Prop()->setDocResY(480);
        node = AddNode();
        editor::InstallEditorDialogs(editorDialogs);
        App().Get<runtime::RuntimeProgram>()->services.correctionKeyDialogs = correctionKeys;
    }

    // The node is initialized before the document gets it, and the caller shares ownership with
    // the document.
    std::shared_ptr<model::classMxNode> AddNode()
    {
        auto added = std::make_shared<model::classMxNode>();
        added->Initialize();
        document->AddNode(added);
        return added;
    }
    // Replaces a file of the same name. A failed ASSERT leaves only this helper, and the test goes
    // on after it.
    void Write(const QString& name, const QByteArray& content = "x")
    {
        QFile file(Host(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A small picture the viewers can show.
    void Picture(const QString& name)
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(Host(name), "BMP"));
    }
    // Gives the use count of a name, with 0 for a name that is not in the list, where ItemPresent
    // answers with a negative index that must not reach ItemCount.
    static int Uses(const common::classRefCntArray& list, const QString& name)
    {
        const int index = list.ItemPresent(name);
        return index < 0 ? 0 : list.ItemCount(index);
    }
    int Files(const QString& name) const { return Uses(*document->FileList(), name); }
    int Fonts(const QString& name) const { return Uses(*document->FontList(), name); }
    // Adds the window to the fixture's node unless another one is passed. An empty file name is
    // not set at all, so the window keeps the name Initialize left it.
    std::shared_ptr<model::classMxWindow> Window(qint32 kind, const QString& file = QString(), bool primary = true,
                                                 const std::shared_ptr<model::classMxNode>& into = nullptr)
    {
        auto window = model::classMxWindow::NewOfKind(kind);
        window->Initialize();
        (into ? into : node)->AddWindow(window, primary);
        if (!file.isEmpty())
            window->setFileName(file);
        return window;
    }
    void Select(const std::shared_ptr<model::classMxWindow>& window)
    {
        // The whole selection is replaced first, so a button or window chosen earlier in the test
        // cannot stay selected beside the new one.
        model::Selection() = model::EditorSelection();
        model::Selection().SelectedWindow = window;
    }
    static std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data)
    {
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(action);
        link->setData(data);
        return link;
    }
    // The link editor answers with these links (a copy each time), or
    // cancels when none are given.
    void LinkEditorGives(std::vector<std::pair<qint32, QString>> links)
    {
        // Captures the list by value because the script runs long after this function has
        // returned. It stays in force for later dialogs until it is replaced.
        dialogs->link = [links](model::LinkDialog& dialog) {
            if (links.empty())
                return false;
            dialog.links = std::make_shared<model::MxLinkCollection>();
            for (const auto& [action, data] : links)
                dialog.links->push_back(Link(action, data));
            return true;
        };
    }

    modeltest::DialogScope dialogs;
    // Shared with the program once installed, so a test can still change the script and read the
    // records through these pointers.
    std::shared_ptr<ScriptedEditorDialogs> editorDialogs = std::make_shared<ScriptedEditorDialogs>();
    std::shared_ptr<ScriptedCorrectionKeys> correctionKeys = std::make_shared<ScriptedCorrectionKeys>();
    std::shared_ptr<model::classOvdDocument> document;
    std::shared_ptr<model::classMxNode> node;
};

} // namespace shelltest
