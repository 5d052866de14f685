/*
 * Supplies what the file dialog's tests stand on: a temporary folder, sample files written into
 * it, and document views that answer from the model. SetUp puts the views into the program's
 * context, and what WriteSlide and WriteDocument save can be read back through DrawSlide and
 * DocumentBackground. Names in a test are relative to its folder: Host gives the form Qt's file
 * classes open, Suite the backslash form handed to the model. Both are built on paths that SetUp
 * stores, so it has to run first.
 */
#include "tests/common/filedialog/FileDialogTestSupport.h"

#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"

#include <QDirIterator>
#include <QFile>
#include <QtEndian>
#include <cmath>

namespace filedialogtest {

using common::DocumentViews;

DocumentViews::Picture ModelViews::DrawSlide(const QString& path, const QString& baseFolder, int language,
                                             int widthTwips)
{
    // The request is noted before the load, so an unreadable slide counts too. Base folder and
    // language are only recorded and do not affect the picture.
    ++slidesDrawn;
    lastBaseFolder = baseFolder;
    lastLanguage = language;
    lastWidth = widthTwips;
    model::classPlyDocument slide;
    slide.setFileName(path);
    if (!slide.Load())
        return {Outcome::Unreadable, {}};
    const auto background = std::dynamic_pointer_cast<model::classMxObjBackg>(slide.Item(1));
    // The cast gives null when the first object is no background. The width is the divisor below,
    // so zero must leave here.
    if (!background || background->Width() <= 0)
        return {Outcome::NoBackground, {}};
    // A width of zero or less asks for the slide's own size. At 15 twips to the pixel, 9000 x 6000
    // asked at 2505 gives 167 x 111 (1670 / 15 = 111.33).
    const double scale = widthTwips > 0 ? double(widthTwips) / background->Width() : 1.0;
    QImage image(int(std::lround(background->Width() * scale / 15)), int(std::lround(background->Height() * scale / 15)),
                 QImage::Format_RGB32);
    // Red is in the low byte: 0xFF0000 becomes QColor(0, 0, 255), blue.
    const qint32 colour = background->BackColor();
    image.fill(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    return {Outcome::Drawn, image};
}

DocumentViews::Background ModelViews::DocumentBackground(const QString& path)
{
    using Found = Background::Outcome;
    QFile file(platform::HostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {Found::Unreadable, {}};
    // Only a file that starts with one of the two marks is loaded, so foreign content is told
    // apart from a document that fails to load.
    const QByteArray id = file.read(model::classOvdDocument::msID_Normal().size());
    file.close();
    if (id != model::classOvdDocument::msID_Normal() && id != model::classOvdDocument::msID_ReadOnly())
        return {Found::NotDocument, {}};
    auto doc = std::make_shared<model::classOvdDocument>();
    doc->setFileName(path);
    if (!doc->Load())
        return {Found::Unreadable, {}};
    // The password is known only once the document is loaded; leaving here keeps the background's
    // name of a protected document from the caller.
    if (!doc->Prop()->Password().isEmpty())
        return {Found::Protected, {}};
    const auto node = doc->Node(1);
    if (!node || node->Win().empty() || node->Win().front()->WinType() != 0)
        return {Found::NoBackground, {}};
    return {Found::Found, node->Win().front()->FileName()};
}

void FileDialogTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // Links in the temporary path are resolved once, and the suite path is derived from the
    // result, so both forms name the same folder.
    m_host = QDir(m_dir.path()).canonicalPath();
    m_suite = platform::SuitePath(m_host);
    common::Utility::SetErrorLogPath(Suite(QStringLiteral("log\\MxError.log")));
    QDir().mkpath(Host(QStringLiteral("log")));
    common::InstallDocumentViews(m_program.context(), m_views);
    // Kept for TearDown, because the default locale belongs to the whole process and would carry
    // over into later tests.
    m_locale = QLocale();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void FileDialogTest::TearDown()
{
    QLocale::setDefault(m_locale);
    common::Utility::SetErrorLogPath(QString());
}

void FileDialogTest::ExpectBoxes(int count)
{
    for (int i = 0; i < count; ++i)
        Prompts().AnswerMessage(platform::MsgResult::Ok);
}

QString FileDialogTest::Suite(const QString& name) const
{
    return m_suite + QLatin1Char('\\') + name;
}

QString FileDialogTest::Host(const QString& name) const
{
    // The name is copied first, since replace works in place.
    return m_host + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void FileDialogTest::Write(const QString& name, const QByteArray& bytes) const
{
    const QString host = Host(name);
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray FileDialogTest::Read(const QString& name) const
{
    QFile file(Host(name));
    // A file that cannot be opened and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FileDialogTest::Tree() const
{
    QStringList names;
    QDirIterator it(m_host, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    // The iterator promises no order, so two listings compare equal only once sorted.
    names.sort();
    return names;
}

void FileDialogTest::WritePicture(const QString& name, QSize pixels, QColor colour, const char* format) const
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(colour);
    const QString host = Host(name);
    QDir().mkpath(QFileInfo(host).absolutePath());
    // With a null format Qt picks one from the name's extension.
    ASSERT_TRUE(image.save(host, format));
}

void FileDialogTest::WriteSlide(const QString& name, qint32 colour, int width, int height) const
{
    QDir().mkpath(QFileInfo(Host(name)).absolutePath());
    model::classPlyDocument slide;
    slide.setFileName(Suite(name));
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setBackColor(colour);
    background->setWidth(width);
    background->setHeight(height);
    slide.AddObj(background);
    ASSERT_TRUE(slide.Save(false));
}

void FileDialogTest::WriteDocument(const QString& name, const QString& backgroundFile, const QString& password) const
{
    QDir().mkpath(QFileInfo(Host(name)).absolutePath());
    auto doc = std::make_shared<model::classOvdDocument>();
    doc->setFileName(Suite(name));
    doc->Prop()->setPassword(password);
    auto node = std::make_shared<model::classMxNode>();
    node->Initialize();
    doc->AddNode(node);
    std::shared_ptr<model::classMxWindow> window;
    // An image window makes DocumentBackground answer NoBackground, as its type is expected to
    // differ from 0. The foto.bmp it names is not created here.
    if (backgroundFile.isEmpty())
        window = std::make_shared<model::classMxWinImage>();
    else
        window = std::make_shared<model::classMxWinBackg>();
    window->Initialize();
    node->AddWindow(window, true);
    window->setFileName(backgroundFile.isEmpty() ? doc->Path() + QStringLiteral("\\foto.bmp") : backgroundFile);
    doc->Save();
    // Save's result is not looked at; a document still marked as modified is what fails the
    // helper.
    ASSERT_FALSE(doc->Modified());
}

void FileDialogTest::WriteWave(const QString& name, int milliseconds) const
{
    const quint32 rate = 8000;
    // 1500 ms give 12000 frames, 24000 bytes of data. The product is taken in 32 bits before the
    // division, which holds up to 536870 ms.
    const quint32 frames = rate * quint32(milliseconds) / 1000;
    QByteArray data(int(frames * 2), '\0');
    // A square wave: 20 frames up and 20 down, 200 periods a second.
    for (quint32 i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(qint16((i % 40) < 20 ? 8000 : -8000), data.data() + 2 * i);
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) {
        char le[4];
        qToLittleEndian(v, le);
        bytes.append(le, 4);
    };
    const auto u16 = [&bytes](quint16 v) {
        char le[2];
        qToLittleEndian(v, le);
        bytes.append(le, 2);
    };
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8, plus the data.
    u32(36 + quint32(data.size()));
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(quint32(data.size()));
    bytes += data;
    Write(name, bytes);
}

const QWidget* Topmost(std::initializer_list<const QWidget*> widgets)
{
    const QWidget* top = nullptr;
    qsizetype best = -1;
    for (const QWidget* widget : widgets) {
        if (!widget || !widget->parentWidget())
            continue;
        // Qt keeps siblings in stacking order and raise() moves a widget to the end, so the
        // highest index is on top. Indexes compare only among children of one parent; visibility
        // plays no part.
        const qsizetype at = widget->parentWidget()->children().indexOf(const_cast<QWidget*>(widget));
        if (at > best) {
            best = at;
            top = widget;
        }
    }
    return top;
}

QRgb Middle(const QImage& image)
{
    // Alpha is forced to opaque so that the result compares equal to a qRgb constant.
    return image.pixel(image.width() / 2, image.height() / 2) | 0xFF000000u;
}

} // namespace filedialogtest
