// Opening a picture in the picture editor of the preferences.
#include "tests/common/dialogs/DialogTestSupport.h"

#include "common/AppContext.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"

#include <QFile>

using namespace platform;
using namespace common;

// The picture editor: a script that notes the argument it was given.

class GraphEditor : public DialogTest
{
protected:
    // The settings object is registered with the application so that RunGraphEditor finds the
    // editor path there; the tests change it through m_settings. The picture's name holds a blank
    // and an apostrophe, which would split or break the argument if it passed unquoted through a
    // shell.
    void SetUp() override
    {
        DialogTest::SetUp();
        m_settings = std::make_shared<classAppEnvirom>();
        App().Set<classAppEnvirom>(m_settings);
        Write(QStringLiteral("pic ture's.bmp"), "BM");
    }
    std::shared_ptr<classAppEnvirom> m_settings;
};

TEST_F(GraphEditor, StartsTheEditorWithThePictureAsOneArgument)
{
    // The script writes its first argument to a file beside itself. printf adds no line end, so
    // the content can be compared exactly.
    Write(QStringLiteral("editor.sh"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"\n");
    // A written file cannot be run until its execute permission is set.
    QFile::setPermissions(Host(QStringLiteral("editor.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_settings->setGraphEditor(Suite(QStringLiteral("editor.sh")));
    EXPECT_TRUE(Utility::RunGraphEditor(Suite(QStringLiteral("pic ture's.bmp"))));
    // The editor receives the path in the system's form, not in the suite's.
    EXPECT_EQ(Read(QStringLiteral("argument")), Host(QStringLiteral("pic ture's.bmp")).toUtf8());
}

// The picture is checked before the editor: the first call has neither, and the message is about
// the picture. The second has no editor set, and the third names one that cannot be started.
TEST_F(GraphEditor, ReportsMissingPictureEditorAndFailedStart)
{
    const QString picture = Suite(QStringLiteral("pic ture's.bmp"));
    ExpectBoxes(3);
    EXPECT_FALSE(Utility::RunGraphEditor(Suite(QStringLiteral("assente.bmp"))));
    EXPECT_FALSE(Utility::RunGraphEditor(picture));
    m_settings->setGraphEditor(Suite(QStringLiteral("nessun editor")));
    EXPECT_TRUE(Utility::RunGraphEditor(picture)); // True even when the editor did not start
    EXPECT_EQ(m_prompts.Messages(),
              QStringList({QStringLiteral("Nessuna immagine inserita nell'oggetto selezionato."),
                           QStringLiteral("Non è stato specificato nessun editor grafico.\n"
                                          "Scegliere il programma da utilizzare dalle preferenze di ")
                               + DefaultPromptTitle(),
                           QStringLiteral("Errore nell'esecuzione dell'editor grafico.\n"
                                          "Verificare che il percorso inserito sia corretto.")}));
    for (const auto& prompt : m_prompts.Asked())
        EXPECT_EQ(prompt.icon, MsgIcon::Exclamation);
}
