// Writing what was read from our own file gives that file again, byte for byte, for every RTF file
// the tests have (found by walking the folder, so that a new fixture is covered by itself).

#include "RVDocument.h"
#include "RVPicture.h"
#include "RtfFixtures.h"
#include "RtfFormat.h"
#include "RtfWriter.h"

#include <QTextBlock>

#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

TEST(RtfByteStability, WritingWhatWasReadFromOurFileGivesTheSameBytes)
{
    QDirIterator files(QStringLiteral(TAVLEN_TEST_DATA "/rtf"), {QStringLiteral("*.rtf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        SCOPED_TRACE(path.toStdString());
        RVDocument original;
        QString error;
        rvformats::loadRtf(original, path, 0, 0, &error); // damaged fixtures give what they can
        const std::string first = writeRtf(original, QString());
        RVDocument copy;
        ASSERT_TRUE(rvformats::readRtf(copy, first, &error)) << error.toStdString();
        const std::string second = writeRtf(copy, QString());
        EXPECT_EQ(second, first);
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

// A picture takes no text style of the formatting it stands in, which no text uses: the document has
// no such style, and the file written lists neither that style nor its font, which a document read
// from it would not have.
TEST(RtfByteStability, StylesAndFontsOnlyPicturesStoodInAreNotWritten)
{
    RVDocument read;
    loadConstruct(read, "pictures-in-own-fonts.rtf");
    for (const RVTextStyle &s : read.style().TextStyles) // the pictures stand in Arial 15 and Courier New 12
        EXPECT_FALSE((s.fontName == QLatin1String("Arial") && s.size == 15)
                     || (s.fontName == QLatin1String("Courier New") && s.size == 12))
            << s.name.toStdString();
    RVDocument copy;
    const std::string rtf = expectRoundTrip(read, copy);
    for (const RVDocument *doc : {&read, &copy}) {
        int pictures = 0;
        for (auto it = doc->textDocument()->begin().begin(); !it.atEnd(); ++it)
            if (const auto picture = pictureOf(it.fragment().charFormat())) {
                EXPECT_EQ(picture->size, QSize(16, 12));
                ++pictures;
            }
        EXPECT_EQ(pictures, 2);
        EXPECT_EQ(doc->textDocument()->toPlainText(),
                  QStringLiteral("Text, then pictures in formatting no text has: \ufffc and \ufffc."));
    }
    EXPECT_EQ(rtf.find("Courier New"), std::string::npos) << rtf;
}

} // namespace
