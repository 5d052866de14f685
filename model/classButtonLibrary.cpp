#include "model/classButtonLibrary.h"
#include "model/Remarks.h"

#include "model/ModelServices.h"
#include "common/AppContext.h"
#include "common/Utility.h"
#include "model/classMxButton.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QFile>

namespace model {

namespace {

constexpr qint64 kMinimumButtonRecord = 4;

DocumentResult ReadError()
{
    return DocumentResult::Failure(DocumentResult::Kind::Failed,
                                   QStringLiteral("Errore di lettura dalla libreria di pulsanti"));
}

DocumentResult WriteError(DocumentResult::Kind kind)
{
    return DocumentResult::Failure(kind, QStringLiteral("Errore di scrittura dalla libreria di pulsanti"));
}

} // namespace

classButtonLibrary::classButtonLibrary()
    : m_FileList(std::make_shared<common::classRefCntArray>()), m_FontList(std::make_shared<common::classRefCntArray>())
{
}


void classButtonLibrary::Attach(classMxButton& button) const
{
    button.setNames(m_FileList, m_FontList, common::Utility::GetPath(m_FileName));
}

void classButtonLibrary::Clear()
{
    m_Coll.clear();
}

QStringList classButtonLibrary::SideFiles(const QString& libraryPath)
{
    const QString folder = common::Utility::GetPath(libraryPath) + QLatin1Char('\\');
    return {folder + QStringLiteral("btnlib.fil"), folder + QStringLiteral("btnlib.fol")};
}

bool classButtonLibrary::Claim()
{
    std::optional<common::DocumentClaim> claim = common::DocumentClaim::ToOpen(m_FileName, &SideFiles);
    if (!claim)
        return false;
    m_claim = std::move(*claim);
    return true;
}

void classButtonLibrary::Load()
{
    Present(LoadQuietly());
}

LoadResult classButtonLibrary::LoadQuietly()
{
    // What the records would show in a box comes back as remarks.
    RemarkScope remarks;
    Clear();
    // A library read before must not lend its names to this one.
    m_FileList = std::make_shared<common::classRefCntArray>();
    m_FontList = std::make_shared<common::classRefCntArray>();
    m_Unreadable.clear();
    if (!platform::IsFile(m_FileName))
        return remarks.Finish(LoadResult());
    try {
        QFile device;
        platform::OpenToRead(device, platform::HostPath(m_FileName), m_FileName, platform::FileLimit::Buttons);
        platform::BinaryReader file(&device, m_FileName);
        const qint32 count = file.ReadInt32();
        file.CheckCount(count, kMinimumButtonRecord);
        for (qint32 i = 0; i < count; ++i) {
            auto button = std::make_shared<classMxButton>();
            button->GetFromFile(file);
            Attach(*button);
            m_Coll.push_back(button);
        }
        // The last button ends the library.
        if (!file.AtEnd())
            throw platform::Error(platform::ErrorNumber::BadFileFormat, QStringLiteral("Dati estranei in coda"),
                                  m_FileName);
        device.close();
        const QStringList sides = SideFiles(m_FileName);
        m_FileList->LoadFromFile(sides.at(0));
        m_FontList->LoadFromFile(sides.at(1));
    } catch (const platform::Error& error) {
        m_Unreadable = m_FileName;
        common::Utility::LogError(QStringLiteral("classButtonLibrary.Load: errore di lettura"), &error);
        return remarks.Finish(ReadError());
    }
    return remarks.Finish(LoadResult());
}

void classButtonLibrary::Save()
{
    // A library this program claimed is not saved over another program's
    // save unasked.
    const bool claimed = !m_claim.Path().isEmpty();
    if (claimed && !m_claim.ToSave(m_FileName))
        return;
    const SaveResult saved = SaveQuietly();
    if (claimed && saved.Done())
        m_claim.Saved();
    Present(saved);
}

SaveResult classButtonLibrary::SaveQuietly()
{
    RemarkScope remarks;
    if (!m_Unreadable.isEmpty() && m_Unreadable == m_FileName)
        return remarks.Finish(WriteError(SaveResult::Kind::Refused));
    try {
        platform::SaveFile save(m_FileName);
        save.Open();
        platform::BinaryWriter file(save.Device(), m_FileName);
        file.WriteInt32(static_cast<qint32>(m_Coll.size()));
        for (const auto& button : m_Coll)
            button->PutInFile(file);
        save.Commit();
        const QStringList sides = SideFiles(m_FileName);
        m_FileList->SaveToFile(sides.at(0));
        m_FontList->SaveToFile(sides.at(1));
    } catch (const platform::Error&) {
        return remarks.Finish(WriteError(SaveResult::Kind::Failed));
    }
    return remarks.Finish(SaveResult());
}

void classButtonLibrary::ShowDialog(bool bNotCentered)
{
    ButtonLibraryDialog dialog;
    dialog.cmdAddEnabled = m_Button != nullptr && !ReadOnly();
    dialog.ReadOnly = ReadOnly();
    dialog.Library = this;
    dialog.Button = m_Button;
    dialog.FileList = m_FileList;
    dialog.FontList = m_FontList;
    dialog.LeftOfCentre = bNotCentered ? kBesideStyleDialog : 0;
    // Where the program has no editing dialogs (the player) the library
    // dialog is never opened, whatever opener was installed.
    ButtonLibraryDialogOpener* opener =
        common::App().variant().dialogsEnabled ? Services().buttonLibraryDialog.get() : nullptr;
    if (opener && opener->ShowButtonLibrary(dialog)) {
        m_Button = dialog.Button;
        m_Modified = true;
    } else {
        m_Modified = false;
    }
}

} // namespace model
