#include "model/LinkActions.h"

#include "model/classMxLink.h"

#include "common/Utility.h"

#include <algorithm>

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

// A selector's value among the comma-separated values.
bool OneOf(const QString& value, std::string_view values)
{
    const QStringList accepted = QString::fromLatin1(values.data(), qsizetype(values.size())).split(QLatin1Char(','));
    return accepted.contains(value);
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

QString DataFieldText(const classMxLink& link, int position)
{
    return position == 0 ? link.Data() : common::Utility::GetToken(link.Data(), position);
}

std::vector<LinkFile> FilesOfLink(const classMxLink& link)
{
    std::vector<LinkFile> files;
    const LinkActionInfo* action = FindLinkAction(link.Action());
    if (!action)
        return files;
    for (const LinkFileField& field : action->files) {
        if (field.position < 0)
            continue;
        if (field.selector > 0 && !OneOf(DataFieldText(link, field.selector), field.values))
            continue;
        const QString name = DataFieldText(link, field.position);
        if (!name.isEmpty())
            files.push_back({name, field.kind});
    }
    return files;
}

bool IsNavigationAction(qint32 code)
{
    return code == ActNewNode || code == ActJumpToNode || code == ActPlayPath;
}

bool IsStopAction(qint32 code)
{
    static constexpr ActionCode kStops[] = {ActOpenOvd,   ActQuitProgram, ActTextNote, ActFindNode,
                                            ActPrint,     ActSearchText,  ActRecSound};
    return std::find(std::begin(kStops), std::end(kStops), code) != std::end(kStops);
}

} // namespace model
