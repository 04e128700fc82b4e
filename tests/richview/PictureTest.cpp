// Pictures as items: what a document decodes to show them, and what it refuses to; picture files;
// how pictures and horizontal lines are drawn.

#include "ImageBytes.h"
#include "RVDocument.h"
#include "RVHorizontalLine.h"
#include "RVPicture.h"
#include "RVPictureFile.h"
#include "TRichViewEdit.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The image formats of the document's pictures, in order.
std::vector<QTextImageFormat> pictureFormats(const QTextDocument &doc)
{
    std::vector<QTextImageFormat> formats;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    formats.push_back(it.fragment().charFormat().toImageFormat());
    return formats;
}

QImage shownImage(const QTextDocument &doc, const QTextImageFormat &f)
{
    return doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
}

} // namespace

// The same picture a thousand times is decoded once; a metafile of the largest size shows as a small
// box scaled up, not as a quarter of a gigabyte of grey.
TEST(Picture, RepeatsShareOneImageAndPlaceholdersStaySmall)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    const RVPicture photo{RVPictureKind::Png, pngBytes(QSize(40, 30), Qt::red), QSize()};
    const RVPicture metafile{RVPictureKind::Wmf, QByteArray("not drawable here"), QSize(8192, 8192)};
    for (int i = 0; i < 1000; ++i) {
        insertPicture(c, photo);
        insertPicture(c, metafile);
    }
    const std::vector<QTextImageFormat> formats = pictureFormats(*doc.textDocument());
    ASSERT_EQ(formats.size(), 2000u);
    EXPECT_EQ(formats[0].name(), formats[2].name());
    EXPECT_NE(formats[0].name(), formats[1].name());
    EXPECT_EQ(shownImage(*doc.textDocument(), formats[0]).size(), QSize(40, 30));
    EXPECT_EQ(QSize(int(formats[0].width()), int(formats[0].height())), QSize(40, 30));
    EXPECT_EQ(shownImage(*doc.textDocument(), formats[1]).size(), QSize(32, 32));
    EXPECT_EQ(QSize(int(formats[1].width()), int(formats[1].height())), QSize(8192, 8192));
}

// Pictures that compress to almost nothing can take a hundred megabytes each to show; past a
// gigabyte a document shows the rest as placeholders. Clearing the document gives it its allowance
// back. (One-bit pictures keep the test quick; each is charged as drawing it may cost.)
TEST(Picture, DecodingStopsAtTheDocumentsAllowance)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    const QSize side(5000, 5000); // 100 MB each, ten fit in a gigabyte
    for (int i = 0; i < 11; ++i)
        insertPicture(c, RVPicture{RVPictureKind::Png, pngBytes(side, i % 2 ? Qt::color1 : Qt::color0, QImage::Format_Mono)
                                                            + QByteArray(i, '\0'),
                                   QSize(50, 50)});
    std::vector<QTextImageFormat> formats = pictureFormats(*doc.textDocument());
    ASSERT_EQ(formats.size(), 11u);
    EXPECT_EQ(shownImage(*doc.textDocument(), formats[9]).size(), side);
    EXPECT_EQ(shownImage(*doc.textDocument(), formats[10]).size(), QSize(32, 32));

    doc.clear();
    QTextCursor again(doc.textDocument());
    insertPicture(again, RVPicture{RVPictureKind::Png, pngBytes(side, Qt::color1, QImage::Format_Mono), QSize(50, 50)});
    formats = pictureFormats(*doc.textDocument());
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(shownImage(*doc.textDocument(), formats[0]).size(), side);
}

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(TAVLEN_TEST_DATA "/pictures/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 6 × 4 pixels, blue with a red one at the top left, in the format Qt writes under that name.
QByteArray redBlue(const char *format)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    return imageBytes(image, format);
}

} // namespace

