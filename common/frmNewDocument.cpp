/*
 * Asks for the working folder, name and page size of a new document, and hands back a checked path
 * and a resolution without making the document. Prepare fills the dialog from a suggested path and
 * size; after that a change of drive leads to the folder list, and a change of folder to a newly
 * proposed name. The scroll bars hold the size, the boxes beside them mirror it, and the presets
 * write into the bars. Confirm is the one way to result 1: it completes the typed path, checks it,
 * asks before replacing a file and only then stores it.
 */
#include "common/frmNewDocument.h"

#include "common/DriveAccess.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"

#include "platform/core/UserPaths.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace common {

namespace {

void Critical(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Critical);
}

} // namespace

frmNewDocument::frmNewDocument(QWidget* parent)
    : DialogForm(parent)
{
    setWindowTitle(QStringLiteral("Nuovo documento"));
    // The buttons' foot and a margin below it; the dialog sizes itself.
    SetFixedFrame();
    SetSizeTwips(5265, 3555);

    lblPrompt = Add<QLabel>(QStringLiteral("lblPrompt"),
                            QStringLiteral("Indica la cartella di lavoro ed il nome del nuovo documento:"), 120, 120, 5025, 255);
    txtFileName = Add<QLineEdit>(QStringLiteral("txtFileName"), QString(), 120, 420, 5025, 285);
    drvFileDrive = Add<platform::DriveList>(QStringLiteral("drvFileDrive"), QString(), 120, 840, 2535, 315);
    dirFilePath = Add<platform::FolderList>(QStringLiteral("dirFilePath"), QString(), 120, 1215, 2535, 2175);

    fmeRisol = Add<QGroupBox>(QStringLiteral("fmeRisol"), QStringLiteral("Risoluzione documento"), 2760, 780, 2385, 2115);
    const QString resolutions[] = {QStringLiteral("640 x 480 pixel"), QStringLiteral("800 x 600 pixel"),
                                   QStringLiteral("Personale")};
    // The index is also the choice number: 0 and 1 are the sizes PresetResolution knows, 2 is the
    // custom one. The buttons stand 300 twips apart, at 300, 600 and 900.
    for (int i = 0; i < 3; ++i)
        optResolut.Adopt(i, Add<QRadioButton>(QString(), resolutions[i], 120, 300 + i * 300, 2160, 255, fmeRisol));
    optResolut(0)->setChecked(true);
    lblScaleWidth = Add<QLabel>(QStringLiteral("lblScaleWidth"), QStringLiteral("Larghez.:"), 120, 1320, 840, 255, fmeRisol);
    txtWidth = Add<QLineEdit>(QStringLiteral("txtWidth"), QString(), 1020, 1290, 615, 285, fmeRisol);
    vsbWidth = AddVScrollBar(QStringLiteral("vsbWidth"), 1635, 1290, 240, 285, fmeRisol);
    lblScaleHeight = Add<QLabel>(QStringLiteral("lblScaleHeight"), QStringLiteral("Altezza:"), 120, 1680, 840, 255, fmeRisol);
    txtHeight = Add<QLineEdit>(QStringLiteral("txtHeight"), QString(), 1020, 1650, 615, 285, fmeRisol);
    vsbHeight = AddVScrollBar(QStringLiteral("vsbHeight"), 1635, 1650, 240, 285, fmeRisol);
    // Counting upwards: Max is the smaller number.
    vsbWidth->setMin(1280);
    vsbWidth->setMax(320);
    vsbWidth->setValue(640);
    vsbHeight->setMin(1024);
    vsbHeight->setMax(240);
    vsbHeight->setValue(480);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 2760, 3060, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4005, 3060, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);

    const std::pair<platform::ScrollBar*, QLineEdit*> pairs[] = {{vsbWidth, txtWidth}, {vsbHeight, txtHeight}};
    for (const auto& [bar, box] : pairs) {
        box->setMaxLength(4);
        // The box is filled before the handler is connected, so building the dialog does not go
        // through it. From then on each Change of the bar rewrites the box.
        box->setText(QString::number(bar->Value()));
        connect(bar, &platform::ScrollBar::Change, this, [this, bar = bar, box = box] {
            box->setText(QString::number(bar->Value()));
            MarkModified();
        });
        SelectTextOnFocus(box);
        // Typed digits do not count until they reach the bar, since Resolution reads the bars.
        // That happens when the box loses focus, and once more in Confirm.
        OnLostFocus(box, [box = box, bar = bar] { UpdateUpdown(box, bar); });
    }
    for (int i = 0; i < 3; ++i)
        connect(optResolut(i), &QRadioButton::clicked, this, [this] {
            EnableSize();
            MarkModified();
        });
    EnableSize();

    SelectTextOnFocus(txtFileName);
    // textEdited follows the user's typing only, so the setText below does not call this handler
    // again. A box emptied by hand is refilled with the root of the current drive, such as "C:\".
    connect(txtFileName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.trimmed().isEmpty())
            txtFileName->setText(platform::ShownPath(drvFileDrive->Drive().left(2).toUpper() + QLatin1Char('\\')));
        MarkModified();
    });
    // Choosing another folder replaces the text in the box, including a name typed there by hand.
    connect(dirFilePath, &platform::FolderList::Change, this, [this] {
        ProposeName();
        MarkModified();
    });
    connect(drvFileDrive, &platform::DriveList::Change, this, [this] { DriveChanged(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 2); });
    Utility::CenterForm(this);
}

