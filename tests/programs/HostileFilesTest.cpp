// Each program of the suite meets, on a real screen, the files a careless
// user or an unlucky machine gives it: a file of a gigabyte, a file it may
// not read, and a document another program has open. It says what is wrong
// in Italian, reads nothing it does not need and stays small.
#include "tests/support/ProgramScreen.h"
#include "tests/support/FileTrials.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using testsupport::ProgramScreen;
using testsupport::Showing;
using testsupport::TracedWindow;

const QByteArray kDocumentId("\x08\x0C\x03\x05\x00\x1A\x0D\x09", 8);
const QByteArray kSlideId("\x08\x0C\x12\x02\x05\x17\x0D\x09", 8);

struct ProgramCase
{
    const char* program;
    const char* file;
    QByteArray start; // what the file begins with
};

const ProgramCase kPrograms[] = {
    {"OrvPlayer", "enorme.ovd", kDocumentId},
    {"Orvanto", "enorme.ovd", kDocumentId},
    {"show", "enorme.ply", kSlideId},
    {"Slidevue", "enorme.shw", "[Brevano Show - Presentazione]\r\n"},
    {"text", "enorme.rtf", "{\\rtf1 "},
    {"form", "enorme.frt", "Form"},
};

// The most a program may hold while it refuses the file. The instrumented
// build's programs also carry the address checker's shadow memory and
// quarantine, a hundred megabytes and more of their own.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kPeakLimitKb = 300 * 1024;
#else
constexpr qint64 kPeakLimitKb = 100 * 1024;
#endif

// A number of kilobytes from /proc/<pid>/<file>, "Name:" line.
qint64 ProcValue(qint64 pid, const char* file, const char* name)
{
    QFile in(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : in.readAll().split('\n'))
        if (line.startsWith(QByteArray(name) + ':'))
            return line.mid(qstrlen(name) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The text of the message box the program shows, once it shows one with
// that part.
std::optional<TracedWindow> MessageShowing(ProgramScreen& screen, const QString& part)
{
    return screen.WaitForWindow([part](const TracedWindow& w) { return w.modal && w.Shows(part); });
}

class HostileFiles : public ::testing::TestWithParam<ProgramCase>
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        ASSERT_TRUE(QDir().mkpath(m_screen.Folder(QStringLiteral("docs"))));
    }
    QString Doc(const QString& name) { return m_screen.Folder(QStringLiteral("docs")) + QLatin1Char('/') + name; }

    ProgramScreen m_screen;
};

// A gigabyte that begins as its kind of file does: refused before it is
// read, the program's memory far below it.
TEST_P(HostileFiles, AGigabyteFileIsRefusedUnreadInLittleMemory)
{
    const ProgramCase& c = GetParam();
    const QString file = Doc(QString::fromLatin1(c.file));
    ASSERT_TRUE(testsupport::MakeSparseFile(file, 1ll << 30, c.start));
    ASSERT_TRUE(m_screen.Start(QString::fromLatin1(c.program), {file}));
    const auto box = MessageShowing(m_screen, QStringLiteral("Il file è troppo grande (1024 MB"));
    ASSERT_TRUE(box) << m_screen.Output().toStdString();
    const qint64 pid = m_screen.Process().processId();
    const qint64 peakKb = ProcValue(pid, "status", "VmHWM");
    const qint64 readBytes = ProcValue(pid, "io", "rchar");
    EXPECT_GT(peakKb, 0);
    EXPECT_LT(peakKb, kPeakLimitKb) << c.program << " held " << peakKb << " kB";
    EXPECT_LT(readBytes, 100ll << 20) << c.program << " read " << readBytes << " bytes";
    std::fprintf(stderr, "%s: peak %lld kB, read %lld bytes\n", c.program, peakKb, readBytes);
}

// A file the user may not read is not called missing: the message says that
// it cannot be read, and why.
TEST_P(HostileFiles, AFileThatCannotBeReadIsToldSo)
{
    const ProgramCase& c = GetParam();
    const QString file = Doc(QString::fromLatin1(c.file));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.start);
    out.close();
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    if (::geteuid() == 0) {
        // The superuser reads any file: the program runs without that right.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            GTEST_SKIP() << "setpriv is needed to run the program without the right to read any file";
        ASSERT_TRUE(m_screen.Start(setpriv, {QStringLiteral("--bounding-set=-dac_override,-dac_read_search"),
                                             QStringLiteral(BREVANO_BIN_DIR "/") + QLatin1String(c.program), file}));
    } else {
        ASSERT_TRUE(m_screen.Start(QString::fromLatin1(c.program), {file}));
    }
    const auto box = MessageShowing(m_screen, QStringLiteral("mancano i permessi per leggerlo"));
    ASSERT_TRUE(box) << m_screen.Output().toStdString();
    EXPECT_FALSE(box->Shows(QStringLiteral("trovare"))) << box->Texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, HostileFiles, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                             return std::string(info.param.program);
                         });

