#pragma once

#include "platform/core/HostPaths.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace shelltest {

// A private folder for the files of a test.
class Folder
{
public:
    QString Host(const QString& name = QString()) const
    {
        return name.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + name;
    }
    QString Suite(const QString& name = QString()) const { return platform::SuitePath(Host(name)); }

    // Writes a file; executable ones get the owner's right to run them.
    QString Write(const QString& name, const QByteArray& content, bool executable = false) const
    {
        QFile file(Host(name));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
        return Host(name);
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(Host(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// Sets an environment variable for the scope of a test.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace shelltest
