#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

// Whether a dialog shows its captions whole: the dialogs are laid out in
// twips, and a caption cut by its control is a fault users see.
namespace testsupport {

// The captions of the form's visible page that do not fit their control:
// the text of labels (in width and in height), check and option boxes,
// buttons, frame titles, each choice of a list box, the column titles of a
// list and (with tabRow) the tabs of a tab control, which must fit its
// width, each as "name "caption": needed > has".
QStringList CutCaptions(QWidget& form, bool tabRow = true);

// The form's own controls on its visible page that cover part of one
// another, leave their container, or lie on a frame's border (outside its
// title's blank), each as a line naming both.
QStringList OverlappingControls(QWidget& form);

// The captions of the form and of its controls, shown or not, that break a
// word with a hyphen as a page broke a line: a letter and "-" at the
// caption's end or before a blank ("esse-", "Colle- gam."), each as
// "name "caption"". Such a word reads broken wherever the line ends.
QStringList HyphenatedCaptions(QWidget& form);

// Shows the form and checks its captions (none hyphenated) and the places
// of its controls on every page (each tab that is not hidden, enabled for the check), then
// hides it again. With
// BREVANO_DIALOG_SHOTS naming a folder, each page is also written there as
// a picture to look at, named after the form and the page's number.
void CheckPages(QWidget& form, const QString& name, bool tabRow = true);

// A form to check, built on demand, and the name its pictures take.
struct NamedForm
{
    QString name;
    std::function<QWidget*()> make;
};

// Builds each form in turn, checks every page of it and deletes it.
void CheckForms(const std::vector<NamedForm>& forms, bool tabRow = true);

} // namespace testsupport
