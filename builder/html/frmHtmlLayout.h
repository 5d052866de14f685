#pragma once

#include "editor/dialogs/DialogSupport.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace mx3d {
class MxCoolButton;
} // namespace mx3d

namespace platform {
class ScrollBar;
} // namespace platform

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace runtime {
class MxSlide;
class MxWinImage;
} // namespace runtime

namespace builder {

class JpegPicture;
class classOvd2Html;

// "Impostazioni esportazione": the settings of the HTML export (title,
// picture size and quality, sound and movies, frame layout and sizes, and
// colours), in three tabs.
//
// An instance of its own, never shown, also holds the controls the export
// renders through (MakeRenderers): the stage viewer, the image-window
// viewer, the picture that is resized and written as JPEG, and the
// rich-text control.
class frmHtmlLayout : public editor::PropertyDialog
{
    Q_OBJECT

public:
    explicit frmHtmlLayout(QWidget* parent = nullptr);
    ~frmHtmlLayout() override;

    // Opens the dialog on the exporter's values, the title being the main
    // document's name (without its extension) while the exporter has none;
    // on OK every value goes back into the exporter through its setters.
    // A colour chosen goes into the exporter at once, even when the dialog
    // is then cancelled. True on OK.
    static bool ShowDialog(classOvd2Html& exporter, const QString& mainDocFile);

    // Fills the controls from the exporter; a blank title takes the name.
    void Fill(const classOvd2Html& exporter, const QString& mainDocFile);
    // Copies every value back through the exporter's setters.
    void CopyBack(classOvd2Html& exporter) const;
    // The exporter a chosen colour is set into at once.
    void setExporter(classOvd2Html* exporter) { m_exporter = exporter; }

    // Makes the hidden renderers (once).
    void MakeRenderers();

    QTabWidget* tabProperty;
    QLineEdit* txtHtmlTitle;
    QLineEdit* txtHtmlBackgWidth;
    platform::ScrollBar* vsbHtmlBackgWidth;
    QLineEdit* txtHtmlBackgHeight;
    platform::ScrollBar* vsbHtmlBackgHeight;
    QLineEdit* txtHtmlJpegQuality;
    platform::ScrollBar* vsbHtmlJpegQuality;
    QCheckBox* chkHtmlExportSound;
    QCheckBox* chkHtmlExportMovie;
    mx3d::MxCoolButton* mxcLayout1;
    mx3d::MxCoolButton* mxcLayout2;
    QLabel* Picture2;
    QLineEdit* txtBluWidth;
    platform::ScrollBar* vsbBluWidth;
    QLineEdit* txtWhiteWidth;
    platform::ScrollBar* vsbWhiteWidth;
    QLabel* lblTitleBackColor;
    QLabel* lblTitleFontColor;
    QLabel* lblLinkBackColor;
    QLabel* lblLinkNotVisitedColor;
    QLabel* lblLinkVisitedColor;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // The hidden renderers, null until MakeRenderers.
    runtime::MxSlide* mxsSlide = nullptr;
    runtime::MxWinImage* mxwImage = nullptr;
    JpegPicture* mxmImage = nullptr;
    platform::richtext::ATX32* atxText = nullptr;

private:
    QLineEdit* AddNumber(const QString& name, QWidget* frame, int left, int top, int lowest, int highest, int step,
                         int start, platform::ScrollBar*& bar);
    QLabel* AddSwatch(const QString& name, const QString& caption, QWidget* frame, int top,
                      void (classOvd2Html::*setter)(qint32));

    classOvd2Html* m_exporter = nullptr;
    std::unique_ptr<JpegPicture> m_picture;
};

} // namespace builder
