/*
 * Composes single frames of the numbered picture transitions from an old picture, a new picture
 * and a progress between 0 and 1. The effect number is checked against the table, both pictures
 * are brought to one size and format, and a large switch draws the frame through a Canvas; the two
 * ends are plain copies. A frame depends on its arguments and not on the frame before it, so a
 * player may skip steps. The wand variant adds a coloured edge afterwards or sets the roll of the
 * unrolling effects. Two small functions turn grain and delay into a step count and a run time.
 */
#include "platform/fx/Transitions.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace platform::fx {

namespace {

// Every effect by number, with the text of the effect lists and what it does.
const TransitionInfo kTransitions[kTransitionCount] = {
    {0, " 0 - Nessun effetto", "the new picture at once, without a run", false, true},
    {1, " 1 - A comparsa da sinistra", "wipe from the left edge", true, false},
    {2, " 2 - A comparsa da destra", "wipe from the right edge", true, false},
    {3, " 3 - A comparsa dall'alto", "wipe from the top edge", true, false},
    {4, " 4 - A comparsa dal basso", "wipe from the bottom edge", true, false},
    {5, " 5 - Chiusura verticale", "two wipes from the left and right edges meet at the vertical centre line", true, false},
    {6, " 6 - Apertura verticale", "opens from the vertical centre line towards the left and right edges", true, false},
    {7, " 7 - Chiusura orizzontale", "two wipes from the top and bottom edges meet at the horizontal centre line", true, false},
    {8, " 8 - Apertura orizzontale", "opens from the horizontal centre line towards the top and bottom edges", true, false},
    {9, " 9 - Scorrimento dal basso", "the new picture slides up from below over the old one", false, false},
    {10, "10 - Scorrimento dall'alto", "the new picture slides down from above over the old one", false, false},
    {11, "11 - Spinta dal basso", "the new picture comes up from below and pushes the old one out at the top", false, false},
    {12, "12 - Spinta dall'alto", "the new picture comes down from above and pushes the old one out at the bottom", false, false},
    {13, "13 - Diagonale AS-BD", "diagonal wipe from the top left corner to the bottom right corner", false, false},
    {14, "14 - Diagonale BS-AD", "diagonal wipe from the bottom left corner to the top right corner", false, false},
    {15, "15 - Diagonale AD-BS", "diagonal wipe from the top right corner to the bottom left corner", false, false},
    {16, "16 - Diagonale BD-AS", "diagonal wipe from the bottom right corner to the top left corner", false, false},
    {17, "17 - Doppia diagonale AS-BD", "two diagonal wipes from the top left and bottom right corners meet at the other diagonal", false, false},
    {18, "18 - Doppia diagonale AD-BS", "two diagonal wipes from the top right and bottom left corners meet at the main diagonal", false, false},
    {19, "19 - Diagonale in uscita AS-BD", "opens from the diagonal between the top right and bottom left corners towards the other two", false, false},
    {20, "20 - Diagonale in uscita AD-BS", "opens from the diagonal between the top left and bottom right corners towards the other two", false, false},
    {21, "21 - Diagonale quadrupla", "four diagonal wipes from the corners close on a diamond at the centre", false, false},
    {22, "22 - Espansione", "the new picture grows from the centre to full size", false, false},
    {23, "23 - Compressione", "the old picture shrinks into the centre and uncovers the new one", false, false},
    {24, "24 - Zoom in uscita", "a rectangle of the new picture opens from the centre", false, false},
    {25, "25 - Zoom in entrata", "the new picture closes in from the edges on a shrinking rectangle at the centre", false, false},
    {26, "26 - Angoli ad uscire", "four rectangles grow from the corners", false, false},
    {27, "27 - Linee orizzontali", "single horizontal lines appear interlaced, in a fixed scattered order", false, false},
    {28, "28 - Linee verticali", "single vertical lines appear interlaced, in a fixed scattered order", false, false},
    {29, "29 - Linee oriz. doppio passo", "even rows wipe down, then odd rows follow them down", false, false},
    {30, "30 - Linee vert. doppio passo", "even columns wipe right, then odd columns follow them right", false, false},
    {31, "31 - Linee oriz. doppio passo 2", "even rows wipe down while odd rows wipe up", false, false},
    {32, "32 - Linee vert. doppio passo 2", "even columns wipe right while odd columns wipe left", false, false},
    {33, "33 - Linee casuali", "rows appear in random order", false, false},
    {34, "34 - Veneziana orizzontale", "horizontal slats 32 pixels high open downwards", false, false},
    {35, "35 - Veneziana verticale", "vertical slats 32 pixels wide open to the right", false, false},
    {36, "36 - Doppia veneziana", "horizontal and vertical slats open together into a thickening grid", false, false},
    {37, "37 - Serpentina in entrata", "blocks of 32 pixels appear in a spiral from the edges inwards", false, false},
    {38, "38 - Serpentina in uscita", "blocks of 32 pixels appear in a spiral from the centre outwards", false, false},
    {39, "39 - Blocchi casuali", "blocks of 32 pixels appear in random order", false, false},
    {40, "40 - Scacchiera", "checkerboard: every other 64-pixel cell wipes right, then the cells between", false, false},
    {41, "41 - Venez. doppia verticale", "vertical slats open from their own centre lines", false, false},
    {42, "42 - Venez. doppia orizzontale", "horizontal slats open from their own centre lines", false, false},
    {43, "43 - Venez. quadrupla", "a rectangle grows from the centre of every 64-pixel cell", false, false},
    {44, "44 - Doppia veneziana in uscita", "a diamond grows from the centre of every 64-pixel cell", false, false},
    {45, "45 - Doppia veneziana in entrata", "every 64-pixel cell fills from its border inwards", false, false},
    {46, "46 - Spingi verso il centro oriz.", "the old picture is squeezed to the vertical centre line while the halves of the new one slide in from the sides", false, false},
    {47, "47 - Tira dal centro vert.", "the halves of the new picture emerge from the horizontal centre line and slide up and down", false, false},
    {48, "48 - Spingi verso il centro vert.", "the old picture is squeezed to the horizontal centre line while the halves of the new one slide in from top and bottom", false, false},
    {49, "49 - Tira dal centro oriz.", "the halves of the new picture emerge from the vertical centre line and slide left and right", false, false},
    {50, "50 - Goccia", "a circle grows from the centre", false, false},
    {51, "51 - Cattura schermo", "a capture step: the new picture at once, without a run; in a chain the pass it stands for shows its layers at once", false, true},
    {52, "52 - Scorrimento da destra", "the new picture slides in from the right over the old one", false, false},
    {53, "53 - Scorrimento da sinistra", "the new picture slides in from the left over the old one", false, false},
    {54, "54 - Spinta da destra", "the new picture comes in from the right and pushes the old one out at the left", false, false},
    {55, "55 - Spinta da sinistra", "the new picture comes in from the left and pushes the old one out at the right", false, false},
    {56, "56 - Doppia diag. dal basso", "a chevron rises from the two bottom corners", false, false},
    {57, "57 - Doppia diag. dall'alto", "a chevron descends from the two top corners", false, false},
    {58, "58 - Doppia diag. da destra", "a chevron moves left from the two right corners", false, false},
    {59, "59 - Doppia diag. da sinistra", "a chevron moves right from the two left corners", false, false},
    {60, "60 - Linee casuali dal basso", "rows appear in random order, sweeping from the bottom", false, false},
    {61, "61 - Linee casuali dall'alto", "rows appear in random order, sweeping from the top", false, false},
    {62, "62 - Linee casuali da destra", "columns appear in random order, sweeping from the right", false, false},
    {63, "63 - Linee casuali da sinistra", "columns appear in random order, sweeping from the left", false, false},
    {64, "64 - Blocchi casuali dal basso", "blocks of 32 pixels appear in random order, sweeping from the bottom", false, false},
    {65, "65 - Blocchi casuali dall'alto", "blocks of 32 pixels appear in random order, sweeping from the top", false, false},
    {66, "66 - Blocchi casuali da destra", "blocks of 32 pixels appear in random order, sweeping from the right", false, false},
    {67, "67 - Blocchi casuali da sinistra", "blocks of 32 pixels appear in random order, sweeping from the left", false, false},
    {68, "68 - Venez. circolare oraria", "eight slats round the centre open clockwise, like the spokes of a wheel", false, false},
    {69, "69 - Venez. circolare antioraria", "eight slats round the centre open anticlockwise", false, false},
    {70, "70 - Venez. semicirc. antioraria", "eight slats round the middle of the bottom edge open anticlockwise, at an even pace", false, false},
    {71, "71 - Venez. semicirc. oraria", "eight slats round the middle of the bottom edge open clockwise, at an even pace", false, false},
    {72, "72 - Venez. semicirc. in entrata", "a half circle round the middle of the bottom edge closes in from outside", false, false},
    {73, "73 - Venez. semicirc. in uscita", "a half circle grows from the middle of the bottom edge", false, false},
    {74, "74 - Venez. circolare doppia", "eight slats round the centre open from their middles both ways", false, false},
    {75, "75 - Venez. circolare quadrupla", "sixteen slats round the centre open clockwise", false, false},
    {76, "76 - Scorrimento obliquo AS-BD", "the new picture slides in diagonally from the top left corner", false, false},
    {77, "77 - Scorrimento obliquo AD-BS", "the new picture slides in diagonally from the top right corner", false, false},
    {78, "78 - Scorrimento obliquo BS-AD", "the new picture slides in diagonally from the bottom left corner", false, false},
    {79, "79 - Scorrimento obliquo BD-AS", "the new picture slides in diagonally from the bottom right corner", false, false},
    {80, "80 - Doppio scorrimento oriz.", "the top half of the new picture slides in from the left, the bottom half from the right", false, false},
    {81, "81 - Doppio scorrimento vert.", "the left half of the new picture slides in from the top, the right half from the bottom", false, false},
    {82, "82 - Ruota da sinistra", "the new picture turns in like a door hinged on the left edge", false, false},
    {83, "83 - Ruota da destra", "the new picture turns in like a door hinged on the right edge", false, false},
    {84, "84 - Ruota dall'alto", "the new picture turns down like a flap hinged on the top edge", false, false},
    {85, "85 - Ruota dal basso", "the new picture turns up like a flap hinged on the bottom edge", false, false},
    {86, "86 - Ruota dal centro vert.", "the new picture turns in round the vertical centre line", false, false},
    {87, "87 - Ruota dal centro oriz.", "the new picture turns in round the horizontal centre line", false, false},
    {88, "88 - Chiudi verso il centro vert.", "the old picture is squeezed to the vertical centre line over the new one", false, false},
    {89, "89 - Chiudi verso il centro oriz.", "the old picture is squeezed to the horizontal centre line over the new one", false, false},
    {90, "90 - Serpentina dall'alto", "blocks of 32 pixels appear row by row from the top, each row in the opposite direction of the last", false, false},
    {91, "91 - Serpentina dal basso", "blocks of 32 pixels appear row by row from the bottom, each row in the opposite direction of the last", false, false},
    {92, "92 - Serpentina dal sinistra", "blocks of 32 pixels appear column by column from the left, each column in the opposite direction of the last", false, false},
    {93, "93 - Serpentina dal destra", "blocks of 32 pixels appear column by column from the right, each column in the opposite direction of the last", false, false},
    {94, "94 - Crescita progres. dall'alto", "bands 32 pixels high wipe right, each starting a little after the one above", false, false},
    {95, "95 - Crescita progres. dal basso", "bands 32 pixels high wipe right, each starting a little after the one below", false, false},
    {96, "96 - Crescita progres. da sinistra", "bands 32 pixels wide wipe down, each starting a little after the one on their left", false, false},
    {97, "97 - Crescita progres. da destra", "bands 32 pixels wide wipe down, each starting a little after the one on their right", false, false},
    {98, "98 - Srotolamento dall'alto", "the new picture unrolls downwards from a shaded roll, whose size and colour are the wand's", true, false},
    {99, "99 - Srotolamento dal basso", "the new picture unrolls upwards from a shaded roll, whose size and colour are the wand's", true, false},
    {100, "100 - Srotolamento da sinistra", "the new picture unrolls to the right from a shaded roll, whose size and colour are the wand's", true, false},
    {101, "101 - Srotolamento da destra", "the new picture unrolls to the left from a shaded roll, whose size and colour are the wand's", true, false},
    {102, "102 - Linee vert. da sinistra", "a comb of vertical lines sweeps in from the left, every eighth line ahead", false, false},
    {103, "103 - Linee vert. da destra", "a comb of vertical lines sweeps in from the right, every eighth line ahead", false, false},
    {104, "104 - Linee oriz. dall'alto", "a comb of horizontal lines sweeps in from the top, every eighth line ahead", false, false},
    {105, "105 - Linee oriz. dal basso", "a comb of horizontal lines sweeps in from the bottom, every eighth line ahead", false, false},
    {106, "106 - Chiusura orizzontale 2", "the top and bottom halves of the new picture slide in and meet at the centre", false, false},
    {107, "107 - Apertura orizzontale 2", "the halves of the old picture slide apart up and down over the new one", false, false},
    {108, "108 - Chiusura verticale 2", "the left and right halves of the new picture slide in and meet at the centre", false, false},
    {109, "109 - Apertura verticale 2", "the halves of the old picture slide apart left and right over the new one", false, false},
    {110, "110 - Compressione con linee", "the old picture is squeezed to the horizontal centre line while every fourth row of the new one sweeps in", false, false},
    {111, "111 - Espansione con linee", "the new picture grows from the horizontal centre line while every fourth row of it sweeps in outside", false, false},
    {112, "112 - Incastro linee orizzontali", "even rows of the new picture slide in from the left, odd rows from the right", false, false},
    {113, "113 - Incastro linee verticali", "even columns of the new picture slide in from the top, odd columns from the bottom", false, false},
};

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Edges computed from the same
// value land on the same pixel, which lets neighbouring areas meet without a gap.
int Round(double v) { return int(std::lround(v)); }
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A small fixed generator, so that the "random" effects give the same frame
// for the same progress on every run.
class Lcg
{
public:
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The multiplication
    // spreads small neighbouring seeds, such as the effect numbers passed in here, over the whole
    // state range.
    explicit Lcg(quint32 seed) : m_state(seed * 2654435761u + 12345u) {}
    // The low bits of a generator with a power-of-two modulus repeat after short periods, so the
    // lowest eight are dropped and 24 bits are returned.
    quint32 next() { m_state = m_state * 1664525u + 1013904223u; return m_state >> 8; }
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
private:
    quint32 m_state;
};

// Ranks 0..n-1 in a shuffled order, as a fraction of n.
std::vector<double> ShuffledKeys(int n, quint32 seed)
{
    // keys[v] tells when line or block v appears: it is compared with the progress, and the values
    // run from 0 to (n - 1) / n, so v has its turn before progress reaches 1.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    Lcg rng(seed);
    // A Fisher-Yates shuffle, going down from the last place: place i swaps with a place from 0 to
    // i. With n of 0 or 1 the loop does not run.
    for (int i = n - 1; i > 0; --i)
        std::swap(order[i], order[rng.next() % quint32(i + 1)]);
    std::vector<double> keys(n);
    // This inverts the permutation. If order is {2, 0, 1}, item 2 gets 0, item 0 gets 1/3 and item
    // 1 gets 2/3.
    for (int i = 0; i < n; ++i)
        keys[order[i]] = double(i) / n;
    return keys;
}

// Mirrors the low six bits, so that counting neighbours land far apart: 1 becomes 32, 2 becomes 16
// and 3 becomes 48. Applied to 0 to 63 it gives each of these numbers once, which makes it usable
// as an order of appearance.
int BitReverse6(int v)
{
    int r = 0;
    for (int i = 0; i < 6; ++i)
        r |= ((v >> i) & 1) << (5 - i);
    return r;
}

// The frame being composed: the old picture a, the new picture b, the
// output, and copy helpers that work on whole spans of scan lines.
// The roll of the unrolling effects: its size across and its colour.
struct Roll
{
    int width = kDefaultRollWidth;
    QRgb color = kDefaultRollColor;
};

// Draws into out from two source pictures of the same size. It keeps references to the images and
// a raw pointer into the output, so the three images must outlive it and out must not be
// reallocated or shared while it is in use. The copy helpers clip to the frame, so effects may
// pass edges that lie outside it.
class Canvas
{
public:
    Canvas(const QImage& from, const QImage& to, QImage& out, double t, Roll roll = {})
        : a(from), b(to), W(from.width()), H(from.height()), t(t), roll(roll), m_out(out)
    {
        // bits() detaches a shared image, so the pointer is taken once here, after out has its
        // final size and format, and the rows are then reached without further checks.
        m_bits = out.bits();
        m_bpl = out.bytesPerLine();
    }

