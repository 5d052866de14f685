#pragma once

#include "show/Presentations.h"

#include <QPointer>

class QMdiSubWindow;

namespace show {

class frmPresent;

// The program's presentations: the presentation on screen is
// Program().CurrentPresentation, shown in the presentation window frmPresent,
// a borderless child of the main window made at first use.
class ShowPresentations : public Presentations
{
public:
    ShowPresentations();
    ~ShowPresentations() override;

    bool Loaded() const override;
    bool Modified() const override;
    QString FileName() const override;
    bool New(const QString& path, int width, int height) override;
    bool Open(const QString& path) override;
    int Save() override;
    bool SaveAs(const QString& path) override;
    void Play() override;
    QWidget* Window() override;
    void FitToWindow() override;
    void Hide() override;

private:
    // The list rebuilt without a selection, the language of the preview
    // none, the window shown with the focus.
    void ShowNew();

    QPointer<frmPresent> m_window;
    QPointer<QMdiSubWindow> m_subWindow;
};

} // namespace show
