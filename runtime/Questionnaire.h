#pragma once

#include "common/Asker.h"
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
// that the questionnaire is not available. What it has to tell the user it
// returns as a notice, which the caller shows (common/Notices.h).
class Questionnaire
{
public:
    virtual ~Questionnaire() = default;

    // Starts a new, empty session (play mode entered, workspace reset).
    virtual void Inizialize() = 0;
    // Records the answers given on the node; a refusal, which keeps the
    // reader on it, says why (empty: recorded).
    virtual common::Notice AddNode(qint16 nodeNumber, const std::shared_ptr<model::classMxNode>& node) = 0;
    // The links the correction key selects, null when the author cancelled
    // (the author is asked through ask) or when there is none, with what to
    // tell.
    struct Selected
    {
        model::MxLinks links;
        common::Notice notice;
    };
    virtual Selected GetVerifyColl(const model::MxLinks& links, bool playMode, const QString& data,
                                   qint16 nodeNumber, const common::Asker& ask) = 0;
    // A failure to print, to save or to show the report (empty: none).
    virtual common::Notice PrintReport() = 0;
    // Into a folder named by the date under the folder ("" the default one).
    virtual common::Notice SaveReport(const QString& folder) = 0;
    // The report of the whole document (-1) or of one node.
    virtual common::Notice ShowReport(qint16 nodeNumber) = 0;
    // The moment the current node was entered, seconds since midnight.
    virtual void setStartTime(float seconds) = 0;
    // The node's score fields show the counts and the points.
    virtual void UpdateTextFields(const std::shared_ptr<model::classMxNode>& node) = 0;
};

class NullQuestionnaire : public Questionnaire
{
public:
    static QString UnavailableText();
    static common::Notice Unavailable();

    void Inizialize() override {}
    common::Notice AddNode(qint16, const std::shared_ptr<model::classMxNode>&) override { return {}; }
    Selected GetVerifyColl(const model::MxLinks&, bool, const QString&, qint16, const common::Asker&) override
    {
        return {nullptr, Unavailable()};
    }
    common::Notice PrintReport() override { return Unavailable(); }
    common::Notice SaveReport(const QString&) override { return Unavailable(); }
    common::Notice ShowReport(qint16) override { return Unavailable(); }
    void setStartTime(float) override {}
    void UpdateTextFields(const std::shared_ptr<model::classMxNode>&) override {}
};

} // namespace runtime
