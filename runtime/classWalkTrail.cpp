/*
 * Keeps the visited nodes in a list whose last string is an empty slot, a rule that both
 * directions hold to. Storing adds the next slot and then fills the old one; going back removes
 * the spare slot and empties the newest entry, which becomes the slot.
 */
#include "runtime/classWalkTrail.h"

#include "common/Utility.h"

namespace runtime {

classWalkTrail::classWalkTrail()
{
    Clear();
}

void classWalkTrail::Clear()
{
    m_entries = QStringList{QString()};
}

common::Notice classWalkTrail::StoreNode(const QString& sDocName, qint16 iNode)
{
    const int u = int(m_entries.size()) - 1;
    m_entries.append(QString());
    common::Notice warning;
    if (u > kWarnAfter - 1) {
        if (m_warnings % 5 == 0)
            warning = {QStringLiteral("Attenzione !\nLe risorse del gestore della navigazione si stanno "
                                      "esaurendo.\nE' consigliabile riavviare il programma appena possibile."),
                       platform::MsgIcon::Information};
        ++m_warnings;
    }
    m_entries[u] = QString::number(m_names.AddItem(sDocName)) + QLatin1Char('|') + QString::number(iNode);
    return warning;
}

QString classWalkTrail::GetPrevNode()
{
    int u = int(m_entries.size()) - 1;
    if (u > 1) {
        // With entries A and B the list is A, B, empty: the slot goes, B is emptied, u falls from
        // 2 to 1, and A is answered.
        m_entries.removeLast();
        m_entries.last().clear();
        --u;
    }
    const QString entry = u > 0 ? m_entries[u - 1] : QString();
    const QString document = entry.isEmpty()
                                 ? QString()
                                 : m_names.GetItem(common::Utility::GetToken(entry, 1).toInt());
    const int node = common::Utility::GetToken(entry, 2).toInt();
    return document + QLatin1Char('|') + QString::number(node);
}

} // namespace runtime