    const QImage& a;
    const QImage& b;
    const int W;
    const int H;
    const double t;
    const Roll roll;

    QRgb* Row(int y) { return reinterpret_cast<QRgb*>(m_bits + qsizetype(y) * m_bpl); }
    static const QRgb* Row(const QImage& img, int y) { return reinterpret_cast<const QRgb*>(img.constScanLine(y)); }

    // One copy covers the whole picture, padding included, so src must have the same size and
    // bytes per line as the output.
    void All(const QImage& src) { std::memcpy(m_bits, src.constBits(), size_t(m_bpl) * H); }

    // Copies pixels x0 up to but not including x1 of row y, from the same place in src. Rows
    // outside the frame and reversed or empty ranges copy nothing, which effects use freely: an
    // edge that has not yet entered the frame is simply a negative x1.
    void Span(const QImage& src, int y, int x0, int x1)
    {
        if (y < 0 || y >= H)
            return;
        x0 = std::max(0, x0);
        x1 = std::min(W, x1);
        if (x1 > x0)
            std::memcpy(Row(y) + x0, Row(src, y) + x0, size_t(x1 - x0) * 4);
    }
    // The limits are rounded separately. Two spans that share a fractional limit therefore neither
    // overlap nor leave a pixel between them.
    void SpanF(const QImage& src, int y, double x0, double x1) { Span(src, y, Round(x0), Round(x1)); }

