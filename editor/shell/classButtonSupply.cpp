#include "editor/shell/classButtonSupply.h"

#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/classMxButton.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QByteArray>
#include <QFile>

namespace editor {

namespace {

const QString kReadError = QStringLiteral("Errore di lettura della libreria dei pulsanti");

QString SideFile(const QString& file, const char* extension)
{
    return common::Utility::SetBackslash(common::Utility::GetPath(file), false) + QStringLiteral("btnfav.")
           + QLatin1String(extension);
}

QString Folder(const QString& file)
{
    return common::Utility::SetBackslash(common::Utility::GetPath(file), true);
}

} // namespace

classButtonSupply::classButtonSupply()
    : m_fileList(std::make_shared<common::classRefCntArray>())
    , m_fontList(std::make_shared<common::classRefCntArray>())
{
}

classButtonSupply::~classButtonSupply() = default;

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
    button->setFileList(m_fileList);
    button->setFontList(m_fontList);
    button->setDocPath(oData.DocPath());
    button->setUpImage(oData.UpImage());
    button->setDownImage(oData.DownImage());
    button->setFontName(oData.FontName());
    m_buttons.insert(m_buttons.begin(), button);
    if (m_buttons.size() > size_t(MaxButtons()))
        m_buttons.pop_back();
}

void classButtonSupply::RemoveButton(int iIndex)
{
    if (!ValidIndex(iIndex, "RemoveButton") || iIndex > BtnCount())
        return;
    m_buttons.erase(m_buttons.begin() + (iIndex - 1));
}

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
}

void classButtonSupply::LoadFromFile(const QString& sFileName)
{
    m_fileList->LoadFromFile(SideFile(sFileName, "fil"));
    m_fontList->LoadFromFile(SideFile(sFileName, "fol"));
    try {
        QFile file(platform::HostPath(sFileName));
        if (!file.exists() || file.size() == 0) {
            SaveToFile(sFileName);
            return;
        }
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(platform::ErrorNumber::PathFileAccessError, file.errorString(), sFileName);
        platform::BinaryReader reader(file.readAll(), sFileName);
        const qint32 count = reader.ReadInt32();
        for (qint32 i = 0; i < count; ++i) {
            auto button = std::make_shared<model::classMxButton>();
            button->setFileList(m_fileList);
            button->setFontList(m_fontList);
            button->setDocPath(Folder(sFileName));
            button->GetFromFile(reader);
            m_buttons.push_back(button);
        }
    } catch (const platform::Error& error) {
        common::Utility::ReportError(kReadError, true, &error);
    }
}

void classButtonSupply::SaveToFile(const QString& sFileName) const
{
    try {
        QByteArray bytes;
        platform::BinaryWriter writer(&bytes, sFileName);
        writer.WriteInt32(qint32(m_buttons.size()));
        for (const auto& button : m_buttons)
            button->PutInFile(writer);
        platform::WriteFileAtomically(sFileName, bytes);
        platform::WriteFileAtomically(SideFile(sFileName, "fil"), m_fileList->SideFileContent());
        platform::WriteFileAtomically(SideFile(sFileName, "fol"), m_fontList->SideFileContent());
    } catch (const platform::Error& error) {
        common::Utility::ReportError(kReadError, true, &error);
    }
}

} // namespace editor
