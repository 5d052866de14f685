#pragma once

#include <QObject>

// Refuses keys typed into a text box, with a beep: in names and titles the
// characters , \ / : * ? " < > | and &; in a box that names a folder, typed
// as the system writes it (/home/ada/Brevano) or with its drive
// (C:\home\ada\Brevano), the same but for the slash, the backslash and the
// colon; in a box that takes no typing at all, every key. Pasted text is not
// filtered.
namespace builder {

class NameKeyFilter : public QObject
{
    Q_OBJECT

public:
    enum class Refuse { NameCharacters, FolderCharacters, EveryKey };

    // Filters the keys of `box` (the filter belongs to it).
    static void Install(QObject* box, Refuse refuse);

    // True for the characters refused in names, or in folders.
    static bool Refused(QChar character, Refuse refuse = Refuse::NameCharacters);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NameKeyFilter(QObject* parent, Refuse refuse);
    Refuse m_refuse;
};

} // namespace builder
