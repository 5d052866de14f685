#pragma once

#include "model/classMxLink.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace model {
class classMxNode;
} // namespace model

namespace runtime {

// What the navigator and the links ask of the questionnaire (classQuestion).
// The database forms install theirs (RuntimeServices::questionnaire); a
// program without them gets NullQuestionnaire, which records nothing and says
// that the questionnaire is not available.
class Questionnaire
{
public:
    virtual ~Questionnaire() = default;

    // Starts a new, empty session (play mode entered, workspace reset).
    virtual void Inizialize() = 0;
    // Records the answers given on the node; False keeps the reader on it.
    virtual bool AddNode(qint16 nodeNumber, const std::shared_ptr<model::classMxNode>& node) = 0;
    // The links the correction key selects, null when the author cancelled.
    virtual model::MxLinks GetVerifyColl(const model::MxLinks& links, bool playMode, const QString& data,
                                         qint16 nodeNumber) = 0;
    virtual void PrintReport() = 0;
    // Into a folder named by the date under the folder ("" the default one).
    virtual void SaveReport(const QString& folder) = 0;
    // The report of the whole document (-1) or of one node.
    virtual void ShowReport(qint16 nodeNumber) = 0;
    // The moment the current node was entered, seconds since midnight.
    virtual void setStartTime(float seconds) = 0;
    // The node's score fields show the counts and the points.
    virtual void UpdateTextFields(const std::shared_ptr<model::classMxNode>& node) = 0;
};

class NullQuestionnaire : public Questionnaire
{
public:
    static QString UnavailableText();

    void Inizialize() override {}
    bool AddNode(qint16, const std::shared_ptr<model::classMxNode>&) override { return true; }
    model::MxLinks GetVerifyColl(const model::MxLinks&, bool, const QString&, qint16) override;
    void PrintReport() override;
    void SaveReport(const QString&) override;
    void ShowReport(qint16) override;
    void setStartTime(float) override {}
    void UpdateTextFields(const std::shared_ptr<model::classMxNode>&) override {}
};

} // namespace runtime