void frmNewDocument::Prepare(const QString& path, int width, int height)
{
    // The name must be stored before the lists move, because a change of folder proposes a path
    // from m_fileName.
    setFileName(Utility::StripPath(path));
    const QString folder = Utility::GetPath(path);
    // The lists show the folder, or the nearest one above it that exists
    // when the new document's folder is still to be made.
    QString shown = folder;
    // With "C:\A\B\C" and only "C:\A" present, this climbs through "C:\A\B" and stops at "C:\A".
    // The size test ends the climb at the drive.
    while (shown.size() > 3 && !Utility::FolderExists(shown))
        shown = Utility::GetPath(shown);
    // A climb that ended at the bare drive, "C:", becomes its root; without the backslash the size
    // test below would refuse it.
    if (shown.size() == 2)
        shown += QLatin1Char('\\');
    if (shown.size() >= 3 && shown.at(1) == QLatin1Char(':') && Utility::FolderExists(shown)) {
        drvFileDrive->setDrive(shown.left(2));
        dirFilePath->setPath(shown);
    } else {
        // A path without a drive letter, or on a drive that cannot be found, leaves the lists on
        // the root of C:.
        drvFileDrive->setDrive(QStringLiteral("C:"));
        dirFilePath->setPath(QStringLiteral("C:\\"));
    }
    // Set after the lists, whose change handler would overwrite it. It uses the requested folder,
    // not the one shown, so a folder still to be made stays in the proposed path.
    txtFileName->setText(platform::ShownPath(Utility::UniqueFileName(folder, Utility::StripPath(path))));
    if (width > 0)
        vsbWidth->setValue(width);
    if (height > 0)
        vsbHeight->setValue(height);
    // A size given by the caller selects the custom choice, even when only one side is given or it
    // equals a preset; the other side keeps its bar's value.
    if (width > 0 || height > 0)
        optResolut(2)->setChecked(true);
    // setChecked does not emit clicked, so the controls must be enabled here explicitly. With the
    // custom choice set, the bars keep the values just given.
    EnableSize();
    // Comes last, because the bar and folder handlers run by the steps above mark the dialog as
    // modified.
    ClearModified();
}

// A choice without a preset gives a default QSize, which is -1 by -1 and so tests as invalid, not
// as empty zero sides.
QSize PresetResolution(int choice)
{
    switch (choice) {
    case 0: return {640, 480};
    case 1: return {800, 600};
    default: return {};
    }
}

// A preset is answered from the table; only the custom choice reads the bars, so a number still
// being typed in a box is not part of the answer.
QSize frmNewDocument::Resolution() const
{
    for (int choice : {0, 1})
        if (optResolut(choice)->isChecked())
            return PresetResolution(choice);
    return {vsbWidth->Value(), vsbHeight->Value()};
}

void frmNewDocument::ProposeName()
{
    const QString folder = dirFilePath->Path();
    // A root such as "C:\" is 3 characters long and gets no proposed name, as Confirm refuses a
    // document directly in a root.
    if (folder.size() > 3)
        txtFileName->setText(platform::ShownPath(Utility::UniqueFileName(folder, m_fileName)));
    else
        txtFileName->setText(platform::ShownPath(folder));
}

void frmNewDocument::DriveChanged()
{
    const QString drive = drvFileDrive->Drive().left(2);
    if (!Utility::DriveReady(drive)) {
        // The list goes back to the drive of the folder still shown. Its signals are blocked
        // meanwhile, or setting it could call this handler again.
        const QSignalBlocker quiet(drvFileDrive);
        drvFileDrive->setDrive(dirFilePath->Path().left(2));
        return;
    }
    dirFilePath->setPath(drive + QLatin1Char('\\'));
}

