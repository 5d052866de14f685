#pragma once

#include "platform/ui/TwipsLayout.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QString>

// The base of the suite's dialog forms. A form is either shown, hidden (still
// loaded: its controls and Tag keep their values, and a modal show ends) or
// unloaded (gone; the next use loads a fresh form whose Tag is ""). The close
// box unloads. A form unloaded while shown modally is deleted by the modal
// runner once its loop has ended, never inside it; otherwise it is deleted
// later, when events next run. Show forms modally through platform::RunModal.
//
// Left, Top, Width and Height are twips (the suite's unit); width() and
// height() stay Qt's pixels. Width and Height are the inner size.
namespace platform {

class Form : public QDialog
{
    Q_OBJECT

public:
    // Pixel size of the dialogs' font, which the twips layouts are made for.
    static constexpr int kDialogFontPixels = 11;

    explicit Form(QWidget* parent = nullptr);

    // The text the dialog protocol marks its close with ("Ok", "Cancel").
    const QString& Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // Unloads the form: OnUnload runs, the form hides and goes away.
    void Unload();
    bool IsUnloaded() const { return m_unloaded; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    // Sets the inner size in twips.
    void SetSizeTwips(int width, int height);
    // A fixed frame: the form keeps the size it shows with, and each size it
    // gives itself later through the twips setters, and the window manager
    // draws no sizing border round it. For forms that size themselves and
    // are never sized by the user.
    void SetFixedFrame();
    // Moves the form to the middle of the screen: (screen - form) / 2 in twips.
    void CenterOnScreen();

    // Esc clicks this button (the form's cancel button); none by default.
    void setCancelButton(QAbstractButton* button) { m_cancelButton = button; }
    QAbstractButton* CancelButton() const { return m_cancelButton; }

    // A control of this form (or of a frame in it) placed in twips.
    template <class W>
    W* Add(const QString& name, const QString& caption, int left, int top, int width, int height,
           QWidget* container = nullptr)
    {
        return MakeControl<W>(container ? container : this, name, caption, left, top, width, height);
    }

protected:
    // The form became the active window: the screen pointer becomes the arrow.
    virtual void OnActivate();
    // The form is unloading: the pointer becomes the hourglass, which the
    // caller sets back when its work is done.
    virtual void OnUnload();
    // Esc was pressed: clicks the cancel button. Replaces QDialog::reject,
    // which would only hide the form.
    virtual void OnEscape();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend int RunModal(QDialog* dialog);
    void EnterModalRun() { ++m_modalRuns; }
    // True when the form was unloaded meanwhile and no other run holds it.
    bool LeaveModalRun() { return --m_modalRuns == 0 && m_unloaded; }
    void Resize(const QSize& size);

    QString m_tag;
    bool m_unloaded = false;
    bool m_fixedFrame = false;
    int m_modalRuns = 0;
    QPointer<QAbstractButton> m_cancelButton;
};

} // namespace platform
