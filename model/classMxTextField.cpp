/*
 * Models a text field with its look, its link, its record and the two controls that show it. Look
 * and link are saved, while the text and the controls live in a run state that is made only when
 * needed. DisplayViewer dresses the frame and DisplayViewerBox lays the edit box inside it, each
 * after setViewer or setViewerBox has supplied the control. The kind of field decides the caption,
 * the inset and whether an edit box is used at all. The font name is kept as an index into a list
 * that is assigned separately, and the naming methods need that list.
 */
#include "model/classMxTextField.h"
#include "model/Remarks.h"

#include "model/ButtonDialogOpener.h"
#include "model/FxShapeFont.h"
#include "model/LinkActions.h"
#include "model/RecordIO.h"
#include "model/TextFieldBox.h"
#include "model/classFxBorder.h"
#include "model/TypingFrame.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"

#include <algorithm>

namespace model {

namespace {

const QString kNoFontList = QStringLiteral("classMxButton.FontName: oggetto FontList non assegnato");
// Shown in an empty Internet field as a start for typing. On its own it has no host, so
// WebAddressToOpen turns it down.
const QString kHttp = QStringLiteral("http://");

// Kinds whose frame is all there is: no edit box, and a background that
// may be transparent.
bool HasNoBox(qint32 kind)
{
    return kind == kFieldScore || kind == kFieldDescription;
}

} // namespace

// Returns an empty QUrl for whatever should not be opened. fromUserInput adds a scheme when none
// was typed, so a bare host name passes as http. A local path or a mail address has no host and is
// refused, and an ftp address fails the scheme test.
QUrl WebAddressToOpen(const QString& typed)
{
    const QUrl url = QUrl::fromUserInput(typed.trimmed());
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QUrl();
    return url;
}

// The border starts as a new field's, shared.
classMxTextField::classMxTextField()
    : m_Link(std::make_shared<classMxLink>())
{
}

classMxTextField::~classMxTextField() = default;

// --- record -----------------------------------------------------------------

template<typename Self, typename IO>
void classMxTextField::Fields(Self& self, IO&& io)
{
    // The order of these calls is the record layout for both reading and writing. The IO parameter
    // is a forwarding reference so that the callers can pass a temporary.
    io.Int32(self.m_Align);
    io.Int32(self.m_BackColor);
    io.Bool16(self.m_FontBold);
    io.Int32(self.m_FontColor);
    io.Bool16(self.m_FontItalic);
    // Stored as the index, not the name, so the record makes sense only with the font list it was
    // written against.
    io.Int16(self.m_FontName);
    io.Int16(self.m_FontSize);
    io.Record(self.m_FxBorder);
    io.Int16(self.m_Height);
    io.Int16(self.m_Id);
    io.Int16(self.m_Left);
    io.Bool16(self.m_Transparent);
    io.Int16(self.m_top);
    io.Bool16(self.m_ScrollBar);
    io.Int16(self.m_Width);
    io.Record(*self.m_Link);
}

void classMxTextField::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
    // Saving counts as the end of the changes, so the flag is cleared even though the method is
    // const.
    m_Modified = false;
}

void classMxTextField::GetFromFile(platform::BinaryReader& file)
{
    // Read into a scratch field and take it over only when all is read.
    classMxTextField loaded;
    Fields(loaded, RecordIn(file));
    // CopyLook leaves out the font index, the id and the link, so they are taken over one by one.
    // The link object is replaced, not overwritten, and another holder of the old one sees no
    // change. Run-time text and controls stay.
    CopyLook(loaded);
    m_FontName = loaded.m_FontName;
    m_Id = loaded.m_Id;
    m_Link = loaded.m_Link;
    m_Modified = false;
}

// Reads straight into this field and into its present link object, without the scratch copy of
// GetFromFile. It suits a field just made, where a half-finished read costs nothing and the link
// has no other holder.
void classMxTextField::ReadNew(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
    m_Modified = false;
}

// --- copies -----------------------------------------------------------------

