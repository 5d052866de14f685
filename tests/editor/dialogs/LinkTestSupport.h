#pragma once

#include "tests/editor/shell/ShellTestSupport.h"

#include "editor/dialogs/frmLink.h"

#include "model/classMxLink.h"

#include <QString>
#include <functional>
#include <ostream>
#include <memory>
#include <utility>
#include <vector>

class QTreeWidgetItem;

// Texts print as text in the failures of these tests.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace linktest {

// One link as a test writes it: action, data and the set's number.
struct LinkSpec
{
    qint32 action = 0;
    QString data;
    qint16 id = 0;
};

model::MxLinks MakeLinks(const std::vector<LinkSpec>& specs);
// "action:data" for each link, to compare sets at a glance.
QStringList Describe(const model::MxLinks& links);

// The authoring program on a document "doc.ovd" of a few nodes in the test's
// folder; the link editor opens through the model's opener.
class LinkEditorTest : public shelltest::ShellTest
{
public:
    static void ClickTree(editor::frmLink& form, const QString& key);
    static void PressOk(editor::frmLink& form);
    static bool IsOpen(editor::frmLink& form);

protected:
    explicit LinkEditorTest(int nodes = 3);

    // Opens the link editor on the links; the hook acts on the form as the
    // author would. The opener's answer.
    bool Edit(const model::MxLinks& links, const std::function<void(editor::frmLink&)>& hook,
              bool startLinks = false);
    // Edits a set of one link: when the hook leaves the form open OK is
    // pressed. The answer and the links handed back.
    std::pair<bool, model::MxLinks> EditOne(const LinkSpec& link,
                                           const std::function<void(editor::frmLink&)>& hook = {});

    // Writes a file in the test's folder.
    void WriteFile(const QString& name, const QByteArray& content = "x");

    std::shared_ptr<model::classOvdDocument> document;
};

} // namespace linktest
