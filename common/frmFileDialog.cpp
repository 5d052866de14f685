#include "common/frmFileDialog.h"

#include "common/AppContext.h"
#include "common/DocumentViews.h"
#include "common/DriveAccess.h"
#include "common/FileKinds.h"
#include "common/LocaleNumbers.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classCountry.h"
#include "common/frmFileDlgControls.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxPicture.h"
#include "platform/imaging/PictureFile.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryFile>

namespace common {

namespace {

using Variant = AppContext::Variant;

const QLatin1Char kBackslash('\\');

// The kind of preview of a file by its extension (one to three characters,
// as Utility::GetExtension gives it); 0 for files without a preview.
int PreviewKindOf(const QString& extension)
{
    static const QStringList texts{QStringLiteral("atx"), QStringLiteral("rtf"), QStringLiteral("txt"),
                                   QStringLiteral("nav")};
    static const QStringList sounds{QStringLiteral("wav"), QStringLiteral("mid"), QStringLiteral("rmi")};
    if (texts.contains(extension))
        return Variant::PreviewTexts;
    if (IsPictureExtension(extension))
        return Variant::PreviewPictures;
    if (extension == QLatin1String("ico") || extension == QLatin1String("cur"))
        return Variant::PreviewIcons;
    if (extension == QLatin1String("ply"))
        return Variant::PreviewSlides;
    if (extension == QLatin1String("frt") || extension == QLatin1String("frl"))
        return Variant::PreviewForms;
    if (extension == QLatin1String("ovd"))
        return Variant::PreviewDocuments;
    if (sounds.contains(extension))
        return Variant::PreviewSounds;
    return 0;
}

// The extension of a path's file name, whatever its length: the part after
// the name's last dot, in small letters ("index.html" gives "html").
QString NameExtension(const QString& path)
{
    const QString name = Utility::StripPath(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Characters that no name of a suite path may hold after its drive.
bool HasForbiddenCharacter(const QString& path)
{
    static const QString forbidden = QStringLiteral(":*?\"<>|");
    const QString rest = path.mid(2);
    for (QChar c : forbidden)
        if (rest.contains(c))
            return true;
    return false;
}

// The file takes writing: it opens for appending (nothing is written) and
// its folder takes the new file that an atomic save renames over it.
bool CanReplace(const QString& path)
{
    const QString host = platform::HostPath(path);
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    file.close();
    QTemporaryFile probe(QFileInfo(host).absolutePath() + QStringLiteral("/.brevano-XXXXXX"));
    return probe.open();
}

// A file of that name can be made: it is made and removed again. The name
// does not exist, so nothing of the user's is touched.
bool CanCreate(const QString& path)
{
    QFile file(platform::HostPath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.close();
    file.remove();
    return true;
}

int Language()
{
    const auto country = App().Get<classCountry>();
    return country ? country->Current() : 0;
}

void Exclamation(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

void Critical(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Critical);
}

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// A whole path typed after the folder the box showed starts anew where it
// begins: "/home/ada//tmp/x.ply", "/home/ada/C:\tmp\x.ply" and
// "/home/ada/~/x.ply" name the path typed last. An address ("file://")
// stays whole.
QString LastWholePath(const QString& text)
{
    qsizetype start = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (!IsSeparator(text.at(i - 1)))
            continue;
        const QChar c = text.at(i);
        const bool root = c == QLatin1Char('/') && !(i >= 2 && text.at(i - 2) == QLatin1Char(':'));
        const bool drive = c.isLetter() && i + 2 < text.size() && text.at(i + 1) == QLatin1Char(':')
            && IsSeparator(text.at(i + 2));
        const bool home = c == QLatin1Char('~') && (i + 1 == text.size() || text.at(i + 1) == QLatin1Char('/'));
        if (root || drive || home)
            start = i;
    }
    return text.mid(start);
}

} // namespace

frmFileDialog::frmFileDialog(QWidget* parent)
    : DialogForm(parent)
{
    setObjectName(QStringLiteral("frmFileDialog"));
    // A fixed frame without control box: the dialog closes through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Wider than the columns by what "Copia nella cartella di lavoro" needs.
    SetSizeTwips(8010, 3885);
    SetFixedFrame();

    Label3 = Add<QLabel>(QStringLiteral("Label3"), QStringLiteral("File:"), 120, 165, 375, 255);
    txtFileName = Add<QLineEdit>(QStringLiteral("txtFileName"), QString(), 540, 120, 4365, 285);
    dirFilePath = Add<platform::FolderList>(QStringLiteral("dirFilePath"), QString(), 120, 550, 2325, 2790);
    drvFileDrive = Add<platform::DriveList>(QStringLiteral("drvFileDrive"), QString(), 120, 3420, 2325, 315);
    filFileName = Add<QListWidget>(QStringLiteral("filFileName"), QString(), 2580, 540, 2325, 3210);
    cboFileType = Add<QComboBox>(QStringLiteral("cboFileType"), QString(), 5040, 120, 2580, 315);
    cboExtension = Add<QComboBox>(QStringLiteral("cboExtension"), QString(), 6270, 120, 1350, 315);
    cboExtension->hide();
    chkPreview = Add<QCheckBox>(QStringLiteral("chkPreview"), QStringLiteral("Anteprima"), 5040, 570, 1455, 255);
    picPanel = Add<QFrame>(QStringLiteral("picPanel"), QString(), 5040, 930, 2565, 1935);
    picPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picPanel->setAutoFillBackground(true);
    imgPreview = Add<QLabel>(QStringLiteral("imgPreview"), QString(), 30, 30, 2505, 1875, picPanel);
    imgPreview->setScaledContents(true);
    fxiPreview = new platform::fx::FxPicture(this);
    fxiPreview->setObjectName(QStringLiteral("fxiPreview"));
    fxiPreview->Move(5070, 960, 2505, 1875);
    fxiPreview->setAutosize(4);
    chkCollectFile = Add<QCheckBox>(QStringLiteral("chkCollectFile"), QStringLiteral("Copia nella cartella di lavoro"),
                                    5040, 3015, 2850, 255);
    CmbOK = Add<QPushButton>(QStringLiteral("CmbOK"), QStringLiteral("&OK"), 5055, 3390, 1215, 375);
    CmbAnnulla = Add<QPushButton>(QStringLiteral("CmbAnnulla"), QStringLiteral("&Annulla"), 6405, 3390, 1215, 375);
    CmbOK->setDefault(true);
    setCancelButton(CmbAnnulla);
    // What the user types replaces the folder the box shows.
    SelectTextOnFocus(txtFileName);

    connect(drvFileDrive, &platform::DriveList::Change, this, [this] { DriveChanged(); });
    connect(dirFilePath, &platform::FolderList::Change, this, [this] {
        FillFileList();
        RefreshFileName();
    });
    connect(cboFileType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < cboExtension->count())
            setPattern(cboExtension->itemText(index));
    });
    connect(filFileName, &QListWidget::itemSelectionChanged, this, [this] { FileClicked(); });
    connect(filFileName, &QListWidget::itemDoubleClicked, this, [this] { CmbOK->click(); });
    connect(chkPreview, &QCheckBox::clicked, this, [this] { ShowPreview(); });
    connect(CmbOK, &QPushButton::clicked, this, [this] { CmbOK_Click(); });
    connect(CmbAnnulla, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 2); });

    Utility::CenterForm(this);
    RefreshFileName();
}

