#include "platform/richtext/RtfWriter.h"

#include "platform/core/Ansi.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/TextAttributes.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <algorithm>

namespace platform::richtext {

namespace {

class Writer
{
public:
    Writer(const QTextDocument& document, RtfWriter::Flavour flavour)
        : m_doc(document), m_atx(flavour == RtfWriter::Flavour::Atx)
    {
        for (quint32 c : BaseColors())
            m_colors.append(c);
    }

    QByteArray Run(int from, int to)
    {
        const int end = m_doc.characterCount() - 1;
        if (to < 0 || to > end)
            to = end;
        from = std::clamp(from, 0, to);
        QByteArray body;
        QTextBlock block = m_doc.findBlock(from);
        bool first = true;
        while (block.isValid()) {
            if (!first && block.position() > to)
                break;
            if (!first) {
                body += "\\par\r\n";
                if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    body += "\\page ";
            } else if (block.position() >= from
                       && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                       && block.position() > 0) {
                body += "\\page ";
            }
            first = false;
            body += Paragraph(block.blockFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int fs = fragment.position();
                const int fe = fs + fragment.length();
                const int s = std::max(fs, from), e = std::min(fe, to);
                if (s >= e)
                    continue;
                body += Run(fragment.text().mid(s - fs, e - s), fragment.charFormat());
            }
            if (block.position() + block.length() - 1 >= to)
                break;
            block = block.next();
        }
        body += "\\par\r\n";

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
        const qreal step = m_doc.defaultTextOption().tabStopDistance();
        out += "\\deftab" + QByteArray::number(UnitsToTwips(step > 0 ? step : 48));
        out += "\r\n{\\fonttbl";
        if (m_fonts.isEmpty())
            FontIndex(m_doc.defaultFont().family(), 0);
        for (int i = 0; i < m_fontList.size(); ++i) {
            static const char* families[] = {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech"};
            out += "{\\f" + QByteArray::number(i) + "\\" + families[std::clamp(m_fontFamilies[i], 0, 6)]
                + "\\fcharset0 " + Escape(m_fontList[i]) + ";}";
        }
        out += "}\r\n{\\colortbl";
        for (quint32 c : m_colors)
            out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF)
                + "\\blue" + QByteArray::number((c >> 16) & 0xFF) + ";";
        out += "}\r\n";
        if (m_atx)
            out += "{\\*\\atxversion1}";
        out += "\\viewkind4\\uc1\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    int FontIndex(const QString& name, int family)
    {
        auto it = m_fonts.constFind(name);
        if (it != m_fonts.constEnd())
            return it.value();
        const int index = int(m_fontList.size());
        m_fonts.insert(name, index);
        m_fontList.append(name);
        m_fontFamilies.append(family);
        return index;
    }

    int ColorIndex(const QColor& color)
    {
        const quint32 bgr = BgrFromColor(color);
        const int i = int(m_colors.indexOf(bgr));
        if (i >= 0)
            return i;
        m_colors.append(bgr);
        return int(m_colors.size() - 1);
    }

    static QByteArray Num(const char* word, int value)
    {
        return QByteArray("\\") + word + QByteArray::number(value);
    }

    QByteArray Paragraph(const QTextBlockFormat& bf)
    {
        QByteArray out = "\\pard";
        static const char* align[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
        if (int a = AlignmentCode(bf))
            out += align[a];
        const struct { Indent which; const char* word; } indents[] = {
            {Indent::FirstLine, "fi"}, {Indent::Left, "li"}, {Indent::Right, "ri"},
            {Indent::Before, "sb"}, {Indent::After, "sa"},
        };
        for (const auto& i : indents)
            if (int tw = IndentTwips(bf, i.which))
                out += Num(i.word, tw);
        if (int sl = bf.intProperty(LineSpacingTw))
            out += Num("sl", sl) + Num("slmult", bf.boolProperty(LineSpacingMultiple) ? 1 : 0);
        for (const TabStop& tab : TabStops(bf)) {
            static const char* kinds[] = {"", "\\tqc", "\\tqr", "\\tqdec"};
            out += kinds[std::clamp(tab.kind, 0, 3)] + Num("tx", tab.twips);
        }
        int sides, line, shadow;
        GetBorder(bf.intProperty(BorderCode), sides, line, shadow);
        static const char* sideWords[] = {"\\brdrl", "\\brdrr", "\\brdrt", "\\brdrb"};
        static const char* lineWords[] = {"\\brdrs", "\\brdrth", "\\brdrdb"};
        for (int i = 0; i < 4; ++i)
            if (sides & (1 << i))
                out += QByteArray(sideWords[i]) + lineWords[line] + (shadow ? "\\brdrsh" : "") + "\\brdrw15";
        return out + ' ';
    }

    QByteArray Run(const QString& text, const QTextCharFormat& cf)
    {
        QByteArray out = "{";
        QStringList families = cf.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? m_doc.defaultFont().family() : families.first();
        out += Num("f", FontIndex(family, cf.intProperty(FontFamilyCode)));
        out += Num("fs", qRound(PointSize(cf) * 2));
        if (cf.fontWeight() >= QFont::DemiBold) out += "\\b";
        if (cf.fontItalic()) out += "\\i";
        if (cf.fontStrikeOut()) out += "\\strike";
        int kind, dbl, colour;
        GetUnderline(Underline(cf), kind, dbl, colour);
        if (kind) {
            static const char* words[] = {"", "\\ul", "\\uldash", "\\uld", "\\uldashd", "\\uldashdd"};
            out += (kind == 1 && dbl) ? "\\uldb" : words[kind];
            if (colour)
                out += Num("ulc", colour);
            else if (cf.hasProperty(QTextFormat::TextUnderlineColor))
                out += Num("ulc", ColorIndex(cf.underlineColor()));
            if (dbl && kind != 1)
                out += "{\\*\\atxul" + QByteArray::number(Underline(cf)) + "}";
        }
        if (cf.hasProperty(QTextFormat::ForegroundBrush))
            out += Num("cf", ColorIndex(cf.foreground().color()));
        if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
            out += Num("highlight", ColorIndex(cf.background().color()));
        if (int step = SubSup(cf))
            out += step > 0 ? Num("up", step) : Num("dn", -step);
        if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript) out += "\\super";
        if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript) out += "\\sub";
        if (int width = cf.intProperty(FontWidthPct))
            out += Num("charscalex", width);
        if (int shadow = cf.intProperty(ShadowCode))
            out += "\\shad{\\*\\atxshadow" + QByteArray::number(shadow) + "}";
        if (m_atx) {
            if (int tag = cf.intProperty(HTag))
                out += "{\\*\\atxhtag" + QByteArray::number(tag) + "}";
            if (int tag = cf.intProperty(NTag))
                out += "{\\*\\atxntag" + QByteArray::number(tag) + "}";
        }
        if (!out.endsWith('}'))
            out += ' ';
        if (cf.isImageFormat()) {
            Picture picture;
            if (PictureOf(cf.toImageFormat(), picture))
                for (int i = 0; i < text.size(); ++i)
                    out += PictureGroup(picture);
        } else {
            out += Escape(text);
        }
        return out + '}';
    }