// A second authoring program opening a document the first has open says who
// has it, and opens it read-only at the user's yes.
TEST(OpenElsewhere, ASecondAuthoringProgramSaysWhoHasTheDocumentOpen)
{
    ProgramScreen first;
    ProgramScreen second;
    if (!first.Available() || !second.Available())
        GTEST_SKIP() << "no virtual screen: " << first.Why().toStdString();
    // The demonstration document, as the suite writes it.
    const QString folder = first.Folder(QStringLiteral("demo"));
    QProcess make;
    make.start(QStringLiteral(BREVANO_MAKE_DEMO), {folder});
    ASSERT_TRUE(make.waitForFinished(120000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAll().toStdString();
    const QFile doc(folder + QStringLiteral("/demo.ovd"));
    ASSERT_TRUE(doc.exists());

    ASSERT_TRUE(first.Start(QStringLiteral("Orvanto"), {doc.fileName()}));
    ASSERT_TRUE(first.WaitForWindow(testsupport::Titled(QStringLiteral("demo.ovd"))))
        << first.Output().toStdString();
    ASSERT_TRUE(second.Start(QStringLiteral("Orvanto"), {doc.fileName()}));
    const auto box = MessageShowing(second, QStringLiteral("è già aperto in Brevano Orvanto"));
    ASSERT_TRUE(box) << second.Output().toStdString();
    EXPECT_TRUE(box->Shows(QStringLiteral("Vuoi aprirlo in sola lettura?")));
    ASSERT_TRUE(second.Click(*box, QStringLiteral("button"), QStringLiteral("Sì")));
    EXPECT_TRUE(second.WaitForWindow(testsupport::Titled(QStringLiteral("(sola lettura)"))))
        << second.Output().toStdString();
}

// A file whose name is not UTF-8 (bytes ff fe, as another system names
// files in its code page), given to each program on its command line: it is
// refused with the reason, under the program's title, never called missing,
// and no lock file is made under the name Qt gave it.
TEST(Strangers, ANameThatIsNotUtf8IsRefusedSayingWhy)
{
    const struct
    {
        const char* program;
        const char* extension;
        QByteArray start;
        std::string title; // of the box
    } cases[] = {
        {"Orvanto", ".ovd", kDocumentId, "Brevano Orvanto"},
        {"OrvPlayer", ".ovd", kDocumentId, "Brevano Orvanto"},
        {"show", ".ply", kSlideId, "Brevano Show"},
        {"text", ".rtf", "{\\rtf1 ", "Brevano Text"},
        {"form", ".frt", "Form", "Brevano Form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        ProgramScreen screen;
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
        const QString folder = screen.Folder(QStringLiteral("docs"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray raw = QFile::encodeName(folder) + "/\xff\xfe" + c.extension;
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, c.start.constData(), size_t(c.start.size())), c.start.size());
        ::close(fd);
        // The name's bytes as the system gives them: through the shell,
        // since a QString cannot hold them.
        ASSERT_TRUE(screen.Start(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1/$(printf '\\377\\376')$2\""),
                                  QStringLiteral(BREVANO_BIN_DIR "/") + QLatin1String(c.program), folder,
                                  QLatin1String(c.extension)}));
        const auto box = MessageShowing(screen, QStringLiteral("non può essere usato perché non è scritto in UTF-8"));
        ASSERT_TRUE(box) << screen.Keep(QStringLiteral("nome")).toStdString() << screen.Output().toStdString();
        // The name has no text to show: the box carries the program's title.
        EXPECT_EQ(box->title.toStdString(), c.title);
        EXPECT_FALSE(box->Shows(QStringLiteral("trovare"))) << box->Texts().join('|').toStdString();
        EXPECT_FALSE(box->Shows(QStringLiteral("non esiste"))) << box->Texts().join('|').toStdString();
        for (const QByteArray& entry : [&] {
                 QList<QByteArray> names;
                 if (DIR* listing = ::opendir(QFile::encodeName(folder).constData())) {
                     while (const dirent* e = ::readdir(listing))
                         names << QByteArray(e->d_name);
                     ::closedir(listing);
                 }
                 return names;
             }())
            EXPECT_FALSE(entry.contains("\xef\xbf\xbd")) << entry.toStdString();
    }
}

} // namespace