void frmFileDialog::setPreviewControls(frmFileDlgControls* controls)
{
    m_controls = controls;
}

frmFileDlgControls* frmFileDialog::PreviewControls() const
{
    return m_controls;
}

void frmFileDialog::setPattern(const QString& pattern)
{
    m_pattern = pattern.trimmed().isEmpty() ? QStringLiteral("*.*") : pattern.trimmed();
    FillFileList();
}

void frmFileDialog::RefreshFileName()
{
    QString text = dirFilePath->Path();
    if (!text.endsWith(kBackslash))
        text += kBackslash;
    if (const QListWidgetItem* item = filFileName->currentItem(); item && item->isSelected())
        text += item->text();
    txtFileName->setText(platform::ShownPath(text));
}

// Every pattern of the list, names matched without regard to case; names
// that begin with a dot are the system's own and stay hidden.
void frmFileDialog::FillFileList()
{
    m_filling = true;
    filFileName->clear();
    const QString folder = dirFilePath->Path();
    QStringList names;
    if (!folder.isEmpty()) {
        for (const QString& pattern : m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            for (const QString& name : platform::ListFolder(folder, pattern.trimmed(), platform::EntryKind::Files)) {
                if (!name.startsWith(QLatin1Char('.')) && !names.contains(name))
                    names << name;
            }
        }
    }
    names.sort(Qt::CaseInsensitive);
    filFileName->addItems(names);
    m_filling = false;
}

