#pragma once

#include "platform/ui/Form.h"

#include <QImage>
#include <QWidget>

class QLabel;

namespace platform::archive {
class MhZip;
}

// The progress window of the install steps: the step's text, the bar with
// its per-cent figure, and the compression control that extracts the
// archives.
namespace installer {

// The bar's box: it keeps what was drawn into it, like a picture box that
// redraws itself.
class PercentBox : public QWidget
{
    Q_OBJECT

public:
    explicit PercentBox(QWidget* parent = nullptr);
    const QImage& Image() const { return m_image; }
    // Draws the bar at the per-cent value (0 to 100).
    void Draw(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
    int m_percent = 0;
};

class frmCopyProgress : public platform::Form
{
    Q_OBJECT

public:
    // The bar's colour, dark blue (0x00BBGGRR 0x00800000).
    static constexpr quint32 kBarColor = 0x00800000;

    // english: the caption becomes the main window's, the label English.
    frmCopyProgress(QWidget* owner, bool english, const QString& englishCaption);

    void setPercentage(int percent);
    int Percentage() const { return m_percent; }
    void setStepText(const QString& text);

    QLabel* lbllabel;
    QLabel* lblDecompress;
    PercentBox* picPercent;
    platform::archive::MhZip* MhZip;

private:
    int m_percent = 0;
};

} // namespace installer
