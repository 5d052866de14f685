#pragma once

#include "model/classMxLink.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>

namespace runtime {

// What the stage asks of the link executor (classLinker): a run of links
// from the point of the click that started them (twips of the stage
// container), and, while editing, the description and the editor of a set
// of links. While links run
// the stage takes no input (frmBuilder::LinkInAction). The program's
// executor stands behind it (RuntimeServices::linker); NullLinkExecutor
// until one is installed.
class LinkExecutor
{
public:
    virtual ~LinkExecutor() = default;

    virtual model::MxLinks Links() const = 0;
    virtual void setLinks(const model::MxLinks& links) = 0;
    // The point of the last press on the stage, or of the last run.
    virtual qint16 MouseX() const = 0;
    virtual void setMouseX(qint16 twips) = 0;
    virtual qint16 Mousey() const = 0;
    virtual void setMousey(qint16 twips) = 0;
    // Runs the links in order as clicked at the point: they become Links,
    // the point MouseX and Mousey.
    virtual void Execute(const model::MxLinks& links, QPoint point) = 0;
    // One line that says what Links do.
    virtual QString LinkDescr() = 0;
    // Edits Links in the link editor; startLinks when they are a node's
    // start links. Modified tells whether they were changed.
    virtual void ShowDialog(bool startLinks) { Q_UNUSED(startLinks); }
    virtual bool Modified() const { return false; }
};

// Keeps what it is given and runs nothing.
class NullLinkExecutor : public LinkExecutor
{
public:
    model::MxLinks Links() const override { return m_links; }
    void setLinks(const model::MxLinks& links) override { m_links = links; }
    qint16 MouseX() const override { return m_x; }
    void setMouseX(qint16 twips) override { m_x = twips; }
    qint16 Mousey() const override { return m_y; }
    void setMousey(qint16 twips) override { m_y = twips; }
    void Execute(const model::MxLinks& links, QPoint point) override
    {
        m_links = links;
        m_x = qint16(point.x());
        m_y = qint16(point.y());
    }
    QString LinkDescr() override { return QString(); }

private:
    model::MxLinks m_links;
    qint16 m_x = 0;
    qint16 m_y = 0;
};

} // namespace runtime