void frmFileDialog::DriveChanged()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    const QString drive = drvFileDrive->Drive().left(2);
    if (Utility::DriveReady(drive)) {
        dirFilePath->setPath(drive + kBackslash);
        RefreshFileName();
    } else {
        const QSignalBlocker quiet(drvFileDrive);
        drvFileDrive->setDrive(dirFilePath->Path().left(2));
    }
    platform::SetScreenPointer(platform::MousePointer::Arrow);
}

void frmFileDialog::FileClicked()
{
    if (m_filling)
        return;
    const QString before = Utility::TrimBlanks(txtFileName->text());
    RefreshFileName();
    if (Utility::TrimBlanks(txtFileName->text()) != before)
        ShowPreview();
}

QString frmFileDialog::TypedPath(const QString& text) const
{
    QString path = platform::AbsoluteSuitePath(platform::TypedPath(LastWholePath(Utility::TrimBlanks(text))),
                                               dirFilePath->Path());
    path.replace(QLatin1Char('/'), kBackslash);
    return Utility::NormalizePath(path);
}

QString frmFileDialog::DefaultExtension() const
{
    const QString first = m_pattern.section(QLatin1Char(';'), 0, 0).trimmed();
    if (!first.startsWith(QLatin1String("*.")))
        return QString();
    const QString extension = first.mid(2);
    // "*.*" and other wildcards name no extension.
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return QString();
    return extension;
}

bool frmFileDialog::ExtensionAllowed(const QString& extension) const
{
    if (m_pattern == QLatin1String("*.*"))
        return true;
    const QString wanted = QStringLiteral("*.") + extension.toLower();
    for (int i = 0; i < cboExtension->count(); ++i) {
        const QString list = cboExtension->itemText(i).toLower();
        // Three letters match inside a longer one too ("*.htm" in "*.html").
        if (extension.size() == 3 && list.contains(wanted))
            return true;
        for (const QString& entry : list.split(QLatin1Char(';')))
            if (entry.trimmed() == wanted)
                return true;
    }
    return false;
}

void frmFileDialog::Refuse(const QString& path, const QString& first, const QString& second)
{
    Exclamation(platform::ShownPath(path) + QChar(10) + first + QChar(10) + second);
}

bool frmFileDialog::OpenTypedFolder(const QString& typed)
{
    if (typed.isEmpty())
        return false;
    const QString folder = Utility::SetBackslash(TypedPath(typed), true);
    if (folder.isEmpty() || !Utility::FolderExists(folder))
        return false;
    // The folder the lists show is no name at all.
    if (folder.compare(Utility::SetBackslash(dirFilePath->Path(), true), Qt::CaseInsensitive) == 0)
        return false;
    {
        const QSignalBlocker quiet(drvFileDrive);
        drvFileDrive->setDrive(folder.left(2));
    }
    dirFilePath->setPath(folder);
    txtFileName->setFocus();
    txtFileName->selectAll();
    return true;
}

