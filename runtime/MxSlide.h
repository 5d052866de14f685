#pragma once

#include "model/classMxButton.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"

#include "common/classCountry.h"
#include "controls/MxTextField.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxRotText.h"
#include "platform/fx/FxShape.h"
#include "platform/fx/FxVideo.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ScreenPointer.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace model {
class ModelObject;
class SlideObject;
class classMxObjAnimation;
class classMxObjBackg;
class classMxObjVideo;
class classPlyDocument;
} // namespace model

namespace runtime {

class MxSound;
class StageButtons;
class StageDragDrop;
class StageMedia;

// The stage viewer: shows a slide as the stage of a node (the background
// window of every node), as the file dialog's slide preview, as a printed or
// exported slide, and as the slide-show program's slide.
//
// Show builds the slide object by object: each object gets a viewer control
// of its kind, then appears with its entrance effect, movement or animation,
// its sound and its wait. The objects stand on the composing backdrop
// pgsBack, which keeps what is drawn so far as its picture, so that later
// objects with transparency or effects draw over it; hDib gives that picture
// without a screen. Videos and the text fields' input boxes stand above the
// backdrop, outside its picture. When the objects are in place the window's
// buttons and text fields appear (the program's variant may leave them out),
// and draggable objects take part in the slide's drag-and-drop quiz.
//
// The viewer talks to its owner through its members and its signals only.
// Show and its waits let events run; Abort and ButtonMouseClicked are the
// ways in while it runs, and Busy keeps the objects' and buttons' mouse
// handlers out. Places and sizes are twips of the stage; file names of the
// slide are found in FileFolder, or in the program's current folder.
class MxSlide : public QWidget
{
    Q_OBJECT

public:
    // The mime type of a favourite button dragged onto the stage; the data
    // is the number of the button's control in the palette, as text.
    static const QString kFavouriteButtonMime;

    explicit MxSlide(QWidget* parent = nullptr);
    ~MxSlide() override;

    // --- parts: every numbered set's element 0 is made hidden with the control
    platform::backdrop::Backdrop* pgsBack;
    platform::fx::FxPicture* fxiBackg;
    platform::ControlArray<platform::fx::FxPicture> fxiImage{QStringLiteral("fxiImage")};
    platform::ControlArray<platform::fx::FxShape> fxsShape{QStringLiteral("fxsShape")};
    platform::ControlArray<platform::fx::FxLabel> fxtText{QStringLiteral("fxtText")};
    platform::ControlArray<platform::fx::FxRotText> fxrRotatText{QStringLiteral("fxrRotatText")};
    platform::ControlArray<platform::fx::FxLabel> fxtMovingText{QStringLiteral("fxtMovingText")};
    platform::ControlArray<platform::fx::FxLabel> fxtAnimation{QStringLiteral("fxtAnimation")};
    platform::ControlArray<platform::backdrop::AnimatedButton> rivAnimation{QStringLiteral("rivAnimation")};
    platform::ControlArray<platform::fx::FxPicture> fxiVideo{QStringLiteral("fxiVideo")};
    platform::ControlArray<platform::fx::FxVideo> fxvVideo{QStringLiteral("fxvVideo")};
    platform::ControlArray<platform::fx::FxShape> fxsButton{QStringLiteral("fxsButton")};
    platform::ControlArray<platform::fx::FxShape> fxsTextField{QStringLiteral("fxsTextField")};
    platform::ControlArray<mx3d::MxTextField> mxtTextField{QStringLiteral("mxtTextField")};
    // The pointer while the slide waits for a click, and over draggable
    // objects: read when first needed, not with every stage.
    static const QImage& WaitClickPicture();
    static const QImage& MoveObjPicture();

