// Bookmarks are checkpoints: each of the item it starts at (a run, an object, an empty paragraph, or
// the place after the last item), named by it; checkpoints are written back as bookmarks.

#include "RVCheckpointItems.h"
#include "RVDocument.h"
#include "RtfFixtures.h"

#include <QTextBlock>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// The main document's checkpoints in order: name and the text of the item ("" for an empty
// paragraph, "<end>" after the last item).
std::vector<std::pair<std::string, std::string>> checkpoints(const QTextDocument &doc)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (auto at = rvcheckpoints::first(doc); at; at = rvcheckpoints::next(doc, *at)) {
        QString item = QStringLiteral("<end>");
        if (!at->afterLastItem()) {
            const QTextBlock b = doc.findBlock(at->position);
            item.clear();
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().contains(at->position))
                    item = it.fragment().text();
        }
        out.emplace_back(rvcheckpoints::read(doc, *at).name.toStdString(), item.toStdString());
    }
    return out;
}

TEST(RtfBookmarks, AreCheckpointsOfTheItemsTheyStartAt)
{
    RVDocument read;
    loadConstruct(read, "bookmarks.rtf");
    RVDocument copy;
    const std::string rtf = expectRoundTrip(read, copy);
    // The item a bookmark starts ends with the bookmark, or where the formatting changes before. A
    // bookmark at a paragraph's end is the next item's; of two at one place, the first.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"intro", "Intro"}, {"mid", "middle"}, {"empty", ""}, {"pic", "\xEF\xBF\xBC"},
        {"carried", "next"}, {"first", "last"}, {"end", "<end>"}};
    for (const RVDocument *doc : {&read, &copy}) {
        SCOPED_TRACE(doc == &read ? "read" : "read back");
        EXPECT_EQ(checkpoints(*doc->textDocument()), expected);
        QTextTable *table = nullptr;
        for (QTextBlock b = doc->textDocument()->begin(); b.isValid() && !table; b = b.next())
            table = QTextCursor(b).currentTable();
        ASSERT_NE(table, nullptr);
        const QTextBlock inCell = table->cellAt(0, 0).firstCursorPosition().block();
        ASSERT_FALSE(inCell.begin().atEnd());
        EXPECT_EQ(checkpointOf(inCell.begin().fragment().charFormat()), (RVCheckpoint{"cell", "", false}));
    }
    EXPECT_NE(rtf.find("{\\*\\bkmkstart intro}{\\cs1\\f0\\fs24 Intro}{\\*\\bkmkend intro}"), std::string::npos) << rtf;
}

} // namespace
