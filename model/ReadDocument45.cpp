#include "model/ReadDocument45.h"

#include "common/AppContext.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "model/Document45Reader.h"
#include "model/LinkActions.h"
#include "model/ModelServices.h"
#include "model/Remarks.h"
#include "model/WindowKinds.h"
#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxButton.h"
#include "model/classMxEffect.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classSoundTrack.h"
#include "model/classZoom.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Events.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace model::modOvdConversion {

namespace {

const QString kMagicOpen = QStringLiteral(":-)bo45");
const QString kMagicProtected = QStringLiteral(":-(bo45");

// The old format's window kinds (its names 1 to 6 and window slots). Kinds 4
// and 6 hold no window the conversion reads.
enum Kind45 : int {
    kBackground45 = 1, // the background picture
    kImage45 = 2,
    kText45 = 3,
    kMovie45 = 5,
    kLastKind45 = 6,
};

// The kinds that make a window of their own in the node.
bool OwnWindow45(int kind)
{
    return kind == kImage45 || kind == kText45 || kind == kMovie45;
}

QStringList& Report()
{
    return State().conversionReport;
}

// Where player-only documents open, protected old ones convert too.
bool ProtectedAccepted()
{
    return common::App().variant().acceptPlayerOnlyDocuments || common::IsPlayer();
}

ConversionStatus* Status()
{
    return common::App().variant().documentLoadProgress ? Services().conversionStatus.get() : nullptr;
}

[[noreturn]] void Damaged(const QString& what)
{
    throw platform::Error(platform::ErrorNumber::BadFileFormat, QStringLiteral("Formato del file non valido"), what);
}

// A value the old file holds is carried over only when the new field takes
// it; otherwise the field keeps its default and the conversion goes on.
template<typename Setter>
void Take(qint64 value, qint64 low, qint64 high, Setter set)
{
    if (value >= low && value <= high)
        set(static_cast<int>(value));
}

std::shared_ptr<classMxLink> NewLink(qint32 action, const QString& data)
{
    auto link = std::make_shared<classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

// The old codes of links that refer to a node of this document.
bool TargetsThisDocument(qint16 code)
{
    return (code >= 0 && code <= 127) || code == 200 || code == 210 || code == 310 || code == 320;
}

class Converter
{
public:
    Converter(const QString& path, classOvdDocument& doc, const Document45& file)
        : m_path(path), m_folder(common::Utility::GetPath(path)), m_doc(doc), m_file(file)
    {
    }

    void ReadLists()
    {
        m_paths = ReadPathList45(common::Utility::ChangeExtension(m_path, QStringLiteral("pfl")));
        m_fonts = ReadFileList45(common::Utility::ChangeExtension(m_path, QStringLiteral("ufl")));
        m_questions = ReadQuestions45(common::Utility::ChangeExtension(m_path, QStringLiteral("uqd")));
    }

    void ConvertProperties()
    {
        const Header45& h = m_file.header;
        classOvdProperties& prop = *m_doc.Prop();
        prop.setDocResX(h.docResX);
        prop.setDocResY(h.docResY);
        if (!h.documentPointer.isEmpty())
            prop.setDefaultPointer(InFolder(h.documentPointer));
        if (!h.buttonPointer.isEmpty())
            prop.setButtonPointer(InFolder(h.buttonPointer));
        if (!h.clickSound.isEmpty())
            prop.setOnClickSound(InFolder(h.clickSound));
        prop.setBackgColor(h.backgColor);
        classSoundTrack& track = *prop.SoundTrack();
        for (int i = 0; i < classSoundTrack::kSlots; ++i)
            track.PutFileName(h.soundTrack[static_cast<size_t>(i)], i);
        track.setLoopList(h.loopMark == QLatin1String("+"));
        track.setWaveVolume(h.waveVolume);
        track.setMidiVolume(h.midiVolume);
    }

    void ConvertNodes(ConversionStatus* status)
    {
        const auto self = m_doc.shared_from_this();
        const int count = static_cast<int>(m_file.nodes.size());
        for (int i = 0; i < count; ++i) {
            auto node = std::make_shared<classMxNode>();
            node->setDoc(self);
            m_doc.AddNode(node);
            m_nodeNumber = i + 1;
            ReadNode45(m_file.nodes[static_cast<size_t>(i)], *node);
            if (status) {
                status->Progress((i + 1) * 100 / count);
                platform::DoEvents();
            }
        }
    }

    QStringList& Notes() { return m_report; }

private:
    // --- names

    QString InFolder(const QString& bareName) const { return m_folder + QLatin1Char('\\') + bareName; }

    QString FullName(const Name45& name) const
    {
        if (name.IsBlank())
            return QString();
        if (name.path == -1)
            return common::Utility::NormalizePath(InFolder(name.Trimmed()));
        QString entry = ListEntry45(m_paths, name.path);
        if (!entry.isEmpty() && !entry.endsWith(QLatin1Char('\\')))
            entry += QLatin1Char('\\');
        return common::Utility::NormalizePath(InFolder(entry + name.Trimmed()));
    }

    QString Relative(const QString& fullName) const
    {
        return fullName.isEmpty() ? QString() : common::Utility::MakeRelativeName(m_folder, fullName);
    }

    // --- nodes

    void ReadNode45(const Node45& old, classMxNode& node)
    {
        node.Initialize();
        if (old.free) {
            node.setState(0);
            return;
        }
        const QString sound = FullName(old.names[6]);
        if (!sound.isEmpty())
            node.setSndFile(sound);
        node.Prop()->setSection(old.section != 0);
        node.Prop()->setStopPrevSound(m_file.header.stopPrevSound != 0);

        auto background = std::make_shared<classMxWinBackg>();
        node.AddWindow(background, true);
        const QString picture = FullName(old.names[0]);
        if (!picture.isEmpty())
            background->setFileName(picture);
        background->setWidth(StageTwips(m_file.header.docResX));
        background->setHeight(StageTwips(m_file.header.docResY));
        if (common::Utility::GetExtension(picture).compare(QLatin1String("ply"), Qt::CaseInsensitive) != 0
            && background->FxEffect())
            TakeTransition(old, *background->FxEffect());

        std::vector<std::pair<qint16, std::shared_ptr<classMxButton>>> marked;
        for (const Object45& object : old.objects) {
            if (object.code == 720) {
                AddTextField(object, *background);
            } else {
                auto button = AddButton(object, node, *background);
                if (button && (object.pairMark == 730 || object.pairMark == 740))
                    marked.emplace_back(object.pairMark, button);
            }
        }
        PairVerifyingButtons(marked, *background);

        for (qsizetype i = old.kinds.size() - 1; i >= 0; --i) {
            const int kind = old.kinds.at(i).digitValue();
            if (OwnWindow45(kind))
                node.AddWindow(NewWindow(old, kind, true), true);
        }
    }

    static int StageTwips(qint16 pixels)
    {
        const qint64 twips = qint64(pixels) * platform::ScreenMetrics::TwipsPerPixelX();
        return static_cast<int>(std::clamp<qint64>(twips, 0, std::numeric_limits<qint16>::max()));
    }

    void TakeTransition(const Node45& old, classFxEffect& effect)
    {
        const auto& t = old.transition;
        Take(t[0], 0, 113, [&](int v) { effect.setMEffect(v); });
        Take(t[1], 1, 256, [&](int v) { effect.setMGrain(v); });
        Take(t[2], 0, 255, [&](int v) { effect.setMDelay(v); });
        effect.setEffectMoreEnabled(true);
        Take(t[3], 0, 3, [&](int v) { effect.setDMode(v); });
        Take(t[4], 0, 113, [&](int v) { effect.setDEffect1(v); });
        Take(t[5], 0, 113, [&](int v) { effect.setDEffect2(v); });
        Take(t[6], 0, 113, [&](int v) { effect.setDEffect3(v); });
        effect.setWandEnabled(old.wandOn != 0);
        Take(std::max<int>(1, old.wandWidth), 1, 256, [&](int v) { effect.setWandWidth(v); });
        Take(old.wandColor, 0, std::numeric_limits<qint32>::max(), [&](int v) { effect.setWandColor(v); });
    }

    // --- windows

    // A window of kind 1 (shown as a picture), 2, 3 or 5 from a node's name
    // pair and slot.
    std::shared_ptr<classMxWindow> NewWindow(const Node45& from, int kind, bool primary)
    {
        const Name45& name = from.names[static_cast<size_t>(kind - 1)];
        const Slot45& slot = from.windowSlots[static_cast<size_t>(kind - 1)];
        std::shared_ptr<classMxWindow> window;
        if (kind == kText45)
            window = std::make_shared<classMxWinText>();
        else if (kind == kMovie45)
            window = std::make_shared<classMxWinMovie>();
        else
            window = std::make_shared<classMxWinImage>();
        // The node gives the window its document when it is added; the file
        // name needs it before.
        window->setDoc(m_doc.weak_from_this());
        window->setPrimary(primary);
        window->setLeft(slot.left);
        window->setTop(slot.top);
        Take(slot.width, 0, 32767, [&](int v) { window->setWidth(v); });
        Take(slot.height, 0, 32767, [&](int v) { window->setHeight(v); });
        const QString file = FullName(name);
        if (!file.isEmpty())
            window->setFileName(file);
        if (const auto& border = window->FxBorder()) {
            Take(slot.borderWidth, 0, 255, [&](int v) { border->setBorderWidth(v); });
            Take(slot.innerStyle, 0, 2, [&](int v) { border->setInnerStyle(v); });
            Take(slot.outerStyle, 0, 2, [&](int v) { border->setOuterStyle(v); });
            Take(std::max<int>(1, slot.innerWidth), 1, 30, [&](int v) { border->setInnerWidth(v); });
            Take(std::max<int>(1, slot.outerWidth), 1, 30, [&](int v) { border->setOuterWidth(v); });
            Take(slot.borderColor, 0, std::numeric_limits<qint32>::max(), [&](int v) { border->setBorderColor(v); });
        }
        if (const auto& effect = window->MxEffect()) {
            effect->setMode(slot.effectMode);
            Take(slot.effectTime, 0, 32767, [&](int v) { effect->setTime(v); });
        }
        if (kind == kMovie45) {
            window->setOptLoop(name.InCapitals());
            window->setOptToolBar(slot.digit != QLatin1Char('0'));
            window->setAutoPlay(m_file.header.autoPlayMark == -1);
            return window;
        }
        window->setBackColor(slot.backColor);
        if (slot.digit.isDigit())
            window->setScrollBars(slot.digit.digitValue());
        if (kind == kText45) {
            window->setTranspBackg(name.InCapitals());
            // The hypertext tags live in the old rich text, which cannot be
            // read: the window keeps no links, and the report says so.
            if (!file.isEmpty())
                m_report << QStringLiteral("Nodo ") + QString::number(m_nodeNumber)
                                + QStringLiteral(", finestra di testo ") + Relative(file)
                                + QStringLiteral(": i collegamenti ipertestuali non sono stati convertiti.");
        } else if (const auto& zoom = window->ZoomProp()) {
            zoom->setActive(from.zoomFactor != -1);
            Take(from.zoomFactor, 1, 1000, [&](int v) { zoom->setFactor(v); });
            zoom->setActionMode(from.zoomMode);
        }
        return window;
    }

    // --- objects

    void AddTextField(const Object45& o, classMxWindow& window)
    {
        auto field = std::make_shared<classMxTextField>();
        field->setFontList(m_doc.FontList());
        field->setLeft(o.left);
        field->setTop(o.top);
        Take(o.width, 1, 32767, [&](int v) { field->setWidth(v); });
        Take(o.height, 1, 32767, [&](int v) { field->setHeight(v); });
        const QString font = ListEntry45(m_fonts, o.fontIndex);
        if (!font.isEmpty())
            field->setFontName(font);
        Take(o.fontSize, 1, 32767, [&](int v) { field->setFontSize(v); });
        field->setFontBold(o.fontBold != 0);
        field->setFontItalic(o.fontItalic != 0);
        Take(o.fontColor, 0, std::numeric_limits<qint32>::max(), [&](int v) { field->setFontColor(v); });
        field->FxBorder()->setBorderWidth(o.faceStyle == 3 || o.faceStyle == 4 ? 0 : 1);

        std::shared_ptr<classMxLink> link;
        switch (o.target) {
        case 2: link = NewLink(ActTxfUtentData, QStringLiteral("Utente")); break;
        case 3: link = NewLink(ActTxfScore, LinkData<ActTxfScore>().Set("total", ScoreTotal::Right).Data()); break;
        case 4: link = NewLink(ActTxfScore, LinkData<ActTxfScore>().Set("total", ScoreTotal::Wrong).Data()); break;
        case 5: link = NewLink(ActTxfSpeak, QString()); break;
        default: {
            const Question45* q = FindQuestion45(m_questions, o.questionNumber, o.answerNumber);
            if (!q) {
                field->ReleaseNames();
                return;
            }
            link = NewLink(ActTxfQuestion, LinkData<ActTxfQuestion>()
                                               .Set("question", q->questionText)
                                               .SetFlag("oneWord", false)
                                               .SetFlag("correction", false)
                                               .Set("rightAnswer", q->answerText)
                                               .Set("pointsRight", QStringLiteral("1"))
                                               .Set("pointsWrong", QStringLiteral("0"))
                                               .Data());
        }
        }
        field->setLink(link);
        window.AddTextField(field);
    }

    std::shared_ptr<classMxButton> AddButton(const Object45& o, classMxNode& node, classMxWindow& window)
    {
        std::vector<std::shared_ptr<classMxLink>> links;
        if (o.code == 710) {
            const Question45* q = FindQuestion45(m_questions, o.questionNumber, o.answerNumber);
            if (!q)
                return nullptr;
            links.push_back(NewLink(ActChkQuestion, LinkData<ActChkQuestion>()
                                                        .Set("question", q->questionText)
                                                        .Set("answer", q->answerText)
                                                        .SetFlag("onlyOneTrue", false)
                                                        .SetFlag("correction", false)
                                                        .Set("wrongAnswer", KeyAnswer::Right)
                                                        .Set("pointsRight", QStringLiteral("1"))
                                                        .Set("pointsWrong", QStringLiteral("0"))
                                                        .Data()));
        } else {
            links = LinksOfCode(o, node);
        }
        auto button = std::make_shared<classMxButton>();
        button->setNames(m_doc.FileList(), m_doc.FontList(), m_folder);
        TakeLook(o, *button);
        button->setCheckButton(o.code == 710);
        window.AddButton(button);
        for (size_t i = 0; i < links.size(); ++i) {
            // The second link of a questionnaire report keeps number 0.
            const bool keepZero = i == 1 && o.code == 760;
            button->AddLink(links[i], !keepZero);
        }
        return button;
    }

    void TakeLook(const Object45& o, classMxButton& b)
    {
        static const int faces[] = {1, 0, 3, 2, 4};
        const auto bit = [&](int n) { return (o.flags & (1 << n)) != 0; };
        b.setLeft(o.left);
        b.setTop(o.top);
        Take(o.width, 0, 32767, [&](int v) { b.setWidth(v); });
        Take(o.height, 0, 32767, [&](int v) { b.setHeight(v); });
        Take(o.shape, 0, 17, [&](int v) { b.setShape(v); });
        b.setUpColor(o.upColor);
        if (o.faceStyle >= 0 && o.faceStyle <= 4) {
            b.setUpStyle(faces[o.faceStyle]);
            b.setDownStyle(faces[o.faceStyle]);
        }
        b.setBorderColor(o.borderColor);
        b.setBorderStyle(bit(2) ? 1 : 0);
        Take(bit(4) ? o.borderWidth : 0, 0, 255, [&](int v) { b.setBorderWidth(v); });
        b.setImageTransparentColor(o.imageTransparentColor);
        b.setImageTransparent(bit(5));
        if (!o.releasedPicture.isEmpty()) {
            b.setUpImage(InFolder(o.releasedPicture));
            b.setDownImage(InFolder(o.pressedPicture.isEmpty() ? o.releasedPicture : o.pressedPicture));
        }
        b.setImageX(o.imageXY);
        b.setImageY(o.imageXY);
        Take(o.imageAlign, 0, 8, [&](int v) { b.setImageAlign(v); });
        b.setCaption(o.caption);
        b.setCaptionAsTip(bit(7));
        const QString font = ListEntry45(m_fonts, o.fontIndex);
        if (!font.isEmpty())
            b.setFontName(font);
        b.setFontBold(o.fontBold != 0);
        b.setFontItalic(o.fontItalic != 0);
        Take(o.fontSize, 1, 32767, [&](int v) { b.setFontSize(v); });
        b.setFontColor(o.fontColor);
        b.setFont3D(o.font3D);
        Take(o.fontAlign, 0, 8, [&](int v) { b.setFontAlign(v); });
        b.setFontTextX(o.fontTextX);
        b.setFontTextY(o.fontTextY);
        b.setFontShadowColor(o.fontShadowColor);
        b.setFontOutlineColor(o.fontOutlineColor);
        for (const auto& gradient : {b.UpGradient(), b.DownGradient()}) {
            Take(o.gradientStart, 0, std::numeric_limits<qint32>::max(), [&](int v) { gradient->setStartColor(v); });
            Take(o.gradientEnd, 0, std::numeric_limits<qint32>::max(), [&](int v) { gradient->setEndColor(v); });
            Take(o.gradientSteps == 0 ? 2 : o.gradientSteps, 2, 256, [&](int v) { gradient->setSteps(v); });
            Take(o.gradientStyle, 0, 19, [&](int v) { gradient->setStyle(v); });
        }
        b.setEffectOnMouseMove(bit(6) ? 1 : bit(0) ? 2 : bit(1) ? 3 : 0);
        b.setEffectColor(o.effectColor);
    }

    // After all objects: a verifying button (730) takes, after its first
    // link, a correction key and the first link of its partner (740), which
    // goes away.
    void PairVerifyingButtons(const std::vector<std::pair<qint16, std::shared_ptr<classMxButton>>>& marked,
                              classMxWindow& window)
    {
        std::shared_ptr<classMxButton> partner;
        for (const auto& [mark, button] : marked)
            if (mark == 740) {
                partner = button;
                break;
            }
        if (!partner)
            return;
        for (const auto& [mark, button] : marked) {
            if (mark != 730)
                continue;
            MxLinkCollection& links = *button->Lnk();
            const int id = links.empty() ? 1 : links.front()->Id();
            auto key = NewLink(ActCorrectionKey, LinkData<ActCorrectionKey>()
                                                     .Set("kind", CorrectionKind::Answers)
                                                     .Set("scope", CorrectionScope::Document)
                                                     .Set("wrongAllowed", QString::number(partner->Left()))
                                                     .Set("rightLinks", QStringLiteral("1"))
                                                     .Set("wrongLinks", QStringLiteral("1"))
                                                     .Data());
            key->setId(id);
            auto at = links.begin() + (links.empty() ? 0 : 1);
            at = links.insert(at, key) + 1;
            if (!partner->Lnk()->empty()) {
                auto copy = std::make_shared<classMxLink>();
                copy->Initialize(partner->Lnk()->front().get());
                links.insert(at, copy);
            }
        }
        partner->ReleaseNames();
        window.RemoveButton(partner->Id());
    }

    // --- links

    std::vector<std::shared_ptr<classMxLink>> LinksOfCode(const Object45& o, classMxNode& node)
    {
        const qint16 code = o.code;
        if (TargetsThisDocument(code) && (o.target < 0 || o.target >= qint16(m_file.nodes.size())))
            Damaged(QStringLiteral("nodo di destinazione"));
        const QString n = QString::number(o.target + 1);
        const QString file = FullName(o.linkFile);
        const QString relative = Relative(file);
        const Header45& h = m_file.header;
        const auto one = [](qint32 action, const QString& data) {
            return std::vector<std::shared_ptr<classMxLink>>{NewLink(action, data)};
        };
        const auto jump = [](const QString& node) { return LinkData<ActJumpToNode>().Set("node", node).Data(); };
        const auto report = [](ReportCommand command, const QString& where) {
            return LinkData<ActQuestion>().Set("command", command).Set("scope", where).Set("folder", QString()).Data();
        };
        switch (code) {
        case 200: case 210: return one(ActJumpToNode, jump(n));
        case 420: return one(ActJumpToNode, jump(QStringLiteral("1")));
        case 440:
            return one(ActJumpToNode, LinkData<ActJumpToNode>().Set("node", JumpTarget::PreviousNode).Data());
        case 430:
            return one(ActJumpToNode, LinkData<ActJumpToNode>().Set("node", JumpTarget::PreviousSection).Data());
        case 220: return one(ActOpenOvd, LinkData<ActOpenOvd>().Set("document", relative).Set("node", n).Data());
        case 750:
            return one(ActOpenOvd, LinkData<ActOpenOvd>()
                                       .Set("document", common::Utility::StripPath(m_path))
                                       .Set("node", QStringLiteral("1"))
                                       .Data());
        case 240: {
            const auto converted = file.isEmpty() ? std::nullopt : ConvertNav45(file, m_path, m_report);
            return one(ActPlayPath, LinkData<ActPlayPath>().Set("path", converted.value_or(relative)).Data());
        }
        case 310: case 320:
            return {NewLink(ActLanguage,
                            LinkData<ActLanguage>().Set("language", QString::number((code - 310) / 10)).Data()),
                    NewLink(ActJumpToNode, jump(n))};
        case 280:
            return one(ActQuitProgram,
                       LinkData<ActQuitProgram>().Set("seconds", QStringLiteral("3")).SetFlag("ask", true).Data());
        case 250:
            return one(ActTextNote, LinkData<ActTextNote>()
                                        .Set("file", relative)
                                        .SetFlag("messageBox", o.linkFile.InCapitals())
                                        .Set("font", h.noteFontName)
                                        .Set("size", QString::number(h.noteFontSize))
                                        .SetFlag("bold", h.noteFontBold)
                                        .SetFlag("italic", h.noteFontItalic)
                                        .SetFlag("strikethrough", false)
                                        .SetFlag("underline", false)
                                        .Set("textColour", QString::number(h.noteColor1))
                                        .Set("backColour", QString::number(h.noteColor2))
                                        .Data());
        case 230: {
            static const QStringList programs = {QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("pif")};
            const bool program = programs.contains(common::Utility::GetExtension(file).toLower());
            return one(ActShellFile, LinkData<ActShellFile>()
                                         .Set("kind", program ? ShellKind::Program : ShellKind::File)
                                         .Set("file", relative)
                                         .Set("commandLine", QString())
                                         .Data());
        }
        case 450:
            return one(ActPrint, LinkData<ActPrint>()
                                     .Set("kind", PrintKind::Dialog)
                                     .Set("file", QString())
                                     .Set("leftMargin", QStringLiteral("250"))
                                     .Set("topMargin", QStringLiteral("250"))
                                     .SetFlag("centre", false)
                                     .SetFlag("stretch", false)
                                     .Data());
        case 270: return one(ActPlayVideo, LinkData<ActPlayVideo>().Set("command", VideoCommand::PlayPause).Data());
        case 510:
            m_report << QStringLiteral("Nodo ") + QString::number(m_nodeNumber)
                            + QStringLiteral(": il collegamento a una parola del testo è stato convertito senza "
                                             "verificare la finestra che la contiene.");
            return one(ActAnchorText, LinkData<ActAnchorText>().Set("tag", QString::number(o.target)).Data());
        case 470:
            return one(ActSearchText,
                       LinkData<ActSearchText>().Set("where", SearchScope::Node).SetFlag("continue", false).Data());
        case 260:
            return one(ActPlaySound,
                       LinkData<ActPlaySound>().Set("source", SoundSource::File).Set("sound", relative).Data());
        case 810: case 820: {
            const QString digits = QString::number(std::abs(int(o.target)));
            const QString pitch = digits.left(1);
            const QString rate = digits.size() > 1 ? digits.mid(1, 1) : QStringLiteral("0");
            const bool fromFile = code == 820;
            return one(ActSpeak, LinkData<ActSpeak>()
                                     .Set("source", fromFile ? SpeakSource::File : SpeakSource::TextField)
                                     .Set("file", fromFile ? relative : QString())
                                     .Set("pitch", pitch)
                                     .Set("rate", rate)
                                     .Data());
        }
        case 410: return one(ActSetVolume, LinkData<ActSetVolume>().Set("control", VolumeControl::Mixer).Data());
        case 460:
            return one(ActSwitchSound, LinkData<ActSwitchSound>()
                                           .SetFlag("nodeSounds", true)
                                           .SetFlag("slideSounds", true)
                                           .SetFlag("soundTrack", false)
                                           .Data());
        case 760:
            return {NewLink(ActQuestion, report(ReportCommand::Save, TextOf(ReportFolder::Installation))),
                    NewLink(ActQuestion, report(ReportCommand::Show, TextOf(ReportScope::Document)))};
        case 770: return one(ActQuestion, report(ReportCommand::Show, TextOf(ReportScope::Node)));
        case 780: return one(ActQuestion, report(ReportCommand::Print, QString()));
        default: break;
        }
        if (code < 0 || code > 127)
            return {};
        return ShowWindowLinks(code, m_file.nodes[static_cast<size_t>(o.target)], node, n);
    }

    std::vector<std::shared_ptr<classMxLink>> ShowWindowLinks(qint16 mask, const Node45& target,
                                                               classMxNode& node, const QString& n)
    {
        std::vector<std::shared_ptr<classMxLink>> links;
        // A free node has no windows to show: the link jumps to it.
        for (int kind = kBackground45; kind <= kLastKind45 && !target.free; ++kind) {
            if (!(mask & (1 << (kind - 1))))
                continue;
            const bool has = kind == kBackground45 ? !target.names[0].IsBlank()
                                                   : OwnWindow45(kind) && target.kinds.contains(QChar(u'0' + kind));
            if (!has)
                continue;
            auto window = NewWindow(target, kind, false);
            if (!node.AddWindow(window, false))
                continue;
            // The show-window link of the kind the window has (a
            // background shows as an image).
            const WindowKindInfo* made = FindWindowKind(window->WinType());
            const ShowKind showKind = made && made->showKind ? *made->showKind : ShowKind::Image;
            links.push_back(NewLink(ActShowWindow, LinkData<ActShowWindow>()
                                                       .Set("kind", showKind)
                                                       .Set("window", QString::number(window->Id()))
                                                       .Set("file", Relative(window->FileName()))
                                                       .Data()));
        }
        if (links.empty())
            links.push_back(NewLink(ActJumpToNode, LinkData<ActJumpToNode>().Set("node", n).Data()));
        return links;
    }

    QString m_path;
    QString m_folder;
    classOvdDocument& m_doc;
    const Document45& m_file;
    QStringList m_paths;
    QStringList m_fonts;
    std::vector<Question45> m_questions;
    QStringList m_report;
    int m_nodeNumber = 0; // the node being converted, from 1
};

// A number as the old text files write it: a blank before one that is not
// negative, one blank after.
QString PrintNumber(qint64 value)
{
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value) + QLatin1Char(' ');
}

// Fields of a line beginning at print zones of 14 columns.
QString Zoned(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0 && line.size() % 14 != 0)
            line += QString(14 - line.size() % 14, QLatin1Char(' '));
        line += fields.at(i);
    }
    return line;
}

