/*
 * Builds and fills the modal "Informazioni" window, which lists the files the current node uses
 * and totals their size. ShowNodeInformation makes the form over the main window, has Load fill it
 * and then holds until the user is done. Rows and byte count belong to one FileSizeList laid over
 * the tree widget, so Load first empties it, then sets the folder that relative names are found
 * against, and only then adds rows. While rows arrive the total field shows plain bytes; ShowTotal
 * turns it into kilobytes at the end.
 */
#include "editor/shell/frmDocInfo.h"

#include "editor/shell/FileSizeList.h"
#include "editor/shell/frmMain.h"

#include "platform/core/UserPaths.h"
#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "model/WindowKinds.h"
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
#include <QTreeWidget>

namespace editor {

namespace {

// Judges by the extension alone and ignores its case, so "Intro.PLY" counts as a slide too.
bool IsSlide(const QString& name)
{
    return common::Utility::GetExtension(name).compare(QLatin1String("ply"), Qt::CaseInsensitive) == 0;
}

// A small picture of a kind of file: a sheet in the kind's colour with its
// mark.
QIcon KindPicture(const QColor& colour, const QString& mark)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined pixels; clearing it lets the row's own background show around the
    // sheet.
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
    // With the one-pixel pen the 11 x 13 rectangle covers 12 x 14 pixels, which is the area the
    // mark is centred in.
    painter.drawText(QRect(2, 1, 12, 14), Qt::AlignCenter, mark);
    return QIcon(pixmap);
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
    // The size's title centred over its right-aligned sizes, apart from the
    // kind's title after it.
    lvwListObj->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    Add<QLabel>(QStringLiteral("lblTotal"), QStringLiteral("Dimensione totale:"), 120, 4020, 1620, 255);
    txtTotal = Add<QLineEdit>(QStringLiteral("txtTotal"), QString(), 1800, 3975, 1500, 315);
    txtTotal->setReadOnly(true);
    txtTotal->setAlignment(Qt::AlignRight);
    cmbOK = Add<QPushButton>(QStringLiteral("cmbOK"), QStringLiteral("&OK"), 5700, 3960, 1140, 375);
    cmbOK->setDefault(true);
    // Esc closes the window as OK does: it only shows information.
    setCancelButton(cmbOK);
    connect(cmbOK, &QPushButton::clicked, this, [this] { Unload(); });

    // The order is the numbering: picture n stands at index n - 1, so the 4 that Load passes for a
    // slide is the sheet marked D. A new picture goes at the end, or the numbers in use shift.
    IlsTB = {KindPicture(QColor(120, 200, 120), QStringLiteral("I")),
             KindPicture(QColor(240, 220, 100), QStringLiteral("S")),
             KindPicture(QColor(230, 140, 100), QStringLiteral("V")),
             KindPicture(QColor(150, 170, 240), QStringLiteral("D")),
             KindPicture(QColor(120, 210, 230), QStringLiteral("W")),
             KindPicture(QColor(240, 240, 240), QStringLiteral("T")),
             KindPicture(QColor(210, 160, 220), QStringLiteral("B"))};
    m_files = std::make_unique<FileSizeList>(*lvwListObj, IlsTB);
}

// Stands here because the header only declares FileSizeList, and the unique_ptr needs the complete
// type to delete it.
frmDocInfo::~frmDocInfo() = default;

void frmDocInfo::Load()
{
    CenterOnScreen();
    m_files->Clear();
    const auto document = runtime::Document();
    const QString folder = document ? document->Path() : QString();
    m_files->setBaseFolder(folder);
    txtWorkDir->setText(platform::ShownPath(folder));
    const auto node = runtime::CurrentNode();
    if (node) {
        const auto add = [&](const QString& file, const QString& kind, qint16 picture) {
            AddFileInList(common::Utility::MakeRelativeName(folder, file), kind, picture);
        };
        for (const auto& window : node->Win()) {
            if (!window)
                continue;
            const QString file = window->FileName();
            // A kind that is unknown or has no caption for this window gets no row.
            const model::WindowKindInfo* kind = model::FindWindowKind(window->WinType());
            if (!kind || kind->infoCaption.empty())
                continue;
            // A background that is a slide has the slide's picture.
            const bool slide = kind->code == common::kWinTypeBackg && IsSlide(file);
            add(file, model::KindText(kind->infoCaption), qint16(slide ? 4 : kind->infoPicture));
        }
        // A sound index of -1 means the node has no sound.
        if (node->SoundIndex() != -1 && document)
            add(node->SndFile(), QStringLiteral("Suono"), 2);
    }
    ShowTotal();
}

// Adds up as it goes: each call shows the new running total in bytes, so after rows added from
// outside Load the field holds bytes, not kilobytes.
void frmDocInfo::AddFileInList(const QString& sFileName, const QString& sDescription, qint16 iImage)
{
    m_files->AddFileInList(sFileName, sDescription, iImage);
    txtTotal->setText(QString::number(m_files->TotalBytes()));
}

qint64 frmDocInfo::TotalBytes() const
{
    return m_files->TotalBytes();
}

void frmDocInfo::setBaseFolder(const QString& folder)
{
    m_files->setBaseFolder(folder);
}

void frmDocInfo::ShowTotal()
{
    txtTotal->setText(FileSizeList::Kilobytes(m_files->TotalBytes()));
}

void ShowNodeInformation()
{
    // Closing with OK unloads the form during the modal run; the QPointer turns null if that
    // destroyed it, so Unload is called below only on a form that still exists.
    QPointer<frmDocInfo> form = new frmDocInfo(&MainForm());
    form->Load();
    platform::RunModal(form);
    if (form)
        form->Unload();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace editor
