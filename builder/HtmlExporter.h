#pragma once

#include <QString>

// The HTML export of one document into a folder, which the export's kind 4
// calls for the chosen document and each linked one.
namespace builder {

class HtmlExporter
{
public:
    virtual ~HtmlExporter() = default;
    // Writes the document's pages into the folder; false when the export
    // failed or was stopped (its own messages already shown).
    virtual bool ExportToHtml(const QString& docFile, const QString& folder) = 0;
    // Called before the export into the folder: true when the export may
    // write there (a site an earlier export left in it replaced, if the
    // user agreed), false when the user keeps the folder as it is.
    virtual bool ReplaceEarlierSite(const QString& folder)
    {
        Q_UNUSED(folder)
        return true;
    }
};

// The exporter of a program that installs none (the package builder
// installs classOvd2Html): nothing is written, the export fails with a line
// in the error log.
class NullHtmlExporter : public HtmlExporter
{
public:
    bool ExportToHtml(const QString& docFile, const QString& folder) override;
};

} // namespace builder
