#pragma once

#include "platform/richtext/ATXLibrary.h"
#include "platform/ui/ControlArray.h"
#include "common/DialogForm.h"

#include <QImage>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace platform {
class ScrollBar;
} // namespace platform

namespace text {

// "Stampa": the page range and the four margins (centimetres, shown and
// read as "1,50" whatever the machine's locale), a preview of one page at
// 1:4.5 with margin guides and a full-size view, and printing on the
// program's printer. The printer's geometry is read when the window loads.
class frmPrint : public common::DialogForm
{
    Q_OBJECT

public:
    // Scale of the page picture.
    static constexpr double kScale = 4.5;

    explicit frmPrint(QWidget* parent = nullptr);

    // Raises each margin below its printer minimum (or below 0) to it and
    // writes every margin again with two decimals.
    void CheckMargins();
    // The margins into the print settings; False, after telling so and with
    // the box in the focus, when they leave less than 1 cm of width or height.
    bool ReadPrintSettings();
    // Renders the settings' first page into the preview.
    void ShowPreviewPage();

    // A margin as the window shows it ("1,50") and reads it.
    static QString FormatCm(double centimetres);
    static double ReadCm(const QString& text);

    const platform::richtext::PageParams& Geometry() const { return m_page; }
    const QImage& FullPage() const { return m_fullPage; }

    mx3d::MxPanel* mxpPanel;
    QGroupBox* Frame1;
    platform::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
    QLineEdit *Text1, *Text2;
    QGroupBox* Frame2;
    QLineEdit *Text3, *Text4, *Text5, *Text6;
    QPushButton *cmdPrint, *cmdCancel, *btnView, *cmdSetup, *cmdFit;
    QGroupBox* fraPreview;
    QPushButton *cmdPrev, *cmdNext;
    QLabel* Label7;
    QFrame* PageView;
    QFrame *Shape1, *Shape2;
    QLabel* picView;
    QLabel* hiddenPic;
    platform::ScrollBar *HScroll1, *VScroll1;
    QFrame *Picture1, *Picture2, *Picture3, *Picture4;

protected:
    void OnActivate() override;

private:
    // The number typed into "a:"; -1 (the end of the text) when blank.
    int LastTyped() const;
    // The file of the text printed (a suite path); "" for a new text.
    QString PrintedFile() const;
    void TakeRange();
    void Preview();
    void Print();
    void Fit();
    void ShowFullSize(bool show);
    void PlaceFullSize();
    // Sets the from or to box, gives it the focus, and beeps.
    void Correct(QLineEdit* box, const QString& text);
    void SelectWhole(QLineEdit* box);

    platform::richtext::PageParams m_page;
    int m_rightBorder = 0;  // unprintable border on the right, twips
    int m_bottomBorder = 0; // at the bottom
    QImage m_fullPage;      // the page rendered at full size (hiddenPic)
    QPoint m_pressed;       // where the page picture was pressed, twips
};

} // namespace text
