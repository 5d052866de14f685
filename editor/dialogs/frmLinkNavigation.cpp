// The link editor's panels of the navigation actions (codes 0 to 5) and the
// pause (code 12).
#include "editor/dialogs/frmLink.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"

#include "platform/core/Numbers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"
#include "model/LinkActions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace editor {

namespace {

// Shared by the focus check on txtDmiNodo and by the two cases of StoreNavigation that reject a
// node number below 1, so the early warning and the final refusal read the same.
const QString kNodeBelowOne = QStringLiteral("Il numero del nodo deve essere maggiore di 0");

} // namespace

// Creates the controls and keeps them in members that ResetNavigationPanels, LoadNavigation and
// StoreNavigation dereference without a null check, so it must run before any of them. The order
// of the options matters as well: their indexes are used as meanings when a link is loaded and
// stored.
void frmLink::BuildNavigationPanels()
{
    // Passed to each AddOption call of one set of options. It is cleared again before the language
    // options, so that they form a set of their own.
    QButtonGroup* group = nullptr;

    // Code 0.
    QFrame* panel = AddPanel(10);
    AddLabel(panel, QStringLiteral("Salta ad un nuovo nodo che viene creato automaticamente da Orvanto."), 120, 120, 3540,
             900);

    // Code 1.
    panel = AddPanel(11);
    AddOption(OptNodo, group, 0, panel, QStringLiteral("Salta al nodo"), 120, 240, 1560, 300);
    txtIncNodo = AddBox(panel, QStringLiteral("txtIncNodo"), 1740, 240, 900, 300, 5, true);
    AddOption(OptNodo, group, 1, panel, QStringLiteral("Salta al nodo precedente"), 120, 660, 3540, 300);
    AddOption(OptNodo, group, 2, panel, QStringLiteral("Salta al capoverso precedente"), 120, 1020, 3540, 300);
    // Checked before the toggled handlers are connected, so this first choice does not run them.
    // The number box starts out enabled, which already fits option 0.
    OptNodo(0)->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        Watch(OptNodo(i));
        // The handler asks option 0 for its state instead of using the signal's argument. A change
        // of choice toggles two buttons, the one losing the check and the one gaining it, and this
        // way the last call leaves the box right whichever button sent it.
        connect(OptNodo(i), &QRadioButton::toggled, this, [this] { txtIncNodo->setEnabled(OptNodo(0)->isChecked()); });
    }
    Watch(txtIncNodo);
    SelectTextOnFocus(txtIncNodo);

    // Code 2.
    panel = AddPanel(12);
    // The sentence's second line starts below the number box that stands in
    // its first, which is taller than a line.
    QLabel* label = AddLabel(panel, QStringLiteral("Salta al nodo numero                del"), 120, 120, 3540, 285);
    // Created at 0, 0 because PlaceInGap positions it afterwards, over the run of spaces left in
    // the label. The text given to PlaceInGap has to match the start of the label, so a change of
    // wording must be made in both.
    txtDmiNodo = AddBox(panel, QStringLiteral("txtDmiNodo"), 0, 0, 720, 285, 5, true);
    PlaceInGap(label, 0, QStringLiteral("Salta al nodo numero "), txtDmiNodo);
    AddLabel(panel, QStringLiteral("documento di Orvanto:"), 120, 120 + 285 + 45, 3540, 300);
    txtDmiFile = AddFileBox(panel, QStringLiteral("txtDmiFile"), QStringLiteral("cmdDmiFile"), cmdDmiFile, 120, 900, 3540);
    AddLabel(panel,
             QStringLiteral("Il documento deve essere contenuto nella stessa cartella o in una sottocartella di "
                            "quella principale."),
             120, 1380, 3540, 900);
    Watch(txtDmiNodo);
    Watch(txtDmiFile);
    SelectTextOnFocus(txtDmiNodo);
    // This only warns: the number typed stays in the box and the focus is not taken back.
    // StoreNavigation repeats the test and is what keeps such a value out of the link.
    OnLostFocus(txtDmiNodo, [this] {
        if (ValueOf(txtDmiNodo->text()) < 1)
            platform::MsgBox(kNodeBelowOne, platform::MsgIcon::Exclamation);
    });
    connect(cmdDmiFile, &QPushButton::clicked, this, [this] {
        ChooseFile(txtDmiFile, {QStringLiteral("Scegli il documento a cui saltare"),
                                {QStringLiteral("Documento Orvanto (*.ovd)|*.ovd|")}, 1, false, true});
    });

    // Code 3.
    panel = AddPanel(13);
    AddLabel(panel, QStringLiteral("Avvia il percorso di navigazione automatica memorizzato nel file:"), 120, 120, 3540,
             600);
    txtNavFile = AddFileBox(panel, QStringLiteral("txtNavFile"), QStringLiteral("cmdNavFile"), cmdNavFile, 120, 840, 3540);
    Watch(txtNavFile);
    connect(cmdNavFile, &QPushButton::clicked, this, [this] {
        ChooseFile(txtNavFile, {QStringLiteral("Scegli il persorso di navigazione da avviare"),
                                {QStringLiteral("Percorso di navigazione (*.nav)|*.nav|")}, 2});
    });

    // Code 4.
    panel = AddPanel(15);
    AddLabel(panel, QStringLiteral("Imposta la lingua corrente:"), 120, 120, 3540, 300);
    // Without this the languages would join the button group of the node options, and since a
    // QButtonGroup is exclusive by default, choosing a language would clear the choice of node.
    group = nullptr;
    // The position in this array is the value saved in the link: Tedesco is stored as 3.
    // Reordering the names would change the meaning of links already saved. A new language also
    // needs the loops here and in StoreNavigation and the range test in LoadNavigation widened.
    static const char* const kLanguages[] = {"Italiano", "Inglese", "Francese", "Tedesco", "Spagnolo"};
    for (int i = 0; i < 5; ++i) {
        AddOption(OptLingua, group, i, panel, QString::fromLatin1(kLanguages[i]), 360, 480 + i * 330, 2400, 300);
        Watch(OptLingua(i));
    }
    AddLabel(panel,
             QStringLiteral("Questo collegamento deve essere utilizzato insieme ad un collegamento di navigazione."),
             120, 2280, 3540, 900);

    // Code 5.
    panel = AddPanel(14);
    AddLabel(panel, QStringLiteral("Termina Brevano Orvanto visualizzando la finestra di chiusura."), 120, 120, 3540,
             600);
    label = AddLabel(panel, QStringLiteral("Visualizza per:                   secondi il file:"), 120, 870, 3540, 300);
    TxtTempoUscita = AddBox(panel, QStringLiteral("TxtTempoUscita"), 0, 0, 450, 285, 2, true);
    vsbTempoUscita = AddVScrollBar(QStringLiteral("vsbTempoUscita"), 0, 0, 240, 285, panel);
    PlaceInGap(label, 0, QStringLiteral("Visualizza per: "), TxtTempoUscita);
    // Must follow PlaceInGap, since the bar is set against the right edge of the box and the box
    // has its final position only then.
    vsbTempoUscita->move(TxtTempoUscita->x() + TxtTempoUscita->width(), TxtTempoUscita->y());
    // The range is 1 to 10 seconds. The closing 3 is also the value ResetNavigationPanels puts
    // back, so the two should be changed together.
    BindNumber(TxtTempoUscita, vsbTempoUscita, 1, 10, 3);
    txtEndFile = AddFileBox(panel, QStringLiteral("txtEndFile"), QStringLiteral("cmbEndFile"), cmbEndFile, 120, 1290, 3540);
    ChkTempoUscita = platform::MakeControl<QCheckBox>(panel, QStringLiteral("ChkTempoUscita"),
                                                      QStringLiteral("Richiedi una conferma prima di uscire"), 120,
                                                      1770, 3540, 300);
    Watch(ChkTempoUscita);
    Watch(txtEndFile);
    // The closing picture is optional and StoreNavigation accepts an empty path, so it can be
    // removed with the Delete key. The document and the navigation path are required there and get
    // no such handler.
    OnDeleteKey(txtEndFile, [this] {
        SetKeptPath(txtEndFile, QString());
        MarkModified();
    });
    connect(cmbEndFile, &QPushButton::clicked, this, [this] {
        // The picture list with the metafiles between its tenth and eleventh entry.
        QStringList types = PictureTypes();
        // The insertion works on a local list and relies on PictureTypes returning at least ten
        // entries.
        types.insert(10, QStringLiteral("Windows Meta File (*.wmf)|*.wmf|"));
        ChooseFile(txtEndFile, {QStringLiteral("Scegli l'immagine per la chiusura di Orvanto"), types, 1});
    });

    // Code 12.
    panel = AddPanel(26);
    label = AddLabel(panel, QStringLiteral("Effettua una pausa di                   secondi."), 120, 150, 3540, 300);
    TxtWait = AddBox(panel, QStringLiteral("TxtWait"), 0, 0, 510, 285, 3, true);
    vsbWait = AddVScrollBar(QStringLiteral("vsbWait"), 0, 0, 240, 285, panel);
    PlaceInGap(label, 0, QStringLiteral("Effettua una pausa di "), TxtWait);
    vsbWait->move(TxtWait->x() + TxtWait->width(), TxtWait->y());
    BindNumber(TxtWait, vsbWait, 1, 180, 1);
    AddLabel(panel,
             QStringLiteral("Questo comando è utile nel caso vengano usate più azioni per lo stesso collegamento."),
             120, 690, 3540, 900);
}

