#pragma once

#include "model/ModelObject.h"
#include "model/classMxLink.h"

#include <QString>
#include <QtGlobal>

namespace model {

// What the node settings dialog edits: section start, sound stop, password,
// find-node listing and description, and the start links that run in order
// once the node is shown.
//
// Record: Section Bool16, StopPrevSound Bool16, Password string, CanBeFound
// Bool16, Description string, start-link count i32, the link records.
class classMxNodeProperties : public ModelObject
{
public:
    QString ClassName() const override { return QStringLiteral("classMxNodeProperties"); }

    bool Modified() const { return m_Modified; }
    // The node begins a section ("jump to the previous section" comes back).
    bool Section() const { return m_Section; }
    void setSection(bool value) { m_Section = value; }
    // The sound playing when the node is entered is stopped.
    bool StopPrevSound() const { return m_StopPrevSound; }
    void setStopPrevSound(bool value) { m_StopPrevSound = value; }
    // Asked before the node is shown; "" for none. Never logged.
    const QString& Password() const { return m_Password; }
    void setPassword(const QString& value) { m_Password = value; }
    // Compares a typed password in time that does not depend on where the
    // texts differ.
    bool PasswordMatches(const QString& typed) const;
    // An empty collection is created when there is none.
    const MxLinks& StartLink() const;
    void setStartLink(const MxLinks& links) { m_StartLink = links; }
    const QString& Description() const { return m_Description; }
    void setDescription(const QString& value) { m_Description = value; }
    // Listed by the find-node window.
    bool CanBeFound() const { return m_CanBeFound; }
    void setCanBeFound(bool value) { m_CanBeFound = value; }
    // The node's number, given before ShowDialog; not stored.
    void setCurrentNode(int value) { m_CurrentNode = static_cast<qint16>(value); }

    void Initialize();
    void ShowDialog();

    // Reading makes a new start-link collection only for a count above 0.
    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);

    QString m_Password;
    QString m_Description;
    mutable MxLinks m_StartLink;
    qint16 m_CurrentNode = 0;
    bool m_Section = false;
    bool m_StopPrevSound = false;
    bool m_CanBeFound = false;
    bool m_Modified = false;
};

} // namespace model