    void Rows(const QImage& src, int y0, int y1)
    {
        for (int y = std::max(0, y0); y < std::min(H, y1); ++y)
            std::memcpy(Row(y), Row(src, y), size_t(W) * 4);
    }

    void Rect(const QImage& src, const QRect& r)
    {
        // A rectangle that misses the frame comes back empty, with its bottom above its top or its
        // right before its left, and then nothing is copied.
        const QRect c = r.intersected(QRect(0, 0, W, H));
        for (int y = c.top(); y <= c.bottom(); ++y)
            Span(src, y, c.left(), c.right() + 1);
    }

    // out(x, y) = src(x - dx, y - dy) inside clip.
    void Shifted(const QImage& src, int dx, int dy, const QRect& clip)
    {
        // The second intersection limits the area to where the shifted picture lies, which keeps y
        // - dy and x - dx inside src. With dx = 480 in a frame 640 wide, output columns 480 to 639
        // read source columns 0 to 159.
        const QRect c = clip.intersected(QRect(0, 0, W, H)).intersected(QRect(dx, dy, W, H));
        for (int y = c.top(); y <= c.bottom(); ++y)
            std::memcpy(Row(y) + c.left(), Row(src, y - dy) + (c.left() - dx), size_t(c.width()) * 4);
    }

    // The whole of src scaled (nearest pixel) into dst, clipped to the frame.
    void Scaled(const QImage& src, const QRect& dst)
    {
        // A picture squeezed to nothing is normal near the ends of a run, and the divisions below
        // need a width and height above zero.
        if (dst.width() <= 0 || dst.height() <= 0)
            return;
        const QRect c = dst.intersected(QRect(0, 0, W, H));
        if (c.isEmpty())
            return;
        // The source column for each output column is worked out once and reused on every row.
        // Shrinking 8 columns to 4 gives source columns 0, 2, 4 and 6. Positions are measured from
        // dst.left(), not from the clipped edge, so clipping does not change the scale.
        m_xmap.resize(c.width());
        for (int x = c.left(); x <= c.right(); ++x)
            m_xmap[x - c.left()] = std::min(W - 1, int((qint64(x - dst.left()) * W) / dst.width()));
        for (int y = c.top(); y <= c.bottom(); ++y) {
            // The product is formed in 64 bits because offset times height could overflow an int
            // for large pictures.
            const int sy = std::min(H - 1, int((qint64(y - dst.top()) * H) / dst.height()));
            const QRgb* s = Row(src, sy);
            QRgb* d = Row(y) + c.left();
            for (int i = 0; i < c.width(); ++i)
                d[i] = s[m_xmap[i]];
        }
    }

    void Path(const QImage& src, const QPainterPath& path)
    {
        // The painter works on the image that m_bits points into. The constructor has already
        // detached that image, so both write to the same pixels.
        QPainter p(&m_out);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Pixels are replaced, transparent ones of a layer too.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setPen(Qt::NoPen);
        // The texture brush starts at the origin of the image, so a pixel inside the path receives
        // the src pixel of the same position.
        p.setBrush(QBrush(src));
        p.drawPath(path);
    }

    // Pixels x0, x0 + step ... of row y below x1.
    void Every(const QImage& src, int y, int x0, int x1, int step, int sourceY)
    {
        if (y < 0 || y >= H || sourceY < 0 || sourceY >= H)
            return;
        // Columns are kept while the row may come from elsewhere in src: a sourceY different from
        // y moves the picture vertically within the chosen columns.
        const QRgb* s = Row(src, sourceY);
        QRgb* d = Row(y);
        for (int x = std::max(0, x0); x < std::min(W, x1); x += step)
            if (x >= 0)
                d[x] = s[x];
    }

    // Whole rows (or columns) of src where on[i] is set.
    void Lines(const QImage& src, const std::vector<char>& on, bool byRows)
    {
        // The vector on needs H entries for rows and W entries for columns. Columns are still
        // walked row by row, which follows the layout of the pixels in memory.
        for (int y = 0; y < H; ++y) {
            if (byRows) {
                if (on[y]) Span(src, y, 0, W);
                continue;
            }
            const QRgb* s = Row(src, y);
            QRgb* d = Row(y);
            for (int x = 0; x < W; ++x)
                if (on[x]) d[x] = s[x];
        }
    }