void frmFileDialog::CmbOK_Click()
{
    const QString typed = Utility::TrimBlanks(txtFileName->text());
    // A folder typed, by its name or its whole path in either form, is
    // gone into, as every file dialog does.
    if (OpenTypedFolder(typed))
        return;
    // The name after the last separator, whichever form the path is typed in.
    if (Utility::TrimBlanks(Utility::StripPath(QString(typed).replace(QLatin1Char('/'), kBackslash))).isEmpty()) {
        Exclamation(QStringLiteral("E' necessario specificare il nome di un file."));
        return;
    }
    QString path = TypedPath(typed);
    if (path.isEmpty()) {
        Critical(typed + QChar(10) + QStringLiteral("Il percorso specificato non è valido."));
        return;
    }
    if (HasForbiddenCharacter(path)) {
        Critical(QStringLiteral("Un percorso non può contenere i seguenti caratteri:") + QChar(10)
                 + QStringLiteral("                        \\/:?\"\"<>|"));
        return;
    }
    // A name with an extension of any length keeps it ("index.html").
    QString extension = NameExtension(path);
    if (extension.isEmpty()) {
        extension = DefaultExtension();
        if (!extension.isEmpty()) {
            if (!path.endsWith(QLatin1Char('.')))
                path += QLatin1Char('.');
            path += extension;
        }
    }
    if (!ExtensionAllowed(extension)) {
        Refuse(path, QStringLiteral("L'estensione inserita non è valida per l'operazione."),
               QStringLiteral("Verificare che l'estensione specificata sia presente nella lista Tipo di file."));
        return;
    }
    if (m_actionType == 1 && !CheckSave(path))
        return;
    if (m_actionType == 0 && !CheckOpen(path))
        return;
    m_chosenPath = path;
    txtFileName->setText(platform::ShownPath(path));
    Utility::DialogClose(this, 1);
}

// Asks before a file is replaced and checks that it can be written; the file
// itself stays as it is until the caller has written the new one.
bool frmFileDialog::CheckSave(const QString& path)
{
    if (Utility::FileExists(path)) {
        if (platform::MsgBox(platform::ShownPath(path) + QChar(10) + QStringLiteral("File già esistente.") + QChar(10) + QChar(10)
                                 + QStringLiteral("Sostituire il file?"),
                             platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo)
            != platform::MsgResult::Yes)
            return false;
        if (!CanReplace(path)) {
            Critical(platform::ShownPath(path) + QChar(10) + QStringLiteral("Impossibile scrivere il file."));
            return false;
        }
        return true;
    }
    const QString folder = Utility::GetPath(path);
    if (!Utility::FolderExists(folder)) {
        Critical(QStringLiteral("La cartella specificata non esiste: ") + QChar(10) + platform::ShownPath(folder));
        return false;
    }
    if (!CanCreate(path)) {
        Critical(platform::ShownPath(path) + QChar(10) + QStringLiteral("Il percorso specificato non è valido."));
        return false;
    }
    return true;
}

bool frmFileDialog::CheckOpen(const QString& path)
{
    if (!Utility::FileExists(path)) {
        Refuse(path, QStringLiteral("Impossibile trovare il file."),
               QStringLiteral("Verificare che il percorso e il nome del file siano corretti."));
        return false;
    }
    return chkCollectFile->isChecked() || FolderRuleAllows(path);
}

// The rule that keeps a document movable: the file must lie where the
// document's folder can take it with it.
bool frmFileDialog::FolderRuleAllows(const QString& path)
{
    switch (App().variant().fileDialogFolderRule) {
    case Variant::FileFolderRule::AnyFile:
        return true;
    case Variant::FileFolderRule::SameTopFolder: {
        // The document's path names a folder: its top folder is itself
        // when it lies in the root.
        const QString documentTop = Utility::GetMainFolder(Utility::SetBackslash(m_docPath, false)).toLower();
        const QString fileTop = Utility::GetMainFolder(path).toLower();
        if (documentTop == fileTop)
            return true;
        Exclamation(QStringLiteral("Per poter garantire la trasportabilità del documento è necessario che la "
                                   "cartella principale del file selezionato sia la stessa di quella del documento.")
                    + QChar(10) + QStringLiteral("Cartella principale documento: ") + platform::ShownPath(documentTop) + QChar(10)
                    + QStringLiteral("Cartella principale file selezionato: ") + platform::ShownPath(fileTop));
        return false;
    }
    case Variant::FileFolderRule::InDocumentFolder: {
        const QString documentFolder = Utility::SetBackslash(m_docPath, true);
        const QString fileFolder = Utility::GetPath(path);
        const QString document = documentFolder.toLower();
        const QString file = fileFolder.toLower();
        // The folder itself or one below it; a sibling whose name merely
        // begins with the folder's is outside.
        if (document.isEmpty() || file == document || file.startsWith(document + kBackslash))
            return true;
        Exclamation(QStringLiteral("Per poter garantire la trasportabilità del documento è necessario che il file "
                                   "selezionato risieda nella stessa cartella della presentazione oppure in una "
                                   "sua sottocartella.")
                    + QChar(10) + QStringLiteral("Cartella della presentazione: ") + platform::ShownPath(documentFolder) + QChar(10)
                    + QStringLiteral("Cartella del file selezionato: ") + platform::ShownPath(fileFolder));
        return false;
    }
    }
    return true;
}

