// Saving a document into another folder brings along the files it names
// from its old folder's tree, and nothing from elsewhere.
#include "tests/editor/shell/EditingNodeTest.h"

#include "editor/shell/FilesAlong.h"
#include "model/classMxNodeProperties.h"

#include <QDirIterator>

using namespace shelltest;

namespace {

class FilesAlongTest : public EditingNodeTest
{
protected:
    // Every file under the folder, by its name relative to it, in name order.
    std::string FilesUnder(const QString& name) const
    {
        QStringList files;
        QDirIterator it(Host(name), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(Host(name)).relativeFilePath(it.next());
        files.sort();
        return files.join(QLatin1Char(' ')).toStdString();
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Host(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(manca)");
    }
};

} // namespace

// The file list's names and the files the links of the node (its start
// links, a button's) name come along under the same relative names; a name
// through "..", an absolute one and a link in the old folder to a file
// outside it bring nothing.
TEST_F(FilesAlongTest, OnlyTheOldFoldersTreeIsBrought)
{
    ASSERT_TRUE(QDir().mkpath(Host(QStringLiteral("a/vecchia/sotto"))));
    ASSERT_TRUE(QDir().mkpath(Host(QStringLiteral("b/nuova"))));
    Write(QStringLiteral("a/fuori.wav"), "fuori");
    Write(QStringLiteral("a/vecchia/elenco.wav"), "elenco");
    Write(QStringLiteral("a/vecchia/sotto/avvio.wav"), "avvio");
    Write(QStringLiteral("a/vecchia/pulsante.wav"), "pulsante");
    ASSERT_TRUE(QFile::link(QStringLiteral("../fuori.wav"), Host(QStringLiteral("a/vecchia/collegato.wav"))));

    for (const QString& name : {QStringLiteral("elenco.wav"), QStringLiteral("..\\fuori.wav"),
                                Suite(QStringLiteral("a/fuori.wav")), QStringLiteral("collegato.wav")})
        document->FileList()->AddItem(name);
    node->Prop()->StartLink()->push_back(Link(21, QStringLiteral("0|sotto\\avvio.wav|0")));
    auto background = Window(common::kWinTypeBackg);
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    background->AddButton(button);
    button->AddLink(Link(21, QStringLiteral("0|pulsante.wav|0")), true);
    button->AddLink(Link(21, QStringLiteral("0|..\\fuori.wav|0")), true);

    editor::FilesAlong along;
    ASSERT_TRUE(along.Bring(*document, Suite(QStringLiteral("a/vecchia")), Suite(QStringLiteral("b/nuova"))));
    EXPECT_EQ(FilesUnder(QStringLiteral("b")), "nuova/elenco.wav nuova/pulsante.wav nuova/sotto/avvio.wav");
    EXPECT_EQ(Read(QStringLiteral("b/nuova/sotto/avvio.wav")), "avvio");
    EXPECT_EQ(Read(QStringLiteral("a/fuori.wav")), "fuori");
}
