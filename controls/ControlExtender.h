#pragma once

#include <cmath>

#include <QString>
#include <QVariant>
#include <QWidget>

// What the host form lends every control of the library besides its own
// properties: place and size in twips (15 to a pixel), Visible, the
// ToolTipText, the control's number in a numbered set and its help number,
// and the ambient UserMode that tells a form designer from a running program.
// Header-only on purpose: it carries no state of the library.
namespace mx3d {

class ControlExtender : public QWidget
{
public:
    using QWidget::QWidget;

    static constexpr int kTwipsPerPixel = 15;

    int Left() const { return x() * kTwipsPerPixel; }
    int Top() const { return y() * kTwipsPerPixel; }
    int Width() const { return width() * kTwipsPerPixel; }
    int Height() const { return height() * kTwipsPerPixel; }
    void setLeft(int twips) { move(TwipsToPixels(twips), y()); }
    void setTop(int twips) { move(x(), TwipsToPixels(twips)); }
    void setWidth(int twips) { resize(TwipsToPixels(twips), height()); }
    void setHeight(int twips) { resize(width(), TwipsToPixels(twips)); }

    // The control's own visibility, whether or not its form is shown.
    bool Visible() const { return !isHidden(); }

    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

    // The element's number in a numbered set: the "(n)" that ends the
    // object name of a set's element ("mxtTextField(3)"), else what was set.
    int Index() const
    {
        const QString name = objectName();
        if (name.endsWith(QLatin1Char(')'))) {
            const qsizetype open = name.lastIndexOf(QLatin1Char('('));
            bool ok = false;
            const int number = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
            if (open >= 0 && ok)
                return number;
        }
        return m_index;
    }
    void setIndex(int index) { m_index = index; }

    int WhatsThisHelpID() const { return m_whatsThisHelpId; }
    void setWhatsThisHelpID(int id) { m_whatsThisHelpId = id; }

    // False while a designer edits the form: the nearest window or container
    // with a "UserMode" property decides; without one the program is running.
    bool AmbientUserMode() const
    {
        for (const QWidget* w = this; w; w = w->parentWidget()) {
            const QVariant mode = w->property("UserMode");
            if (mode.isValid())
                return mode.toBool();
        }
        return true;
    }

    // Pixels from twips, halves to the even neighbour (the default rounding
    // mode of the floating-point unit).
    static int TwipsToPixels(double twips)
    {
        return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel));
    }

private:
    int m_index = 0;
    int m_whatsThisHelpId = 0;
};

} // namespace mx3d
