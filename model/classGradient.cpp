/*
 * Holds a gradient's colours, step count and style, and moves them between the record file, a copy
 * source and the gradient dialog. Values typed or picked by a user enter through the setters,
 * which store a value only when CheckRange accepts it, while Initialize and GetFromFile write the
 * members directly. ShowDialog copies the members into a GradientDialog, lets the opener show it
 * and, once confirmed, hands the results to the setters.
 */
#include "model/classGradient.h"

#include "model/DialogOpener.h"
#include "model/RecordIO.h"

#include "platform/ui/Events.h"

#include <QStringList>

namespace model {

// One field list serves both directions: PutInFile passes a const Self with a writer, GetFromFile
// a mutable one with a reader. The order and widths of the calls are the file layout, so changing
// them makes existing records unreadable.
template<typename Self, typename IO>
void classGradient::Fields(Self& self, IO&& io)
{
    io.Int32(self.m_StartColor);
    io.Int32(self.m_EndColor);
    io.Int16(self.m_Steps);
    io.Int16(self.m_Style);
}

void classGradient::Initialize(const ModelObject* source)
{
    if (!source) {
        m_StartColor = 0xFF0000;
        m_EndColor = 0;
        m_Steps = 16;
        m_Style = 0;
        return;
    }
    const auto* gradient = dynamic_cast<const classGradient*>(source);
    if (!gradient) {
        // A source of another type is reported and this record keeps the values it had.
        ReportBadSource(ClassName());
        return;
    }
    m_StartColor = gradient->m_StartColor;
    m_EndColor = gradient->m_EndColor;
    m_Steps = gradient->m_Steps;
    m_Style = gradient->m_Style;
}

void classGradient::setStartColor(qint32 value)
{
    if (CheckRange(value, 0, 0x7FFFFFFF, QStringLiteral("classGradient.StartColor")))
        m_StartColor = value;
}

void classGradient::setEndColor(qint32 value)
{
    if (CheckRange(value, 0, 0x7FFFFFFF, QStringLiteral("classGradient.EndColor")))
        m_EndColor = value;
}

void classGradient::setSteps(int value)
{
    // The range is tested on the int, before the cast, so a large number cannot wrap into a valid
    // qint16.
    if (CheckRange(value, 2, 256, QStringLiteral("classGradient.Steps")))
        m_Steps = static_cast<qint16>(value);
}

void classGradient::setStyle(int value)
{
    if (CheckRange(value, 0, 19, QStringLiteral("classGradient.Style")))
        m_Style = static_cast<qint16>(value);
}

void classGradient::ShowDialog()
{
    DialogOpener* opener = Dialogs();
    // Cleared before any early return, so a missing opener or a cancelled dialog leaves Modified()
    // false.
    m_Modified = false;
    if (!opener)
        return;
    GradientDialog dialog;
    dialog.lblStartColor = m_StartColor;
    dialog.lblEndColor = m_EndColor;
    dialog.vsbSteps = m_Steps;
    dialog.txtSteps = QString::number(m_Steps);
    dialog.cboStyle = m_Style;
    const bool confirmed = opener->ShowGradient(dialog);
    platform::DoEvents();
    if (!confirmed)
        return;
    // Read back through the setters: the steps are typed text.
    setStartColor(dialog.lblStartColor);
    setEndColor(dialog.lblEndColor);
    setSteps(TextToInteger(dialog.txtSteps));
    setStyle(dialog.cboStyle);
    m_Modified = true;
}

void classGradient::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classGradient::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

const QStringList& classGradient::StyleNames()
{
    // Built once, on the first call. The position in the list is the style number, so the 20 texts
    // must keep their order and match the 0 to 19 that setStyle accepts.
    static const QStringList names = {
        QStringLiteral(" 0 - Da sinistra verso destra"),
        QStringLiteral(" 1 - Da destra verso sinistra"),
        QStringLiteral(" 2 - Dall' alto verso il basso"),
        QStringLiteral(" 3 - Dal basso verso l' alto"),
        QStringLiteral(" 4 - Dall' esterno verso il centro"),
        QStringLiteral(" 5 - Dal centro verso l'esterno"),
        QStringLiteral(" 6 - Diagonale da AS verso BD"),
        QStringLiteral(" 7 - Diagonale da BD verso AS"),
        QStringLiteral(" 8 - Diagonale da AD verso BS"),
        QStringLiteral(" 9 - Diagonale da BS verso AD"),
        QStringLiteral("10 - Diagonale da AS-BD verso il centro"),
        QStringLiteral("11 - Diagonale dal centro verso AS-BD"),
        QStringLiteral("12 - Diagonale da AD-BS verso il centro"),
        QStringLiteral("13 - Diagonale dal centro verso AD-BS"),
        QStringLiteral("14 - Ellisse verso il centro "),
        QStringLiteral("15 - Ellisse verso dal centro "),
        QStringLiteral("16 - Verticale verso il centro"),
        QStringLiteral("17 - Verticale  dal centro"),
        QStringLiteral("18 - Orizzontale verso il centro"),
        QStringLiteral("19 - Orizzontale dal centro"),
    };
    return names;
}

} // namespace model