    // Blocks of size s revealed when key(column, row) < t.
    template <class Key>
    void Blocks(int s, Key key)
    {
        // Counts are rounded up so that a partial block at the right or bottom edge is included: a
        // width of 100 gives 4 blocks of 32, the last one 4 pixels wide after clipping. Blocks not
        // yet due are left alone, so the caller paints the old picture first.
        const int nx = (W + s - 1) / s, ny = (H + s - 1) / s;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                if (key(i, j, nx, ny) < t)
                    Rect(b, QRect(i * s, j * s, s, s));
    }

private:
    QImage& m_out;
    uchar* m_bits;
    qsizetype m_bpl;
    std::vector<int> m_xmap;
};

// For each pixel, where it lies inside its slat: 0 at the slat's start,
// 65535 at its end. A wheel has its slats round the centre, clockwise from
// twelve o'clock; a half wheel round the middle of the bottom edge,
// anticlockwise from three o'clock. Kept for the last size asked.
const std::vector<quint16>& SlatKeys(int slats, int W, int H, bool half = false)
{
    // There are three slots, for the half wheel, for 16 slats and for the other full wheels, so
    // alternating between these kinds does not rebuild the maps. The returned reference shows new
    // contents once the same slot is asked for another size.
    struct Cached { int slats = 0, w = 0, h = 0; std::vector<quint16> keys; };
    static Cached cache[3];
    Cached& c = cache[half ? 2 : slats == 16 ? 1 : 0];
    if (c.slats != slats || c.w != W || c.h != H) {
        c.slats = slats;
        c.w = W;
        c.h = H;
        c.keys.resize(size_t(W) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // The angle as a part of the turn (or half turn) the slats share.
                double a = 0;
                // Half a pixel is added to measure from pixel centres. In the half wheel the
                // height above the bottom edge is then at least 0.5, which keeps the angle between
                // 0 and half a turn.
                if (half) {
                    a = std::atan2(H - (y + 0.5), x + 0.5 - W / 2.0) / M_PI;
                } else {
                    // The sideways distance goes first and the upward distance second, which puts
                    // zero at twelve o'clock and makes the angle grow clockwise. The left half
                    // comes out negative and is moved up by one turn: nine o'clock is -0.25 and
                    // becomes 0.75.
                    a = std::atan2(x + 0.5 - W / 2.0, H / 2.0 - (y + 0.5)) / (2 * M_PI);
                    if (a < 0) a += 1;
                }
                // The fraction is the place within the slat and the whole part, the slat's number,
                // is dropped. With 8 slats, an angle of 0.3 of a turn gives 2.4, so the pixel lies
                // 0.4 into its slat and is stored as 26214.
                const double inSlat = a * slats - std::floor(a * slats);
                c.keys[size_t(y) * W + x] = quint16(std::min(65535.0, inSlat * 65536));
            }
    }
    return c.keys;
}

// Order of blocks in a spiral from the outer ring inwards.
std::vector<double> SpiralKeys(int nx, int ny)
{
    // Keys are k / n in row-major order, k being the place along the spiral. For 3 by 3 blocks the
    // top row gets 0, 1, 2, the right column 3, 4, the bottom row 5, 6, the left column 7 and the
    // centre 8, all divided by 9.
    std::vector<double> keys(nx * ny, 0.0);
    int left = 0, top = 0, right = nx - 1, bottom = ny - 1, k = 0;
    const double n = nx * ny;
    while (left <= right && top <= bottom) {
        for (int i = left; i <= right; ++i) keys[top * nx + i] = k++ / n;
        for (int j = top + 1; j <= bottom; ++j) keys[j * nx + right] = k++ / n;
        // The last ring may be a single row or column. Without this test and the next one, its
        // blocks would be visited again on the way back and get a second, later number.
        if (top < bottom)
            for (int i = right - 1; i >= left; --i) keys[bottom * nx + i] = k++ / n;
        if (left < right)
            for (int j = bottom - 1; j > top; --j) keys[j * nx + left] = k++ / n;
        ++left; ++top; --right; --bottom;
    }
    return keys;
}

// The roll of an unrolling effect: a strip `count` pixels across, shaded like
// a cylinder lit from above, starting at `first` and running the way `dir`
// points. line(k) gives the pixels of the k-th line of the frame the strip
// crosses, span their count.
template <class Line>
void PaintRoll(const Roll& roll, int first, int dir, int limit, Line line)
{
    // A width below 1 still gives a roll of one line.
    const int w = std::max(1, roll.width);
    const int r = qRed(roll.color), g = qGreen(roll.color), b = qBlue(roll.color);
    for (int i = 0; i < w; ++i) {
        const int k = first + dir * i;
        // Lines are visited in one direction, so the first one beyond the frame ends the strip.
        // This also covers a sheet that has reached the far edge, where first itself is already
        // outside.
        if (k < 0 || k >= limit)
            break;
        // Dark at the rims, full in the middle, a highlight a third of the way.
        const double across = (i + 0.5) / w;
        // The shade runs from about 0.45 at the rims to 1 in the middle. The shine peaks at 0.5
        // where across is 0.3 and fades to nothing a sixth of the width to either side.
        const double shade = 0.45 + 0.55 * std::sin(M_PI * across);
        const double shine = std::max(0.0, 1.0 - std::abs(across - 0.3) * 6.0) * 0.5;
        // The channel is darkened first and then moved towards white by the shine. For a roll 10
        // wide and i = 2, across is 0.25, shade about 0.839 and shine 0.35, so a channel of 100
        // goes to 83.9 and ends at 144.
        const auto channel = [&](int c) {
            const double v = c * shade;
            return std::clamp(int(std::lround(v + (255 - v) * shine)), 0, 255);
        };
        line(k, qRgb(channel(r), channel(g), channel(b)));
    }
}

// Draws the frame of effect n for a progress strictly between 0 and 1. The output may still hold
// an earlier frame, so a case has to write the whole of it: most lay down one picture with All and
// draw the other over it, while the rest cover the frame with complementary parts. A new effect
// must do one or the other.
void Compose(int n, Canvas& c)
{
    const QImage& A = c.a;
    const QImage& B = c.b;
    const int W = c.W, H = c.H;
    const double t = c.t;
    // Edges in pixels: tw and th cover the full width and height over the run, hw and hh half of
    // them for effects that work from two sides. At t = 0.25 a frame of 640 by 480 gives tw 160,
    // th 120, hw 80 and hh 60.
    const int tw = Round(t * W), th = Round(t * H);
    const int hw = Round(t * W / 2), hh = Round(t * H / 2);
    // Calls span with each row and the height of its centre as a part of H, so the slanted edges
    // below can be written without regard to the picture's proportions.
    auto rows = [&](auto span) { for (int y = 0; y < H; ++y) span(y, (y + 0.5) / H); };

    switch (n) {
    case 0: c.All(t > 0 ? B : A); return;
    case 1: c.All(A); c.Rect(B, QRect(0, 0, tw, H)); return;
    case 2: c.All(A); c.Rect(B, QRect(W - tw, 0, tw, H)); return;
    case 3: c.All(A); c.Rows(B, 0, th); return;
    case 4: c.All(A); c.Rows(B, H - th, H); return;
    // With an odd width, hw stops at (W - 1) / 2 and the middle column stays old during the run.
    // The plain copy at progress 1 completes it, and the same holds for other effects that work in
    // halves.
    case 5: c.All(A); c.Rect(B, QRect(0, 0, hw, H)); c.Rect(B, QRect(W - hw, 0, hw, H)); return;
    case 6: c.All(A); c.Rect(B, QRect(W / 2 - hw, 0, 2 * hw, H)); return;
    case 7: c.All(A); c.Rows(B, 0, hh); c.Rows(B, H - hh, H); return;
    case 8: c.All(A); c.Rows(B, H / 2 - hh, H / 2 + hh); return;
    // The new picture moves as one piece, with its top row at the front: for H = 480 and th = 120,
    // output row 360 shows row 0 of B.
    case 9: c.All(A); c.Shifted(B, 0, H - th, QRect(0, H - th, W, th)); return;
    case 10: c.All(A); c.Shifted(B, 0, th - H, QRect(0, 0, W, th)); return;
    // Nothing is laid down first, because the two clips split the frame at row H - th: the old
    // picture fills the rows above it and the new one the rows below.
    case 11: c.Shifted(A, 0, -th, QRect(0, 0, W, H - th)); c.Shifted(B, 0, H - th, QRect(0, H - th, W, th)); return;
    case 12: c.Shifted(B, 0, th - H, QRect(0, 0, W, th)); c.Shifted(A, 0, th, QRect(0, th, W, H - th)); return;
    // The edge crosses a row at W * (2t - fy). The factor 2 is needed because the top row must
    // finish while the bottom row has yet to start: at t = 0.5 the edge is at W for fy = 0 and at
    // 0 for fy = 1.
    case 13: c.All(A); rows([&](int y, double fy) { c.SpanF(B, y, 0, W * (2 * t - fy)); }); return;
    case 14: c.All(A); rows([&](int y, double fy) { c.SpanF(B, y, 0, W * (2 * t - (1 - fy))); }); return;
    case 15: c.All(A); rows([&](int y, double fy) { c.SpanF(B, y, W * (1 - 2 * t + fy), W); }); return;
    case 16: c.All(A); rows([&](int y, double fy) { c.SpanF(B, y, W * (2 - fy - 2 * t), W); }); return;
    // Two edges close in at half the pace of the single diagonals. As t nears 1 both come to W *
    // (1 - fy), the diagonal where they meet.
    case 17: c.All(A); rows([&](int y, double fy) {
        c.SpanF(B, y, 0, W * (t - fy));
        c.SpanF(B, y, W * (2 - t - fy), W);
    }); return;
    case 18: c.All(A); rows([&](int y, double fy) {
        c.SpanF(B, y, W * (1 - t + fy), W);
        c.SpanF(B, y, 0, W * (fy - 1 + t));
    }); return;
    // The strip is centred on W * (1 - fy) and reaches t * W to both sides, so it needs the whole
    // run to arrive at the two far corners.
    case 19: c.All(A); rows([&](int y, double fy) { c.SpanF(B, y, W * (1 - t - fy), W * (1 + t - fy)); }); return;
    case 20: c.All(A); rows([&](int y, double fy) { c.SpanF(B, y, W * (fy - t), W * (fy + t)); }); return;
    case 21: c.All(A); rows([&](int y, double fy) {
        // The value a is half the width of the old diamond on this row, as a part of W. Above 0.5
        // both spans fall outside the frame and the row stays old; below 0 the diamond has left
        // the row. At t = 0.75 the middle row has a = 0.25 and keeps its middle half.
        const double a = 1 - t - std::abs(fy - 0.5);
        if (a < 0) { c.Span(B, y, 0, W); return; }
        c.SpanF(B, y, 0, W * (0.5 - a));
        c.SpanF(B, y, W * (0.5 + a), W);
    }); return;
    // Here the picture is scaled to the growing rectangle, whereas effect 24 uses the same
    // rectangle as a window on the picture at full size. Effects 23 and 25 differ in the same way
    // for the old picture.
    case 22: c.All(A); c.Scaled(B, QRect((W - tw) / 2, (H - th) / 2, tw, th)); return;
    case 23: {
        const int w = W - tw, h = H - th;
        c.All(B); c.Scaled(A, QRect((W - w) / 2, (H - h) / 2, w, h));
        return;
    }
    case 24: c.All(A); c.Rect(B, QRect((W - tw) / 2, (H - th) / 2, tw, th)); return;
    case 25: {
        c.All(B);
        const int w = W - tw, h = H - th;
        c.Rect(A, QRect((W - w) / 2, (H - h) / 2, w, h));
        return;
    }
    case 26: c.All(A);
        c.Rect(B, QRect(0, 0, hw, hh)); c.Rect(B, QRect(W - hw, 0, hw, hh));
        c.Rect(B, QRect(0, H - hh, hw, hh)); c.Rect(B, QRect(W - hw, H - hh, hw, hh));
        return;
    case 27: c.All(A);
        // The order repeats every 64 rows. At t = 0.25 ranks 0 to 15 are shown, which are the rows
        // whose number is a multiple of 4, so the lines are spread evenly at that point.
        for (int y = 0; y < H; ++y)
            if (BitReverse6(y & 63) < t * 64) c.Span(B, y, 0, W);
        return;
    case 28: {
        c.All(A);
        // The columns due are collected once, so the bit reversal is not repeated for every pixel
        // of the frame.
        std::vector<int> xs;
        for (int x = 0; x < W; ++x)
            if (BitReverse6(x & 63) < t * 64) xs.push_back(x);
        for (int y = 0; y < H; ++y) {
            const QRgb* s = Canvas::Row(B, y);
            QRgb* d = c.Row(y);
            for (int x : xs) d[x] = s[x];
        }
        return;
    }
    // The second pass starts while the first is still under way.
    case 29: c.All(A);
        // Each pass lasts 0.6 of the run: even rows from 0 to 0.6 and odd rows from 0.4 to 1. At t
        // = 0.5 the even rows have reached 5/6 of the height and the odd rows 1/6. Before 0.4 the
        // odd limit is negative and no row passes.
        for (int y = 0; y < H; ++y)
            if (y < ((y % 2) ? (t - 0.4) / 0.6 : t / 0.6) * H) c.Span(B, y, 0, W);
        return;
    case 30: c.All(A);
        for (int y = 0; y < H; ++y) {
            c.Every(B, y, 0, Round(t / 0.6 * W), 2, y);
            c.Every(B, y, 1, Round((t - 0.4) / 0.6 * W), 2, y);
        }
        return;
    case 31: c.All(A);
        for (int y = 0; y < H; ++y)
            if ((y % 2 == 0 && y < th) || (y % 2 == 1 && y >= H - th)) c.Span(B, y, 0, W);
        return;
    case 32: c.All(A);
        for (int y = 0; y < H; ++y) {
            c.Every(B, y, 0, tw, 2, y);
            // Setting the lowest bit forces an odd first column, so that this pass keeps to the
            // columns the even pass leaves out. For W = 640 and tw = 160 it starts at 481 rather
            // than 480.
            c.Every(B, y, (W - tw) | 1, W, 2, y);
        }
        return;
    case 33: {
        c.All(A);
        // The seed is constant, so every frame of the run sees the same order and a row that has
        // appeared stays visible.
        const auto keys = ShuffledKeys(H, 33);
        for (int y = 0; y < H; ++y) if (keys[y] < t) c.Span(B, y, 0, W);
        return;
    }
    case 34: c.All(A); for (int y = 0; y < H; ++y) if (y % 32 < t * 32) c.Span(B, y, 0, W); return;
    case 35: case 36: case 41: {
        c.All(A);
        const int s = Round(t * 32), half = Round(t * 16);
        for (int y = 0; y < H; ++y) {
            // In the grid effect a row inside an open horizontal slat is filled whole. The other
            // rows fall through to the vertical slats, and the two together form the grid.
            if (n == 36 && y % 32 < s) { c.Span(B, y, 0, W); continue; }
            for (int x0 = 0; x0 < W; x0 += 32) {
                if (n == 41) c.Span(B, y, x0 + 16 - half, x0 + 16 + half);
                else c.Span(B, y, x0, x0 + s);
            }
        }
        return;
    }
    case 37: case 38: {
        const int nx = (W + 31) / 32, ny = (H + 31) / 32;
        const auto keys = SpiralKeys(nx, ny);
        c.All(A);
        c.Blocks(32, [&](int i, int j, int, int) {
            const double k = keys[j * nx + i];
            // The spiral is reversed by mirroring the keys within their own range: with 9 blocks
            // the centre goes from 8/9 to about 0 and the first corner from 0 to 8/9. Taking 1 - k
            // would put that corner at 1, which no progress within the run exceeds.
            return n == 37 ? k : 1.0 - 1.0 / (nx * ny) - k;
        });
        return;
    }
    case 39: {
        const int nx = (W + 31) / 32, ny = (H + 31) / 32;
        const auto keys = ShuffledKeys(nx * ny, 39);
        c.All(A);
        c.Blocks(32, [&](int i, int j, int, int) { return keys[j * nx + i]; });
        return;
    }
    case 40: c.All(A);
        for (int y = 0; y < H; ++y)
            for (int i = 0; i * 64 < W; ++i) {
                // Cells whose column and row numbers add up to an odd number start at half time.
                // At t = 0.25 the even cells are open 32 pixels and the others none; at t = 0.75
                // the even cells are full and the others open 32 pixels.
                const double phase = ((i + y / 64) & 1) ? 0.5 : 0.0;
                c.Span(B, y, i * 64, i * 64 + Round(Clamp01(2 * (t - phase)) * 64));
            }
        return;
    case 42: c.All(A); for (int y = 0; y < H; ++y) if (std::abs(y % 32 + 0.5 - 16) < t * 16) c.Span(B, y, 0, W); return;
    case 43: case 44: case 45: {
        c.All(A);
        for (int y = 0; y < H; ++y) {
            // Distance of the row's centre from the middle of its 64-pixel cell, from 0.5 to 31.5.
            // The three effects differ in how this distance limits the span.
            const double dy = std::abs(y % 64 + 0.5 - 32);
            for (int x0 = 0; x0 < W; x0 += 64) {
                if (n == 43) {
                    if (dy < t * 32) c.Span(B, y, x0 + 32 - Round(t * 32), x0 + 32 + Round(t * 32));
                } else if (n == 44) {
                    // The corners of a cell lie 32 + 32 from its centre when measured along the
                    // axes, hence the 64. Once r exceeds 32 the span spills into the neighbouring
                    // cells, but on this row their own diamonds already fill them.
                    const double r = t * 64 - dy;
                    if (r > 0) c.SpanF(B, y, x0 + 32 - r, x0 + 32 + r);
                } else {
                    // The old square left in the middle has this half side. Rows above and below
                    // it are filled whole, and the rest get the parts to its left and right.
                    const double inner = (1 - t) * 32;
                    if (dy > inner) c.Span(B, y, x0, x0 + 64);
                    else { c.SpanF(B, y, x0, x0 + 32 - inner); c.SpanF(B, y, x0 + 32 + inner, x0 + 64); }
                }
            }
        }
        return;
    }
    case 46: {
        c.All(B);
        // The gap is how far each half still has to travel. With W = 640 and t = 0.25, hw is 80
        // and gap 240: columns 0 to 79 show 240 to 319 of B, and columns 560 to 639 show 320 to
        // 399. The inner edges of the halves thus lead, while the old picture is scaled into the
        // space between.
        const int half = W / 2, gap = Round(half * (1 - t));
        c.Shifted(B, -gap, 0, QRect(0, 0, hw, H));
        c.Shifted(B, gap, 0, QRect(W - hw, 0, hw, H));
        c.Scaled(A, QRect(hw, 0, W - 2 * hw, H));
        return;
    }
    case 47: {
        c.All(A);
        // The halves travel outwards with their outer edges in front. With H = 480 and t = 0.25,
        // rows 180 to 239 show rows 0 to 59 of B and rows 240 to 299 show 420 to 479.
        const int gap = Round(H / 2.0 * (1 - t));
        c.Shifted(B, 0, gap, QRect(0, H / 2 - hh, W, hh));
        c.Shifted(B, 0, -gap, QRect(0, H / 2, W, hh));
        return;
    }
    case 48: {
        c.All(B);
        const int gap = Round(H / 2.0 * (1 - t));
        c.Shifted(B, 0, -gap, QRect(0, 0, W, hh));
        c.Shifted(B, 0, gap, QRect(0, H - hh, W, hh));
        c.Scaled(A, QRect(0, hh, W, H - 2 * hh));
        return;
    }
    case 49: {
        c.All(A);
        const int gap = Round(W / 2.0 * (1 - t));
        c.Shifted(B, gap, 0, QRect(W / 2 - hw, 0, hw, H));
        c.Shifted(B, -gap, 0, QRect(W / 2, 0, hw, H));
        return;
    }
    case 50: {
        c.All(A);
        // The full radius is the distance from the centre to a corner, so the circle covers the
        // corners at the end of the run.
        const double r = t * std::hypot(W / 2.0, H / 2.0);
        rows([&](int y, double) {
            const double dy = y + 0.5 - H / 2.0;
            if (std::abs(dy) < r) {
                // Half the chord of the circle at this row. The test above keeps the value under
                // the root positive.
                const double dx = std::sqrt(r * r - dy * dy);
                c.SpanF(B, y, W / 2.0 - dx, W / 2.0 + dx);
            }
        });
        return;
    }
    case 51: c.All(B); return; // a capture step shows the new frame at once
    case 52: c.All(A); c.Shifted(B, W - tw, 0, QRect(W - tw, 0, tw, H)); return;
    case 53: c.All(A); c.Shifted(B, tw - W, 0, QRect(0, 0, tw, H)); return;
    case 54: c.Shifted(A, -tw, 0, QRect(0, 0, W - tw, H)); c.Shifted(B, W - tw, 0, QRect(W - tw, 0, tw, H)); return;
    case 55: c.Shifted(A, tw, 0, QRect(tw, 0, W - tw, H)); c.Shifted(B, tw - W, 0, QRect(0, 0, tw, H)); return;
    case 56: case 57: c.All(A); rows([&](int y, double fy) {
        // As with the diamond, a is half the width still old. The 1.5 leaves time for the slope of
        // the chevron as well as for its travel. For effect 57 at t = 0.5, a is fy - 0.25: rows
        // above a quarter are new, those below three quarters are old, and the middle row is new
        // in its outer quarters.
        const double a = (n == 56 ? 1 - fy : fy) + 0.5 - 1.5 * t;
        if (a < 0) { c.Span(B, y, 0, W); return; }
        if (a < 0.5) { c.SpanF(B, y, 0, W * (0.5 - a)); c.SpanF(B, y, W * (0.5 + a), W); }
    }); return;
    case 58: case 59: c.All(A); rows([&](int y, double fy) {
        // Rows far from the middle are ahead by b, at most half a width. The factor 1.5 lets the
        // middle row, which has no lead, cross the whole width by the end.
        const double b = std::abs(fy - 0.5);
        if (n == 58) c.SpanF(B, y, W * (1.5 - 1.5 * t - b), W);
        else c.SpanF(B, y, 0, W * (1.5 * t - 0.5 + b));
    }); return;
    case 60: case 61: case 62: case 63: {
        c.All(A);
        const bool byRows = n <= 61;
        const int count = byRows ? H : W;
        const auto rnd = ShuffledKeys(count, quint32(n));
        std::vector<char> on(count);
        for (int i = 0; i < count; ++i) {
            const double pos = (n == 60 || n == 62) ? double(count - 1 - i) / count : double(i) / count;
            // Position weighs 0.6 and chance 0.4, which gives a sweep with a ragged front. A line
            // halfway along appears somewhere between t = 0.3 and t = 0.7. Both parts stay below
            // 1, so the sum does too and no line is left over.
            on[i] = 0.6 * pos + 0.4 * rnd[i] < t;
        }
        c.Lines(B, on, byRows);
        return;
    }
    case 64: case 65: case 66: case 67: {
        const int nx = (W + 31) / 32, ny = (H + 31) / 32;
        const auto rnd = ShuffledKeys(nx * ny, quint32(n));
        c.All(A);
        // The same mix of position and chance as for the lines above, with the position taken from
        // the block's row or column. A random key is looked up in row-major order, matching the nx
        // * ny keys made before.
        c.Blocks(32, [&](int i, int j, int nxx, int nyy) {
            double pos = 0;
            if (n == 64) pos = double(nyy - 1 - j) / nyy;
            else if (n == 65) pos = double(j) / nyy;
            else if (n == 66) pos = double(nxx - 1 - i) / nxx;
            else pos = double(i) / nxx;
            return 0.6 * pos + 0.4 * rnd[j * nxx + i];
        });
        return;
    }
    case 68: case 69: case 70: case 71: case 74: case 75: {
        // Slats arranged round the centre like the spokes of a wheel (70 and
        // 71: round the middle of the bottom edge), every slat opening at
        // the same even pace; each pixel's place inside its slat comes from
        // a map made once per size.
        const bool half = n == 70 || n == 71;
        const std::vector<quint16>& key = SlatKeys(n == 75 ? 16 : 8, W, H, half);
        // The progress is put on the scale of the keys, so the loop compares whole numbers. Every
        // pixel is written from one picture or the other, which is why no background is laid down
        // here.
        const int limit = Round(t * 65536);
        for (int y = 0; y < H; ++y) {
            const quint16* k = key.data() + qsizetype(y) * W;
            const QRgb* sa = Canvas::Row(A, y);
            const QRgb* sb = Canvas::Row(B, y);
            QRgb* d = c.Row(y);
            for (int x = 0; x < W; ++x) {
                int v = k[x];
                // Reversing the key turns the opening direction round without a second map. For
                // effect 74 the value is near 0 in the middle of the slat and 65535 at its two
                // sides, so the slat opens from the middle.
                if (n == 69 || n == 71) v = 65535 - v;
                else if (n == 74) v = std::abs(2 * v - 65535);
                d[x] = v < limit ? sb[x] : sa[x];
            }
        }
        return;
    }
    case 72: case 73: {
        c.All(A);
        if (t <= 0) return;
        const QPointF pivot(W / 2.0, H);
        // The distance from the middle of the bottom edge to a top corner, plus one pixel so that
        // the full circle reaches past the corner pixels.
        const double r = std::hypot(W / 2.0, H) + 1;
        QPainterPath p;
        if (n == 73) p.addEllipse(pivot, r * t, r * t);
        else {
            // The new picture covers the frame except for the part of the shrinking circle still
            // showing the old one. The circle's lower half lies below the frame and has no effect.
            p.addRect(0, 0, W, H);
            QPainterPath hole;
            hole.addEllipse(pivot, r * (1 - t), r * (1 - t));
            p = p.subtracted(hole);
        }
        c.Path(B, p);
        return;
    }
    // Both offsets shrink together, so the picture travels along the diagonal with its bottom
    // right corner in front. The clip is the part that has entered the frame.
    case 76: c.All(A); c.Shifted(B, tw - W, th - H, QRect(0, 0, tw, th)); return;
    case 77: c.All(A); c.Shifted(B, W - tw, th - H, QRect(W - tw, 0, tw, th)); return;
    case 78: c.All(A); c.Shifted(B, tw - W, H - th, QRect(0, H - th, tw, th)); return;
    case 79: c.All(A); c.Shifted(B, W - tw, H - th, QRect(W - tw, H - th, tw, th)); return;
    case 80: c.All(A);
        c.Shifted(B, tw - W, 0, QRect(0, 0, tw, H / 2));
        // The lower part takes H - H / 2 rows, which includes the extra row of an odd height.
        c.Shifted(B, W - tw, 0, QRect(W - tw, H / 2, tw, H - H / 2));
        return;
    case 81: c.All(A);
        c.Shifted(B, 0, th - H, QRect(0, 0, W / 2, th));
        c.Shifted(B, 0, H - th, QRect(W / 2, H - th, W - W / 2, th));
        return;
    // The turning is suggested by scaling alone: the picture is squeezed flat against its hinge
    // and widens to full size, its sides staying parallel.
    case 82: c.All(A); c.Scaled(B, QRect(0, 0, tw, H)); return;
    case 83: c.All(A); c.Scaled(B, QRect(W - tw, 0, tw, H)); return;
    case 84: c.All(A); c.Scaled(B, QRect(0, 0, W, th)); return;
    case 85: c.All(A); c.Scaled(B, QRect(0, H - th, W, th)); return;
    case 86: c.All(A); c.Scaled(B, QRect((W - tw) / 2, 0, tw, H)); return;
    case 87: c.All(A); c.Scaled(B, QRect(0, (H - th) / 2, W, th)); return;
    case 88: { const int w = W - tw; c.All(B); c.Scaled(A, QRect((W - w) / 2, 0, w, H)); return; }
    case 89: { const int h = H - th; c.All(B); c.Scaled(A, QRect(0, (H - h) / 2, W, h)); return; }
    case 90: case 91: case 92: case 93: {
        c.All(A);
        c.Blocks(32, [&](int i, int j, int nx, int ny) {
            int line, along, lines, length;
            // The four directions are reduced to one form: line counts rows or columns from the
            // starting edge, and along is the place within that line.
            if (n <= 91) { line = n == 90 ? j : ny - 1 - j; along = i; lines = ny; length = nx; }
            else { line = n == 92 ? i : nx - 1 - i; along = j; lines = nx; length = ny; }
            if (line % 2 == 0) along = length - 1 - along; // the first line runs backwards
            // Blocks are numbered line after line. For effect 90 with 4 columns and 2 rows, the
            // top right block has key 0, the top left 3/8, the bottom left 4/8 and the bottom
            // right 7/8.
            return double(line * length + along) / (lines * length);
        });
        return;
    }
    case 94: case 95: {
        c.All(A);
        const int bands = (H + 31) / 32;
        for (int y = 0; y < H; ++y) {
            const int k = n == 94 ? y / 32 : (H - 1 - y) / 32;
            // A band takes half the run and the starts are spread over the first half. At t = 0.5
            // the first band is complete and the last begins. A single band has no spread, and the
            // test avoids dividing by zero.
            const double local = Clamp01(2 * t - (bands > 1 ? double(k) / (bands - 1) : 0));
            c.Span(B, y, 0, Round(local * W));
        }
        return;
    }
    case 96: case 97: {
        c.All(A);
        const int bands = (W + 31) / 32;
        for (int y = 0; y < H; ++y)
            for (int k = 0; k < bands; ++k) {
                const double local = Clamp01(2 * t - (bands > 1 ? double(k) / (bands - 1) : 0));
                if (y < local * H) {
                    // Bands counted from the right are aligned to the right edge, so a partial
                    // band falls at the left. Its negative start is clipped by Span.
                    const int x0 = n == 96 ? k * 32 : W - (k + 1) * 32;
                    c.Span(B, y, x0, x0 + 32);
                }
            }
        return;
    }
    case 98: case 99: {
        // The unrolled sheet is the new frame; the roll lies on the old one
        // just past the sheet's edge.
        c.All(A);
        if (n == 98) c.Rows(B, 0, th);
        else c.Rows(B, H - th, H);
        const int dir = n == 98 ? 1 : -1;
        // For effect 98 the roll begins at row th, the first row below the sheet; for effect 99 it
        // begins just above the sheet and grows upwards. It is drawn last because it lies over the
        // old picture.
        PaintRoll(c.roll, n == 98 ? th : H - 1 - th, dir, H, [&](int y, QRgb colour) {
            std::fill_n(c.Row(y), W, colour);
        });
        return;
    }
    case 100: case 101: {
        c.All(A);
        if (n == 100) c.Rect(B, QRect(0, 0, tw, H));
        else c.Rect(B, QRect(W - tw, 0, tw, H));
        const int dir = n == 100 ? 1 : -1;
        // Here a line of the roll is a column, so each colour is written down through all rows.
        PaintRoll(c.roll, n == 100 ? tw : W - 1 - tw, dir, W, [&](int x, QRgb colour) {
            for (int y = 0; y < H; ++y)
                c.Row(y)[x] = colour;
        });
        return;
    }
    case 102: case 103: case 104: case 105: {
        c.All(A);
        const bool byRows = n >= 104;
        const int count = byRows ? H : W;
        std::vector<char> on(count);
        for (int i = 0; i < count; ++i) {
            const double pos = (n == 103 || n == 105) ? double(count - 1 - i) / count : double(i) / count;
            // Multiplying by 5 scatters the delays within a group of eight: 0, 5, 2, 7, 4, 1, 6, 3
            // eighths. The largest delay holds a line back by 7/16, and 1.5 t makes up for it: at
            // t = 1 the limit is still 1.0625, above every position.
            const double lag = ((i * 5) & 7) / 8.0;
            on[i] = pos < 1.5 * t - 0.5 * lag;
        }
        c.Lines(B, on, byRows);
        return;
    }
    case 106: {
        c.All(A);
        // The halves slide in as in effect 48, but over an old picture that stays where it is
        // instead of being squeezed.
        const int gap = Round(H / 2.0 * (1 - t));
        c.Shifted(B, 0, -gap, QRect(0, 0, W, hh));
        c.Shifted(B, 0, gap, QRect(0, H - hh, W, hh));
        return;
    }
    case 107: c.All(B);
        // The clip shrinks as the half moves, and this removes the part that would cross the
        // centre line. With H = 480 and hh = 60, rows 0 to 179 show rows 60 to 239 of A.
        c.Shifted(A, 0, -hh, QRect(0, 0, W, H / 2 - hh));
        c.Shifted(A, 0, hh, QRect(0, H / 2 + hh, W, H - H / 2 - hh));
        return;
    case 108: {
        c.All(A);
        const int gap = Round(W / 2.0 * (1 - t));
        c.Shifted(B, -gap, 0, QRect(0, 0, hw, H));
        c.Shifted(B, gap, 0, QRect(W - hw, 0, hw, H));
        return;
    }
    case 109: c.All(B);
        c.Shifted(A, -hw, 0, QRect(0, 0, W / 2 - hw, H));
        c.Shifted(A, hw, 0, QRect(W / 2 + hw, 0, W - W / 2 - hw, H));
        return;
    case 110: {
        c.All(B);
        const int h = H - th, top = (H - h) / 2;
        c.Scaled(A, QRect(0, top, W, h));
        // Inside the squeezed old picture every fourth row is overlaid with the new one up to tw.
        // Outside it the new picture already shows.
        for (int y = top; y < top + h; ++y) if (y % 4 == 0) c.Span(B, y, 0, tw);
        return;
    }
    case 111: {
        c.All(A);
        const int top = (H - th) / 2;
        c.Scaled(B, QRect(0, top, W, th));
        // The rows above and below the growing picture still show the old one, and every fourth of
        // them is wiped with the new.
        for (int y = 0; y < H; ++y) if (y % 4 == 0 && (y < top || y >= top + th)) c.Span(B, y, 0, tw);
        return;
    }
    case 112: c.All(A);
        for (int y = 0; y < H; ++y) {
            // The clip is one row high, so the ordinary shift moves a single row at a time, with
            // the direction chosen by its parity.
            if (y % 2 == 0) c.Shifted(B, tw - W, 0, QRect(0, y, tw, 1));
            else c.Shifted(B, W - tw, 0, QRect(W - tw, y, tw, 1));
        }
        return;
    case 113: c.All(A);
        for (int y = 0; y < H; ++y) {
            // Even columns hang down from the top: row 0 shows row H - th of B, so its bottom row
            // leads. Odd columns rise from the bottom with B's top row in front. Past half time
            // both tests hold for the middle rows, and the two column sets interlock there.
            if (y < th) c.Every(B, y, 0, W, 2, y + H - th);
            if (y >= H - th) c.Every(B, y, 1, W, 2, y - (H - th));
        }
        return;
    default: c.All(t > 0 ? B : A); return;
    }
}

QImage AsFrame(const QImage& image, const QSize& size, QImage::Format format)
{
    // An image already in the right format and size is passed on without copying pixels, since
    // QImage shares its data. Scaling ignores the proportions, so a picture of another shape is
    // stretched to the frame.
    QImage f = image.format() == format ? image : image.convertToFormat(format);
    if (f.size() != size)
        f = f.scaled(size);
    return f;
}

// A layer with transparency keeps it; any other frame is opaque.
QImage::Format FrameFormat(const QImage& from)
{
    return from.format() == QImage::Format_ARGB32_Premultiplied ? QImage::Format_ARGB32_Premultiplied
                                                                : QImage::Format_RGB32;
}

// The old picture decides the size and format of the frame, and the new one is adapted to it. The
// output image is reused when it already fits, so a run of frames need not allocate each time. An
// empty old picture gives an empty output and returns before any pixel is touched.
void ComposeWithRoll(int number, const QImage& from, const QImage& to, double t, QImage& out, Roll roll)
{
    const QSize size = from.size();
    const QImage::Format format = FrameFormat(from);
    if (out.size() != size || out.format() != format)
        out = QImage(size, format);
    if (size.isEmpty())
        return;
    const QImage a = AsFrame(from, size, format);
    const QImage b = AsFrame(to, size, format);
    t = Clamp01(t);
    // The ends are exact whatever the effect.
    if (t <= 0) { Canvas(a, b, out, 0).All(a); return; }
    // The effects are written for progress inside the run, and rounding may leave them a line
    // short near its end. A plain copy makes sure the run finishes on the new picture itself.
    if (t >= 1) { Canvas(a, b, out, 1).All(b); return; }
    Canvas canvas(a, b, out, t, roll);
    // An unknown number becomes 0 here, whose case shows the new picture as soon as t is above 0.
    Compose(TransitionAt(number).number, canvas);
}

} // namespace

