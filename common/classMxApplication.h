#pragma once

#include <QString>

namespace common {

// The identity of the running program: maker, title (shown in captions and
// message titles), release, and its mode (0 authoring, 2 player). The
// start-up sets them; nothing is checked.
class classMxApplication
{
public:
    const QString& Company() const { return m_company; }
    void setCompany(const QString& company) { m_company = company; }
    const QString& Title() const { return m_title; }
    void setTitle(const QString& title);
    const QString& ReleaseNum() const { return m_releaseNum; }
    void setReleaseNum(const QString& release) { m_releaseNum = release; }
    qint32 Version() const { return m_version; }
    void setVersion(qint32 version) { m_version = version; }

private:
    QString m_company;
    QString m_title;
    QString m_releaseNum;
    qint32 m_version = 0;
};

} // namespace common