// Puts default values into the controls without touching a link. Bar and box are both set for each
// number, so that they agree whatever was typed before.
void frmLink::ResetNavigationPanels()
{
    txtIncNodo->setText(QString());
    txtDmiNodo->setText(QStringLiteral("1"));
    SetKeptPath(txtDmiFile, QString());
    SetKeptPath(txtNavFile, QString());
    OptLingua(0)->setChecked(true);
    vsbTempoUscita->setValue(3);
    TxtTempoUscita->setText(QStringLiteral("3"));
    SetKeptPath(txtEndFile, QString());
    ChkTempoUscita->setChecked(false);
    vsbWait->setValue(1);
    TxtWait->setText(QStringLiteral("1"));
}

// Fills the panel of one action from the link's data. False means the code is not one of the seven
// handled here, and then no control has been changed.
bool frmLink::LoadNavigation(int code, const QString& data)
{
    using namespace model;
    switch (code) {
    case ActNewNode:
        return true;
    case ActJumpToNode: {
        // One entry, "node", holds either a node number or one of the JumpTarget values. Only when
        // the number is not a JumpTarget is it shown as a node.
        const LinkData<ActJumpToNode> d(data);
        // The options: a node, the previous node, the previous section.
        if (const auto target = ValueOfNumber<JumpTarget>(ValueOf(d["node"]))) {
            OptNodo(*target == JumpTarget::PreviousNode ? 1 : 2)->setChecked(true);
            // The box is disabled for these two choices, but holds a valid number in case the user
            // switches to option 0.
            txtIncNodo->setText(QStringLiteral("1"));
        } else {
            OptNodo(0)->setChecked(true);
            txtIncNodo->setText(d["node"]);
        }
        return true;
    }
    case ActOpenOvd: {
        const LinkData<ActOpenOvd> d(data);
        const QString file = d["document"];
        // The link stores the name relative to the document's folder, so the folder is put back in
        // front: "sub\b.ovd" in "C:\docs" gives "C:\docs\sub\b.ovd". An empty name stays empty;
        // joined, it would become the folder itself and pass the test for a missing document in
        // StoreNavigation.
        SetKeptPath(txtDmiFile, file.isEmpty() ? QString()
                                               : common::Utility::NormalizePath(DocumentFolder() + QLatin1Char('\\')
                                                                                + file));
        txtDmiNodo->setText(d["node"]);
        return true;
    }
    case ActPlayPath:
        SetKeptPath(txtNavFile, LinkData<ActPlayPath>(data)["path"]);
        return true;
    case ActLanguage: {
        const int language = ValueOf(LinkData<ActLanguage>(data)["language"]);
        // Only the indexes 0 to 4 have a button. Another number, such as 7, leaves the present
        // choice as it is.
        if (language >= 0 && language <= 4)
            OptLingua(language)->setChecked(true);
        return true;
    }
    case ActQuitProgram: {
        const LinkData<ActQuitProgram> d(data);
        vsbTempoUscita->setValue(ValueOf(d["seconds"]));
        // The text is read back from the bar rather than from the data, so the box shows the value
        // the bar really holds.
        TxtTempoUscita->setText(QString::number(vsbTempoUscita->Value()));
        ChkTempoUscita->setChecked(d.On("ask"));
        SetKeptPath(txtEndFile, d["picture"]);
        return true;
    }
    case ActDelay:
        vsbWait->setValue(ValueOf(LinkData<ActDelay>(data)["seconds"]));
        TxtWait->setText(QString::number(vsbWait->Value()));
        return true;
    default:
        return false;
    }
}