// Picture files keep their bytes and the kind their content shows, whatever their names say; the
// formats the document does not keep become PNG. Each decodes to its pixels.
TEST(PictureFile, KindsComeFromTheContentAndTheBytesStay)
{
    const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"4\">"
                         "<rect width=\"6\" height=\"4\" fill=\"#0000ff\"/><rect width=\"1\" height=\"1\" fill=\"#ff0000\"/></svg>");
    const struct {
        const char *name;
        QByteArray bytes;
        RVPictureKind kind;
        bool kept; // the file's own bytes
    } cases[] = {
        {"a.png", redBlue("PNG"), RVPictureKind::Png, true},
        {"a.jpg", redBlue("JPEG"), RVPictureKind::Jpeg, true},
        {"a.bmp", redBlue("BMP"), RVPictureKind::Bmp, true},
        {"a.gif", fixture("red-blue.gif"), RVPictureKind::Gif, true},
        {"a.svg", svg, RVPictureKind::Svg, true},
        {"a.svgz", fixture("red-blue.svgz"), RVPictureKind::Svg, true},
        {"embedding.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"6\" "
         "height=\"4\"><image width=\"6\" height=\"4\" xlink:href=\"data:image/png;base64,"
             + redBlue("PNG").toBase64() + "\"/></svg>",
         RVPictureKind::Svg, true},
        {"png named.jpg", redBlue("PNG"), RVPictureKind::Png, true},
        {"a.ico", redBlue("ICO"), RVPictureKind::Png, false},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        QFile f(dir.filePath(QLatin1String(c.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        QString error;
        const std::optional<RVPicture> picture = loadPictureFile(f.fileName(), &error);
        ASSERT_TRUE(picture) << error.toStdString();
        EXPECT_EQ(picture->kind, c.kind);
        EXPECT_EQ(picture->data == c.bytes, c.kept);
        EXPECT_EQ(declaredSize(*picture), QSize(6, 4));
        const QImage image = decodePicture(*picture, kMaxPictureDecodedBytes);
        ASSERT_EQ(image.size(), QSize(6, 4));
        if (c.kind != RVPictureKind::Jpeg) { // JPEG blurs a single pixel
            EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
            EXPECT_EQ(image.pixelColor(5, 3), QColor(0, 0, 255));
        }
    }
}

// A picture carries where it stands in its line; on the baseline it carries nothing, as pictures did
// before they could stand elsewhere.
TEST(Picture, ItsPlaceInTheLineIsPartOfTheItem)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    for (const RVPictureAlign align :
         {RVPictureAlign::Baseline, RVPictureAlign::Middle, RVPictureAlign::Top, RVPictureAlign::Bottom})
        insertPicture(c, RVPicture{RVPictureKind::Png, pngBytes(QSize(4, 4), Qt::red), QSize(8, 8), align});
    const std::vector<QTextImageFormat> formats = pictureFormats(*doc.textDocument());
    ASSERT_EQ(formats.size(), 4u);
    EXPECT_FALSE(formats[0].hasProperty(QTextFormat::TextVerticalAlignment));
    EXPECT_EQ(formats[1].verticalAlignment(), QTextCharFormat::AlignMiddle);
    EXPECT_EQ(pictureOf(formats[2])->align, RVPictureAlign::Top);
    EXPECT_EQ(pictureOf(formats[3])->align, RVPictureAlign::Bottom);
    EXPECT_EQ(pictureOf(formats[0])->align, RVPictureAlign::Baseline);
}

namespace {

// The editor's window as it paints itself.
QImage rendered(TRichViewEdit &ed)
{
    QImage image(ed.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    ed.viewport()->render(&image);
    return image;
}

struct Extent {
    int pixels = 0;
    QRect box;
};

Extent extentOf(const QImage &image, const std::function<bool(QColor)> &is)
{
    Extent e;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (is(image.pixelColor(x, y))) {
                ++e.pixels;
                e.box |= QRect(x, y, 1, 1);
            }
    return e;
}

} // namespace

// Pictures are drawn at the size they are shown at, from a copy scaled once; a horizontal line runs
// across the width the text is laid out in, as thick as it says, in its colour.
TEST(ObjectDrawing, PicturesAtTheirShownSizeLinesAcrossTheText)
{
    TRichViewEdit ed;
    ed.resize(900, 300);
    QImage halves(400, 200, QImage::Format_RGB32);
    halves.fill(QColor(0, 0, 255));
    QPainter(&halves).fillRect(0, 0, 200, 200, QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    halves.save(&buffer, "PNG");
    QTextCursor c(ed.document());
    insertPicture(c, RVPicture{RVPictureKind::Png, bytes, QSize(100, 50)});
    c.insertBlock();
    insertHorizontalLine(c, RVHorizontalLine{rvColor(0, 255, 0), 3});

    for (int repaint = 0; repaint < 2; ++repaint) { // the second from the scaled copy
        SCOPED_TRACE(repaint);
        const QImage image = rendered(ed);
        const Extent red = extentOf(image, [](QColor p) { return p.red() > 200 && p.green() < 50 && p.blue() < 50; });
        const Extent blue = extentOf(image, [](QColor p) { return p.blue() > 200 && p.red() < 50 && p.green() < 50; });
        EXPECT_NEAR(red.box.width(), 50, 1);
        EXPECT_EQ(red.box.height(), 50);
        EXPECT_NEAR(blue.box.width(), 50, 1);
        EXPECT_EQ(blue.box.left(), red.box.right() + 1);
        const Extent green = extentOf(image, [](QColor p) { return p.green() > 200 && p.red() < 50 && p.blue() < 50; });
        EXPECT_EQ(green.box.height(), 3);
        EXPECT_GE(green.box.width(), TRichViewEdit::kTextWidth - 2);
        EXPECT_LE(green.box.width(), TRichViewEdit::kTextWidth);
        EXPECT_EQ(green.pixels, green.box.width() * 3);
    }
}
