#pragma once

#include "model/DocumentResult.h"
#include "model/ModelObject.h"

#include "common/DocumentClaim.h"
#include "common/classRefCntArray.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace model {

class classMxButton;
class classButtonLibrary;

// frmButtonLibrary ("&Aggiungi alla libreria" adds the offered button). The
// model fills the exchange, the opener shows the dialog modally and answers
// Utility.DialogOk; Button is then the chosen one. The editor installs the
// dialog (ModelServices::buttonLibraryDialog); without it ShowDialog is a
// cancelled dialog.
struct ButtonLibraryDialog
{
    classButtonLibrary* Library = nullptr;
    std::shared_ptr<classMxButton> Button;
    std::shared_ptr<common::classRefCntArray> FileList;
    std::shared_ptr<common::classRefCntArray> FontList;
    bool cmdAddEnabled = true;
    // The library is open read-only (another program has it open): nothing
    // is added or deleted.
    bool ReadOnly = false;
    // Twips to the left of the centred place (beside the button style dialog).
    int LeftOfCentre = 0;
};

class ButtonLibraryDialogOpener
{
public:
    virtual ~ButtonLibraryDialogOpener() = default;
    virtual bool ShowButtonLibrary(ButtonLibraryDialog& dialog) = 0;
};

// The suite's library of ready-made buttons: a file of button records (the
// installation folder's "Pulsanti\btnlib.ubl") with the names of their
// pictures and fonts in "btnlib.fil" and "btnlib.fol" beside it.
//
// File: the button count i32, then each button's record with its links.
class classButtonLibrary : public ModelObject
{
public:
    using Buttons = std::vector<std::shared_ptr<classMxButton>>;

    classButtonLibrary();
    QString ClassName() const override { return QStringLiteral("classButtonLibrary"); }

    // The last ShowDialog was confirmed.
    bool Modified() const { return m_Modified; }
    // Suite path of the library file; set trimmed.
    const QString& FileName() const { return m_FileName; }
    void setFileName(const QString& value) { m_FileName = value.trimmed(); }
    // Before ShowDialog the button offered for adding (may be null), after a
    // confirmed one the button chosen.
    const std::shared_ptr<classMxButton>& Button() const { return m_Button; }
    void setButton(const std::shared_ptr<classMxButton>& value) { m_Button = value; }
    const std::shared_ptr<classMxButton>& Selected() const { return m_Button; }
    // The library's buttons in file order.
    Buttons& Coll() { return m_Coll; }
    const Buttons& Coll() const { return m_Coll; }
    // Shared by every button of the library.
    const std::shared_ptr<common::classRefCntArray>& FileList() const { return m_FileList; }
    const std::shared_ptr<common::classRefCntArray>& FontList() const { return m_FontList; }

    // A new empty collection; the name lists stay.
    void Clear();
    // Claims the library (FileName) for this program before it is loaded,
    // as documents are claimed (common/DocumentClaim.h): when another
    // program has it open, the user chooses to see it read-only, to change
    // it all the same, or not to open it (false). The claim lasts as long as
    // this object.
    bool Claim();
    // Opened read-only: the dialog adds and deletes nothing, and the caller
    // saves nothing.
    bool ReadOnly() const { return m_claim.ReadOnly(); }
    // Reads the library and its side files, from empty lists. A missing
    // library is an empty one. Shows nothing: an error (logged) fails with
    // "Errore di lettura dalla libreria di pulsanti"; the buttons read so
    // far stay, and the library will not be saved over the file it could
    // not read.
    LoadResult LoadQuietly();
    // LoadQuietly, then its message shown.
    void Load();
    // Writes the library through a temporary file, then the side files.
    // Shows nothing: an error fails, and a save over the file a load could
    // not read is refused, both with "Errore di scrittura dalla libreria di
    // pulsanti".
    SaveResult SaveQuietly();
    // SaveQuietly, then its message shown; a library claimed that another
    // program saved since it was read asks first (DocumentClaim::ToSave).
    void Save();
    void ShowDialog(bool bNotCentered);

    // Twips the dialog stands to the left of centre beside the style dialog.
    static constexpr int kBesideStyleDialog = 2730;

    // The side files of the library at libraryPath: the names of its
    // pictures ("btnlib.fil") and of its fonts ("btnlib.fol") beside it.
    static QStringList SideFiles(const QString& libraryPath);

private:
    void Attach(classMxButton& button) const;

    QString m_FileName;
    Buttons m_Coll;
    std::shared_ptr<classMxButton> m_Button;
    std::shared_ptr<common::classRefCntArray> m_FileList;
    std::shared_ptr<common::classRefCntArray> m_FontList;
    bool m_Modified = false;
    // The file that a load could not read whole; never written over.
    QString m_Unreadable;
    common::DocumentClaim m_claim;
};

} // namespace model
