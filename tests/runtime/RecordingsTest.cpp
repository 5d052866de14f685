/*
 * Checks where recordings are kept and which names are accepted for them. The folder is made in
 * the installation folder when that can take it, otherwise in the user's data folder, which the
 * fixture points at a temporary one through XDG_DATA_HOME. Names are then resolved against that
 * folder, and a refused one yields no path but a notice for the caller to show.
 */
#include "RuntimeTestSupport.h"

#include "runtime/Recordings.h"

#include "common/Utility.h"

#include "platform/core/HostPaths.h"

#include <QDir>
#include <QTemporaryDir>

using namespace runtimetest;
namespace Recordings = runtime::Recordings;

namespace {

class RecordingsTest : public SoundTest
{
protected:
    RecordingsTest() : m_previousData(qgetenv("XDG_DATA_HOME"))
    {
        // The old value was already read by the initialiser above; setting the variable earlier
        // would lose it for the destructor.
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    }
    ~RecordingsTest() override { qputenv("XDG_DATA_HOME", m_previousData); }

    QString UserFolder() const
    {
        return platform::SuitePath(m_data.path() + QStringLiteral("/brevano/Registrazioni"));
    }

private:
    QTemporaryDir m_data;
    QByteArray m_previousData;
};

} // namespace

TEST_F(RecordingsTest, InTheInstallationFolderOrElseInTheUsersDataFolder)
{
    const QString install = common::Utility::SetBackslash(folder.Suite(QString()), true);
    const QString inInstall = Recordings::FolderIn(install);
    EXPECT_EQ(inInstall, install + QStringLiteral("\\Registrazioni"));
    EXPECT_TRUE(platform::IsFolder(inInstall)) << "created when missing";

    // An installation folder that cannot take it: here one below a file.
    const QString blocked = folder.Write(QStringLiteral("file"), "x");
    // The "installation folder" is a regular file, so no folder can be made below it and the
    // user's folder is created instead.
    EXPECT_EQ(Recordings::FolderIn(blocked), UserFolder());
    EXPECT_TRUE(platform::IsFolder(UserFolder()));
    // An empty installation path takes the same way out.
    EXPECT_EQ(Recordings::FolderIn(QString()), UserFolder());
}

TEST_F(RecordingsTest, ARecordingIsABareWaveFileNameInTheFolder)
{
    const QString base = Recordings::FolderIn(common::Utility::SetBackslash(folder.Suite(QString()), true));
    // The second name shows that the extension matches in either case and that spaces and hyphens
    // are allowed.
    for (const char* name : {"voce.wav", "Nodo 3 - Risposta.WAV"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Recordings::PathIn(base, QString::fromUtf8(name)), base + QLatin1Char('\\') + QString::fromUtf8(name));
    }

    // Each entry breaks one rule. "...wav" does end in .wav, but just dots stand before the
    // extension; ".wav" has nothing before it.
    const struct
    {
        const char* why;
        QString name;
    } refused[] = {
        {"empty", QString()},
        {"up a folder", QStringLiteral("..\\voce.wav")},
        {"a folder", QStringLiteral("sotto\\voce.wav")},
        {"a slash", QStringLiteral("sotto/voce.wav")},
        {"absolute", QStringLiteral("\\tmp\\voce.wav")},
        {"a drive", QStringLiteral("D:voce.wav")},
        {"a quote", QStringLiteral("vo\"ce.wav")},
        {"a control character", QStringLiteral("vo\nce.wav")},
        {"dots", QStringLiteral("...wav")},
        {"another kind", QStringLiteral("voce.mp3")},
        {"no name", QStringLiteral(".wav")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.why);
        // Resolving a name and wording its refusal are separate calls, and neither shows a box.
        // The text repeats the name as given, so an empty one appears as a pair of quotes.
        EXPECT_EQ(Recordings::PathIn(base, r.name), std::nullopt);
        EXPECT_EQ(Recordings::NameRefusal(r.name).text,
                  QStringLiteral("Il nome \"") + r.name + QStringLiteral("\" non è valido per una registrazione.\n")
                      + QStringLiteral("Il nome deve essere quello di un file .wav, senza cartelle."));
    }
    EXPECT_TRUE(prompts().Messages().isEmpty()) << "the caller shows the refusal";
}
