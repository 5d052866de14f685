#include "builder/BuilderProgram.h"

#include "common/Utility.h"

namespace builder {

namespace {

std::unique_ptr<BuilderProgram>& Current()
{
    static std::unique_ptr<BuilderProgram> program;
    return program;
}

} // namespace

void HeadlessWizard::RemoveLinkedDoc(const QString& path)
{
    for (qsizetype i = 0; i < m_linkedDocs.size(); ++i) {
        if (m_linkedDocs[i].compare(path, Qt::CaseInsensitive) == 0) {
            m_linkedDocs.removeAt(i);
            return;
        }
    }
}

bool NullHtmlExporter::ExportToHtml(const QString& docFile, const QString& folder)
{
    common::Utility::ReportError(QStringLiteral("classOvd2Html.ExportToHtml: esportazione HTML non disponibile (")
                                     + docFile + QStringLiteral(" in ") + folder + QStringLiteral(")"),
                                 true);
    return false;
}

BuilderProgram::BuilderProgram()
    : m_wizard(std::make_shared<HeadlessWizard>())
    , m_html(std::make_shared<NullHtmlExporter>())
{
}

void BuilderProgram::setWizard(std::shared_ptr<WizardView> wizard)
{
    m_wizard = wizard ? std::move(wizard) : std::make_shared<HeadlessWizard>();
}

void BuilderProgram::setHtml(std::shared_ptr<HtmlExporter> exporter)
{
    m_html = exporter ? std::move(exporter) : std::make_shared<NullHtmlExporter>();
}

BuilderProgram& Program()
{
    auto& current = Current();
    if (!current)
        current = std::make_unique<BuilderProgram>();
    return *current;
}

ScopedBuilderProgram::ScopedBuilderProgram()
    : m_previous(std::move(Current()))
{
    Current() = std::make_unique<BuilderProgram>();
}

ScopedBuilderProgram::~ScopedBuilderProgram()
{
    Current() = std::move(m_previous);
}

} // namespace builder