    // --- members
    // Current language (classCountry code).
    void setCountry(qint32 code) { m_Country.setCurrent(code); }
    qint32 Country() const { return m_Country.Current(); }
    void setButtons(const model::MxButtons& buttons) { m_Buttons = buttons; }
    const model::MxButtons& Buttons() const { return m_Buttons; }
    void setTextFields(const model::MxTextFields& fields) { m_TextFields = fields; }
    const model::MxTextFields& TextFields() const { return m_TextFields; }
    // Played on every button release; "" for none.
    void setButtonSound(const QString& file) { m_ButtonSound = file; }
    const QString& ButtonSound() const { return m_ButtonSound; }
    // Pointer file of the buttons; "" for their standard pointer.
    void setButtonPointer(const QString& file) { m_ButtonPointer = file; }
    const QString& ButtonPointer() const { return m_ButtonPointer; }
    void setMxSound(MxSound* engine);
    MxSound* Sound() const;
    // The folder of the slide's relative file names; "" the program's current
    // folder.
    void setFileFolder(const QString& folder) { m_FileFolder = folder; }
    const QString& FileFolder() const { return m_FileFolder; }

    void setWinEnabled(bool enabled) { QWidget::setEnabled(enabled); }
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled) { QWidget::setEnabled(enabled); }
    // The backdrop's own Enabled: while it is False no object can be dragged
    // (and nothing on the backdrop takes the mouse).
    bool EnableDragObject() const;
    void setEnableDragObject(bool enabled);

    // All buttons (id -1) or the one with that Id; hidden prepares them for
    // an entrance in order.
    void ShowButtons(bool hidden, int buttonId = -1);
    // With inputBoxes every text field gets its input box; otherwise the
    // frames of all fields (id -1) or of the one with that Id are drawn.
    void ShowTextFields(bool inputBoxes, bool playMode, int fieldId = -1);

    // Every draggable object that is checked lies on a target.
    bool CompositionIsCorrect() const;
    // "0", or "1|description|right score|wrong score" for a question slide.
    const QString& QuestionData() const { return m_QuestionData; }

    void setButtonMouseClicked(bool value);
    void setAbort(bool value);
    bool Busy() const { return m_Busy; }

    // Gives a control the entrance effect of the object's record, as the
    // stage does for every object it shows and the order dialog's preview
    // for its own controls. The control is armed (FXEnabled) only when
    // effects are played and the record has an effect to play.
    static void ApplyEffect(const model::SlideObject& object, platform::fx::FxControl& element, bool playEffects);
    // Plays one object's effect again (the slide editor).
    void EffectPreview(const std::shared_ptr<model::ModelObject>& object);
    // The backdrop's composed picture.
    QImage hDib();
    // Stops every animation and video.
    void StopAll();
    // Shows the slide; the scaling multiplies every place, size and font.
    void Show(const std::shared_ptr<model::classPlyDocument>& slide, bool playEffects, bool playSounds, float scaling);
    // Shows or updates one object; without an order it goes above every
    // viewer in use.
    void ShowObj(const std::shared_ptr<model::ModelObject>& object, bool hidden, bool setOrder, bool playEffects,
                 float scaling, std::optional<int> order = std::nullopt);
    // The backdrop's composition on or off; redraw brings it up to date.
    void UpdateBackg(bool on, bool redraw = false);
    // Empties the stage; loaded controls stay for the next slide.
    void Clear(bool hideBackground);
    // The control that shows the object, or null (reported).
    QWidget* GetObjViewer(const std::shared_ptr<model::ModelObject>& object);

