/*
 * Builds the RTF text of the benchmark's sample report as one string. A Writer appends RTF to the
 * caller's string, and every varying choice comes from its own pseudo-random generator seeded with
 * 11. Those choices are the words, their emphasis, paragraph and cell lengths, and the picture
 * colours and shapes, so the same page count gives the same sequence of choices. makePdfSample
 * writes the header first: two fonts with the Cyrillic charset and A4 paper in twips. It then
 * repeats a heading and three paragraphs per section, adding tables and pictures.
 */
#include "PdfSample.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Sections per A4 page with 20 mm margins, as the sample's sections come out.
constexpr double kSectionsPerPage = 1.23;

const char *const kWords[] = {"съешь", "же", "ещё", "этих", "мягких", "французских", "булок", "да", "выпей", "чаю",
                              "широкая", "электрификация", "южных", "губерний", "даст", "мощный", "толчок",
                              "подъёму", "сельского", "хозяйства", "отчёт", "таблица", "данные", "итог"};

class Writer
{
public:
    explicit Writer(std::string &out) : out_(out) {}

    unsigned next()
    {
        // Linear congruential step; unsigned arithmetic wraps, and bits 16 to 30 are returned, so
        // results lie in 0..32767.
        seed_ = seed_ * 1103515245 + 12345;
        return (seed_ >> 16) & 0x7FFF;
    }
    // Text as RTF: ASCII as it is, everything else as \uN with a "?" for readers without Unicode.
    void text(const QString &s)
    {
        for (const QChar c : s) {
            if (c.unicode() < 0x80)
                out_ += char(c.unicode());
            else
                out_ += "\\u" + std::to_string(c.unicode()) + "?";
        }
    }
    void words(unsigned count)
    {
        for (unsigned w = 0; w < count; ++w) {
            const QString word = QString::fromUtf8(kWords[next() % (sizeof kWords / sizeof *kWords)]);
            // Kind 0 is bold and kind 1 italic, each about one word in 25. Only those two open a
            // group that needs closing, and the last word ends with a full stop.
            const unsigned kind = next() % 25;
            out_ += kind == 0 ? "{\\b " : kind == 1 ? "{\\i " : "";
            text(word);
            out_ += kind <= 1 ? "}" : "";
            out_ += w + 1 < count ? " " : ".";
        }
    }
    void heading(int number)
    {
        out_ += "\\pard\\plain\\keepn\\sb240\\sa120\\f1\\fs28\\b ";
        text(QStringLiteral("Раздел %1. Итоги и данные").arg(number));
        out_ += "\\par\r\n";
    }
    void paragraph()
    {
        out_ += "\\pard\\plain\\qj\\fi300\\sa120\\f0\\fs24 ";
        // Between 60 and 119 words.
        words(60 + next() % 60);
        out_ += "\\par\r\n";
    }
    void table(int number)
    {
        const char *border = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        for (int row = 0; row < 5; ++row) {
            out_ += "\\trowd\\trgaph70";
            for (int column = 1; column <= 3; ++column)
                out_ += std::string(border) + "\\cellx" + std::to_string(column * 3200);
            for (int column = 0; column < 3; ++column) {
                out_ += "\\pard\\intbl\\plain\\f0\\fs22 ";
                if (row == 0)
                    text(QStringLiteral("Столбец %1.%2").arg(number).arg(column + 1));
                else
                    words(1 + next() % (column == 0 ? 8 : 3));
                out_ += "\\cell ";
            }
            out_ += "\\row\r\n";
        }
    }
    void picture(int number)
    {
        // Photographs (smooth colour and detail) as JPEG; every fourth picture a drawing as PNG.
        const bool drawing = number % 4 == 3;
        QImage image(360, 240, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient sky(0, 0, 360, 240);
        // Both gradient colours are drawn even for drawings, so the generator advances the same
        // way whichever kind of picture this is.
        sky.setColorAt(0, QColor::fromHsv(int(next() % 360), 120, 230));
        sky.setColorAt(1, QColor::fromHsv(int(next() % 360), 200, 90));
        if (drawing)
            image.fill(Qt::white);
        else
            p.fillRect(image.rect(), sky);
        for (int i = 0; i < 40; ++i) {
            p.setPen(QPen(QColor::fromHsv(int(next() % 360), 180, 160), 1 + next() % 4));
            p.drawEllipse(int(next() % 340), int(next() % 220), int(10 + next() % 60), int(10 + next() % 60));
        }
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // -1 keeps PNG's default setting; JPEG is saved at quality 88.
        image.save(&buffer, drawing ? "PNG" : "JPEG", drawing ? -1 : 88);
        out_ += "\\pard\\plain\\qc\\sa120 {\\pict";
        out_ += drawing ? "\\pngblip" : "\\jpegblip";
        // Goal sizes are 15 twips per pixel: 360 px gives 5400 twips, which is 3.75 inches.
        out_ += "\\picw360\\pich240\\picwgoal5400\\pichgoal3600 ";
        static const char hex[] = "0123456789abcdef";
        // Each byte becomes two hex digits, high nibble first, with a line break after every 64
        // bytes.
        for (int i = 0; i < bytes.size(); ++i) {
            out_ += hex[uchar(bytes[i]) >> 4];
            out_ += hex[uchar(bytes[i]) & 15];
            if (i % 64 == 63)
                out_ += "\r\n";
        }
        out_ += "}\\par\r\n";
    }

private:
    std::string &out_;
    unsigned seed_ = 11;
};

} // namespace

std::string makePdfSample(int pages)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
                      "{\\f1\\fswiss\\fcharset204 Arial;}}\r\n\\paperw11906\\paperh16838\r\n";
    Writer w(out);
    // Truncated: 100 pages give 123 sections, 1000 pages give 1230.
    const int sections = int(pages * kSectionsPerPage);
    for (int s = 1; s <= sections; ++s) {
        w.heading(s);
        w.paragraph();
        if (s % 2 == 0)
            w.table(s);
        w.paragraph();
        // Sections 3, 6, 9 give pictures 1, 2, 3, and picture 3 (section 9) is the first PNG
        // drawing.
        if (s % 3 == 0)
            w.picture(s / 3);
        w.paragraph();
    }
    out += "}\r\n";
    return out;
}
