/*
 * Picks one language out of multilingual texts and file names, and asks the user which language to
 * use. The index in the tag table is the language code, and both labels and bracketed tags are
 * built from it. The filters are static and work with the code the caller passes, while ShowDialog
 * stores a confirmed choice in the object.
 */
#include "common/classCountry.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/frmCountry.h"

#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"

#include <QPointer>
#include <array>

namespace common {

namespace {

const std::array<QLatin1StringView, 6> kTags = {
    QLatin1StringView("###"), QLatin1StringView("ITA"), QLatin1StringView("ING"),
    QLatin1StringView("FRA"), QLatin1StringView("TED"), QLatin1StringView("SPA"),
};

// Indexes the table unchecked, so callers must pass 0 to 5.
QString BracketedTag(int code)
{
    return QLatin1Char('[') + kTags[size_t(code)] + QLatin1Char(']');
}

// Position of the first "[" that opens one of the five language tags at or
// after from, or -1.
qsizetype NextTag(const QString& text, qsizetype from)
{
    for (qsizetype i = text.indexOf(QLatin1Char('['), from); i >= 0; i = text.indexOf(QLatin1Char('['), i + 1)) {
        for (int code = 1; code <= 5; ++code) {
            if (QStringView(text).mid(i, 5).compare(BracketedTag(code), Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

} // namespace

QString classCountry::CodeToLabel(int code)
{
    if (code < 0 || code > 5)
        return QString();
    return kTags[size_t(code)];
}

QString classCountry::FilterText(const QString& text, int code)
{
    // This comes before the range check, so an untagged text comes back whole even for a code
    // outside the table.
    if (code == 0 || NextTag(text, 0) < 0)
        return text;
    if (code < 0 || code > 5)
        return QString();
    const qsizetype tag = text.indexOf(BracketedTag(code), 0, Qt::CaseInsensitive);
    if (tag < 0)
        return QString();
    const qsizetype begin = tag + 5;
    // For "[ITA]Ciao [ING]Hello" and code 1, the tag is at 0, begin is 5 and end is 10, which
    // gives "Ciao " with its final blank.
    const qsizetype end = NextTag(text, begin);
    return end < 0 ? text.mid(begin) : text.mid(begin, end - begin);
}

QString classCountry::FilterFileName(const QString& fileName, int code)
{
    if (fileName.trimmed().isEmpty())
        return QString();
    if (code == 0)
        return fileName;
    // Tags are tried in table order, not by position. "intro[ITA].wav" with code 2 becomes
    // "intro[ING].wav"; a name without a tag is returned with no check that the file exists.
    for (int found = 1; found <= 5; ++found) {
        const qsizetype at = fileName.indexOf(BracketedTag(found), 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // A code outside the table leaves no file to find.
        if (code < 0 || code > 5)
            return QString();
        QString name = fileName;
        name.replace(at, 5, BracketedTag(code));
        return Utility::FileExists(name) ? name : QString();
    }
    return fileName;
}

bool classCountry::ShowDialog(bool readerMode)
{
    if (!App().variant().dialogsEnabled)
        return false;
    QPointer<frmCountry> form = new frmCountry;
    if (readerMode)
        form->UseEnglishCaptions();
    form->TickOption(m_current);
    platform::RunModal(form);
    platform::DoEvents();
    bool result = false;
    // The pointer turns null if the form is destroyed while the dialog runs, which counts as not
    // confirmed.
    if (form && Utility::DialogOk(form)) {
        m_current = form->TickedOption();
        result = true;
    }
    if (form)
        form->Unload();
    return result;
}

} // namespace common
