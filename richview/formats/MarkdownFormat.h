#pragma once
// Markdown export: CommonMark with GitHub's tables and strike-through, in UTF-8. Every character of
// the text comes back when the file is read as Markdown: whatever Markdown would take for markup (a
// "#" starting a line, a "*" anywhere, leading spaces) is escaped. Bold, italic, strike-through,
// hyperlinks, lists, tables and pictures (inside the file, as data addresses) are written;
// everything else Markdown has no words for (fonts, colours, alignment) is left out.

#include <QByteArray>
#include <QString>

class RVDocument;

namespace rvformats {

QByteArray writeMarkdown(const RVDocument &doc);
bool saveMarkdown(const RVDocument &doc, const QString &path, QString *error);

} // namespace rvformats