// True when the suite path lies inside the folder's tree, links resolved.
bool InsideTree(const QString& folder, const QString& path)
{
    const QString relative = common::Utility::MakeRelativeName(folder, path);
    if (relative.isEmpty() || !platform::SafeJoin(folder, relative))
        return false;
    const QString root = QFileInfo(platform::HostPath(folder)).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(platform::HostPath(path)).absolutePath()).canonicalFilePath();
    if (root.isEmpty() || parent.isEmpty())
        return false;
    return parent == root || parent.startsWith(root + QLatin1Char('/'));
}

class Reader : public Document45Reader
{
public:
    int CheckDocument45(const QString& fileName) override { return modOvdConversion::CheckDocument45(fileName); }
    DocumentResult ConvertDocument45(const QString& fileName, classOvdDocument& document) override
    {
        return modOvdConversion::ConvertDocument45(fileName, document);
    }
};

} // namespace

int CheckDocument45(const QString& path)
{
    try {
        const QString magic = ReadMagic45(path);
        if (magic == kMagicOpen)
            return 0;
        if (magic == kMagicProtected)
            return ProtectedAccepted() ? 0 : 1;
    } catch (const platform::Error&) {
    }
    return 2;
}

const QStringList& LastReport()
{
    return Report();
}

DocumentResult ConvertDocument45(const QString& path, classOvdDocument& doc)
{
    Report().clear();
    doc.setFileName(path);
    const auto refused = [](const QString& text) {
        return DocumentResult::Failure(DocumentResult::Kind::Refused, text);
    };
    const auto failed = [&path](const platform::Error& error) {
        return DocumentResult::Failure(DocumentResult::Kind::Failed, QStringLiteral("Errore di lettura del file ")
                                                                         + platform::ShownPath(path)
                                                                         + QStringLiteral(" (") + error.description()
                                                                         + QLatin1Char(')'));
    };
    Document45 file;
    try {
        file = ReadDocumentFile45(path);
    } catch (const platform::Error& error) {
        // Shorter than its header: no version-4.5 document at all.
        if (platform::IsFile(path) && platform::FileSize(path) < kRecordLength45)
            return refused(QStringLiteral("Formato del file non riconosciuto"));
        return failed(error);
    }
    if (file.header.magic != kMagicOpen && file.header.magic != kMagicProtected)
        return refused(QStringLiteral("Formato del file non riconosciuto"));
    if (file.header.magic == kMagicProtected && !ProtectedAccepted())
        return refused(QStringLiteral("Il file è protetto è non può essere letto da Brevano Orvanto"));

    ConversionStatus* status = Status();
    if (status) {
        status->Show(QStringLiteral("Conversione documento in corso..."));
        status->Progress(0);
        platform::DoEvents();
    }
    Converter converter(path, doc, file);
    try {
        converter.ReadLists();
        converter.ConvertProperties();
        converter.ConvertNodes(status);
    } catch (const platform::Error& error) {
        if (status)
            status->Hide();
        return failed(error);
    }
    if (status)
        status->Hide();
    Report() = converter.Notes();
    DocumentResult result;
    if (!Report().isEmpty())
        result.notice = QStringLiteral("Conversione del documento ") + platform::ShownPath(path) + QLatin1Char(':')
                            + QChar(10)
                        + Report().join(QChar(10));
    return result;
}

