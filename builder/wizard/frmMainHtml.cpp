// Page 16: the HTML export's title, language, protected nodes and layout
// dialog.
#include "builder/wizard/frmMain.h"

#include "builder/BuilderProgram.h"
#include "builder/html/classOvd2Html.h"
#include "builder/html/frmHtmlLayout.h"
#include "common/Utility.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace builder {

namespace {

// Connects the wizard's HTML page with the exporter object that holds the site's settings.
// Exporter casts the program's exporter to the class these methods need and gives null for any
// other kind, in which case they do nothing. PrepareHtmlPage fills controls, so it must run after
// BuildWindow has made them; it takes a title and the languages from the chosen document.
// AskProtectedNodes surveys the linked documents too. Title, language and publishing choice are
// stored in the exporter, not in the window.
classOvd2Html* Exporter()
{
    return dynamic_cast<classOvd2Html*>(&Program().Html());
}

} // namespace

void frmMain::PrepareHtmlPage()
{
    classOvd2Html* exporter = Exporter();
    if (!exporter)
        return;
    if (exporter->DocTitle().trimmed().isEmpty()) {
        const QString name = common::Utility::StripPath(Def().DocFile);
        // Drops the last four characters, as for a dot and a three-letter extension: "guida.ovd"
        // has 9, so 5 stay, "guida". A name of fewer than four gives an empty title; without the
        // clamp, left() with a negative count would return the whole name.
        exporter->setDocTitle(name.left(std::max<qsizetype>(0, name.size() - 4)));
    }
    // The languages the document's texts are tagged with, its first one
    // chosen unless another of them was.
    static const char* const kLanguages[] = {"", "Italiano", "Inglese", "Francese", "Tedesco", "Spagnolo"};
    const std::vector<int> languages = classOvd2Html::SurveyDocument(Def().DocFile).languages;
    // The box's signals stay blocked while it is refilled, so no handler stores a passing choice;
    // that is why the exporter gets its language explicitly below.
    const QSignalBlocker quiet(cboHtmlLanguage);
    cboHtmlLanguage->clear();
    for (const int code : languages)
        cboHtmlLanguage->addItem(QLatin1String(kLanguages[code]), code);
    const int chosen = cboHtmlLanguage->findData(int(exporter->Language()));
    // findData gives -1 when the exporter's language is not among the new items, and the first
    // item is then taken.
    cboHtmlLanguage->setCurrentIndex(std::max(0, chosen));
    if (!languages.empty())
        exporter->setLanguage(qint16(cboHtmlLanguage->currentData().toInt()));
    else
        exporter->setLanguage(0);
    lblHtmlLanguage->setVisible(!languages.empty());
    cboHtmlLanguage->setVisible(!languages.empty());
}

void frmMain::AskProtectedNodes()
{
    classOvd2Html* exporter = Exporter();
    if (!exporter)
        return;
    QStringList lines;
    qsizetype count = 0;
    const QStringList documents = QStringList{Def().DocFile} + LinkedDocAll();
    for (const QString& document : documents) {
        const QStringList nodes = classOvd2Html::SurveyDocument(document).protectedNodes;
        if (nodes.isEmpty())
            continue;
        count += nodes.size();
        lines << (documents.size() > 1 ? common::Utility::StripPath(document) + QStringLiteral(": ") : QString())
                + (nodes.size() > 1 ? QStringLiteral("nodi ") : QStringLiteral("nodo ")) + nodes.join(QStringLiteral(", "));
    }
    // Reset before the early return, so that a yes given for an earlier document does not carry
    // over.
    exporter->setPublishProtected(false);
    if (lines.isEmpty())
        return;
    const QChar lf(10);
    const bool one = count == 1;
    // A site cannot ask for a password: by default the nodes stay out.
    const auto answer = platform::MsgBox(
        (one ? QStringLiteral("Questo nodo è protetto da una password:") : QStringLiteral("Questi nodi sono protetti da una password:"))
            + lf + lines.join(lf) + lf + lf
            + (one ? QStringLiteral("Un sito HTML non può chiedere la password: se viene pubblicato, chiunque potrà "
                                    "leggerlo. Se non viene pubblicato, resta fuori dal sito e i collegamenti che vi "
                                    "portano non vengono esportati.")
                   : QStringLiteral("Un sito HTML non può chiedere la password: se vengono pubblicati, chiunque potrà "
                                    "leggerli. Se non vengono pubblicati, restano fuori dal sito e i collegamenti che vi "
                                    "portano non vengono esportati."))
            + lf + lf
            + (one ? QStringLiteral("Vuoi pubblicare anche il nodo protetto?")
                   : QStringLiteral("Vuoi pubblicare anche i nodi protetti?")),
        platform::MsgIcon::Question, platform::MsgButtons::YesNoDefaultNo);
    exporter->setPublishProtected(answer == platform::MsgResult::Yes);
}

void frmMain::cmdHtmlLayout_Click()
{
    classOvd2Html* exporter = Exporter();
    if (!exporter)
        return;
    platform::ScopedScreenPointer hourglass(platform::MousePointer::Hourglass);
    frmHtmlLayout::ShowDialog(*exporter, Def().DocFile);
}

void frmMain::cboHtmlLanguage_Click()
{
    // The index is -1 while the box is empty; the exporter's language then stays as it is.
    if (classOvd2Html* exporter = Exporter(); exporter && cboHtmlLanguage->currentIndex() >= 0)
        exporter->setLanguage(qint16(cboHtmlLanguage->currentData().toInt()));
}

} // namespace builder