void classMxTextField::CopyLook(const classMxTextField& source)
{
    // Without this a field copied onto itself would initialize its border from that same border.
    if (&source == this)
        return;
    m_Align = source.m_Align;
    m_BackColor = source.m_BackColor;
    m_FontBold = source.m_FontBold;
    m_FontColor = source.m_FontColor;
    m_FontItalic = source.m_FontItalic;
    m_FontSize = source.m_FontSize;
    // The border may be shared with other fields, so it is altered through Change and not
    // directly.
    m_FxBorder.Change([&](classFxBorder& b) { b.Initialize(source.m_FxBorder.get()); });
    m_Height = source.m_Height;
    m_Left = source.m_Left;
    m_Transparent = source.m_Transparent;
    m_top = source.m_top;
    m_ScrollBar = source.m_ScrollBar;
    m_Width = source.m_Width;
}

// Without a source the look, font, text and link are reset, but the id, the font list and the
// controls stay. With one, the look and the text are copied while id and link stay. Neither way
// releases the old font name in the list.
void classMxTextField::Initialize(const ModelObject* source)
{
    if (!source) {
        m_Align = 0;
        m_BackColor = 0xFFFFFF;
        m_FontBold = false;
        m_FontColor = 0;
        m_FontItalic = false;
        m_FontName = -1;
        m_FontSize = 10;
        m_FxBorder.Change([](classFxBorder& b) { b.Initialize(); });
        m_Height = 0;
        m_Left = 0;
        m_Transparent = false;
        m_top = 0;
        m_ScrollBar = false;
        m_Width = 0;
        if (m_run)
            m_run->text.clear();
        // A new link rather than a cleared one, so that others who hold the old link keep its
        // contents.
        m_Link = std::make_shared<classMxLink>();
        return;
    }
    const auto* field = dynamic_cast<const classMxTextField*>(source);
    if (!field) {
        ReportBadSource(ClassName());
        return;
    }
    CopyLook(*field);
    // A run state is created only for a text worth keeping; an empty one just clears a state that
    // is already there.
    if (!field->Text().isEmpty())
        Run().text = field->Text();
    else if (m_run)
        m_run->text.clear();
    // The source's index is not taken over, because this field has not added the name to a list.
    // The caller sets the font name afterwards.
    m_FontName = -1;
}

// --- checked properties -----------------------------------------------------

void classMxTextField::setWidth(int value)
{
    // A refused size leaves the old one. Zero is not accepted here, although a reset field has
    // width and height 0.
    if (CheckRange(value, 1, 32767, QStringLiteral("classMxObjText.Width")))
        m_Width = static_cast<qint16>(value);
}

void classMxTextField::setHeight(int value)
{
    if (CheckRange(value, 1, 32767, QStringLiteral("classMxObjText.Height")))
        m_Height = static_cast<qint16>(value);
}

void classMxTextField::setId(int value)
{
    if (CheckRange(value, 1, 32767, QStringLiteral("classMxTextField.Id")))
        m_Id = static_cast<qint16>(value);
}

void classMxTextField::setBackColor(qint32 value)
{
    if (CheckRange(value, 0, 0x7FFFFFFF, QStringLiteral("classMxObjText.BackColor")))
        m_BackColor = value;
}

void classMxTextField::setFontColor(qint32 value)
{
    if (CheckRange(value, 0, 0x7FFFFFFF, QStringLiteral("classMxObjText.FontColor")))
        m_FontColor = value;
}

void classMxTextField::setFontSize(int value)
{
    if (CheckRange(value, 0, 32767, QStringLiteral("classMxObjText.FontSize")))
        m_FontSize = static_cast<qint16>(value);
}

QString classMxTextField::FontName() const
{
    if (!m_FontList) {
        ReportInternal(kNoFontList);
        return QString();
    }
    // An index of -1 means that no font was chosen and gives an empty name, without a report.
    return m_FontName < 0 ? QString() : m_FontList->GetItem(m_FontName);
}

