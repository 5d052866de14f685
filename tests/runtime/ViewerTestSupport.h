#pragma once

#include "runtime/ViewerSound.h"

#include "common/Utility.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/ScopedModelProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

// Texts in failures as they read.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A viewer test in a program of its own (the authoring program), with a
// folder, a log and a stage widget of its own. Prompts go to the program's
// script: a box the test did not expect fails it.
class ViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_host = QDir(m_dir.path()).canonicalPath();
        m_suite = platform::SuitePath(m_host);
        common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
        m_stage.resize(800, 600);
    }
    void TearDown() override { common::Utility::SetErrorLogPath(QString()); }

    platform::ScriptedPrompts& Prompts() { return m_program.prompts(); }
    void SetPlayMode(bool play) { m_program.context().setPlayMode(play); }

    QString Suite(const QString& name) const { return m_suite + QLatin1Char('\\') + QString(name).replace(QLatin1Char('/'), QLatin1Char('\\')); }
    QString Host(const QString& name) const { return m_host + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')); }

    // Writes the bytes and gives the file's suite path.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString host = Host(name);
        QDir().mkpath(QFileInfo(host).absolutePath());
        QFile file(host);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Suite(name);
    }
    QString WriteImage(const QString& name, const QImage& image) const
    {
        const QString host = Host(name);
        QDir().mkpath(QFileInfo(host).absolutePath());
        EXPECT_TRUE(image.save(host));
        return Suite(name);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Host(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Log() const { return QString::fromUtf8(Read(QStringLiteral("MxError.log"))); }
    // The lines of the error log, without their ends.
    QStringList LogLines() const
    {
        QStringList lines;
        for (QString line : Log().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!(line = line.trimmed()).isEmpty())
                lines << line;
        return lines;
    }

    QTemporaryDir m_dir;
    QString m_host;
    QString m_suite;
    testsupport::ScopedModelProgram m_program;
    QWidget m_stage;
};

// A sound engine that keeps what it was asked.
class RecordingSound : public runtime::ViewerSound
{
public:
    void PlaySound(const QString& file, int channel) override { played.emplace_back(file, channel); }
    void PauseDirectSound(bool pause) override { pauses.push_back(pause); }

    std::vector<std::pair<QString, int>> played;
    std::vector<bool> pauses;
};
