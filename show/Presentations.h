#pragma once

#include <QString>

class QWidget;

namespace show {

// The presentations of the program (".shw" files, the presentation window
// frmPresent and the presentation run). The file commands reach them through
// this interface; until the program has them, NullPresentations says so and
// every command on a presentation leaves the program as it was.
class Presentations
{
public:
    virtual ~Presentations() = default;

    // The program has presentations; without them the commands say so.
    virtual bool Available() const { return true; }
    // A presentation is loaded.
    virtual bool Loaded() const = 0;
    virtual bool Modified() const = 0;
    virtual QString FileName() const = 0;
    // A new empty presentation of that file and resolution (pixels), shown
    // in the presentation window; false when there is none.
    virtual bool New(const QString& path, int width, int height) = 0;
    // Loads the file into a new presentation and shows it; false, told by
    // the loader, when it cannot be read.
    virtual bool Open(const QString& path) = 0;
    // -1 saved, 0 failed (as the presentation's own Save).
    virtual int Save() = 0;
    // Saves under another name; false when it was not saved.
    virtual bool SaveAs(const QString& path) = 0;
    // Runs the presentation full-screen.
    virtual void Play() = 0;
    // The presentation window (an MDI child of the main window), or null.
    virtual QWidget* Window() = 0;
    // Lays the presentation window out in the main window again.
    virtual void FitToWindow() = 0;
    virtual void Hide() = 0;
};

// The program without presentations: creating or opening one says that they
// are not available and changes nothing.
class NullPresentations : public Presentations
{
public:
    bool Available() const override { return false; }
    bool Loaded() const override { return false; }
    bool Modified() const override { return false; }
    QString FileName() const override { return QString(); }
    bool New(const QString& path, int width, int height) override;
    bool Open(const QString& path) override;
    // "Le presentazioni non sono disponibili ...".
    static void NotAvailable();
    int Save() override { return -1; }
    bool SaveAs(const QString&) override { return false; }
    void Play() override {}
    QWidget* Window() override { return nullptr; }
    void FitToWindow() override {}
    void Hide() override {}
};

} // namespace show
