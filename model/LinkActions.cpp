/*
 * Looks up link codes in the catalogue and reads the fields of a link's Data. DataFieldText cuts
 * out a field by position, and the number readers build on it. FilesOfLink and FieldCounts combine
 * catalogue and Data, using SelectorHolds to leave out fields that another field's value switches
 * off. The tables are constants, so the rows and spans returned stay valid for the whole run.
 */
#include "model/LinkActions.h"

#include "model/classMxLink.h"

#include "common/Utility.h"
#include "platform/core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {

constexpr LinkCategory kCategories[] = {
    {"n", "Navigazione", "In questa categoria sono riportati i collegamenti utili per la navigazione."},
    {"f", "Visualizzazione",
     "In questa categoria sono riportati i collegamenti utilizzati per la visualizzazione di finestre."},
    {"d", "Immagine", "In questa categoria sono riportati i collegamenti utilizzati per la Finestra Immagine."},
    {"t", "Testo", "In questa categoria sono riportati i collegamenti utilizzati per la Finestra Testo."},
    {"i", "Internet", "In questa categoria sono riportati i collegamenti utili per Internet."},
    {"s", "Suono", "In questa categoria sono riportati i collegamenti utilizzati per gestire il suono."},
    {"l", "Modulo List",
     "In questa categoria sono riportati i collegamenti utilizzati per il modulo List (opzionale)."},
};

// Whether the selector field of a code's Data holds one of the values
// named (names of its value set, separated by commas). Where two fields share
// the selector's position, the one whose values bear the names decides.
bool SelectorHolds(const LinkActionInfo& action, const QString& data, int selector, std::string_view names)
{
    // Names are matched to stored texts through the value set. For a program link, "Program,File"
    // stands for "0" and "1", so a first field of "2" (Folder) gives false.
    const QStringList accepted = QString::fromLatin1(names.data(), qsizetype(names.size())).split(QLatin1Char(','));
    const QString text = DataFieldText(data, selector);
    for (const LinkDataField& field : action.fields) {
        // Unused slots of the fixed-size array have an empty name.
        if (field.name.empty() || field.position != selector)
            continue;
        for (const LinkValue& value : field.values)
            if (accepted.contains(QLatin1String(value.name.data(), qsizetype(value.name.size())))
                && text == QLatin1String(value.text.data(), qsizetype(value.text.size())))
                return true;
    }
    return false;
}

} // namespace

std::span<const LinkActionInfo> LinkActions()
{
    return detail::kLinkActions;
}

const LinkActionInfo* FindLinkAction(qint32 code)
{
    for (const LinkActionInfo& action : detail::kLinkActions)
        if (action.code == code)
            return &action;
    return nullptr;
}

const LinkActionInfo* FindLinkAction(std::string_view name)
{
    for (const LinkActionInfo& action : detail::kLinkActions)
        if (action.name == name)
            return &action;
    return nullptr;
}

std::span<const LinkCategory> LinkCategories()
{
    return kCategories;
}

QString DataFieldText(const QString& data, int position)
{
    // Position 0 bypasses the splitting, so a separator inside such a field stays part of its
    // text.
    return position == 0 ? data : common::Utility::GetToken(data, position);
}

QString DataFieldText(const classMxLink& link, int position)
{
    return DataFieldText(link.Data(), position);
}

double DataFieldNumber(const QString& data, int position)
{
    return platform::Val(DataFieldText(data, position));
}

std::optional<qint16> DataFieldNumber16(const QString& data, int position)
{
    const double value = DataFieldNumber(data, position);
    // The range is tested on the double, before narrowing: 32767.5 rounds to 32768 and yields
    // nothing instead of wrapping to a negative number.
    if (std::round(value) < -32768 || std::round(value) > 32767)
        return std::nullopt;
    return qint16(platform::RoundHalfEven(value));
}

std::vector<LinkFile> FilesOfLink(const classMxLink& link)
{
    std::vector<LinkFile> files;
    const LinkActionInfo* action = FindLinkAction(link.Action());
    if (!action)
        return files;
    for (const LinkFileField& field : action->files) {
        // Unused slots have position -1; 0 is a real position, used by path links, whose whole
        // Data is the file name.
        if (field.position < 0)
            continue;
        // Selector 0 means the field counts unconditionally. A sound link whose first field is "1"
        // (CdTrack) fails the test for "File", so its second field is not reported as a file.
        if (field.selector > 0 && !SelectorHolds(*action, link.Data(), field.selector, field.values))
            continue;
        const QString name = DataFieldText(link, field.position);
        if (!name.isEmpty())
            files.push_back({name, field.kind});
    }
    return files;
}

bool FieldCounts(const LinkActionInfo& action, const LinkDataField& field, const QString& data)
{
    // For a questionnaire link, command "1" (Show) makes "scope" count and "saveIn" not; "2"
    // (Save) does the reverse, though both sit at position 2.
    return field.selector <= 0 || SelectorHolds(action, data, field.selector, field.when);
}

bool IsNavigationAction(qint32 code)
{
    return code == ActNewNode || code == ActJumpToNode || code == ActPlayPath;
}

bool IsStopAction(qint32 code)
{
    static constexpr ActionCode kStops[] = {ActOpenOvd,   ActQuitProgram, ActTextNote, ActFindNode,
                                            ActPrint,     ActSearchText,  ActRecSound};
    // A code that is not in the catalogue is simply not found and gives false.
    return std::find(std::begin(kStops), std::end(kStops), code) != std::end(kStops);
}

} // namespace model
