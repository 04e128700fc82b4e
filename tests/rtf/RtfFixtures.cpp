/*
 * Shared helpers that load a construct fixture from the test data folder and check that writing a
 * document and reading it back changes neither the model nor the bytes.
 */
#include "RtfFixtures.h"

#include "RVDocument.h"
#include "RtfDocumentDump.h"
#include "RtfFormat.h"
#include "RtfWriter.h"

#include <gtest/gtest.h>

void loadConstruct(RVDocument &doc, const char *fixture)
{
    QString error;
    EXPECT_TRUE(rvformats::loadRtf(doc, QStringLiteral(TAVLEN_TEST_DATA "/rtf/constructs/") + QLatin1String(fixture), 0,
                                   0, &error))
        << fixture << ": " << error.toStdString();
}

std::string expectRoundTrip(const RVDocument &doc, RVDocument &copy)
{
    const std::string rtf = writeRtf(doc, QString());
    QString error;
    // These are EXPECT checks, so a failed read still goes on to the comparisons below and the
    // test keeps running.
    EXPECT_TRUE(rvformats::readRtf(copy, rtf, &error)) << error.toStdString();
    EXPECT_EQ(dumpDocument(copy).toStdString(), dumpDocument(doc).toStdString());
    // Writing the copy again must give the same bytes as the first write, so the file as well as
    // the dumped model is stable.
    EXPECT_EQ(writeRtf(copy, QString()), rtf);
    return rtf;
}