const TransitionInfo& TransitionAt(int number)
{
    // The table is indexed directly, so entry i has to carry the number i. The result refers to
    // the static table and stays valid.
    return kTransitions[(number >= 0 && number < kTransitionCount) ? number : 0];
}

QString TransitionName(int number)
{
    return QString::fromUtf8(TransitionAt(number).name);
}

void ComposeTransition(int number, const QImage& from, const QImage& to, double t, QImage& out)
{
    ComposeWithRoll(number, from, to, t, out, Roll{});
}

// Two kinds of effect use the wand. For 98 to 101 it sets the size and colour of the roll; for the
// wipes 1 to 8 it is a line of wandWidth pixels painted on the new side of the moving edge. Other
// effects come out as without a wand.
void ComposeTransitionWithWand(int number, const QImage& from, const QImage& to, double t,
                               QImage& out, int wandWidth, QRgb wandColor)
{
    const int n = TransitionAt(number).number;
    if (n >= 98 && n <= 101 && wandWidth > 0) {
        // The alpha is set to opaque, since the caller's colour may lack it and the frame may be a
        // layer with transparency.
        ComposeWithRoll(n, from, to, t, out, Roll{wandWidth, wandColor | 0xFF000000u});
        return;
    }
    ComposeTransition(n, from, to, t, out);
    // At the two ends there is no moving edge, so the frame stays a plain picture. An unrolling
    // effect with a width of 0 has been drawn with the default roll and also stops here.
    if (!TransitionAt(n).wand || n >= 98 || wandWidth <= 0 || t <= 0 || t >= 1 || out.isNull())
        return;
    const int W = out.width(), H = out.height();
    // A width beyond the larger side of the frame would add nothing visible, and the limit keeps
    // the padded grid below from growing with the argument.
    const int w = std::min(wandWidth, std::max(W, H));
    // Which pixel shows which frame: the same effect run on a black old and
    // a white new frame, so the edge is found wherever the effect moves it.
    static thread_local QImage black, white, mask;
    // The two plain pictures are kept for the next frame and remade when the size changes.
    if (black.size() != out.size()) {
        black = QImage(out.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        white = QImage(out.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
    }
    // The number and progress must match those of the frame itself, or the line would sit beside
    // the real edge.
    ComposeTransition(n, black, white, t, mask);

    // Old pixels on a grid padded by w on every side; then every cell takes
    // the OR of the (2w + 1)-wide window round it, across and then down.
    const int S = 2 * w + 1, PW = W + 2 * w, PH = H + 2 * w;
    static thread_local std::vector<quint8> grid;
    grid.assign(size_t(PW) * PH, 0);
    const auto gridRow = [&](int py) { return grid.data() + size_t(py) * PW; };
    for (int y = 0; y < H; ++y) {
        const QRgb* m = Canvas::Row(mask, y);
        quint8* g = gridRow(y + w) + w;
        // Black and white differ in every colour bit, so the top bit of the blue channel is enough
        // to tell them apart. The grid holds 1 where the old picture shows.
        for (int x = 0; x < W; ++x)
            g[x] = (m[x] & 0x80) ? 0 : 1;
    }
    int P = 1; // the largest power of two not above S
    while (2 * P <= S)
        P *= 2;
    // dst[i] |= src[i], eight cells at a time; src may lie ahead in dst.
    const auto orInto = [](quint8* dst, const quint8* src, int n) {
        int i = 0;
        // Going forwards makes the overlap harmless: the source lies ahead of the target, so its
        // cells are read before this loop changes them. memcpy is used because the positions need
        // not be aligned to eight bytes.
        for (; i + 8 <= n; i += 8) {
            quint64 a, b;
            std::memcpy(&b, src + i, 8);
            std::memcpy(&a, dst + i, 8);
            a |= b;
            std::memcpy(dst + i, &a, 8);
        }
        for (; i < n; ++i)
            dst[i] |= src[i];
    };
    // Across: after the doubling, g[i] is the OR of P cells from i; two such
    // runs overlapping cover the window. Results land at columns 0 to W - 1.
    for (int py = w; py < w + H; ++py) {
        quint8* g = gridRow(py);
        for (int L = 1; L < P; L *= 2)
            orInto(g, g + L, PW - L);
        // For w = 2 the window is 5 and P is 4, so the runs starting at i and i + 1 cover it. The
        // result at padded column x covers picture columns x - w to x + w, because the padding
        // shifts the picture by w.
        orInto(g, g + S - P, W);
    }
    // Down, the same on whole rows. The padding rows stay empty, and the
    // padding columns are not read again.
    for (int L = 1; L < P; L *= 2)
        for (int py = 0; py + L < PH; ++py)
            orInto(gridRow(py), gridRow(py + L), W);
    for (int y = 0; y < H; ++y) {
        quint8* g = gridRow(y);
        // The row read lies below the one written, as S - P is at least 1, so it has not yet been
        // completed itself. The finished row y answers whether an old pixel lies within w of each
        // pixel of picture row y.
        orInto(g, gridRow(y + S - P), W);
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        const QRgb* m = Canvas::Row(mask, y);
        for (int x = 0; x < W; x += 8) {
            const int n = std::min(8, W - x);
            quint64 any = 0;
            // Eight cells are tested at once, and any starts at 0 so that a shorter group at the
            // end of the row is padded with zeros. Most of the frame is usually far from the edge
            // and is skipped here.
            std::memcpy(&any, g + x, size_t(n));
            if (any == 0)
                continue; // no old pixel near these eight
            // A pixel is coloured if it shows the new picture and has an old one nearby. In effect
            // 1 with the edge at column 160 and w = 3, these are columns 157, 158 and 159.
            for (int i = x; i < x + n; ++i)
                if (g[i] && (m[i] & 0x80))
                    d[i] = wandColor | 0xFF000000u;
        }
    }
}

int TransitionSteps(int grain)
{
    const int g = std::clamp(grain, 1, 256);
    // This is 256 / g rounded up: a grain of 5 gives 52 steps, 1 gives 256 and 256 gives a single
    // step. The clamp keeps the divisor at 1 or more.
    return (256 + g - 1) / g;
}

int TransitionRunMilliseconds(int delay)
{
    // The run lasts a tenth of a second per unit of delay: 10 gives 1000 milliseconds, and the
    // limit of 255 gives 25500. Negative values count as 0.
    return std::clamp(delay, 0, 255) * 100;
}

} // namespace platform::fx
