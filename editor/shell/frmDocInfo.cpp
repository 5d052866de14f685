#include "editor/shell/frmDocInfo.h"

#include "editor/shell/SlideFiles.h"
#include "editor/shell/frmMain.h"

#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "model/SlideObject.h"
#include "model/classFXSound.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinBrowser.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinInternet.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinOle.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenPointer.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

namespace editor {

namespace {

constexpr qint64 kThousand = 1000;

bool IsSlide(const QString& name)
{
    return common::Utility::GetExtension(name).compare(QLatin1String("ply"), Qt::CaseInsensitive) == 0;
}

// A small picture of a kind of file: a sheet in the kind's colour with its
// mark.
QIcon KindPicture(const QColor& colour, const QString& mark)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(colour);
    painter.drawRect(2, 1, 11, 13);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(2, 1, 12, 14), Qt::AlignCenter, mark);
    return QIcon(pixmap);
}

QString Kilobytes(qint64 bytes)
{
    return QString::number(bytes / kThousand) + QStringLiteral(" KB");
}

} // namespace

frmDocInfo::frmDocInfo(QWidget* parent) : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmDocInfo"));
    setWindowTitle(QStringLiteral("Informazioni"));
    // No close box: the form goes with its OK button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetSizeTwips(6960, 4560);

    Add<QLabel>(QStringLiteral("lblWorkDir"), QStringLiteral("Cartella di lavoro:"), 120, 120, 3000, 255);
    txtWorkDir = Add<QLineEdit>(QStringLiteral("txtWorkDir"), QString(), 120, 375, 6720, 315);
    txtWorkDir->setReadOnly(true);
    Add<QLabel>(QStringLiteral("lblListObj"), QStringLiteral("File collegati al nodo:"), 120, 810, 3000, 255);
    lvwListObj = Add<QTreeWidget>(QStringLiteral("lvwListObj"), QString(), 120, 1065, 6720, 2775);
    lvwListObj->setColumnCount(3);
    lvwListObj->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Dimensione"), QStringLiteral("Tipo")});
    lvwListObj->setRootIsDecorated(false);
    lvwListObj->header()->resizeSection(0, platform::ScreenMetrics::TwipsToPixels(3600));
    lvwListObj->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    Add<QLabel>(QStringLiteral("lblTotal"), QStringLiteral("Dimensione totale:"), 120, 4020, 1500, 255);
    txtTotal = Add<QLineEdit>(QStringLiteral("txtTotal"), QString(), 1680, 3975, 1500, 315);
    txtTotal->setReadOnly(true);
    txtTotal->setAlignment(Qt::AlignRight);
    cmbOK = Add<QPushButton>(QStringLiteral("cmbOK"), QStringLiteral("&OK"), 5700, 3960, 1140, 375);
    cmbOK->setDefault(true);
    connect(cmbOK, &QPushButton::clicked, this, [this] { Unload(); });

    IlsTB = {KindPicture(QColor(120, 200, 120), QStringLiteral("I")),
             KindPicture(QColor(240, 220, 100), QStringLiteral("S")),
             KindPicture(QColor(230, 140, 100), QStringLiteral("V")),
             KindPicture(QColor(150, 170, 240), QStringLiteral("D")),
             KindPicture(QColor(120, 210, 230), QStringLiteral("W")),
             KindPicture(QColor(240, 240, 240), QStringLiteral("T")),
             KindPicture(QColor(210, 160, 220), QStringLiteral("B"))};
}

void frmDocInfo::Load()
{
    CenterOnScreen();
    lvwListObj->clear();
    m_total = 0;
    const auto document = runtime::Document();
    m_baseFolder = document ? document->Path() : QString();
    txtWorkDir->setText(m_baseFolder);
    const auto node = runtime::CurrentNode();
    if (node) {
        const auto relative = [this](const QString& file) {
            return common::Utility::MakeRelativeName(m_baseFolder, file);
        };
        for (const auto& window : node->Win()) {
            if (!window)
                continue;
            const QString file = window->FileName();
            switch (window->WinType()) {
            case model::classMxWinBackg::kWinType:
                AddFileInList(relative(file), QStringLiteral("Sfondo"), IsSlide(file) ? 4 : 1);
                break;
            case model::classMxWinDatabase::kWinType: AddFileInList(relative(file), QStringLiteral("Database"), 7); break;
            case model::classMxWinImage::kWinType: AddFileInList(relative(file), QStringLiteral("Immagine"), 1); break;
            case model::classMxWinInternet::kWinType: AddFileInList(relative(file), QStringLiteral("Internet"), 5); break;
            case model::classMxWinMovie::kWinType: AddFileInList(relative(file), QStringLiteral("Video"), 3); break;
            case model::classMxWinOle::kWinType: AddFileInList(relative(file), QStringLiteral("Ole"), 6); break;
            case model::classMxWinText::kWinType: AddFileInList(relative(file), QStringLiteral("Testo"), 6); break;
            case model::classMxWinBrowser::kWinType:
            default: break;
            }
        }
        if (node->SoundIndex() != -1 && document)
            AddFileInList(relative(node->SndFile()), QStringLiteral("Suono"), 2);
    }
    ShowTotal();
}

void frmDocInfo::AddFileInList(const QString& sFileName, const QString& sDescription, qint16 iImage)
{
    auto* row = new QTreeWidgetItem;
    row->setText(0, sFileName);
    row->setText(2, sDescription);
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    if (iImage >= 1 && iImage <= qint16(IlsTB.size()))
        row->setIcon(0, IlsTB[size_t(iImage - 1)]);

    const QString path = platform::AbsoluteSuitePath(sFileName, m_baseFolder);
    if (!sFileName.isEmpty() && platform::IsFile(path)) {
        qint64 bytes = IsSlide(sFileName) ? SlideSize(path) : platform::FileSize(path);
        bytes = qMax(bytes, kThousand);
        row->setText(1, Kilobytes(bytes));
        bool counted = false;
        for (int i = 0; i < lvwListObj->topLevelItemCount() && !counted; ++i)
            counted = lvwListObj->topLevelItem(i)->text(0) == sFileName;
        if (!counted)
            m_total += bytes;
    } else {
        row->setText(1, Kilobytes(0));
    }
    lvwListObj->addTopLevelItem(row);
    txtTotal->setText(QString::number(m_total));
}

qint64 frmDocInfo::SlideSize(const QString& fileName) const
{
    model::classPlyDocument slide;
    slide.setFileName(fileName);
    if (!slide.Load())
        return 0;
    const QString folder = common::Utility::GetPath(fileName);
    QSet<QString> counted;
    qint64 size = 0;
    const auto count = [&](const QString& name) {
        if (common::Utility::TrimBlanks(name).isEmpty() || counted.contains(name))
            return;
        counted.insert(name);
        const qint64 length = platform::FileSize(platform::AbsoluteSuitePath(name, folder));
        if (length > 0)
            size += length;
    };
    for (const auto& object : slide.Doc()) {
        if (!object)
            continue;
        for (const QString& name : SlideObjectFiles(*object, false))
            count(name);
        count(object->FXSound().SndFile());
    }
    return size;
}

void frmDocInfo::ShowTotal()
{
    txtTotal->setText(Kilobytes(m_total));
}

void ShowNodeInformation()
{
    QPointer<frmDocInfo> form = new frmDocInfo(&MainForm());
    form->Load();
    platform::RunModal(form);
    if (form)
        form->Unload();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace editor
