/*
 * Translates the member numbers of the FX controls into member names, separately for each kind of
 * control. A caller gives a kind and a number, the lookup scans one constant table shared by all
 * controls, and the row it finds carries the name under which FxControl declares that member. The
 * table holds no control state and calls nothing on a control, so reading, setting or running the
 * member is left to whoever asked for the row.
 */
#include "platform/fx/FxMemberTable.h"

namespace platform::fx {

// Hands out the table by reference, so callers share one vector and nothing is copied.
const std::vector<NumberedMember>& NumberedMembers()
{
    using K = FxKind;
    // Built on the first call and constant from then on, so pointers to its rows stay valid until
    // static objects are destroyed at exit. Rows are filled by position: kind, number, member
    // name, description. A number has meaning only together with its kind: 12 is Autosize for a
    // picture but BackStyle for a shape, and ZLevel is 9 for three kinds but 8 for rotating text.
    // Keep each pair of kind and number unique, since a second row with the same pair would never
    // be found. Names must match FxControl's spelling, capitals included. Some rows name actions
    // (Paint, Lock, UnLock) or values without a setter (FXWidth, FXHeight, MouseInside), so a row
    // does not promise that its member can be assigned.
    static const std::vector<NumberedMember> table = {
        // FX picture: backgrounds, image objects, video stills, window frames.
        {K::Picture, 1, "Transparent", "transparency of the picture's key colour"},
        {K::Picture, 9, "ZLevel", "drawing order"},
        {K::Picture, 12, "Autosize", "picture size mode"},
        {K::Picture, 38, "FillGStyle", "gradient style of the fill"},
        {K::Picture, 39, "FillGSteps", "gradient steps of the fill"},
        {K::Picture, 58, "PictureFile", "picture file: a set loads it, \"\" clears"},
        {K::Picture, 59, "MEffect", "main effect, 0 at effect end"},
        {K::Picture, 63, "DMode", "chained effects, 0 at effect end"},
        {K::Picture, 64, "FXEnabled", "effect switch"},
        {K::Picture, 73, "Flipped", "picture turned upside down"},
        {K::Picture, 75, "Reversed", "picture mirrored left to right"},
        {K::Picture, 76, "Rotated", "picture turned a quarter counterclockwise"},
        {K::Picture, 79, "FillColor1", "first fill colour"},
        {K::Picture, 80, "FillColor2", "second fill colour"},
        {K::Picture, 81, "TransparentColor", "key colour"},
        {K::Picture, 83, "TEffect", "text effect, 0 at effect end"},
        {K::Picture, 84, "FillEnabled", "the fill is painted"},
        {K::Picture, 85, "FillBehind", "the fill is painted behind the picture too"},
        {K::Picture, 87, "FillMode", "fill mode: 8 colour or gradient, 0 none"},
        {K::Picture, 89, "MouseIcon", "custom mouse pointer picture"},
        {K::Picture, 92, "Composed", "takes part in the composition"},
        {K::Picture, 119, "Paint", "repaint"},
        {K::Picture, 125, "Lock", "start a batch of changes"},
        {K::Picture, 126, "UnLock", "end a batch of changes"},
        // FX shape: slide shapes and lines, buttons, text field frames.
        {K::Shape, 9, "ZLevel", "drawing order"},
        {K::Shape, 10, "BackColor", "face colour"},
        {K::Shape, 12, "BackStyle", "face style"},
        {K::Shape, 13, "ShadowStyle", "shadow visible"},
        {K::Shape, 18, "MEffect", "main effect, 0 at effect end"},
        {K::Shape, 22, "DMode", "chained effects, 0 at effect end"},
        {K::Shape, 26, "ShadowColor", "shadow colour"},
        {K::Shape, 27, "ShadowDropX", "shadow offset across"},
        {K::Shape, 28, "ShadowDropY", "shadow offset down"},
        {K::Shape, 29, "BorderWidth", "border width"},
        {K::Shape, 30, "BorderColor", "border colour"},
        {K::Shape, 36, "Shape", "outline (100 becomes 0)"},
        {K::Shape, 37, "BorderStyle", "border on"},
        {K::Shape, 44, "FXEnabled", "effect switch"},
        {K::Shape, 47, "GStyle", "gradient style"},
        {K::Shape, 48, "GColor2", "gradient end colour"},
        {K::Shape, 49, "GColor1", "gradient start colour"},
        {K::Shape, 50, "GSteps", "gradient steps"},
        {K::Shape, 53, "Picture", "picture"},
        {K::Shape, 57, "MouseInside", "last mouse position inside the drawn outline"},
        {K::Shape, 70, "TEffect", "text effect, 0 at effect end"},
        {K::Shape, 88, "FillStyle", "fill: 2 paints the surround colour outside the outline"},
        {K::Shape, 89, "PictureVisible", "picture shown"},
        {K::Shape, 106, "MouseIcon", "custom mouse pointer picture"},
        {K::Shape, 109, "SurroundColor", "colour outside the outline"},
        {K::Shape, 152, "Paint", "repaint"},
        {K::Shape, 161, "Lock", "start a batch of changes"},
        {K::Shape, 162, "UnLock", "end a batch of changes"},
        // FX label: texts, moving texts, animation frames.
        {K::Label, 9, "ZLevel", "drawing order"},
        {K::Label, 55, "PictureFile", "picture file of the first frame"},
        {K::Label, 57, "FXWidth", "natural picture width in twips"},
        {K::Label, 58, "FXHeight", "natural picture height in twips"},
        {K::Label, 67, "Transparent", "transparency of the picture's key colour"},
        {K::Label, 73, "PictureVisible", "picture shown"},
        {K::Label, 81, "MouseIcon", "custom mouse pointer picture"},
        {K::Label, 84, "MEffect", "main effect, 0 at effect end"},
        {K::Label, 86, "TEffect", "text effect, 0 at effect end"},
        {K::Label, 90, "DMode", "chained effects, 0 at effect end"},
        {K::Label, 103, "FXEnabled", "effect switch"},
        {K::Label, 108, "TransparentColor", "key colour"},
        {K::Label, 147, "Paint", "repaint"},
        {K::Label, 156, "Lock", "start a batch of changes"},
        {K::Label, 157, "UnLock", "end a batch of changes"},
        // FX rotating text.
        {K::RotText, 8, "ZLevel", "drawing order"},
        {K::RotText, 18, "MEffect", "main effect, 0 at effect end"},
        {K::RotText, 22, "DMode", "chained effects, 0 at effect end"},
        {K::RotText, 38, "FXEnabled", "effect switch"},
        {K::RotText, 53, "TEffect", "text effect, 0 at effect end"},
        {K::RotText, 99, "MouseIcon", "custom mouse pointer picture"},
        {K::RotText, 137, "Paint", "repaint"},
        {K::RotText, 145, "Lock", "start a batch of changes"},
        {K::RotText, 146, "UnLock", "end a batch of changes"},
    };
    return table;
}

// Returns a pointer into the shared table, which the caller must not delete, or null when that
// kind has no such number. Test for null before reading the row.
const NumberedMember* FindNumberedMember(FxKind kind, int number)
{
    // A linear scan in table order that needs both fields to match: Label with 58 passes over the
    // picture's PictureFile row, which has the same number, and stops at FXHeight. Row order
    // therefore affects only the length of the search while the pairs are unique.
    for (const NumberedMember& m : NumberedMembers())
        if (m.kind == kind && m.number == number)
            return &m;
    // Reached also by a number that exists only for another kind: RotText with 9 ends here,
    // although 9 is ZLevel elsewhere.
    return nullptr;
}

} // namespace platform::fx
