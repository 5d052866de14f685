#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace model {

// One link: an action code with its "|"-separated data, numbered within its
// owner. Nodes (start links), buttons, text fields and windows all store it.
//
// Record: Action i32, Data counted string, Id i16.
class classMxLink : public ModelObject
{
public:
    QString ClassName() const override { return QStringLiteral("classMxLink"); }

    // No source: Action 0 and Data "", Id kept. A classMxLink source is
    // copied, Id included; another object is refused and nothing changes.
    void Initialize(const ModelObject* source = nullptr);

    qint32 Action() const { return m_Action; }
    void setAction(qint32 value) { m_Action = value; }
    // The action's values as tokens counted from 1.
    const QString& Data() const { return m_Data; }
    void setData(const QString& value) { m_Data = value; }
    // 0 until the owner numbers the link; setting 0 or less is refused.
    qint16 Id() const { return m_Id; }
    void setId(int value);

    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

    // Smallest size of the record in a file (an empty Data).
    static constexpr qint64 kMinimumRecordSize = 8;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);

    qint32 m_Action = 0;
    qint16 m_Id = 0;
    QString m_Data;
};

// A collection of links. Owners that share links hold the same collection:
// a change through one owner is seen by the other.
using MxLinkCollection = std::vector<std::shared_ptr<classMxLink>>;
using MxLinks = std::shared_ptr<MxLinkCollection>;

// The number for a new link or window of an owner: one more than the highest
// in use, 1 when none. Numbers are 16-bit: past 32767 it reports
// "<member>: numero massimo raggiunto" and gives 0, so that nothing is added
// with a number that wraps round.
qint16 NextId(int highestInUse, const QString& member);
// NextId over the links of a collection (the owners' NewLinkId).
qint16 NewLinkId(const MxLinkCollection& links, const QString& member);

// Reads a 32-bit link count and that many link records into a new
// collection; writes them the same way. Errors pass to the caller.
MxLinks ReadLinks(platform::BinaryReader& file);
// The same appended to a collection; a failed read leaves the links read
// before the error in it.
void ReadLinks(platform::BinaryReader& file, MxLinkCollection& into);
void WriteLinks(const MxLinkCollection* links, platform::BinaryWriter& file);

} // namespace model
