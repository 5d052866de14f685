#pragma once

#include "model/ModelObject.h"
#include "model/SharedRecord.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxLink.h"

#include "common/classCountry.h"

#include <QExplicitlySharedDataPointer>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <memory>
#include <span>

namespace common {
class classRefCntArray;
} // namespace common

namespace platform::fx {
class FxShape;
} // namespace platform::fx

namespace model {

class LoopedHoverEffect;

// A button of a window, a picture browser, an image window or a form: its
// look released and pressed, caption, picture, border, effects, whether it
// stays down as a check button, and its links. At run time it draws itself
// on the FX shape that its window's viewer hands it as Viewer.
//
// Pictures and the caption font are indexes into the owner's FileList and
// FontList (-1 for none); picture names are relative to DocPath. Sizes and
// places are twips; caption and picture offsets are pixels of the shape.
class classMxButton : public ModelObject
{
public:
    classMxButton();
    ~classMxButton() override;
    classMxButton(const classMxButton&) = delete;
    classMxButton& operator=(const classMxButton&) = delete;

    QString ClassName() const override { return QStringLiteral("classMxButton"); }

    // No source: the defaults and a new empty Lnk. A classMxButton source:
    // every stored value copied, and Lnk becomes the source's very
    // collection. With keepLists the picture and font indexes name the
    // source's names: entered once more into this button's own lists when
    // it has them (so that both copies hold a use), else the source's
    // positions; without keepLists they are -1. Viewer, DocPath, Country,
    // the lists and the run-time flags stay this button's own.
    void Initialize(const ModelObject* source = nullptr, bool keepLists = false);

    // Always 15, telling a button from slide and form objects.
    static constexpr qint32 kObjType = 15;
    qint32 ObjType() const { return kObjType; }

    bool Modified() const { return m_Modified; }

    // --- place, size, number
    qint16 Left() const { return m_v.Left; }
    void setLeft(qint16 value) { m_v.Left = value; }
    qint16 top() const { return m_v.top; }
    void setTop(qint16 value) { m_v.top = value; }
    qint16 Width() const { return m_v.Width; }
    void setWidth(int value);  // >= 0
    qint16 Height() const { return m_v.Height; }
    void setHeight(int value); // >= 0
    qint16 Id() const { return m_v.Id; }
    void setId(qint16 value) { m_v.Id = value; }

    // --- outline and border
    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded
    // square, 6 octagon, 7 star, 8 triangle, 9-12 triangle right, up, left,
    // down, 13 rhombus, 14 pentagon, 15 hexagon.
    qint16 Shape() const;
    void setShape(int value); // 0 to 17
    // 0 normal, 1 three-dimensional, 2 invisible, 3 single gradient,
    // 4 double gradient, 5-8 shadow to bottom left, bottom right, top left,
    // top right.
    qint32 BorderStyle() const;
    void setBorderStyle(qint32 value);
    qint16 BorderWidth() const;
    void setBorderWidth(int value); // 0 to 255
    qint32 BorderColor() const;
    void setBorderColor(qint32 value);
    // The outer band's colours of styles 1, 3 and 4.
    qint32 BorderColor1() const;
    void setBorderColor1(qint32 value);
    qint32 BorderColor2() const;
    void setBorderColor2(qint32 value);
    qint32 BorderShadowColor() const;
    void setBorderShadowColor(qint32 value);
    qint16 BorderShadowDistance() const;
    void setBorderShadowDistance(qint16 value);

    // --- faces: 0 coloured, 1 transparent, 2 gradient, 3 coloured and
    // translucent, 4 gradient and translucent, 5 the shape's face left as it is
    qint32 UpStyle() const;
    void setUpStyle(qint32 value);   // 0 to 5
    qint32 DownStyle() const;
    void setDownStyle(qint32 value); // 0 to 5
    qint32 upColor() const;
    void setUpColor(qint32 value);
    qint32 DownColor() const;
    void setDownColor(qint32 value);
    // The faces' gradients. Through a button that may change, the button's
    // own records, changed in place by the caller; through one that may not,
    // the records to read (shared with other buttons while they hold a new
    // button's values).
    std::shared_ptr<const classGradient> UpGradient() const;
    const std::shared_ptr<classGradient>& UpGradient();
    std::shared_ptr<const classGradient> DownGradient() const;
    const std::shared_ptr<classGradient>& DownGradient();
    // The pressed state has a face and picture of its own.
    bool DownEnabled() const;
    void setDownEnabled(bool value);

