#pragma once

#include <QObject>

// Refuses keys typed into a text box, with a beep: in names of folders and
// titles the characters , \ / : * ? " < > | and &; in a box that takes no
// typing at all, every key. Pasted text is not filtered.
namespace builder {

class NameKeyFilter : public QObject
{
    Q_OBJECT

public:
    enum class Refuse { NameCharacters, EveryKey };

    // Filters the keys of `box` (the filter belongs to it).
    static void Install(QObject* box, Refuse refuse);

    // True for the characters refused in names.
    static bool Refused(QChar character);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NameKeyFilter(QObject* parent, Refuse refuse);
    Refuse m_refuse;
};

} // namespace builder