void TellNotice(const QString& notice)
{
    if (notice.isEmpty())
        return;
    if (Status())
        Present(common::Notice{notice, platform::MsgIcon::Exclamation});
    else
        common::Utility::LogError(notice);
}

bool ReadDocument45(const QString& path, classOvdDocument& doc)
{
    const DocumentResult result = ConvertDocument45(path, doc);
    Present(result);
    TellNotice(result.notice);
    return result.Done();
}

std::optional<QString> ConvertNav45(const QString& oldPath, const QString& documentPath, QStringList& report)
{
    const QString folder = common::Utility::GetPath(documentPath);
    const QString newPath = oldPath.left(oldPath.size() - 4) + QStringLiteral(" 5.0.nav");
    if (!InsideTree(folder, oldPath) || !InsideTree(folder, newPath)) {
        report << QStringLiteral("Il percorso ") + oldPath
                      + QStringLiteral(" è fuori dalla cartella del documento e non è stato convertito.");
        return std::nullopt;
    }
    const QString relative = common::Utility::MakeRelativeName(folder, newPath);
    if (platform::IsFile(newPath)) {
        report << QStringLiteral("Il percorso ") + relative
                      + QStringLiteral(" esiste già: è stato usato senza sovrascriverlo.");
        return relative;
    }
    try {
        QFile old;
        platform::OpenToRead(old, platform::HostPath(oldPath), oldPath, platform::FileLimit::Path);
        // At most the lines a path can have: a damaged count must not make
        // the reading run on.
        QStringList lines;
        while (!old.atEnd() && lines.size() < 100000)
            lines << platform::FromAnsi(old.readLine()).trimmed();
        const auto fail = [&] {
            throw platform::Error(platform::ErrorNumber::InputPastEndOfFile,
                                  QStringLiteral("Input oltre la fine del file"), oldPath);
        };
        if (lines.isEmpty())
            fail();
        // Whole numbers of 32 bits at most: a huge one is refused, never cast.
        const auto whole = [&oldPath](const QString& text) {
            return common::Utility::RoundChecked(std::trunc(platform::Val(text)), std::numeric_limits<qint32>::min(),
                                                 std::numeric_limits<qint32>::max(), oldPath);
        };
        const qint64 count = whole(lines.at(0));
        if (count < 0 || count + 5 > lines.size())
            fail();
        static const QRegularExpression separators(QStringLiteral("[ ,]+"));
        const QString name = QLatin1Char('"') + common::Utility::StripPath(documentPath) + QLatin1Char('"');
        QStringList out;
        out << PrintNumber(count + 1);
        for (qint64 i = 1; i <= count + 1; ++i) {
            const QStringList fields = lines.at(i).split(separators, Qt::SkipEmptyParts);
            const qint64 node = fields.size() > 0 ? whole(fields.at(0)) : 0;
            const qint64 value = fields.size() > 1 ? whole(fields.at(1)) : 0;
            out << Zoned({name, PrintNumber(node + 1), PrintNumber(value)});
        }
        const auto mark = [&](qint64 at, const char* on) {
            return lines.at(at) == QLatin1String(on) ? QStringLiteral("on") : QStringLiteral("off");
        };
        const qint64 marks = count + 2;
        out << mark(marks + 1, "LOOP") << mark(marks, "ON") << mark(marks + 2, "MOUSE");
        platform::WriteFileAtomically(newPath, platform::ToAnsi(out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    } catch (const platform::Error& error) {
        Tell(QStringLiteral("Errore nella conversione del file ") + platform::ShownPath(oldPath) + QStringLiteral(" nel nuovo file ")
                 + platform::ShownPath(newPath) + QStringLiteral(" (") + error.description() + QStringLiteral(")."),
             platform::MsgIcon::Critical);
        return std::nullopt;
    }
    return relative;
}

Document45Reader& Converter45()
{
    static Reader reader; // holds nothing of its own
    return reader;
}

} // namespace model::modOvdConversion
