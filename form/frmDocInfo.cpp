#include "form/frmDocInfo.h"

#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmMain.h"

#include "common/Utility.h"
#include "dbforms/FormObject.h"
#include "dbforms/classFrxDocument.h"
#include "editor/shell/FileSizeList.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ModalRunner.h"
#include "show/ToolPictures.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace form {

frmDocInfo::frmDocInfo(QWidget* parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmDocInfo"));
    setWindowTitle(QStringLiteral("Informazioni"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetSizeTwips(6960, 4560);
    Add<QLabel>(QStringLiteral("lblWorkDir"), QStringLiteral("Cartella di lavoro:"), 120, 120, 3000, 255);
    txtWorkDir = Add<QLineEdit>(QStringLiteral("txtWorkDir"), QString(), 120, 375, 6720, 315);
    txtWorkDir->setReadOnly(true);
    lblInfo = Add<QLabel>(QStringLiteral("lblInfo"), QString(), 120, 810, 3000, 255);
    lvwListObj = Add<QTreeWidget>(QStringLiteral("lvwListObj"), QString(), 120, 1065, 6720, 2775);
    lvwListObj->setColumnCount(3);
    lvwListObj->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Dimensione"), QStringLiteral("Tipo")});
    lvwListObj->setRootIsDecorated(false);
    lvwListObj->header()->resizeSection(0, platform::ScreenMetrics::TwipsToPixels(3600));
    Add<QLabel>(QStringLiteral("lblTotal"), QStringLiteral("Dimensione totale:"), 120, 4020, 1500, 255);
    txtTotal = Add<QLineEdit>(QStringLiteral("txtTotal"), QString(), 1680, 3975, 1500, 315);
    txtTotal->setReadOnly(true);
    txtTotal->setAlignment(Qt::AlignRight);
    cmbOK = Add<QPushButton>(QStringLiteral("cmbOK"), QStringLiteral("&OK"), 5700, 3960, 1140, 375);
    cmbOK->setDefault(true);
    connect(cmbOK, &QPushButton::clicked, this, [this] { Unload(); });
    m_pictures = {show::ToolIcon(show::ToolPicture::Image), show::ToolIcon(show::ToolPicture::Info)};
    m_files = std::make_unique<editor::FileSizeList>(*lvwListObj, m_pictures);
}

frmDocInfo::~frmDocInfo() = default;

void frmDocInfo::AddFileInList(const QString& name, const QString& type, qint16 image)
{
    m_files->AddFileInList(name, type, image);
}

void frmDocInfo::Load()
{
    CenterOnScreen();
    m_files->Clear();
    const auto& document = Program().Document;
    if (!document)
        return;
    const QString folder = document->Path();
    m_files->setBaseFolder(folder);
    txtWorkDir->setText(folder);
    lblInfo->setText(Program().FormKind == 1 ? QStringLiteral("File collegati alla lista:")
                                             : QStringLiteral("File collegati alla tabella:"));
    for (const auto& object : document->Doc()) {
        const QString index = QString::number(dbforms::FormObject::Index(*object));
        if (const auto* background = dynamic_cast<const model::classMxObjBackg*>(object.get())) {
            if (background->Autosize() <= 3)
                AddFileInList(background->FileName(), QStringLiteral("Sfondo"), 1);
        } else if (const auto* text = dynamic_cast<const model::classMxObjText*>(object.get())) {
            if (text->ObjType() == 5)
                AddFileInList(text->PictureFile(), QStringLiteral("Testo") + index, 1);
        } else if (const auto* shape = dynamic_cast<const model::classMxObjShape*>(object.get())) {
            if (shape->ObjType() == 3 && shape->BackStyle() == 5)
                AddFileInList(shape->PictureFile(), QStringLiteral("Figura") + index, 1);
        } else if (const auto* button = dynamic_cast<const model::classMxButton*>(object.get())) {
            AddFileInList(common::Utility::StripPath(button->UpImage()), QStringLiteral("Pulsante"), 1);
            AddFileInList(common::Utility::StripPath(button->DownImage()), QStringLiteral("Pulsante"), 1);
        }
    }
    AddFileInList(common::Utility::ChangeExtension(common::Utility::StripPath(document->FileName()),
                                                   QStringLiteral("mdb")),
                  QStringLiteral("Database Dati"), 2);
    qint64 total = m_files->TotalBytes();
    if (platform::IsFile(document->FileName()))
        total += QFileInfo(platform::HostPath(document->FileName())).size() / 1000 * 1000;
    txtTotal->setText(QString::number(total / 1000) + QStringLiteral(" KB  "));
}

} // namespace form

namespace form::Global {

void ShowDocumentInfo()
{
    if (!Program().Document)
        return;
    QPointer<frmDocInfo> window = new frmDocInfo(Program().MainWindow());
    window->Load();
    platform::RunModal(window);
    if (window)
        window->Unload();
}

} // namespace form::Global
