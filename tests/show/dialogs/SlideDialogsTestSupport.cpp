/*
 * Gives the dialog tests a running program, a temporary slide folder and ways to answer dialogs
 * that block their caller. The fixture creates both folders and makes the slide's one current; its
 * path methods name the same place either as a suite path, with a backslash before the file name,
 * or as a host path for Qt's file classes. The free functions act while a modal call is still
 * running, so their hook or timer is set up before the click that opens or plays something.
 */
#include "tests/show/dialogs/SlideDialogsTestSupport.h"

#include "common/frmFileDialog.h"
#include "editor/dialogs/InstallDialogs.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "show/dialogs/InstallShowDialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>

namespace slidedialogstest {

SlideDialogsTest::SlideDialogsTest()
{
    // The services are filled in first because the program takes them over by move.
    model::ModelServices services;
    editor::InstallDialogs(services);
    services.slideDialogs = show::dialogs::SlideDialogs();
    m_program = std::make_unique<testsupport::ScopedModelProgram>(common::AppContext::Variant(),
                                                                  common::ProgramServices(), std::move(services));
    QDir(m_dir.path()).mkdir(QStringLiteral("slide"));
    QDir(m_dir.path()).mkdir(QStringLiteral("other"));
    platform::SetCurrentFolder(Folder());
}

SlideDialogsTest::~SlideDialogsTest()
{
    // This body runs before the members are destroyed, so the current folder no longer points into
    // m_dir when the temporary directory is deleted.
    platform::SetCurrentFolder(QString());
}

QString SlideDialogsTest::Folder() const
{
    return platform::SuitePath(m_dir.path() + QStringLiteral("/slide"));
}

QString SlideDialogsTest::Suite(const QString& name) const
{
    return Folder() + QLatin1Char('\\') + name;
}

QString SlideDialogsTest::Host(const QString& name) const
{
    return m_dir.path() + QStringLiteral("/slide/") + name;
}

QString SlideDialogsTest::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(Host(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Suite(name);
}

QString SlideDialogsTest::Picture(const QString& name, const QColor& colour, QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // A name with a slash is taken as a full host path, such as Elsewhere() returns; a bare name
    // lands in the slide's folder.
    const QString host = name.contains(QLatin1Char('/')) ? name : Host(name);
    EXPECT_TRUE(image.save(host, "BMP"));
    return platform::SuitePath(host);
}

QString SlideDialogsTest::Elsewhere(const QString& name) const
{
    return m_dir.path() + QStringLiteral("/other/") + name;
}

void WithFileDialog(const QString& suitePath, const std::function<void()>& click)
{
    platform::ModalHook hook([&](QDialog& dialog) {
        auto* form = dynamic_cast<common::frmFileDialog*>(&dialog);
        ASSERT_NE(form, nullptr) << "another dialog: " << dialog.objectName().toStdString();
        if (suitePath.isEmpty()) {
            form->CmbAnnulla->click();
            return;
        }
        form->txtFileName->setText(suitePath);
        form->CmbOK->click();
    });
    click();
    EXPECT_EQ(hook.Calls(), 1);
}

void WhenPlaying(QWidget& form, std::function<bool()> playing, std::function<void()> action)
{
    QPointer<QWidget> guard(&form);
    auto check = std::make_shared<std::function<void()>>();
    *check = [guard, playing, action, check] {
        if (!guard)
            return;
        if (playing()) {
            // The action runs before the reset, because clearing the function also destroys the
            // action it captured.
            action();
            *check = nullptr; // breaks the cycle
            return;
        }
        // The form is the timer's context, so a pending check is dropped when the form is
        // destroyed.
        QTimer::singleShot(0, guard.data(), [check] {
            if (*check)
                (*check)();
        });
    };
    (*check)();
}

QString RangeMessage(int lower, int upper)
{
    return QStringLiteral("Il valore deve essere compreso tra %1 e %2.").arg(lower).arg(upper);
}

QByteArray WaveBytes(int rate, int samples)
{
    const auto u32 = [](quint32 value) {
        QByteArray bytes(4, 0);
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const auto u16 = [](quint16 value) {
        QByteArray bytes(2, 0);
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const QByteArray data(samples * 2, '\x10');
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. With 200 samples the data is 400 bytes and the field holds 436.
    QByteArray wave = "RIFF" + u32(quint32(36 + data.size())) + "WAVE";
    // fmt: PCM, one channel, the rate, bytes per second, block 2, 16 bits.
    wave += "fmt " + u32(16) + u16(1) + u16(1) + u32(quint32(rate)) + u32(quint32(rate * 2)) + u16(2) + u16(16);
    wave += "data" + u32(quint32(data.size())) + data;
    return wave;
}

} // namespace slidedialogstest