    // Place and size in twips of the parent.
    int Left() const { return m_Left; }
    int top() const { return m_top; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    void Move(int left, int top, int width, int height);
    void setWidth(int twips);
    void setHeight(int twips);

signals:
    void Status(int percentage);
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and
    // y twips of the part that received them.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void KeyDown(int keyCode, int shift);
    void DblClick();
    void TextFieldClick(std::shared_ptr<model::classMxTextField> field);
    // A favourite button dropped at x, y (twips).
    void DragDrop(int sourceIndex, double x, double y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class StageButtons;
    friend class StageDragDrop;
    friend class StageMedia;

    // The seven object sets whose elements in use are counted.
    enum ViewerSet { Images, Shapes, Texts, MovingTexts, RotatingTexts, Animations, Videos, kViewerSets };

    template<class W>
    struct Taken
    {
        W* element = nullptr;
        int number = -1;
    };
    template<class W>
    Taken<W> TakeElement(platform::ControlArray<W>& set, ViewerSet counted, int index);
    template<class W>
    int FindNumber(const platform::ControlArray<W>& set, ViewerSet counted, int index) const;
    template<class W>
    W* FindElement(const platform::ControlArray<W>& set, ViewerSet counted, int index) const;
    template<class W>
    // Element 0 is made now, or with firstOnFirstUse when first asked for.
    void MakeSet(platform::ControlArray<W>& set, QWidget* parent, const std::function<void(W*, int)>& watch,
                 bool firstOnFirstUse = false);
    void MakeParts();
    void WatchObject(platform::fx::FxControl* element);
    void WatchKeys(QWidget* widget);

    // The steps of ShowObj by kind.
    void ShowBackgroundObject(model::classMxObjBackg& background, bool playEffects, float scaling);
    void ShowKindObject(const std::shared_ptr<model::SlideObject>& object, bool hidden, bool setOrder,
                        bool playEffects, float scaling, int order);
    void ShowAnimationObject(model::classMxObjAnimation& animation, bool hidden, bool setOrder, bool playEffects,
                             float scaling, int order);
    void SetDragState(const std::shared_ptr<model::SlideObject>& object, platform::fx::FxControl& element,
                      const QString& key, int number, bool playEffects, float scaling);
    void PlaceObjectViewer(model::SlideObject& object, platform::fx::FxControl& element, float scaling);
    // Makes a prepared element visible; one shown while the backdrop is
    // hidden comes into view with the others at the first render.
    void Reveal(platform::fx::FxControl& element);
    void RestackObjects();
    int InUseTotal() const;

    // The steps of Show.
    bool NeedsRenderBeforeNext(const std::vector<std::shared_ptr<model::SlideObject>>& objects, int i) const;
    bool RenderComposition(const std::vector<std::shared_ptr<model::SlideObject>>& objects, int last,
                           bool playEffects);
    bool BringIntoView(const std::shared_ptr<model::SlideObject>& object, bool playEffects, float scaling);
    void HideObject(const model::SlideObject& object);
    bool ObjectDelay(const model::SlideObject& object, bool playEffects, bool playSounds, qint16 channel);
    bool RevealButtons(int objectCount);
    // Lets events run until done() holds, Abort is set or the time is up
    // (due on the monotonic clock, -1 for none); false when the stage went.
    bool WaitUntil(const std::function<bool()>& done, qint64 due = -1);
    void Wake();
    // The screen's right edge, where unused controls wait out of sight.
    static int OutOfSight();

    void ApplyGeometry();
    void RaiseMouse(void (MxSlide::*signal)(int, int, double, double), QMouseEvent* event);

    common::classCountry m_Country;
    model::MxButtons m_Buttons;
    model::MxTextFields m_TextFields;
    QString m_ButtonSound;
    QString m_ButtonPointer;
    QPointer<MxSound> m_MxSound;
    QString m_FileFolder;

    bool m_Busy = false;
    bool m_Abort = false;
    bool m_ButtonMouseClicked = false;
    bool m_videoEnded = false;
    // Tells a wait to look again; shared, so that a wait outlives the stage.
    std::shared_ptr<bool> m_wake;
    // Each Show counts one; a run that finds another started inside its
    // waits leaves the stage to it.
    quint64 m_showRun = 0;
    std::array<int, kViewerSets> m_inUse{};
    // The slide shown, for its drag-and-drop settings.
    std::shared_ptr<model::classPlyDocument> m_slide;
    QString m_QuestionData = QStringLiteral("0");
    // The Autosize the background picture shows (4 for a missing picture);
    // -1 before a background.
    int m_backgroundAutosize = -1;
    platform::ScreenPointerState m_keptPointer;
    // The key event last raised, so that one key is raised once.
    struct SeenKey
    {
        const QEvent* event = nullptr;
        quint64 timestamp = 0;
        int key = 0;
    } m_seenKey;

    int m_Left = 0;
    int m_top = 0;
    int m_Width = 0;
    int m_Height = 0;

    std::unique_ptr<StageButtons> m_buttons;
    std::unique_ptr<StageDragDrop> m_drag;
    std::unique_ptr<StageMedia> m_media;
};

} // namespace runtime