    // --- pictures: "" for none, else DocPath + "\" + the FileList entry.
    // Setting a path enters its name relative to DocPath into FileList;
    // setting "" stores none. Neither releases the old name.
    QString UpImage() const;
    void setUpImage(const QString& path);
    QString DownImage() const;
    void setDownImage(const QString& path);
    qint16 UpImageIndex() const { return m_v.UpImage; }
    qint16 DownImageIndex() const { return m_v.DownImage; }
    // Placement 0 to 8, as FontAlign.
    qint16 ImageAlign() const;
    void setImageAlign(int value);
    qint16 ImageX() const;
    void setImageX(qint16 value);
    qint16 ImageY() const;
    void setImageY(qint16 value);
    // 0 normal, 1 multiplied into the face.
    qint16 ImageStyle() const;
    void setImageStyle(qint16 value);
    bool ImageTransparent() const;
    void setImageTransparent(bool value);
    qint32 ImageTransparentColor() const;
    void setImageTransparentColor(qint32 value);

    // --- caption, one part per language ("[ITA]...")
    const QString& Caption() const { return m_Caption; }
    void setCaption(const QString& value) { m_Caption = value; }
    // Shown as a tool tip instead of on the face.
    bool CaptionAsTip() const { return m_v.CaptionAsTip; }
    void setCaptionAsTip(bool value) { m_v.CaptionAsTip = value; }
    // Not drawn: the description a text field shows while the mouse is over.
    bool CaptionAsPreview() const { return m_v.CaptionAsPreview; }
    void setCaptionAsPreview(bool value) { m_v.CaptionAsPreview = value; }
    // The language whose part of the caption is shown; never stored.
    qint32 Country() const { return m_Country.Current(); }
    void setCountry(qint32 code) { m_Country.setCurrent(code); }
    // The caption of the current language.
    QString CaptionShown() const;

    // --- font: "" for none (drawn in "Arial"), else the FontList entry
    QString FontName() const;
    void setFontName(const QString& name);
    qint16 FontNameIndex() const { return m_v.FontName; }
    qint16 FontSize() const;
    void setFontSize(int value); // above 0
    bool FontBold() const;
    void setFontBold(bool value);
    bool FontItalic() const;
    void setFontItalic(bool value);
    qint32 FontColor() const;
    void setFontColor(qint32 value);
    // 0 left top, 1 left centre, 2 left bottom, 3 right top, 4 right centre,
    // 5 right bottom, 6 centred top, 7 centred centre, 8 centred bottom.
    qint16 FontAlign() const;
    void setFontAlign(int value); // 0 to 8
    qint16 FontTextX() const;
    void setFontTextX(qint16 value);
    qint16 FontTextY() const;
    void setFontTextY(qint16 value);
    // 0 none, 1 raised, 2 raised bold, 3 sunken, 4 sunken bold, 5 normal
    // shadow, 6 solid shadow, 7 solid shadow with outlined text.
    qint16 Font3D() const;
    void setFont3D(qint16 value);
    qint32 FontOutlineColor() const;
    void setFontOutlineColor(qint32 value);
    qint32 FontShadowColor() const;
    void setFontShadowColor(qint32 value);

    // --- effects
    // 0 none, 1 show pressed, 2-4 text, border, back colour to EffectColor,
    // 5-7 the same stepping through the 16 standard colours, 8 blinking
    // text, 9 blinking picture, 10 shaking text, 11 shaking picture.
    qint16 EffectOnMouseMove() const;
    void setEffectOnMouseMove(qint16 value);
    qint32 EffectColor() const;
    void setEffectColor(qint32 value);
    // As the gradients: own to change, shared to read.
    std::shared_ptr<const classFxEffect> FxEffect() const;
    const std::shared_ptr<classFxEffect>& FxEffect();

    // Stays pressed until clicked again.
    bool CheckButton() const;
    void setCheckButton(bool value);

    // --- links, shared with the copies made by Initialize. Until the
    // collection is first asked for, the button holds its one link (or none)
    // alone; the collection made then is the button's from then on.
    const MxLinks& Lnk() const { return m_LnkMade ? m_Lnk : MakeLnk(); }
    void setLnk(const MxLinks& links);
    // Numbers the link first when asked (one above the highest Id); no limit.
    void AddLink(const std::shared_ptr<classMxLink>& link, bool generateNewId);
    // Removes the first link with that Id.
    void RemoveLink(qint16 linkId);

    // --- owner's name lists and folder (suite path); never stored
    const std::shared_ptr<common::classRefCntArray>& FileList() const { return m_names->files; }
    void setFileList(const std::shared_ptr<common::classRefCntArray>& list);
    const std::shared_ptr<common::classRefCntArray>& FontList() const { return m_names->fonts; }
    void setFontList(const std::shared_ptr<common::classRefCntArray>& list);
    const QString& DocPath() const { return m_names->docPath; }
    void setDocPath(const QString& folder);
    // All three at once, as an owner hands them to each of its buttons.
    void setNames(const std::shared_ptr<common::classRefCntArray>& files,
                  const std::shared_ptr<common::classRefCntArray>& fonts, const QString& docPath);
    // Counts the pictures' and font's names once less in the lists.
    void ReleaseNames();