void classMxTextField::setFontName(const QString& name)
{
    if (!m_FontList) {
        ReportInternal(kNoFontList);
        return;
    }
    // The clamp keeps the index within 16 bits, with -1 as the value for no font. The previous
    // name is not released here, so a caller that replaces a font calls ReleaseNames first.
    m_FontName = static_cast<qint16>(std::clamp(m_FontList->AddItem(name.trimmed()), -1, 32767));
}

// Gives back this field's use of its font name. m_FontName keeps the old index, so set a new name
// next; a second call in a row would remove the item twice.
void classMxTextField::ReleaseNames()
{
    if (m_FontList && m_FontName >= 0)
        m_FontList->RemoveItem(static_cast<int>(m_FontName));
}

// Drawing never reports: a font without its list draws in "Arial".
QString classMxTextField::ShownFontName() const
{
    return (m_FontName >= 0 && m_FontList) ? m_FontList->GetItem(m_FontName) : QString();
}

void classMxTextField::setLink(const std::shared_ptr<classMxLink>& link)
{
    // A null link is ignored, which lets Fields and FrameCaption dereference m_Link without a
    // test.
    if (link)
        m_Link = link;
}

// --- run time ---------------------------------------------------------------

classMxTextField::RunState& classMxTextField::Run()
{
    if (!m_run)
        m_run = std::make_unique<RunState>();
    return *m_run;
}

const QString& classMxTextField::Text() const
{
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const QString none;
    return m_run ? m_run->text : none;
}

void classMxTextField::setText(const QString& text)
{
    // Without a run state there is no control to tell either.
    if (!m_run && text.isEmpty())
        return;
    RunState& run = Run();
    run.text = text;
    // The box copies each change of its own into Text: it is written only
    // when it shows something else, so nothing echoes back.
    if (run.box && run.box->Control() && !HasNoBox(Kind())) {
        // A blank Internet field shows the http prefix in its box, and the comparison is made with
        // that shown text, not with the stored one.
        const QString shown = (Kind() == kFieldInternet && text.trimmed().isEmpty()) ? kHttp : text;
        if (run.box->Text() != shown)
            run.box->setText(shown);
    }
    QString caption;
    // The cast gives null when there is no viewer, and the frame is then skipped. A frame in
    // author mode is skipped too, as its caption describes the field and does not follow the text.
    auto* shape = qobject_cast<platform::fx::FxShape*>(run.viewer.data());
    if (shape && run.viewerPlayMode && FrameCaption(true, caption) && shape->Caption() != caption)
        shape->setCaption(caption);
}

QUrl classMxTextField::WebAddress() const
{
    return Kind() == kFieldInternet ? WebAddressToOpen(Text()) : QUrl();
}

void classMxTextField::setViewer(QWidget* viewer)
{
    if (viewer && !qobject_cast<platform::fx::FxShape*>(viewer)) {
        ReportInternal(QStringLiteral("classMxTextField.Viewer: controllo non valido"));
        return;
    }
    // Clearing the viewer of a field without a run state has nothing to undo, so no state is made
    // for it.
    if (viewer || m_run)
        Run().viewer = viewer;
}

QWidget* classMxTextField::ViewerBox() const
{
    return Box() ? Box()->Control() : nullptr;
}

// A null control drops the box but keeps the run state and its text. A control that cannot be
// adapted is reported, and the previous box stays.
void classMxTextField::setViewerBox(QWidget* control)
{
    if (!control) {
        if (m_run)
            m_run->box.reset();
        return;
    }
    std::shared_ptr<TextFieldBox> box = AdaptTextFieldBox(control);
    if (!box) {
        ReportInternal(QStringLiteral("classMxTextField.ViewerBox: controllo non valido"));
        return;
    }
    Run().box = std::move(box);
}

