/*
 * Lays out ten pictures with their captions, three groups of three links and one row for lost
 * nodes, above an OK button that unloads the form. The constructor does it all with one running
 * height and one running picture index.
 */
#include "editor/shell/frmMapLegend.h"

#include <QLabel>
#include <QPushButton>

namespace editor {

frmMapLegend::frmMapLegend(const std::vector<QIcon>& pictures, QWidget* parent) : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmMapLegend"));
    setWindowTitle(QStringLiteral("Legenda della mappa"));
    const QString groups[] = {QStringLiteral("Collegamenti realizzati tramite i pulsanti:"),
                              QStringLiteral("Collegamenti realizzati tramite il testo:"),
                              QStringLiteral("Collegamenti realizzati tramite il database:")};
    const QString meanings[] = {QStringLiteral("Collegamento con un nuovo nodo"),
                                QStringLiteral("Collegamento con un nodo già analizzato"),
                                QStringLiteral("Collegamento con il nodo o il capoverso precedente")};
    constexpr int kRow = 300;
    int top = 120;
    int slot = 0;
    // Each call takes the next slot, so the calls must follow the order of the pictures: meaning m
    // of group g lands in slot 3 * g + m, the lost node in slot 9. An eleventh call would write
    // past imgLegend.
    const auto row = [&](const QString& text) {
        imgLegend[slot] = Add<QLabel>(QStringLiteral("imgLegend(%1)").arg(slot), QString(), 240, top, 240, 240);
        // With fewer pictures than rows, the remaining labels stay blank beside their text.
        if (size_t(slot) < pictures.size())
            imgLegend[slot]->setPixmap(pictures[size_t(slot)].pixmap(16, 16));
        Add<QLabel>(QStringLiteral("lblLegend(%1)").arg(slot), text, 600, top, 5400, 255);
        ++slot;
        top += kRow;
    };
    for (int group = 0; group < 3; ++group) {
        Add<QLabel>(QStringLiteral("lblGroup(%1)").arg(group), groups[group], 120, top, 5880, 255);
        top += kRow;
        for (const QString& meaning : meanings)
            row(meaning);
        top += 90;
    }
    row(QStringLiteral("Nodo perso ovvero non raggiunto da nessun collegamento"));
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 2490, top + 120, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdOk);
    connect(cmdOk, &QPushButton::clicked, this, [this] { Unload(); });
    // Each group takes 1290 twips, so the last row starts at 3990 and OK at 4410; the height of
    // 4905 leaves 120 below the button.
    SetSizeTwips(6120, top + 615);
}

} // namespace editor