    // --- run time
    // The FX shape that draws the button; any other control is refused when
    // drawing. Changing it ends a running mouse-over effect.
    QWidget* Viewer() const;
    void setViewer(QWidget* viewer);
    bool ButtonIsPressed() const;
    // True while a looped mouse-over effect runs; setting False ends it at
    // once.
    bool PlayingEffect() const;
    void setPlayingEffect(bool value);

    // Drawing on Viewer. updateStatus also sets ButtonIsPressed.
    void DisplayButtonReleased(bool updateStatus = true);
    void DisplayButtonPressed(bool updateStatus = true);
    // Effects 5 and above loop on a timer of the viewer until PlayingEffect
    // goes False, the viewer is hidden or destroyed, or the mouse leaves.
    void DisplayEffectOnMouseEnter();
    void DisplayEffectOnMouseLeave();

    // Edits the button in frmMxButton; Modified tells whether it changed.
    void ShowDialog();

    // The button record at the current position; reading appends its links
    // to Lnk. A failed read leaves the button as it was.
    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);
    // The record read into a button just made for it, in place and without
    // the scratch copy: a failed read leaves it half-read, for a caller that
    // then drops it (a window reading its buttons).
    void ReadNew(platform::BinaryReader& file);
    // The same for the buttons of one owner read in turn: a button that
    // looks like the one read before it shares its look.
    void ReadNew(platform::BinaryReader& file, const classMxButton* previous);

private:
    // The stored values that most buttons set for themselves; the caption
    // is held apart, so that no padding comes between the members.
    // Default-constructed they are a new button's.
    struct Values
    {
        qint16 DownImage = -1;
        qint16 FontName = -1;
        qint16 Height = 0;
        qint16 Id = 0;
        qint16 Left = 600;
        qint16 top = 0;
        qint16 UpImage = -1;
        qint16 Width = 0;
        bool CaptionAsPreview = false;
        bool CaptionAsTip = false;
    };
    // The look: colours, border, faces, font style, effects and the
    // sub-records, which most buttons keep as a new button has them or share
    // with the buttons beside them. Held once for all the buttons that have
    // it alike, and copied for a button at its first change.
    struct Look;

    // The owner's lists and folder: buttons given the same share one set.
    struct Names
    {
        std::shared_ptr<common::classRefCntArray> files;
        std::shared_ptr<common::classRefCntArray> fonts;
        QString docPath;
        bool operator==(const Names&) const = default;
    };
    // What a button shown on a stage holds, made when it is first shown.
    struct RunState;

    template<typename Self, typename LookOf, typename IO>
    static void Fields(Self& self, LookOf& look, IO&& io);
    // The links as they stand, in place or in the collection.
    std::span<const std::shared_ptr<classMxLink>> Links() const;
    const MxLinks& MakeLnk() const;
    // Gives the button a collection of its own (links null: a new one).
    void SetLnk(MxLinks links);
    // Appends links read or given: alone while the button has none and takes
    // one, else in the collection.
    void AppendLinks(const MxLinkCollection& links);
    // No lists and no folder: a button that no owner has taken.
    static const std::shared_ptr<const Names>& NoNames();
    void SetNames(Names names);
    RunState& Run();
    // Values and sub-records of another button, indexes as they stand.
    void CopyStored(const classMxButton& source);
    const Look& look() const;
    // The look to change: this button's own, copied first while shared.
    Look& EditLook();
    // Takes a look read or copied from elsewhere: shared where that is safe.
    // like: a look that may be shared instead when it equals source.
    void TakeLook(const Look& source, const QExplicitlySharedDataPointer<Look>* like);
    qint16 KeptIndex(qint16 sourceIndex, const std::shared_ptr<common::classRefCntArray>& sourceList,
                     const std::shared_ptr<common::classRefCntArray>& ownList) const;
    QString PicturePath(qint16 index, const char* member) const;
    void SetPicture(qint16& index, const QString& path, const char* member);

    platform::fx::FxShape* ViewerShape() const;
    void DrawBorderHidden(platform::fx::FxShape& shape) const;
    void DrawPicture(platform::fx::FxShape& shape, qint16 index) const;
    void DrawFace(platform::fx::FxShape& shape, qint32 style, qint32 colour,
                  const classGradient& gradient) const;
    int ShadowX() const;
    int ShadowY() const;
    void HoverTick(int counter, const QString& keptCaption);
    void StopLoopedEffect();

    // Ordered so that the button fits a small heap block.
    QString m_Caption;
    QExplicitlySharedDataPointer<Look> m_look;
    // m_Lnk once made (m_LnkMade), else m_lone: the one link or null.
    union {
        mutable MxLinks m_Lnk;
        mutable std::shared_ptr<classMxLink> m_lone;
    };
    std::shared_ptr<const Names> m_names;
    std::unique_ptr<RunState> m_run;
    common::classCountry m_Country;
    Values m_v;
    mutable bool m_Modified = false; // both record directions clear it
    mutable bool m_LnkMade = false;
};

} // namespace model
