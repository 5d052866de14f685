#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace platform {
class BinaryReader;
class BinaryWriter;
} // namespace platform

namespace model {

// The drag-and-drop settings of a whole slide: the tolerance of a drop, the
// feedback sounds and the question data for the questionnaire. Its record
// ends every slide file.
class classDragDropProp : public ModelObject
{
public:
    static constexpr int kSoundSlots = 3;

    QString ClassName() const override { return QStringLiteral("classDragDropProp"); }

    // The defaults of a new slide. Until it runs, or a record is read, the
    // object holds zeros and empty strings.
    void Initialize();

    // Tolerance of a drop around a target, in twips.
    qint16 DELTA() const { return m_DELTA; }
    void setDELTA(qint16 value) { m_DELTA = value; }
    // Played when every object lies on a target. Set by the dialog only.
    const QString& CoposeCompleteSound() const { return m_CoposeCompleteSound; }

    // Selects the slot (0 to 2) the two sounds below report; a slot outside
    // that range reads as "".
    void setIndex(int value) { m_Index = value; }
    QString CorrectPosSound() const;
    QString NotCorrectPosSound() const;

    bool AllowQuestion() const { return m_AllowQuestion; }
    void setAllowQuestion(bool value) { m_AllowQuestion = value; }
    const QString& QstDescription() const { return m_QstDescription; }
    void setQstDescription(const QString& value) { m_QstDescription = value; }
    qint16 QstScoreTrue() const { return m_QstScoreTrue; }
    void setQstScoreTrue(qint16 value) { m_QstScoreTrue = value; }
    qint16 QstScoreFalse() const { return m_QstScoreFalse; }
    void setQstScoreFalse(qint16 value) { m_QstScoreFalse = value; }

    // The slide's folder, for the dialog.
    const QString& DocPath() const { return m_DocPath; }
    void setDocPath(const QString& value) { m_DocPath = value; }

    bool Modified() const { return m_Modified; }
    // The slide's drag-and-drop dialog of the slide-show program.
    void ShowDialog();

    // The correct and wrong sounds alternate slot by slot; 24 bytes when
    // every text is empty.
    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

private:
    friend class SlideDialogAccess;

    qint16 m_DELTA = 0;
    QString m_CoposeCompleteSound;
    std::array<QString, kSoundSlots> m_CorrectPosSound;
    std::array<QString, kSoundSlots> m_NotCorrectPosSound;
    bool m_AllowQuestion = false;
    QString m_QstDescription;
    qint16 m_QstScoreTrue = 0;
    qint16 m_QstScoreFalse = 0;
    int m_Index = 0;
    QString m_DocPath;
    bool m_Modified = false;
};

} // namespace model