void frmFileDialog::SetPanelColour(bool buttonFace)
{
    // The colour of the enabled form, also while a preview keeps it disabled.
    QPalette palette = picPanel->palette();
    palette.setColor(QPalette::Window,
                     this->palette().color(QPalette::Active, buttonFace ? QPalette::Button : QPalette::Base));
    picPanel->setPalette(palette);
}

void frmFileDialog::FitFileTypes()
{
    // The closed list shows the chosen name beside its arrow: the hint of a
    // list fitted to its contents is what the longest name needs.
    const QComboBox::SizeAdjustPolicy policy = cboFileType->sizeAdjustPolicy();
    cboFileType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int wanted = cboFileType->sizeHint().width();
    cboFileType->setSizeAdjustPolicy(policy);
    const int grow = wanted - cboFileType->width();
    if (grow <= 0)
        return;
    cboFileType->resize(wanted, cboFileType->height());
    setWidth(Width() + platform::ScreenMetrics::PixelsToTwips(grow));
    Utility::CenterForm(this);
}

void frmFileDialog::ShowEmptyPanel(bool buttonFace)
{
    imgPreview->clear();
    SetPanelColour(buttonFace);
    picPanel->raise();
}

void frmFileDialog::ShowPreview()
{
    if (!chkPreview->isChecked() || !chkPreview->isEnabled()) {
        imgPreview->clear();
        picPanel->raise();
        return;
    }
    const QString path = TypedPath(txtFileName->text());
    if (path.isEmpty() || !Utility::FileExists(path))
        return;
    setEnabled(false);
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    picPanel->lower();
    SetPanelColour(false);
    Preview result = Preview::Failed;
    try {
        result = PreviewFile(path);
    } catch (const platform::Error&) {
        result = Preview::Failed;
    }
    setEnabled(true);
    platform::SetScreenPointer(platform::MousePointer::Arrow);
    if (result == Preview::Failed) {
        platform::Prompts().Beep();
        ShowEmptyPanel(false);
    }
}

void frmFileDialog::ShowPicture(const QString& path)
{
    fxiPreview->setPicture(platform::imaging::ReadPicture(path));
    fxiPreview->raise();
}

frmFileDialog::Preview frmFileDialog::PreviewFile(const QString& path)
{
    const QString extension = Utility::GetExtension(path);
    const int kind = PreviewKindOf(extension);
    if (kind != Variant::PreviewIcons)
        imgPreview->clear();
    if (kind == 0) {
        fxiPreview->setPicture(QImage());
        ShowEmptyPanel(true);
        return Preview::Empty;
    }
    // A kind this program does not preview leaves the panel empty.
    if (!(App().variant().fileDialogPreviews & kind)) {
        ShowEmptyPanel(false);
        return Preview::Empty;
    }
    switch (kind) {
    case Variant::PreviewTexts: {
        platform::richtext::ATX32* text = m_controls ? m_controls->atxPreview.data() : nullptr;
        if (!text || text->parentWidget() != this) {
            ShowEmptyPanel(false);
            return Preview::Empty;
        }
        text->ClearText();
        text->setTextFileType(RichTextFileType(extension));
        text->setFileName(path);
        text->LoadFile();
        text->raise();
        return Preview::Shown;
    }
    case Variant::PreviewPictures:
        ShowPicture(path);
        return Preview::Shown;
    case Variant::PreviewIcons:
        imgPreview->setPixmap(QPixmap::fromImage(platform::imaging::ReadPicture(path)));
        picPanel->raise();
        return Preview::Shown;
    case Variant::PreviewSlides:
        if (!PreviewSlideFile(path))
            return InstalledDocumentViews() ? Preview::Failed : Preview::Empty;
        fxiPreview->raise();
        return Preview::Shown;
    case Variant::PreviewForms:
        return PreviewFormFile(path);
    case Variant::PreviewDocuments:
        return PreviewDocument(path);
    case Variant::PreviewSounds: {
        QWidget* sound = m_controls ? m_controls->picSound.data() : nullptr;
        if (!sound || sound->parentWidget() != this) {
            ShowEmptyPanel(false);
            return Preview::Empty;
        }
        m_controls->ShowLength(path);
        m_controls->lblSoundSize->setText(LocaleNumber(platform::FileSize(path) / 1000.0) + QStringLiteral(" KB"));
        sound->raise();
        return Preview::Shown;
    }
    default:
        return Preview::Empty;
    }
}

