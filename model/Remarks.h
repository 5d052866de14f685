#pragma once

#include "model/DocumentResult.h"

#include <QString>
#include <vector>

// What the model tells while a document is read or written. A quiet load,
// check or save opens a RemarkScope for as long as it runs: what the readers
// and writers below it would show in a box (an internal error of a record,
// an old navigation path that could not be converted) becomes a remark of
// its result instead, and the caller decides what to say. With no scope
// open it shows as it always did. Internal errors go to the error log either
// way.
namespace model {

class RemarkScope
{
public:
    RemarkScope();
    ~RemarkScope();
    RemarkScope(const RemarkScope&) = delete;
    RemarkScope& operator=(const RemarkScope&) = delete;

    // The result with the remarks told so far put before its own.
    DocumentResult Finish(DocumentResult result);

private:
    friend void Tell(const QString& text, platform::MsgIcon icon);
    std::vector<DocumentResult::Remark> m_remarks;
    RemarkScope* m_outer = nullptr;
};

// An internal error of the model ("Errore interno: ..."): logged, and shown
// or made a remark.
void ReportInternal(const QString& report);
// A message of a reader or writer: shown, or made a remark.
void Tell(const QString& text, platform::MsgIcon icon);

} // namespace model