void frmNewDocument::EnableSize()
{
    const bool custom = optResolut(2)->isChecked();
    if (!custom) {
        // Writing the preset into the bars also updates the boxes through their Change handlers.
        // Someone who picks 800 x 600 and then the custom choice therefore starts from 800 and
        // 600.
        const QSize preset = Resolution();
        vsbWidth->setValue(preset.width());
        vsbHeight->setValue(preset.height());
    }
    for (QWidget* control : std::initializer_list<QWidget*>{lblScaleWidth, txtWidth, vsbWidth, lblScaleHeight,
                                                            txtHeight, vsbHeight})
        control->setEnabled(custom);
}

// Expects a path with its extension already added, tells the user about the first problem found
// and returns false. The order matters: the later tests rely on the drive standing in the first
// two characters.
bool frmNewDocument::CheckPath(const QString& path)
{
    // The second and third characters must be a colon and a backslash: "C:\w\a" passes, while
    // "w\a" and a text that is too short fail.
    if (path.mid(1, 2) != QLatin1String(":\\")) {
        Critical(QStringLiteral("Il nome del disco specificato non è valido."));
        return false;
    }
    if (!Utility::FolderExists(path.left(2))) {
        Critical(QStringLiteral("L'unità disco selezionata non è valida."));
        return false;
    }
    static const QString forbidden = QStringLiteral("/:*?\"<>|");
    // The drive's own colon is cut off first, as a colon is forbidden in the rest. The backslash
    // is not in the list, since it separates the folders.
    const QString rest = path.mid(2);
    for (QChar c : forbidden) {
        if (rest.contains(c)) {
            Critical(QStringLiteral("Un percorso non può contenere i seguenti caratteri:") + QLatin1Char('\n')
                     + QStringLiteral("                        \\/:?\"\"<>|"));
            return false;
        }
    }
    if (path.contains(QLatin1String("\\ ")) || path.contains(QLatin1String(" \\"))) {
        Critical(QStringLiteral("Il percorso specificato non è valido.") + QLatin1Char('\n')
                 + QStringLiteral("Non è possibile inserire lo spazio prima o dopo il nome di una cartella o di un file"));
        return false;
    }
    return true;
}

// Each refusal returns with the dialog still open, so the user can correct the entry; m_chosenPath
// is untouched until the last step.
void frmNewDocument::Confirm()
{
    // A size typed just before Enter counts.
    if (optResolut(2)->isChecked()
        && (!UpdateUpdown(txtWidth, vsbWidth) || !UpdateUpdown(txtHeight, vsbHeight)))
        return;

    // The box shows the user's own form of the path; a suite path typed
    // there serves as well.
    QString text = platform::TypedPath(txtFileName->text()).trimmed();
    // A folder part of 3 characters or fewer is at most a root, so "C:\a" is refused and "C:\w\a"
    // goes on. A doubled backslash means an empty folder name.
    if (Utility::GetPath(text).size() <= 3 || text.contains(QLatin1String("\\\\"))) {
        platform::MsgBox(QStringLiteral("E' necessario specificare sia la cartella di lavoro che il nome del documento."),
                         platform::MsgIcon::Exclamation);
        return;
    }
    const QString extension = Utility::GetExtension(m_fileName);
    const QString typed = Utility::GetExtension(text);
    // The document keeps the extension of the suggested name. A different one is added to, not
    // replaced: if the suggestion ends in "abc", "plan" and "plan." become "plan.abc", and
    // "plan.txt" becomes "plan.txt.abc".
    if (!extension.isEmpty() && (typed.isEmpty() || typed != extension)) {
        if (!text.endsWith(QLatin1Char('.')))
            text += QLatin1Char('.');
        text += extension;
    }
    // Checked as typed: making the path whole trims the blanks around its
    // last folder, which the check must still see.
    if (!CheckPath(text))
        return;
    text = Utility::GetPath(text) + QLatin1Char('\\') + Utility::StripPath(text);
    // The completed path goes back into the box, so a user who declines to replace the file sees
    // the full name and can change it.
    txtFileName->setText(platform::ShownPath(text));
    // The new document must not silently replace one that exists.
    if (Utility::FileExists(text)
        && platform::MsgBox(QStringLiteral("Il file ") + platform::ShownPath(text)
                                + QStringLiteral(" esiste già. Vuoi sostituirlo ?"),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo)
            != platform::MsgResult::Yes)
        return;
    // Stored just before closing, so a path is found here only after all the checks have passed
    // and any replacement was agreed to.
    m_chosenPath = text;
    Utility::DialogClose(this, 1);
}

} // namespace common