// The slide drawn to the preview's width, its relative names resolving
// against its own folder. False when it cannot be drawn; a slide that
// cannot be read is told first.
bool frmFileDialog::PreviewSlideFile(const QString& path)
{
    DocumentViews* views = InstalledDocumentViews();
    if (!views)
        return false;
    const DocumentViews::Picture picture =
        views->DrawSlide(path, Utility::GetPath(path), Language(), fxiPreview->Width());
    if (picture.outcome == DocumentViews::Outcome::Unreadable)
        Exclamation(QStringLiteral("Errore nella lettura della diapositiva scelta"));
    if (picture.outcome != DocumentViews::Outcome::Drawn || picture.image.isNull())
        return false;
    fxiPreview->setDib(picture.image);
    return true;
}

frmFileDialog::Preview frmFileDialog::PreviewFormFile(const QString& path)
{
    DocumentViews* views = InstalledDocumentViews();
    const DocumentViews::Picture picture =
        views ? views->DrawForm(path, Utility::GetPath(path), Language()) : DocumentViews::Picture();
    switch (picture.outcome) {
    case DocumentViews::Outcome::Drawn:
        if (picture.image.isNull())
            return Preview::Failed;
        // Shrunk smoothly into the panel, the one-pixel outlines of the
        // fields and the grid's lines stay in sight.
        fxiPreview->setDib(picture.image.width() > fxiPreview->PixelSize().width()
                                   || picture.image.height() > fxiPreview->PixelSize().height()
                               ? picture.image.scaled(fxiPreview->PixelSize(), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation)
                               : picture.image);
        fxiPreview->raise();
        return Preview::Shown;
    case DocumentViews::Outcome::Unreadable:
        Exclamation(QStringLiteral("Errore nella lettura del documento scelto"));
        return Preview::Failed;
    case DocumentViews::Outcome::NoBackground:
        return Preview::Failed;
    case DocumentViews::Outcome::Unavailable:
        break;
    }
    ShowEmptyPanel(false);
    return Preview::Empty;
}

// The background of the document's first node: a slide drawn as the slide
// preview draws it, or a picture file.
frmFileDialog::Preview frmFileDialog::PreviewDocument(const QString& path)
{
    DocumentViews* views = InstalledDocumentViews();
    if (!views) {
        ShowEmptyPanel(false);
        return Preview::Empty;
    }
    using Found = DocumentViews::Background::Outcome;
    const DocumentViews::Background background = views->DocumentBackground(path);
    switch (background.outcome) {
    case Found::Found:
        break;
    case Found::NotDocument:
        Exclamation(QStringLiteral("Formato del file non riconosciuto"));
        return Preview::Failed;
    case Found::Protected:
        // A document that asks for its password shows nothing of itself.
        ShowEmptyPanel(false);
        return Preview::Empty;
    case Found::NoBackground:
    case Found::Unreadable:
        return Preview::Failed;
    }
    const QString extension = Utility::GetExtension(background.file);
    if (extension.isEmpty())
        return Preview::Failed;
    if (extension == QLatin1String("ply")) {
        if (!PreviewSlideFile(background.file))
            return Preview::Failed;
        fxiPreview->raise();
        return Preview::Shown;
    }
    ShowPicture(background.file);
    return Preview::Shown;
}

} // namespace common
