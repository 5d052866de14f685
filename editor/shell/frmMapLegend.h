#pragma once

#include "platform/ui/Form.h"

#include <QIcon>
#include <vector>

class QLabel;
class QPushButton;

namespace editor {

// "Legenda della mappa": the ten pictures of the document map beside what
// they mean. Its picture slots 0 to 9 take the map's pictures 1 to 10.
class frmMapLegend : public platform::Form
{
    Q_OBJECT

public:
    frmMapLegend(const std::vector<QIcon>& pictures, QWidget* parent = nullptr);

    QLabel* imgLegend[10];
    QPushButton* cmdOk;
};

} // namespace editor
