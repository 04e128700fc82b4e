// Writing what was read from our own file gives that file again, byte for byte, for every RTF file
// the tests have (found by walking the folder, so that a new fixture is covered by itself).

#include "RVDocument.h"
#include "RtfFormat.h"
#include "RtfWriter.h"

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

} // namespace
