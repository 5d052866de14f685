/*
 * Builds link sets for tests and drives the link editor on them without a user. Edit installs a
 * modal hook and opens the editor through ModelDialogs; the hook then works on the shown form, and
 * EditOne adds the closing OK. Link sets are shared pointers, so a test sees changes made to the
 * set it passed in, but not a replacement set.
 */
#include "tests/editor/dialogs/LinkTestSupport.h"

#include "editor/dialogs/ModelDialogs.h"

#include "runtime/RuntimeServices.h"

#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"

#include "platform/ui/ModalRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace linktest {

namespace {

common::AppContext::Variant Authoring()
{
    common::AppContext::Variant variant;
    variant.installPathWarning = 0;
    return variant;
}

} // namespace

model::MxLinks MakeLinks(const std::vector<LinkSpec>& specs)
{
    auto links = std::make_shared<model::MxLinkCollection>();
    for (const LinkSpec& spec : specs) {
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(spec.action);
        link->setData(spec.data);
        // Zero or a negative number leaves the link with the id it was constructed with.
        if (spec.id > 0)
            link->setId(spec.id);
        links->push_back(link);
    }
    return links;
}

QStringList Describe(const model::MxLinks& links)
{
    QStringList result;
    for (const auto& link : *links)
        result << QString::number(link->Action()) + QLatin1Char(':') + link->Data();
    return result;
}

LinkEditorTest::LinkEditorTest(int nodes)
    : ShellTest(Authoring())
{
    document = runtime::Document();
    document->setFileName(Suite(QStringLiteral("doc.ovd")));
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    for (int i = 0; i < nodes; ++i) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
    }
}

bool LinkEditorTest::Edit(const model::MxLinks& links, const std::function<void(editor::frmLink&)>& hook,
                          bool startLinks)
{
    editor::ModelDialogs dialogs;
    model::LinkDialog dialog;
    dialog.IsStartLink = startLinks;
    dialog.links = links;
    bool seen = false;
    // Has to be in place before ShowLink runs the editor. Dialogs of another type are passed over,
    // and seen stays false if no link editor appears, which fails the test.
    platform::ModalHook modal([&](QDialog& shown) {
        auto* form = dynamic_cast<editor::frmLink*>(&shown);
        if (!form)
            return;
        seen = true;
        hook(*form);
    });
    const bool answer = dialogs.ShowLink(dialog);
    EXPECT_TRUE(seen);
    return answer;
}

std::pair<bool, model::MxLinks> LinkEditorTest::EditOne(const LinkSpec& link,
                                                        const std::function<void(editor::frmLink&)>& hook)
{
    const auto links = MakeLinks({link});
    const bool answer = Edit(links, [&](editor::frmLink& form) {
        if (hook)
            hook(form);
        // The hook may have closed the form itself, by cancelling for instance, so OK is pressed
        // only on one still open.
        if (IsOpen(form))
            PressOk(form);
    });
    return {answer, links};
}

void LinkEditorTest::ClickTree(editor::frmLink& form, const QString& key)
{
    for (QTreeWidgetItemIterator it(form.TrvType); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key) {
            form.TrvType->setCurrentItem(*it);
            // setCurrentItem does not emit itemClicked, so the signal a mouse click would send is
            // emitted by hand.
            emit form.TrvType->itemClicked(*it, 0);
            return;
        }
    }
    ADD_FAILURE() << "no tree entry " << key.toStdString();
}

void LinkEditorTest::PressOk(editor::frmLink& form)
{
    form.CmbOK->click();
}

bool LinkEditorTest::IsOpen(editor::frmLink& form)
{
    return form.isVisible() && form.Tag().isEmpty();
}

void LinkEditorTest::WriteFile(const QString& name, const QByteArray& content)
{
    const QString host = Host(name);
    // QFile::open creates no folders, so a name with subfolders needs them made first.
    QDir().mkpath(QFileInfo(host).path());
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace linktest
