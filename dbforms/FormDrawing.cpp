/*
 * Carries the settings of model objects over to the FX controls that draw them, and loads their
 * pictures. The Apply functions only set properties; pictures come separately, through
 * LoadObjectPicture for files or DecodePicture for bytes from a database. Pixel offsets are scaled
 * and floored by IntPart, twips are rounded by Scaled, and band widths go through BandWidth.
 * Reading and decoding report failure by throwing platform::Error, which LoadObjectPicture turns
 * into a message box and false.
 */
#include "dbforms/FormDrawing.h"

#include "model/classFxBorder.h"
#include "model/TypingFrame.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"

#include "common/classCountry.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxShape.h"
#include "platform/imaging/ForeignPicture.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/PictureFile.h"
#include "platform/ui/Prompt.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

namespace dbforms::FormDrawing {

namespace {

namespace imaging = platform::imaging;

// Band widths at the scale; a band keeps at least one pixel.
int BandWidth(int pixels, double s)
{
    // At s = 0.5 a band of 5 pixels gives 2.5 and so 2; one of 1 gives 0.5, floored to 0 and
    // raised to 1.
    const int width = IntPart(s * pixels);
    return width == 0 ? 1 : width;
}

// A font the control refuses (not installed) leaves the control's own.
void SetFontName(platform::fx::FxControl& control, const QString& name)
{
    try {
        control.setFontName(name.trimmed());
    } catch (const platform::Error&) {
    }
}

} // namespace

int IntPart(double value)
{
    // floor goes down for negative values too, where a bare cast would go towards zero: an offset
    // of -3 at scale 0.5 is -1.5 and becomes -2, not -1.
    return static_cast<int>(std::floor(value));
}

int Scaled(int twips, double s)
{
    // Halves go to the even neighbour: at s = 0.5, 5 twips give 2.5 and so 2, while 7 give 3.5 and
    // so 4.
    return static_cast<int>(platform::RoundHalfEven(twips * s));
}

void ApplyBands(platform::fx::FxControl& control, const model::classFxBorder& border, double s)
{
    // Relief and gradient go to the bands apart, as the slide view sets
    // them: one code of both (gradient * 2 + relief) would draw a single
    // gradient as a raised band.
    control.setBInnerColor1(border.InnerColor1());
    control.setBInnerColor2(border.InnerColor2());
    control.setBInnerRelief(border.InnerStyle());
    control.setBInnerGrad(border.InnerGrad());
    // BandWidth raises a stored width of 0 to 1 as well, so a width of 0 does not switch off the
    // inner or the outer band. The plain band below treats 0 apart and keeps it.
    control.setBInnerWidth(BandWidth(border.InnerWidth(), s));
    control.setBorderColor(border.BorderColor());
    // Scaled down, a band of one pixel keeps it (a field's outline in the
    // preview).
    control.setBorderWidth(border.BorderWidth() != 0 ? BandWidth(border.BorderWidth(), s) : 0);
    // The plain band is drawn whenever it has a width.
    control.setBorderStyle(border.BorderWidth() != 0 ? 1 : 0);
    control.setBOuterColor1(border.OuterColor1());
    control.setBOuterColor2(border.OuterColor2());
    control.setBOuterRelief(border.OuterStyle());
    control.setBOuterGrad(border.OuterGrad());
    control.setBOuterWidth(BandWidth(border.OuterWidth(), s));
}

void ApplyEffect(platform::fx::FxControl& control, const model::classFxEffect& effect)
{
    control.setMEffect(effect.MEffect());
    control.setMGrain(effect.MGrain());
    control.setMDelay(effect.MDelay());
    // Without the extended settings the control keeps whatever transition and wand values it
    // already had; nothing here resets them.
    if (!effect.EffectMoreEnabled())
        return;
    control.setDMode(effect.DMode());
    control.setDEffect1(effect.DEffect1());
    control.setDEffect2(effect.DEffect2());
    control.setDEffect3(effect.DEffect3());
    // The control has a separate switch for this effect; the model expresses the same with a
    // TEffect of 0.
    control.setTEnabled(effect.TEffect() != 0);
    control.setTEffect(effect.TEffect());
    control.setTGrain(effect.TGrain());
    control.setTDelay(effect.TDelay());
    // With style 0 the first gradient colour serves as the plain background colour, and the
    // gradient properties are left alone.
    if (effect.TStyle() == 0) {
        control.setTBackColor(effect.TGColor1());
    } else {
        control.setTGColor1(effect.TGColor1());
        control.setTGColor2(effect.TGColor2());
        control.setTGSteps(effect.TGSteps());
        control.setTGStyle(effect.TGStyle());
    }
    control.setTStyle(effect.TStyle());
    control.setWand(effect.WandEnabled());
    // A width of 0 or less is raised to 1 before it reaches the control.
    control.setWandWidth(effect.WandWidth() > 0 ? effect.WandWidth() : 1);
    control.setWandColor(effect.WandColor());
}

void ApplyShape(platform::fx::FxShape& control, const model::classMxObjShape& shape, double s)
{
    try {
        // The line kind exists only in the model, so it is mapped to 0 before the call. Any other
        // number the control refuses ends at 0 too, through the catch.
        control.setShape(shape.Shape() == model::classMxObjShape::kLineShape ? 0 : int(shape.Shape()));
    } catch (const platform::Error&) {
        control.setShape(0);
    }
    // The outline width is passed on unscaled; in this function only the shadow offsets follow s.
    control.setBorderWidth(shape.BorderWidth());
    control.setBorderStyle(shape.BorderWidth() != 0 ? 1 : 0);
    control.setBorderColor(shape.BorderColor());
    // The model's 0 becomes the control's 2, and every other value becomes 0.
    control.setFillStyle(shape.FillStyle() == 0 ? 2 : 0);
    control.setSurroundColor(shape.SurroundColor());
    control.setBackColor(shape.BackColor());
    control.setGColor1(shape.Gradient().StartColor());
    control.setGColor2(shape.Gradient().EndColor());
    control.setGSteps(shape.Gradient().Steps());
    control.setGStyle(shape.Gradient().Style());
    control.setBackStyle(shape.BackStyle());
    // The picture shows only with back style 5. Loading it is a separate step, so this flag alone
    // displays nothing new.
    control.setPictureVisible(shape.BackStyle() == 5);
    control.setShadowColor(shape.ShadowColor());
    control.setShadowDropX(IntPart(shape.ShadowDropX() * s));
    control.setShadowDropY(IntPart(shape.ShadowDropY() * s));
    control.setShadowStyle(shape.ShadowVisible() ? 1 : 0);
}

void ApplyText(platform::fx::FxLabel& control, const model::classMxObjText& text, double s, int language)
{
    control.setCaption(common::classCountry::FilterText(text.Text(), language));
    control.setFontBold(text.FontBold());
    control.setFontItalic(text.FontItalic());
    control.setFontStrikethru(text.FontStrikethru());
    control.setFontUnderline(text.FontUnderline());
    SetFontName(control, text.FontName());
    // The size stays fractional: 9 at s = 0.5 is passed as 4.5. Height and width below are rounded
    // to whole numbers instead, halves to even.
    control.setFontSize(text.FontSize() * s);
    control.setForeColor(text.FontColor());
    control.setFont3D(text.Font3D());
    control.setFontDropX(IntPart(text.FontDropX() * s));
    control.setFontDropY(IntPart(text.FontDropY() * s));
    control.setFontOutlineColor(text.FontOutlineColor());
    // The horizontal drop serves twice, as the x offset and as the block size: a drop of 5 at s =
    // 0.5 gives 2 for both.
    control.setFontBlockSize(IntPart(text.FontDropX() * s));
    control.setFontShadowColor(text.FontShadowColor());
    control.setFontScale(text.FontScale());
    control.setFontHeight(int(platform::RoundHalfEven(text.FontHeight() * s)));
    control.setFontWidth(int(platform::RoundHalfEven(text.FontWidth() * s)));
    control.setAlignment(text.Alignment());
    control.setTextX(IntPart(text.TextX() * s));
    control.setTextY(IntPart(text.TextY() * s));
    control.setForeStyle(text.ForeStyle());
    control.setBackStyle(text.BackStyle());
    control.setPictureVisible(text.BackStyle() == 5);
    control.setBackColor(text.BackColor());
    control.setFGColor1(text.ForeGradStartColor());
    control.setFGColor2(text.ForeGradEndColor());
    control.setFGSteps(text.ForeGradSteps());
    control.setFGStyle(text.ForeGradStyle());
    control.setGColor1(text.BackGradStartColor());
    control.setGColor2(text.BackGradEndColor());
    control.setGSteps(text.BackGradSteps());
    control.setGStyle(text.BackGradStyle());
}

void ApplyFrameStyle(platform::fx::FxLabel& frame, qint16 alignment, qint32 backColor, qint32 fontColor,
                     const QString& fontName, double fontSize, bool bold, bool italic, bool strikethru,
                     bool underline)
{
    frame.setAlignment(alignment == 0 ? 0 : 3);
    frame.setBackColor(backColor);
    frame.setFontBold(bold);
    frame.setFontItalic(italic);
    frame.setFontStrikethru(strikethru);
    frame.setFontUnderline(underline);
    SetFontName(frame, fontName);
    // Taken as given: this function has no scale, so a caller drawing at another scale must pass a
    // size already scaled.
    frame.setFontSize(fontSize);
    frame.setForeColor(fontColor);
}

model::classFxBorder FieldBorder(const model::classFxBorder& own)
{
    return model::TypingFrame(own);
}

int BorderTwips(const model::classFxBorder& border)
{
    // The horizontal twips per pixel are used for all sides. At 15 twips per pixel, a border of 4
    // pixels insets the control by 60 twips.
    return model::FramePixels(border) * platform::ScreenMetrics::TwipsPerPixelX();
}

QString FormFile(const QString& folder, const QString& name)
{
    // Trimmed before the test, so that a name of blanks alone gives "" and is not resolved to a
    // path in the folder.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    return platform::AbsoluteSuitePath(trimmed, folder);
}

QImage ReadPictureFile(const QString& suitePath)
{
    return imaging::ReadPicture(suitePath);
}

QImage DecodePicture(const QByteArray& bytes)
{
    QBuffer buffer;
    // The data must be set before open, because QBuffer ignores setData while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Database bytes carry no file name or extension, so the reader has to pick the format from
    // the content.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (!image.isNull())
        return image;
    // The older formats have no reader of Qt's: each is tried by the
    // signature its files begin with, Targa (which has none) last.
    using imaging::ForeignFormat;
    for (const ForeignFormat format :
         {ForeignFormat::Pcx, ForeignFormat::Dcx, ForeignFormat::Pcd, ForeignFormat::Wmf, ForeignFormat::Tga}) {
        if (imaging::HasForeignSignature(format, bytes))
            return imaging::DecodeForeignPicture(format, bytes, QStringLiteral("LoadBlob"));
    }
    // Reached when Qt cannot read the bytes and no signature matches, as with an empty array that
    // no test accepts.
    throw imaging::MakeImagingError(imaging::ImagingError::DamagedPicture, QStringLiteral("LoadBlob"));
}

QString LoadFailure(const QString& file, const platform::Error& error, bool ofText)
{
    // QChar(10) puts the error number and description on a second line of the message.
    return QStringLiteral("Errore nel caricamento del file: ") + platform::ShownPath(file) + QStringLiteral(".") + QChar(10)
           + QStringLiteral("Errore ") + QString::number(error.number())
           + (ofText ? QStringLiteral(" ( ") : QStringLiteral(" (")) + error.description() + QStringLiteral(").");
}

bool LoadObjectPicture(platform::fx::FxControl& control, const QString& suitePath, bool ofText)
{
    // Cleared first, so that both failing paths below leave no picture from an earlier object on a
    // reused control.
    control.setPicture(QImage());
    // Tested ahead of reading so that a missing file gets its own message, without an error
    // number.
    if (!platform::IsFile(suitePath)) {
        platform::MsgBox(QStringLiteral("Manca il file: ") + platform::ShownPath(suitePath) + QStringLiteral("."),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    try {
        // The file is read before setPicture is entered, so a failed read leaves the control
        // cleared. Only platform::Error is caught; other exceptions pass through.
        control.setPicture(ReadPictureFile(suitePath));
        return true;
    } catch (const platform::Error& error) {
        platform::MsgBox(LoadFailure(suitePath, error, ofText), platform::MsgIcon::Exclamation);
        return false;
    }
}

} // namespace dbforms::FormDrawing
