/*
 * Holds an object's place, size and limits and carries them through the position and size dialog.
 * ShowDialog converts the twips to pixels, keeps a copy of what it showed, and afterwards takes
 * back only the values that differ from that copy. The limit setters share one check that refuses
 * negative values.
 */
#include "editor/shell/classSize.h"

#include "editor/shell/EditorDialogOpener.h"

#include "common/Utility.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"

namespace editor {

using platform::ScreenMetrics;

namespace {

// Negative values are refused under the dialog's name; the old value stays.
void SetIfNotNegative(qint16& member, qint16 value, const char* name)
{
    // Zero passes: for a maximum it selects the default that MaxWidth() and MaxHeight() return.
    if (value < 0) {
        common::Utility::ReportError(QStringLiteral("frmSize.") + QLatin1String(name)
                                         + QStringLiteral(": valore non corretto"),
                                     false);
        return;
    }
    member = value;
}

qint16 Round(double value)
{
    return qint16(platform::RoundHalfEven(value));
}

} // namespace

void classSize::setMinWidth(qint16 twips)
{
    SetIfNotNegative(m_MinWidth, twips, "MinWidth");
}

void classSize::setMinHeight(qint16 twips)
{
    SetIfNotNegative(m_MinHeight, twips, "MinHeight");
}

void classSize::setMaxWidth(qint16 pixels)
{
    SetIfNotNegative(m_MaxWidth, pixels, "MaxWidth");
}

void classSize::setMaxHeight(qint16 pixels)
{
    SetIfNotNegative(m_MaxHeight, pixels, "MaxHeight");
}

void classSize::setOriginalWidth(qint16 pixels)
{
    SetIfNotNegative(m_OriginalWidth, pixels, "OriginalWidth");
}

void classSize::setOriginalHeight(qint16 pixels)
{
    SetIfNotNegative(m_OriginalHeight, pixels, "OriginalHeight");
}

void classSize::ShowDialog()
{
    // Cleared first, so a cancelled dialog, or a program without one, leaves it false.
    m_Modified = false;
    if (EditorDialogOpener* opener = EditorDialogs()) {
        const double tx = ScreenMetrics::TwipsPerPixelX();
        const double ty = ScreenMetrics::TwipsPerPixelY();
        SizeDialog dialog;
        dialog.MinWidth = Round(m_MinWidth / tx);
        // Read through the getter, so an unset maximum reaches the dialog as 1280 and not as 0.
        dialog.MaxWidth = MaxWidth();
        dialog.MinHeight = Round(m_MinHeight / ty);
        dialog.MaxHeight = MaxHeight();
        dialog.Left = Round(m_Left / tx);
        dialog.Width = Round(m_Width / tx);
        dialog.Top = Round(m_top / ty);
        dialog.Height = Round(m_Height / ty);
        dialog.SaveLeft = m_stored.left;
        dialog.SaveTop = m_stored.top;
        dialog.SaveWidth = m_stored.width;
        dialog.SaveHeight = m_stored.height;
        // One side other than 0 is enough to recall a stored place, while the original size needs
        // both.
        dialog.RecallEnabled = m_stored.width != 0 || m_stored.height != 0;
        dialog.LeftEnabled = LeftEnabled;
        dialog.TopEnabled = TopEnabled;
        dialog.WidthEnabled = WidthEnabled;
        dialog.HeightEnabled = HeightEnabled;
        dialog.OriginalEnabled = m_OriginalWidth != 0 && m_OriginalHeight != 0;
        if (dialog.OriginalEnabled) {
            dialog.OriginalWidth = m_OriginalWidth;
            dialog.OriginalHeight = m_OriginalHeight;
        }
        const SizeDialog shown = dialog;
        const bool ok = opener->ShowSize(dialog);
        // The stored slot comes back even when the dialog is cancelled; only place and size depend
        // on OK.
        m_stored = StoredPlace{dialog.SaveLeft, dialog.SaveTop, dialog.SaveWidth, dialog.SaveHeight};
        if (ok && dialog.Modified) {
            // Only a value the user changed comes back, through whole
            // pixels; one left as it was shown keeps its twips, so that OK
            // without a change changes nothing.
            const auto take = [this](qint16 now, qint16 was, double perPixel, qint16& member) {
                // Compared in pixels, as shown. At 15 twips a pixel, 100 twips show as 7: left at
                // 7 the member stays 100, while 8 makes it 120.
                if (now == was)
                    return;
                member = Round(now * perPixel);
                m_Modified = true;
            };
            take(dialog.Left, shown.Left, tx, m_Left);
            take(dialog.Width, shown.Width, tx, m_Width);
            take(dialog.Top, shown.Top, ty, m_top);
            take(dialog.Height, shown.Height, ty, m_Height);
        }
    }
    // Runs on every path, also when no dialog was opened, so a caller must set its restrictions
    // again before each call.
    LeftEnabled = TopEnabled = WidthEnabled = HeightEnabled = true;
}

} // namespace editor