// Writes the panel of one action into the link's data. Every check comes before setData, so a
// failed case leaves the link's data as it was. Codes not handled here give Unknown.
frmLink::Stored frmLink::StoreNavigation(int code, model::classMxLink& link)
{
    using namespace model;
    switch (code) {
    case ActNewNode:
        // A link that already was a new-node link keeps the node number the
        // runtime wrote into it.
        if (m_loadedAction != ActNewNode)
            link.setData(QString());
        return Stored::Ok;
    case ActJumpToNode:
        if (OptNodo(0)->isChecked()) {
            const int node = ValueOf(txtIncNodo->text());
            if (node < 1)
                return Fail(kNodeBelowOne);
            // The last slot is still allowed: with 12 slots, 12 is accepted and 13 refused.
            if (node > NodeSlots())
                return Fail(QStringLiteral("Il nodo indicato non esiste nel documento"));
            link.setData(LinkData<ActJumpToNode>().Set("node", QString::number(node)).Data());
        } else {
            link.setData(LinkData<ActJumpToNode>()
                             .Set("node", OptNodo(1)->isChecked() ? JumpTarget::PreviousNode
                                                                   : JumpTarget::PreviousSection)
                             .Data());
        }
        return Stored::Ok;
    case ActOpenOvd: {
        const int node = ValueOf(txtDmiNodo->text());
        // Only the lower limit is tested, because the number refers to a node of another document,
        // to which NodeSlots does not apply.
        if (node < 1)
            return Fail(kNodeBelowOne);
        if (KeptPath(txtDmiFile).isEmpty())
            return Fail(QStringLiteral("E' necessario specificare il documento al quale collegarsi"));
        link.setData(LinkData<ActOpenOvd>()
                         .Set("document", common::Utility::MakeRelativeName(DocumentFolder(), KeptPath(txtDmiFile)))
                         .Set("node", QString::number(node))
                         .Data());
        return Stored::Ok;
    }
    case ActPlayPath:
        if (KeptPath(txtNavFile).isEmpty())
            return Fail(QStringLiteral("E' necessario specificare il file del percorso da eseguire"));
        // The path is stored as kept, not made relative as the document of ActOpenOvd is;
        // LoadNavigation accordingly reads it back without adding a folder.
        link.setData(LinkData<ActPlayPath>().Set("path", KeptPath(txtNavFile)).Data());
        return Stored::Ok;
    case ActLanguage:
        // The index of the checked button is what gets stored. With none checked the old data
        // would remain, which ResetNavigationPanels avoids by checking the first.
        for (int i = 0; i < 5; ++i)
            if (OptLingua(i)->isChecked())
                link.setData(LinkData<ActLanguage>().Set("language", QString::number(i)).Data());
        return Stored::Ok;
    case ActQuitProgram:
        // The checked value of the bar: the box may still hold what was typed.
        link.setData(LinkData<ActQuitProgram>()
                         .Set("seconds", QString::number(vsbTempoUscita->Value()))
                         .SetFlag("ask", ChkTempoUscita->isChecked())
                         .Set("picture", KeptPath(txtEndFile))
                         .Data());
        return Stored::Ok;
    case ActDelay:
        link.setData(LinkData<ActDelay>().Set("seconds", QString::number(vsbWait->Value())).Data());
        return Stored::Ok;
    default:
        return Stored::Unknown;
    }
}

} // namespace editor