    static QByteArray PictureGroup(const Picture& picture)
    {
        QByteArray out = "{\\pict";
        switch (picture.kind) {
        case PictureKind::Png: out += "\\pngblip"; break;
        case PictureKind::Jpeg: out += "\\jpegblip"; break;
        case PictureKind::Dib: out += "\\dibitmap0"; break;
        case PictureKind::Wmf: out += "\\wmetafile8"; break;
        case PictureKind::Emf: out += "\\emfblip"; break;
        }
        if (picture.goalTwips.width() > 0 && picture.goalTwips.height() > 0)
            out += Num("picwgoal", picture.goalTwips.width()) + Num("pichgoal", picture.goalTwips.height());
        out += "\r\n";
        const QByteArray hex = picture.bytes.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + "\r\n";
        return out + '}';
    }

    static QByteArray Escape(const QString& text)
    {
        QByteArray out;
        out.reserve(text.size() + 8);
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u == QChar::LineSeparator || u == '\v') {
                out += "\\line ";
            } else if (u == 0xA0) {
                out += "\\~";
            } else if (u == QChar::ObjectReplacementCharacter) {
                // an object we cannot write
            } else if (u >= 0x20 && u < 0x80) {
                out += char(u);
            } else if (u < 0x20) {
                // control characters have no place in the text
            } else {
                const char b = platform::AnsiByte(c);
                if (b != '?') {
                    out += "\\'" + QByteArray::number(uchar(b), 16).rightJustified(2, '0');
                } else {
                    out += "\\u" + QByteArray::number(qint16(u)) + '?';
                }
            }
        }
        return out;
    }

    const QTextDocument& m_doc;
    bool m_atx;
    QHash<QString, int> m_fonts;
    QStringList m_fontList;
    QList<int> m_fontFamilies;
    QList<quint32> m_colors;
};

} // namespace

QByteArray RtfWriter::Write(const QTextDocument& document, Flavour flavour, int from, int to)
{
    Writer writer(document, flavour);
    return writer.Run(from, to);
}

} // namespace platform::richtext
