#pragma once

#include <QPointer>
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

class frmButtonSupply;

// The favourite buttons: up to six buttons kept at hand, the first shown at
// the top of the palette "Preferiti", with their own file and font lists.
// The file "btnfav.ubs" holds the count (32-bit) and the buttons' records;
// the lists lie beside it as "btnfav.fil" and "btnfav.fol".
class classButtonSupply
{
public:
    classButtonSupply();
    ~classButtonSupply();
    classButtonSupply(const classButtonSupply&) = delete;
    classButtonSupply& operator=(const classButtonSupply&) = delete;

    static constexpr qint16 MaxButtons() { return 6; }
    qint16 BtnCount() const { return qint16(m_buttons.size()); }
    // A copy of the button goes first; a seventh drops off the end and gives
    // its names back to the lists.
    void AddButton(const model::classMxButton& oData);
    // Favourite 1 to 6; another index is reported.
    void RemoveButton(int iIndex);
    // Takes favourite iFromIndex out and puts it before the one now at
    // iToIndex, or last when fewer are left.
    void MoveButton(int iFromIndex, int iToIndex);
    // Favourite 1 to 6 (null past the last); another index is reported and
    // gives null.
    std::shared_ptr<model::classMxButton> Item(int iIndex) const;
    // The palette, at a place in twips, not modal; HideWindow unloads it.
    void ShowWindow(int iLeft, int iTop);
    void HideWindow();
    // The palette while it is loaded, else null.
    frmButtonSupply* Window() const;

    // Errors are logged silently ("Errore di lettura della libreria dei
    // pulsanti"); the favourites read before an error stay. At most six
    // are read. A missing file gives an empty store and is created empty; a
    // damaged or oversized one is written over only once the favourites
    // change.
    void SaveToFile(const QString& sFileName);
    void LoadFromFile(const QString& sFileName);

    const std::shared_ptr<common::classRefCntArray>& FileList() const { return m_fileList; }
    const std::shared_ptr<common::classRefCntArray>& FontList() const { return m_fontList; }

    // The folder of the favourites and the button library, "Pulsanti" of the
    // installation folder (or of the user's data folder when that cannot be
    // written), and the favourites file in it.
    static QString Folder();
    static QString FavouritesFile();

private:
    static bool ValidIndex(int index, const char* member);

    std::vector<std::shared_ptr<model::classMxButton>> m_buttons;
    std::shared_ptr<common::classRefCntArray> m_fileList;
    std::shared_ptr<common::classRefCntArray> m_fontList;
    QPointer<frmButtonSupply> m_window;
    // The file read was damaged or held more than six: kept until the
    // favourites change.
    bool m_keepFile = false;
};

} // namespace editor
