#pragma once

#include <QString>
#include <QtGlobal>

// Records go through the one checked binary reader and writer.
namespace platform {
class BinaryReader;
class BinaryWriter;
} // namespace platform

// What every class of the document model shares: a common base, so that
// Initialize(source) and the collections can take "any model object" and
// refuse one of the wrong class, and the reports of refused values.
namespace model {

class ModelObject
{
public:
    virtual ~ModelObject() = default;
    // The class's name as reports give it ("classGradient").
    virtual QString ClassName() const = 0;

    // Records compare equal field by field (the base holds none).
    bool operator==(const ModelObject&) const = default;
};

// "<member>: valore non corretto", shown and logged; member is
// "classGradient.Steps" and the like.
void ReportBadValue(const QString& member);
// "<class>.Initialize: oggetto sorgente non valido", shown and logged.
void ReportBadSource(const QString& className);

// True when low <= value <= high; otherwise reports the member as a bad value.
bool CheckRange(qint64 value, qint64 low, qint64 high, const QString& member);

// A number typed into a dialog's text box, read with the leading-number rule
// and rounded half to even; texts beyond the 32-bit range give its limits.
qint32 TextToInteger(const QString& text);

} // namespace model
