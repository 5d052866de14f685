/*
 * Builds the surroundings the builder tests share: files in a scratch folder, list files, and
 * small documents, links and buttons made in code. A relative name becomes a host path through
 * Host and a suite path through Suite; QFile and QDir take the first, the model and the builder
 * take the second. Write helpers assert, read helpers return empty bytes on failure.
 */
#include "tests/builder/BuilderTestSupport.h"

#include "builder/Global.h"
#include "common/Utility.h"
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"

namespace buildertest {

BuilderTest::BuilderTest()
{
    // The wizard is declared after the builder and so is constructed after it; by the time this
    // body runs both exist and can be joined.
    m_builder->setWizard(m_wizard);
    common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
}

void BuilderTest::Put(const QString& relative, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(Host(relative)).absolutePath());
    QFile file(Host(relative));
    // The assertion returns from Put alone, so a calling test goes on after a failed write.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    file.write(bytes);
}

QByteArray BuilderTest::Read(const QString& relative) const
{
    QFile file(Host(relative));
    // A missing file and an empty one give the same result; a test that must tell them apart has
    // to check existence itself.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString BuilderTest::ListOf(const QString& document) const
{
    return builder::Global::ListFileOf(Suite(document));
}

QByteArray BuilderTest::ReadList(const QString& document) const
{
    QFile file(platform::HostPath(ListOf(document)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BuilderTest::PutList(const QString& document, const QByteArray& bytes)
{
    // Unlike Put, this makes no folder, so the list's folder has to exist. Opening for writing
    // replaces any list already there.
    QFile file(platform::HostPath(ListOf(document)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << document.toStdString();
    file.write(bytes);
}

std::shared_ptr<model::classMxLink> BuilderTest::Link(qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

std::shared_ptr<model::classOvdDocument> BuilderTest::NewDocument(const QString& relative, int count)
{
    QDir().mkpath(QFileInfo(Host(relative)).absolutePath());
    auto document = std::make_shared<model::classOvdDocument>();
    // The name is set but nothing is written: the file appears once the test calls Save.
    document->setFileName(Suite(relative));
    for (int i = 0; i < count; ++i) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
    }
    return document;
}

std::shared_ptr<model::classMxButton> BuilderTest::NewButton(model::classMxWindow& window, const QString& font,
                                                             bool bold)
{
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    window.AddButton(button);
    button->setFontName(font);
    button->setFontBold(bold);
    return button;
}

} // namespace buildertest