// Returns false and leaves the caption as it was when there is nothing to show: an unknown kind,
// or a score whose link names no total. In play mode the kinds whose text belongs in the frame get
// Text(), the others an empty caption; the author sees a description instead.
bool classMxTextField::FrameCaption(bool playMode, QString& caption) const
{
    const QString& data = m_Link->Data();
    switch (Kind()) {
    case kFieldAnswer:
        caption = playMode ? QString() : LinkData<ActTxfQuestion>(data)["question"];
        return true;
    case kFieldUserDatum:
        caption = playMode ? QString() : LinkData<ActTxfUtentData>(data)["datum"];
        return true;
    case kFieldScore: {
        const std::optional<ScoreTotal> total = LinkData<ActTxfScore>(data).Value<ScoreTotal>("total");
        if (!total)
            return false;
        switch (*total) {
        case ScoreTotal::Right: caption = QStringLiteral("Risposte vere"); break;
        case ScoreTotal::Wrong: caption = QStringLiteral("Risposte false"); break;
        case ScoreTotal::Points: caption = QStringLiteral("Punteggio"); break;
        }
        // Replaces the label chosen above: with the total Right the author sees "Risposte vere",
        // while the player sees the score held in Text().
        if (playMode)
            caption = Text();
        return true;
    }
    case kFieldDescription:
        caption = playMode ? QString() : QStringLiteral("Campo Descrizione");
        return true;
    case kFieldInternet:
        caption = playMode ? Text() : QStringLiteral("Campo Internet");
        return true;
    case kFieldSpeak:
        caption = playMode ? Text() : QStringLiteral("Campo Speak");
        return true;
    default:
        return false;
    }
}

void classMxTextField::DisplayViewer(bool playMode)
{
    auto* shape = qobject_cast<platform::fx::FxShape*>(Viewer());
    if (!shape) {
        ReportInternal(QStringLiteral("classMxTextField.DisplayViewer: Controllo non valido"));
        return;
    }
    // A viewer is stored only in the run state, so m_run exists here. setText reads this flag to
    // decide whether the caption follows the text.
    m_run->viewerPlayMode = playMode;
    platform::fx::FxShape& s = *shape;
    QString caption;
    if (FrameCaption(playMode, caption))
        s.setCaption(caption);
    // The shape numbers its alignments differently from the edit box: every value but 0 becomes 3
    // here, while DisplayViewerBox passes m_Align on as it is.
    s.setAlignment(m_Align != 0 ? 3 : 0);
    s.setBackStyle(m_Transparent ? 0 : 1);
    s.setBackColor(m_BackColor);
    s.setFontBold(m_FontBold);
    s.setForeColor(m_FontColor);
    s.setFontItalic(m_FontItalic);
    SetShapeFontName(s, ShownFontName());
    s.setFontSize(m_FontSize);
    s.setHeight(m_Height);
    s.setLeft(m_Left);
    s.setTop(m_top);
    s.setWidth(m_Width);
    // The border is set here for the author only; in play mode this method leaves it alone.
    if (!playMode) {
        // A field without a frame is a dotted outline for the author.
        if (m_FxBorder->BorderWidth() == 0) {
            s.setBorderStyle(3);
            s.setBorderWidth(1);
        } else {
            s.setBorderStyle(1);
        }
    }
    s.setVisible(true);
}

int classMxTextField::BoxInset() const
{
    // Uses the frame of play mode, so the box clears the border that is really drawn. The width is
    // turned from pixels into twips: 3 pixels at 15 twips each give 45.
    const int pixels = FramePixels(PlayFrame(*this));
    return static_cast<int>(platform::RoundHalfEven(double(pixels) * platform::ScreenMetrics::TwipsPerPixelX()));
}

// Returned by value, so the frame used for typing can differ from the stored border without
// changing it.
classFxBorder PlayFrame(const classMxTextField& field)
{
    return HasNoBox(field.Kind()) ? *field.FxBorder() : TypingFrame(*field.FxBorder());
}

