#pragma once

#include <QPixmap>
#include <QString>

namespace text {

// The pictures of the tool bars (the image list ilsToolBar), drawn at 16 x
// 16 pixels: "nuovo", "apri", "salva", "taglia", "copia", "incolla",
// "annulla", "trova", "dataora", "immagine", "testo", "oggetto", "formula",
// "grassetto", "corsivo", "sottolineato", "ombreggiato", "colore", "apice",
// "pedice", "sinistra", "centro", "destra", "giustifica", "aiuto" and
// "maniglia" (the grip of a bar, 6 x 20). An unknown name is an empty picture.
QPixmap ToolBarPicture(const QString& name);

} // namespace text
