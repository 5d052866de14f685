#pragma once

#include "common/Utility.h"
#include "platform/core/Ansi.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/ScopedProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test of the common library in a program of its own (the authoring
// program), with a folder of its own, a log of its own and scripted prompts:
// every prompt it does not expect shows in Unexpected().
class CommonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_host = QDir(m_dir.path()).canonicalPath();
        m_suite = platform::SuitePath(m_host);
        common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
    }
    void TearDown() override
    {
        common::Utility::SetErrorLogPath(QString());
        EXPECT_EQ(m_prompts.Unexpected(), QStringList());
        EXPECT_TRUE(m_prompts.AllAnswered());
    }

    // Scripts the OK of each box the code is expected to show.
    void ExpectBoxes(int count)
    {
        for (int i = 0; i < count; ++i)
            m_prompts.AnswerMessage(platform::MsgResult::Ok);
    }

    // The suite path and the host path of a name in the test's folder.
    QString Suite(const QString& name) const { return m_suite + QLatin1Char('\\') + name; }
    QString Host(const QString& name) const { return m_host + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')); }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        const QString host = Host(name);
        QDir().mkpath(QFileInfo(host).absolutePath());
        QFile file(host);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Host(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray Log() const { return Read(QStringLiteral("MxError.log")); }

    testsupport::ScopedProgram m_program;
    platform::ScriptedPrompts m_prompts;
    QTemporaryDir m_dir;
    QString m_host;
    QString m_suite;
};

// A text from the UTF-8 of the source.
inline QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// The message box of an internal error.
inline QString InternalError(const QString& message)
{
    return QStringLiteral("Errore interno:") + QChar(10) + message;
}
