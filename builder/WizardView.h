#pragma once

#include <QString>
#include <QStringList>

// What the analysis and the export show on the wizard window and read from
// it: the progress line and bars of its pages, the list of linked documents
// (page 3), the fonts to export (page 4), the source and destination labels
// of the copy progress, and the flag the Escape key sets. The wizard
// implements it; without a wizard, HeadlessWizard keeps the values.
namespace builder {

class WizardView
{
public:
    virtual ~WizardView() = default;

    virtual void setProgressMsg(const QString& text) = 0; // lblProgressMsg
    virtual void setProgress(int percent) = 0;            // prgProgress
    virtual void setProgress2(int percent) = 0;           // prgProgress2
    virtual void setSource(const QString& text) = 0;      // lblSource
    virtual void setDest(const QString& text) = 0;        // lblDest
    // The progress area of the export page.
    virtual void ShowProgressArea(bool show) = 0;

    // lstLinkedDocAll
    virtual QStringList LinkedDocAll() const = 0;
    virtual void AddLinkedDoc(const QString& path) = 0;
    virtual void RemoveLinkedDoc(const QString& path) = 0;
    virtual void ClearLinkedDocs() = 0;

    // lstFontsSel
    virtual QStringList FontsSel() const = 0;
    virtual void AddFontSel(const QString& name) = 0;
    virtual void ClearFontsSel() = 0;

    // The Escape key's request to stop.
    virtual bool EscPressed() const = 0;
    virtual void setEscPressed(bool pressed) = 0;

    // The HTML folder typed on its page (txtHtmlDestDir).
    virtual QString HtmlDestDir() const = 0;
};

// The values without a window: lists and flags kept, progress dropped.
class HeadlessWizard : public WizardView
{
public:
    void setProgressMsg(const QString&) override {}
    void setProgress(int) override {}
    void setProgress2(int) override {}
    void setSource(const QString&) override {}
    void setDest(const QString&) override {}
    void ShowProgressArea(bool) override {}

    QStringList LinkedDocAll() const override { return m_linkedDocs; }
    void AddLinkedDoc(const QString& path) override { m_linkedDocs.append(path); }
    void RemoveLinkedDoc(const QString& path) override;
    void ClearLinkedDocs() override { m_linkedDocs.clear(); }

    QStringList FontsSel() const override { return m_fonts; }
    void AddFontSel(const QString& name) override { m_fonts.append(name); }
    void ClearFontsSel() override { m_fonts.clear(); }

    bool EscPressed() const override { return m_escPressed; }
    void setEscPressed(bool pressed) override { m_escPressed = pressed; }

    QString HtmlDestDir() const override { return m_htmlDestDir; }
    void setHtmlDestDir(const QString& folder) { m_htmlDestDir = folder; }

private:
    QStringList m_linkedDocs;
    QStringList m_fonts;
    bool m_escPressed = false;
    QString m_htmlDestDir;
};

} // namespace builder
