#pragma once

#include "model/DocumentResult.h"
#include "model/ModelObject.h"
#include "model/classSoundTrack.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace model {

class classOvdDocument;
struct OvdPropertiesDialog;

// The document-wide settings: what stays when another document opens from
// this one in play mode, the password, the resolution the stage is designed
// for, the pointers and the click sound (FileList indexes), the colour round
// the stage, and the sound track. Written right after the file identifier.
//
// Record: KeepSoundTrack Bool16, KeepLanguage Bool16, Password string,
// DocResX i16, DocResY i16, DefaultPointer i16, ButtonPointer i16,
// OnClickSound i16, BackgColor i32, then the sound-track record.
class classOvdProperties : public ModelObject
{
public:
    classOvdProperties();

    QString ClassName() const override { return QStringLiteral("classOvdProperties"); }

    // The last ShowDialog was confirmed with changes.
    bool Modified() const { return m_Modified; }
    // The document's folder, given before ShowDialog; not stored.
    void setDocPath(const QString& value) { m_DocPath = value; }

    // A sound track that plays goes on when this document opens in play mode.
    bool KeepSoundTrack() const { return m_KeepSoundTrack; }
    void setKeepSoundTrack(bool value) { m_KeepSoundTrack = value; }
    // The current language stays when this document opens in play mode.
    bool KeepLanguage() const { return m_KeepLanguage; }
    void setKeepLanguage(bool value) { m_KeepLanguage = value; }

    // Full paths ("" for none); setting enters the name relative to the
    // document's folder into its FileList and does not release the old one.
    QString DefaultPointer() const;
    void setDefaultPointer(const QString& value);
    QString ButtonPointer() const;
    void setButtonPointer(const QString& value);
    QString OnClickSound() const;
    void setOnClickSound(const QString& value);
    // The stored FileList indexes (-1 for none).
    qint16 DefaultPointerIndex() const { return m_DefaultPointer; }
    qint16 ButtonPointerIndex() const { return m_ButtonPointer; }
    qint16 OnClickSoundIndex() const { return m_OnClickSound; }

    // Asked before the document opens; "" for none. Kept as the file has
    // it, never logged.
    const QString& Password() const { return m_Password; }
    void setPassword(const QString& value) { m_Password = value; }
    // Compares a typed password in time that does not depend on where the
    // texts differ.
    bool PasswordMatches(const QString& typed) const;

    qint32 BackgColor() const { return m_BackgColor; }
    void setBackgColor(qint32 value) { m_BackgColor = value; }
    // The resolution in pixels the document is designed for.
    qint16 DocResX() const { return m_DocResX; }
    void setDocResX(qint16 value) { m_DocResX = value; }
    qint16 DocResY() const { return m_DocResY; }
    void setDocResY(qint16 value) { m_DocResY = value; }

    std::shared_ptr<classOvdDocument> Doc() const { return m_Doc.lock(); }
    void setDoc(const std::weak_ptr<classOvdDocument>& doc) { m_Doc = doc; }
    const std::shared_ptr<classSoundTrack>& SoundTrack() const { return m_SoundTrack; }

    // The range the properties dialog offers; a new record's resolution is
    // the screen's, brought into it.
    static constexpr int kMinResX = 320, kMaxResX = 1280;
    static constexpr int kMinResY = 240, kMaxResY = 1024;

    // The properties dialog's values taken from the properties, and a remark
    // for each sound-track file that is missing (not offered). Shows
    // nothing and changes nothing.
    OvdPropertiesDialog DialogValues(std::vector<DocumentResult::Remark>& missing) const;
    // A confirmed dialog's values taken: chosen files copied into the
    // document's folder; the properties are then modified.
    void TakeDialogValues(const OvdPropertiesDialog& d);
    // DialogValues with its remarks shown, then the dialog; a confirmed one
    // is taken.
    void ShowDialog();

    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);

    QString FilePath(qint16 index, const char* member) const;
    void SetFile(qint16& index, const QString& value, const char* member);
    // A chosen pointer or sound: the old name released, the chosen file
    // copied into the document's folder, its bare name entered.
    void TakeChosenFile(qint16& index, const QString& tag);

    bool m_KeepSoundTrack = true;
    bool m_KeepLanguage = true;
    QString m_Password;
    qint16 m_DocResX = 0;
    qint16 m_DocResY = 0;
    qint16 m_DefaultPointer = -1;
    qint16 m_ButtonPointer = -1;
    qint16 m_OnClickSound = -1;
    qint32 m_BackgColor = 0;
    std::shared_ptr<classSoundTrack> m_SoundTrack = std::make_shared<classSoundTrack>();
    std::weak_ptr<classOvdDocument> m_Doc;
    QString m_DocPath;
    bool m_Modified = false;
};

} // namespace model