void classMxTextField::DisplayViewerBox()
{
    if (!Box() || !Box()->Control()) {
        ReportInternal(QStringLiteral("classMxTextField.DisplayViewerBox: Controllo non valido"));
        return;
    }
    const qint32 kind = Kind();
    // The control is checked before the kind, so a field that shows only its frame still reports a
    // missing box when this is called.
    if (HasNoBox(kind))
        return;
    TextFieldBox& box = *Box();
    box.setText(kind == kFieldInternet && Text().trimmed().isEmpty() ? kHttp : Text());
    const int inset = BoxInset();
    box.setAlignment(m_Align);
    box.setBackColor(m_BackColor);
    box.setFontBold(m_FontBold);
    box.setForeColor(m_FontColor);
    box.setFontItalic(m_FontItalic);
    const QString font = ShownFontName();
    // Covers both a field without a font and a name the box does not accept.
    if (font.isEmpty() || !box.setFontName(font))
        box.setFontName(QStringLiteral("Arial"));
    box.setFontSize(m_FontSize);
    // A frame wider than the field leaves an empty box, never a negative one.
    box.Move(m_Left + inset, m_top + inset, std::max(0, m_Width - 2 * inset),
             std::max(0, m_Height - 2 * inset));
    box.setScrollBars(m_ScrollBar);
    // The box lies within the frame's area, so it has to be above the frame to be seen and typed
    // in.
    box.BringToFront();
    box.setVisible(true);
}

// --- dialog -----------------------------------------------------------------

void classMxTextField::ShowDialog()
{
    ButtonDialogOpener* opener = ButtonDialogs();
    // Cleared before the opener is even tested, so after the call the flag tells whether this
    // dialog was confirmed.
    m_Modified = false;
    if (!opener)
        return;
    const bool frameOnly = HasNoBox(Kind());
    MxTextFieldDialog dialog;
    auto& preview = dialog.imtPreview;
    preview.FontBold = m_FontBold;
    preview.FontItalic = m_FontItalic;
    const QString font = ShownFontName();
    // The preview needs a real name. Confirming the dialog therefore gives a field without a font
    // "Arial", if the list is there.
    preview.FontName = font.isEmpty() ? QStringLiteral("Arial") : font;
    preview.FontSize = m_FontSize;
    preview.ForeColor = m_FontColor;
    preview.BackColor = m_BackColor;
    dialog.lblForeColor = m_FontColor;
    dialog.lblBackColor = m_BackColor;
    preview.Alignment = m_Align;
    dialog.optAlign = m_Align == 1 ? 1 : 0;
    if (frameOnly) {
        dialog.chkTransparent = m_Transparent ? 1 : 0;
        dialog.chkTransparentEnabled = true;
        dialog.optScrollBarEnabled = false;
    } else {
        dialog.chkTransparent = 0;
        dialog.chkTransparentEnabled = false;
        preview.ScrollBars = m_ScrollBar;
        dialog.optScrollBar = m_ScrollBar ? 1 : 0;
    }
    preview.Text = QStringLiteral(" Prova");
    const bool confirmed = opener->ShowMxTextField(dialog);
    // Lets pending events run once the dialog has closed, whether it was confirmed or not, before
    // any result is stored.
    platform::DoEvents();
    if (!confirmed)
        return;

    m_FontBold = preview.FontBold;
    m_FontItalic = preview.FontItalic;
    if (m_FontList) {
        // The old name is released before the new one is added, because setFontName overwrites the
        // index that ReleaseNames needs.
        ReleaseNames();
        setFontName(preview.FontName);
    }
    setFontSize(preview.FontSize);
    // The colours come back from the dialog's two labels, not from the preview, and pass through
    // the checked setters, so a refused value leaves the old colour.
    setFontColor(dialog.lblForeColor);
    setBackColor(dialog.lblBackColor);
    m_Align = preview.Alignment;
    m_ScrollBar = preview.ScrollBars;
    // Transparency and scroll bar exclude each other by kind: a frame-only field may be
    // transparent but has no scroll bar, and a field with an edit box is always opaque.
    if (frameOnly) {
        m_Transparent = dialog.chkTransparent == 1;
        m_ScrollBar = false;
    } else {
        m_Transparent = false;
    }
    // Confirming is enough to mark the field as modified; the values are not compared with the old
    // ones.
    m_Modified = true;
}

} // namespace model
