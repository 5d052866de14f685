#pragma once

#include "model/DialogOpener.h"

#include <QImage>
#include <QObject>
#include <QPointer>

namespace platform::fx {
class FxPicture;
} // namespace platform::fx

namespace editor {

// The preview of the transition effect dialogs: an FX picture that holds
// every setting of the effect and plays it from the picture it shows to the
// other of the two preview pictures. A replay asked for while one plays ends
// that one first and follows it; closing the dialog ends a play at once. A
// dialog that is not on screen plays nothing.
class EffectPreview : public QObject
{
    Q_OBJECT

public:
    EffectPreview(platform::fx::FxPicture* picture, QWidget* dialog);

    // One of the two preview pictures, 1 or 2 (179 x 117 pixels).
    static QImage Bitmap(int number);
    // The settings, both ways.
    static void Put(platform::fx::FxPicture& picture, const model::FxEffectPreview& settings);
    static model::FxEffectPreview Take(const platform::fx::FxPicture& picture);

    // Plays the effect again: with swap it counts the replay and changes to
    // picture (count mod 2) + 1, else it plays onto the picture shown.
    void Replay(bool swap);
    // Ends a play under way.
    void Halt();
    int Replays() const { return m_count; }
    bool Playing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();

    platform::fx::FxPicture* m_picture;
    QPointer<QWidget> m_dialog;
    QImage m_from;
    int m_count = 0;
    bool m_pending = false;
};

} // namespace editor
