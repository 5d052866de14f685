#pragma once

#include "model/classMxLink.h"

#include <QString>
#include <QtGlobal>

namespace runtime {

// What the correction-key editor frmQstVerify ("Tasto di correzione")
// exchanges with its caller. The caller either hands the key's link
// collection in Links (item 1 the code-100 link), or leaves Links null and
// presets the controls for a new key (txtMaxAnswerFalse "0", txtPntMin "50",
// optOnlyThis 0, the "Risposte" tab). When the dialog is closed with OK and
// its Modified is True, Links holds the new collection (a new code-100 link
// followed by the links of the chosen tab's cases) and the opener answers
// true; otherwise Links is left as given.
struct CorrectionKeyDialog
{
    model::MxLinks Links;
    QString txtMaxAnswerFalse = QStringLiteral("0");
    QString txtPntMin = QStringLiteral("50");
    // 0 "Considera le risposte di questo nodo", 1 "Considera tutte le
    // risposte del documento".
    qint16 optOnlyThis = 0;
    // Set by the dialog: something was changed.
    bool Modified = false;
};

// The opener of the correction-key editor. The database forms install theirs
// (RuntimeServices::correctionKeyDialogs); with none installed, as in the
// player, a correction key cannot be edited and its insert is withdrawn.
class CorrectionKeyDialogOpener
{
public:
    virtual ~CorrectionKeyDialogOpener() = default;

    // Shows frmQstVerify modally: true when it was closed with OK and changes.
    virtual bool ShowCorrectionKey(CorrectionKeyDialog& dialog) = 0;
};

} // namespace runtime
