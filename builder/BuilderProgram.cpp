/*
 * Keeps the package builder's state in one process-wide slot, filled on first request and swapped
 * out for the lifetime of a scoped guard. A state starts with a headless wizard and an exporter
 * that only reports an error, and the setters put these defaults back when given null, so Wizard()
 * and Html() can return references without a check.
 */
#include "builder/BuilderProgram.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QTemporaryDir>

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

BuilderProgram::~BuilderProgram() = default;

QString BuilderProgram::WorkFolder()
{
    if (!m_work)
        m_work = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/brevano-parcelon-XXXXXX"));
    // A folder that could not be made is kept as well, so later calls return the empty string
    // again and do not retry.
    return m_work->isValid() ? platform::SuitePath(m_work->path()) : QString();
}

void BuilderProgram::setWizard(std::shared_ptr<WizardView> wizard)
{
    m_wizard = wizard ? std::move(wizard) : std::make_shared<HeadlessWizard>();
}

void BuilderProgram::setHtml(std::shared_ptr<HtmlExporter> exporter)
{
    m_html = exporter ? std::move(exporter) : std::make_shared<NullHtmlExporter>();
}

QString BuilderProgram::InstallPath() const
{
    if (!m_installPath.isEmpty())
        return m_installPath;
    if (const auto settings = common::App().Get<common::classAppEnvirom>())
        return settings->InstallPath();
    return QString();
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
    // Moving the pointer leaves the earlier state at its address, so references to it stay valid.
    // If there was none, the destructor puts null back and Program() makes a new one. Nested
    // guards must end in reverse order.
    Current() = std::make_unique<BuilderProgram>();
}

ScopedBuilderProgram::~ScopedBuilderProgram()
{
    Current() = std::move(m_previous);
}

} // namespace builder
