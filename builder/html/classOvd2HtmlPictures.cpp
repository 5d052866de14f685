// The pictures and texts of the HTML export: node backgrounds and image
// windows composed by the viewers at scale 1 and written as JPEG, and text
// windows converted to pages with their bold, italic, sizes, colours and
// link anchors.
#include "builder/html/classOvd2Html.h"

#include "builder/html/HtmlPage.h"
#include "builder/html/JpegPicture.h"
#include "builder/html/frmHtmlLayout.h"
#include "builder/Global.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "controls/MxTextField.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/imaging/PictureFile.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TwipsLayout.h"
#include "runtime/LanguageFilter.h"
#include "runtime/MxSlide.h"
#include "runtime/MxWinImage.h"
#include "runtime/Visual.h"

#include <QPainter>
#include <functional>
#include <optional>

namespace builder {

namespace {

using common::Utility::ChangeExtension;
using common::Utility::StripPath;
using platform::MsgBox;
using platform::MsgIcon;

const QChar kLf(10);

// PlayMode on while a picture is composed, back as it was on every way out.
class PlayModeOn
{
public:
    PlayModeOn()
        : m_previous(common::App().PlayMode())
    {
        common::App().setPlayMode(true);
    }
    ~PlayModeOn() { common::App().setPlayMode(m_previous); }
    PlayModeOn(const PlayModeOn&) = delete;
    PlayModeOn& operator=(const PlayModeOn&) = delete;

private:
    bool m_previous;
};

// The stage's folder of relative names, back as it was on every way out.
class StageFolder
{
public:
    StageFolder(runtime::MxSlide& stage, const QString& folder)
        : m_stage(stage)
        , m_previous(stage.FileFolder())
    {
        stage.setFileFolder(folder);
    }
    ~StageFolder() { m_stage.setFileFolder(m_previous); }
    StageFolder(const StageFolder&) = delete;
    StageFolder& operator=(const StageFolder&) = delete;

private:
    runtime::MxSlide& m_stage;
    QString m_previous;
};

// A picture of the size, in the colour, for a viewer that composed none.
QImage PlainPicture(int widthTwips, int heightTwips, qint32 colour)
{
    using platform::ScreenMetrics;
    QImage picture(std::max(1, widthTwips / ScreenMetrics::TwipsPerPixelX()),
                   std::max(1, heightTwips / ScreenMetrics::TwipsPerPixelY()), QImage::Format_RGB32);
    picture.fill(platform::ColorFromBgr(quint32(colour)));
    return picture;
}

// The stage's composed picture with the input boxes of its text fields,
// which stand above the composition.
QImage StagePicture(runtime::MxSlide& stage)
{
    QImage picture = stage.hDib();
    if (picture.isNull())
        return picture;
    // The composed picture itself when no field stands over it: drawing on
    // it would copy it first.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    std::optional<QPainter> painter;
    for (int i = 0; i < stage.mxtTextField.UBound() + 1; ++i) {
        if (!stage.mxtTextField.IsLoaded(i))
            continue;
        QWidget* field = stage.mxtTextField(i);
        if (!field || field->isHidden() || field->width() <= 0 || field->height() <= 0)
            continue;
        if (!painter)
            painter.emplace(&picture);
        field->render(&*painter, field->mapTo(&stage, QPoint(0, 0)), QRegion(), QWidget::DrawChildren);
    }
    return picture;
}

} // namespace

QString classOvd2Html::ExportBackground(int n)
{
    const auto node = NodeAt(n);
    if (node->Win().empty() || !node->Win().front()
        || node->Win().front()->WinType() != model::classMxWinBackg::kWinType)
        return QString();
    const model::classMxWindow& window = *node->Win().front();
    const QString file = window.FileName();
    frmHtmlLayout& host = Renderers();
    runtime::MxSlide& stage = *host.mxsSlide;
    QImage picture;
    {
        PlayModeOn playMode;
        StageFolder folder(stage, common::Utility::GetPath(file));
        std::shared_ptr<model::classPlyDocument> slide;
        if (common::Utility::GetExtension(file).toLower() != QLatin1String("ply")) {
            // A still of the page: the window's entrance effect is not played.
            slide = runtime::Visual::PictureSlide(file, window.Width(), window.Height(), nullptr);
        } else {
            slide = std::make_shared<model::classPlyDocument>();
            slide->setFileName(file);
            if (const model::LoadResult loaded = slide->LoadQuietly(); !loaded.Done()) {
                MsgBox(Global::NotRead(QStringLiteral("Errore nell'apertura della diapositiva ") + platform::ShownPath(file), loaded),
                       MsgIcon::Exclamation);
                return QString();
            }
        }
        stage.Move(0, 0, window.Width(), window.Height());
        // A button that does nothing in the pages is not drawn as one.
        stage.setButtons(WorkingButtons(window));
        stage.setCountry(m_language);
        stage.setTextFields(window.Txf());
        stage.Clear(true);
        stage.Show(slide, false, false, 1);
        stage.ShowTextFields(true, true);
        picture = StagePicture(stage);
    }
    if (picture.isNull())
        picture = PlainPicture(window.Width(), window.Height(), m_Document->Prop()->BackgColor());
    JpegPicture& jpeg = *host.mxmImage;
    jpeg.setDib(picture);
    jpeg.setJpegQuality(m_JPegQuality);
    jpeg.Resize(m_BackgWidth, m_BackgHeight);
    // The picture shows the node's own buttons: two nodes on one slide get
    // two pictures.
    const QString name = NameFor(QStringLiteral("sfondo ") + QString::number(n), file,
                                 StripPath(ChangeExtension(file, QStringLiteral("jpg"))));
    jpeg.SaveJpeg(InFolder(OwnName(name)), HostFileOf(name));
    Written(name);
    // Let go of the stage's picture: the next node is composed in its memory.
    jpeg.setDib(QImage());
    return name;
}

void classOvd2Html::ExportImageWindows(int n)
{
    const auto node = NodeAt(n);
    // Once the first picture was being saved, a failing step of the node's
    // image windows is passed over.
    bool resumeNext = false;
    for (const auto& window : node->Win()) {
        if (!window || window->WinType() != model::classMxWinImage::kWinType)
            continue;
        if (!ExportImageWindow(*window, resumeNext))
            return;
    }
}

bool classOvd2Html::ExportImageWindow(const model::classMxWindow& window, bool& resumeNext)
{
    const auto step = [&resumeNext](const std::function<void()>& run) {
        try {
            run();
        } catch (const platform::Error&) {
            if (!resumeNext)
                throw;
        }
    };
    frmHtmlLayout& host = Renderers();
    JpegPicture& jpeg = *host.mxmImage;
    const QString file = window.FileName();
    bool skip = false;
    step([&] {
        if (window.ImageMode() == 1) {
            // The picture with its buttons, as the audience sees it.
            PlayModeOn playMode;
            runtime::MxWinImage& viewer = *host.mxwImage;
            viewer.setImageMode(1);
            viewer.setFileName(common::Utility::FileExists(file) ? file : QString());
            platform::PlaceTwips(&viewer, 0, 0, window.Width(), window.Height());
            viewer.UpdateBackg(false);
            viewer.setButtons(WorkingButtons(window));
            viewer.setCountry(m_language);
            if (window.FxBorder())
                viewer.setFxBorder(*window.FxBorder());
            viewer.setPlayMode(true);
            viewer.setBackColor(window.BackColor());
            viewer.ShowButtons(true);
            viewer.UpdateBackg(true, true);
            viewer.ShowAllRemanentButtons();
            QImage picture = viewer.hDib();
            viewer.setPlayMode(false);
            if (picture.isNull())
                picture = PlainPicture(window.Width(), window.Height(), window.BackColor());
            jpeg.setDib(picture);
        } else if (platform::imaging::IsMetafile(file)) {
            MsgBox(file + kLf + QStringLiteral("Non è possibile convertire un file in formato vettoriale."),
                   MsgIcon::Exclamation);
            skip = true;
        } else {
            jpeg.Load(file);
        }
    });
    if (skip)
        return true;
    using platform::ScreenMetrics;
    step([&] {
        jpeg.setJpegQuality(m_JPegQuality);
        jpeg.Resize(ToPixels(window.Width(), m_ScaleX, ScreenMetrics::TwipsPerPixelX()),
                    ToPixels(window.Height(), m_ScaleY, ScreenMetrics::TwipsPerPixelY()));
    });
    const QString picture = NameFor(QStringLiteral("immagine"), file,
                                    QStringLiteral("_") + StripPath(ChangeExtension(file, QStringLiteral("jpg"))));
    resumeNext = true;
    for (;;) {
        try {
            jpeg.SaveJpeg(InFolder(OwnName(picture)), HostFileOf(picture));
            Written(picture);
            break;
        } catch (const platform::Error& error) {
            const auto answer = MsgBox(InFolder(picture) + kLf
                                           + QStringLiteral("Errore durante la conversione del file. Errore ")
                                           + QString::number(error.number()) + QStringLiteral(" (")
                                           + error.description() + QStringLiteral(")."),
                                       MsgIcon::Exclamation, platform::MsgButtons::AbortRetryIgnore);
            if (answer == platform::MsgResult::Retry)
                continue;
            if (answer == platform::MsgResult::Ignore)
                break;
            return false;
        }
    }
    step([&] {
        WriteMapPage(ImagePageName(file), picture, window, QString());
        // A link that shows the picture leads to this page.
        m_linkPages.insert(ImagePageName(file).toLower());
    });
    return true;
}

QString classOvd2Html::ExportTextWindows(int n)
{
    const auto node = NodeAt(n);
    QString primary;
    for (const auto& window : node->Win()) {
        if (!window || window->WinType() != model::classMxWinText::kWinType)
            continue;
        // A text from outside the document's folder becomes no page.
        if (LinkedFile(window->FileName()).isEmpty())
            continue;
        ExportTextWindow(*window);
        if (window->Primary())
            primary = TextPageOf(window->FileName());
    }
    return primary;
}

void classOvd2Html::ExportTextWindow(const model::classMxWindow& window)
{
    ExportText(window.FileName(), window.BackColor(), &window);
}

QString classOvd2Html::ShownTextPage(const QString& name)
{
    const QString file = LinkedFile(name);
    if (file.isEmpty() || !platform::IsFile(file))
        return QString();
    const QString page = TextPageOf(file);
    // Shown by a link, the text stands on white, without links of its own.
    if (m_linkPages.count(page.toLower()) == 0) {
        try {
            ExportText(file, 0x00FFFFFF, nullptr);
        } catch (const platform::Error& error) {
            // A file that is no text gets no page; the export goes on.
            common::Utility::ReportError(QStringLiteral("classOvd2Html: testo non convertito: ") + file, true, &error);
            return QString();
        }
    }
    return page;
}

QString classOvd2Html::ShownPicturePage(const QString& name)
{
    const QString file = LinkedFile(name);
    if (file.isEmpty() || !platform::IsFile(file))
        return QString();
    const QString page = ImagePageName(file);
    if (!m_linkPages.insert(page.toLower()).second)
        return page;
    // Shown by a link, the picture has its own size, at the export's scale.
    const QString picture = NameFor(QStringLiteral("immagine"), file,
                                    QStringLiteral("_") + StripPath(ChangeExtension(file, QStringLiteral("jpg"))));
    try {
        JpegPicture& jpeg = *Renderers().mxmImage;
        jpeg.Load(file);
        const QSize size = jpeg.Picture().size();
        jpeg.setJpegQuality(m_JPegQuality);
        jpeg.Resize(std::max(1, int(platform::RoundHalfEven(size.width() * double(m_ScaleX)))),
                    std::max(1, int(platform::RoundHalfEven(size.height() * double(m_ScaleY)))));
        jpeg.SaveJpeg(InFolder(OwnName(picture)), HostFileOf(picture));
        Written(picture);
    } catch (const platform::Error& error) {
        // The link gets no page; the export goes on.
        common::Utility::ReportError(QStringLiteral("classOvd2Html: immagine non convertita: ") + file, true, &error);
        m_linkPages.erase(page.toLower());
        return QString();
    }
    WriteOneLinePage(page, QStringLiteral("<P><IMG SRC=\"") + HtmlPage::Reference(picture) + QStringLiteral("\" BORDER=0></P>"));
    return page;
}

void classOvd2Html::ExportText(const QString& file, qint32 backColour, const model::classMxWindow* window)
{
    platform::richtext::ATX32& text = *Renderers().atxText;
    const QString extension = common::Utility::GetExtension(file).toLower();
    if (extension == QLatin1String("atx"))
        text.setTextFileType(2);
    else if (extension == QLatin1String("rtf"))
        text.setTextFileType(3);
    else if (extension == QLatin1String("txt"))
        text.setTextFileType(0);
    // Each window's text alone.
    text.ClearText();
    text.setFileName(file);
    text.LoadFile();
    // The site's language alone, as the player shows it.
    if (m_language != 0)
        runtime::LanguageFilter::KeepLanguage(*text.document(), m_language);

    text.setSelStart(0);
    text.setSelLength(1);

    // The look of the text where it stands: its elements open in one order
    // (FONT, B, I, then the anchor) and close in the other, all of them at
    // each change, so that the page's elements nest and every one closes.
    struct Look
    {
        double size = 0;
        qint32 colour = 0;
        bool bold = false;
        bool italic = false;
        QString anchor; // the A element's attributes, "" outside a link

        bool operator==(const Look&) const = default;
        QString Opening() const
        {
            return QStringLiteral("<FONT SIZE=\"") + FontSizeCode(size) + QStringLiteral("\" COLOR=\"")
                + HtmlColor(colour) + QStringLiteral("\">") + (bold ? QStringLiteral("<B>") : QString())
                + (italic ? QStringLiteral("<I>") : QString())
                + (anchor.isEmpty() ? QString() : QStringLiteral("<A HREF=") + anchor + QLatin1Char('>'));
        }
        QString Closing() const
        {
            return (anchor.isEmpty() ? QString() : QStringLiteral("</A>")) + (italic ? QStringLiteral("</I>") : QString())
                + (bold ? QStringLiteral("</B>") : QString()) + QStringLiteral("</FONT>");
        }
    };
    Look look;
    look.size = text.FontSize();
    look.colour = text.FontColor();
    int tag = 0;
    QString anchor;

    HtmlPage page;
    page.Head(PageTitle());
    page.Line(QStringLiteral("<BODY BGCOLOR=\"") + HtmlColor(backColour) + QStringLiteral("\">"));
    QString out = look.Opening();

    int position = 0;
    while (text.SelLength() > 0) {
        QString x = text.SelText();
        int advance = 1;
        if (x == HtmlPage::kLineEnd) {
            // A paragraph break carries the look of the text before it.
            out += QStringLiteral("<BR>") + HtmlPage::kLineEnd;
            text.setSelStart(++position);
            text.setSelLength(1);
            continue;
        }
        Look now{text.FontSize(), text.FontColor(), text.FontBold() != 0, text.FontItalic() != 0, anchor};
        const int charTag = text.HTag();
        if (charTag != tag) {
            tag = charTag;
            anchor.clear();
            if (tag != 0 && window) {
                const Entry entry = LinksEntry(window->FindLnkById(tag));
                if (!entry.href.isEmpty())
                    anchor = entry.href + entry.sound;
            }
            if (tag != 0) {
                x = text.SelText();
                advance = std::max(1, text.SelLength());
            }
        }
        now.anchor = anchor;
        if (!(now == look)) {
            out += look.Closing() + now.Opening();
            look = now;
        }
        out += HtmlPage::Escaped(x);
        position += advance;
        text.setSelStart(position);
        text.setSelLength(1);
    }
    out += look.Closing();
    page.Line(out);
    page.Line(QStringLiteral("</BODY>"));
    page.Line(QStringLiteral("</HTML>"));
    WritePage(page, TextPageOf(file));
    m_linkPages.insert(TextPageOf(file).toLower());
}

} // namespace builder
