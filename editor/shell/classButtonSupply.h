#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace common {
class classRefCntArray;
} // namespace common

namespace model {
class classMxButton;
} // namespace model

namespace editor {

// The favourite buttons: up to six buttons kept at hand, the first shown at
// the top of the palette, with their own file and font lists. The file
// "btnfav.ubs" holds the count (32-bit) and the buttons' records; the lists
// lie beside it as "btnfav.fil" and "btnfav.fol".
class classButtonSupply
{
public:
    classButtonSupply();
    ~classButtonSupply();

    static constexpr qint16 MaxButtons() { return 6; }
    qint16 BtnCount() const { return qint16(m_buttons.size()); }
    // Favourite 1 to 6; another index is reported and gives null.
    std::shared_ptr<model::classMxButton> Item(int iIndex) const;
    // A copy of the button goes first; a seventh drops off the end.
    void AddButton(const model::classMxButton& oData);
    void RemoveButton(int iIndex);
    // Takes favourite iFromIndex out and puts it before the one now at
    // iToIndex, or last.
    void MoveButton(int iFromIndex, int iToIndex);

    // Errors are logged silently ("Errore di lettura della libreria dei
    // pulsanti"); the favourites read before an error stay. A missing file
    // gives an empty store.
    void LoadFromFile(const QString& sFileName);
    void SaveToFile(const QString& sFileName) const;

    const std::shared_ptr<common::classRefCntArray>& FileList() const { return m_fileList; }
    const std::shared_ptr<common::classRefCntArray>& FontList() const { return m_fontList; }

private:
    static bool ValidIndex(int index, const char* member);

    std::vector<std::shared_ptr<model::classMxButton>> m_buttons;
    std::shared_ptr<common::classRefCntArray> m_fileList;
    std::shared_ptr<common::classRefCntArray> m_fontList;
};

} // namespace editor
