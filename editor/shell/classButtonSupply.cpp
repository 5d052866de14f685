/*
 * Keeps a short list of favourite buttons in memory, shows it in a palette window, and reads and
 * writes it together with its file and font lists. Callers count buttons from 1, the vector from
 * 0. The buttons share the two lists, which are refilled before the records are read. m_keepFile
 * ties loading to saving: a load that fails or finds a bad count sets it, SaveToFile then does
 * nothing, and adding, removing or moving a button clears it. Such a change reaches the disk only
 * with the next SaveToFile.
 */
#include "editor/shell/classButtonSupply.h"

#include "editor/shell/frmButtonSupply.h"

#include "common/AppContext.h"
#include "common/InstallFolders.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classRefCntArray.h"
#include "model/classMxButton.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QByteArray>
#include <QFile>

namespace editor {

namespace {

const QString kReadError = QStringLiteral("Errore di lettura della libreria dei pulsanti");

// Only the folder is taken from the file; the base name is fixed, so a library of another name
// uses the same "btnfav" lists beside it.
QString SideFile(const QString& file, const char* extension)
{
    return common::Utility::SetBackslash(common::Utility::GetPath(file), false) + QStringLiteral("btnfav.")
           + QLatin1String(extension);
}

QString FolderOf(const QString& file)
{
    return common::Utility::SetBackslash(common::Utility::GetPath(file), true);
}

// The error is optional because a bad count in LoadFromFile has none to pass on. SaveToFile
// reports through here too, under the same text.
void LogReadError(const platform::Error* error = nullptr)
{
    common::Utility::ReportError(kReadError, true, error);
}

} // namespace

// The lists are created once. Loading refills these same objects, so pointers handed out by
// FileList and FontList still refer to the lists in use.
classButtonSupply::classButtonSupply()
    : m_fileList(std::make_shared<common::classRefCntArray>())
    , m_fontList(std::make_shared<common::classRefCntArray>())
{
}

classButtonSupply::~classButtonSupply()
{
    // The program is ending: the palette goes without telling the menus.
    delete m_window.data();
}

QString classButtonSupply::Folder()
{
    const auto settings = common::App().Get<common::classAppEnvirom>();
    return common::InstallFolderIn(settings ? settings->InstallPath() : QString(), QStringLiteral("Pulsanti"));
}

QString classButtonSupply::FavouritesFile()
{
    return common::Utility::SetBackslash(Folder(), false) + QStringLiteral("btnfav.ubs");
}

// Tests against the capacity of six, not the number held. With three favourites, index 5 passes
// here unreported and the callers compare it with BtnCount themselves, while 0 or 7 is reported.
bool classButtonSupply::ValidIndex(int index, const char* member)
{
    if (index >= 1 && index <= MaxButtons())
        return true;
    common::Utility::ReportError(QStringLiteral("classButtonSupply.") + QLatin1String(member)
                                     + QStringLiteral(": indice non corretto"),
                                 false);
    return false;
}

std::shared_ptr<model::classMxButton> classButtonSupply::Item(int iIndex) const
{
    if (!ValidIndex(iIndex, "Item") || iIndex > BtnCount())
        return nullptr;
    return m_buttons[size_t(iIndex - 1)];
}

void classButtonSupply::AddButton(const model::classMxButton& oData)
{
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize(&oData);
    // The copy gets this store's lists before its image and font names are set, so that the names
    // are set with these lists in place and not those of the source button.
    button->setFileList(m_fileList);
    button->setFontList(m_fontList);
    button->setDocPath(oData.DocPath());
    button->setUpImage(oData.UpImage());
    button->setDownImage(oData.DownImage());
    button->setFontName(oData.FontName());
    m_buttons.insert(m_buttons.begin(), button);
    if (m_buttons.size() > size_t(MaxButtons())) {
        // The one that drops off keeps nothing in the lists.
        m_buttons.back()->ReleaseNames();
        m_buttons.pop_back();
    }
    // The favourites now differ from the file, so the next save may replace even a damaged one.
    m_keepFile = false;
}

void classButtonSupply::RemoveButton(int iIndex)
{
    if (!ValidIndex(iIndex, "RemoveButton") || iIndex > BtnCount())
        return;
    m_buttons.erase(m_buttons.begin() + (iIndex - 1));
    m_keepFile = false;
}

// iToIndex counts places after the button has been taken out. With A B C D, moving 1 to 3 leaves B
// C D and inserts before D, giving B C A D; moving 1 to 4 finds only three left and appends.
void classButtonSupply::MoveButton(int iFromIndex, int iToIndex)
{
    if (!ValidIndex(iFromIndex, "MoveButton") || !ValidIndex(iToIndex, "MoveButton") || iFromIndex > BtnCount())
        return;
    const auto moved = m_buttons[size_t(iFromIndex - 1)];
    m_buttons.erase(m_buttons.begin() + (iFromIndex - 1));
    if (iToIndex > BtnCount())
        m_buttons.push_back(moved);
    else
        m_buttons.insert(m_buttons.begin() + (iToIndex - 1), moved);
    m_keepFile = false;
}

void classButtonSupply::ShowWindow(int iLeft, int iTop)
{
    if (!m_window)
        m_window = new frmButtonSupply;
    m_window->setBtnSupply(this);
    m_window->setLeft(iLeft);
    m_window->setTop(iTop);
    m_window->show();
}

frmButtonSupply* classButtonSupply::Window() const
{
    return m_window;
}

void classButtonSupply::HideWindow()
{
    if (m_window)
        m_window->Unload();
    // Cleared at once, so Window gives null and the next ShowWindow builds a new palette even if
    // the unloaded one still exists for a while.
    m_window = nullptr;
}

void classButtonSupply::LoadFromFile(const QString& sFileName)
{
    m_buttons.clear();
    m_keepFile = false;
    m_fileList->LoadFromFile(SideFile(sFileName, "fil"));
    m_fontList->LoadFromFile(SideFile(sFileName, "fol"));
    try {
        QFile file(platform::HostPath(sFileName));
        if (!file.exists() || file.size() == 0) {
            // m_keepFile was cleared above, so this save goes through: it writes a count of 0 and
            // the two lists.
            SaveToFile(sFileName);
            return;
        }
        platform::BinaryReader reader(platform::ReadWholeFile(sFileName, platform::FileLimit::Buttons), sFileName);
        const qint32 count = reader.ReadInt32();
        if (count < 0 || count > MaxButtons()) {
            // Never written so: the six first are taken at most, and the
            // file stays as it is until the favourites change.
            m_keepFile = true;
            LogReadError();
        }
        // A count of 9 reads six records and a negative one reads none. A record that throws ends
        // the loop, and the buttons pushed before it stay.
        for (qint32 i = 0; i < count && i < MaxButtons(); ++i) {
            auto button = std::make_shared<model::classMxButton>();
            button->GetFromFile(reader);
            button->setFileList(m_fileList);
            button->setFontList(m_fontList);
            button->setDocPath(FolderOf(sFileName));
            m_buttons.push_back(button);
        }
    } catch (const platform::Error& error) {
        m_keepFile = true;
        LogReadError(&error);
    }
}

void classButtonSupply::SaveToFile(const QString& sFileName)
{
    if (m_keepFile)
        return;
    try {
        // The records are gathered in memory first, so an error while a button is being written
        // out leaves the library on disk as it was.
        QByteArray bytes;
        platform::BinaryWriter writer(&bytes, sFileName);
        writer.WriteInt32(qint32(m_buttons.size()));
        for (const auto& button : m_buttons)
            button->PutInFile(writer);
        platform::WriteFileAtomically(sFileName, bytes);
        platform::WriteFileAtomically(SideFile(sFileName, "fil"), m_fileList->SideFileContent());
        platform::WriteFileAtomically(SideFile(sFileName, "fol"), m_fontList->SideFileContent());
    } catch (const platform::Error& error) {
        LogReadError(&error);
    }
}

} // namespace editor
