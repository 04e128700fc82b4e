#pragma once
// An ODF text package read back the way a word processor reads it: the paragraphs' text with ODF's
// blank collapsing, the styles their runs name, the lists, tables, pictures and links.

#include "ZipEntry.h"

#include <QMap>
#include <QXmlStreamReader>
#include <vector>

namespace odtback {

// One text:p, with its text already blank-collapsed and its style name as the element gave it.
struct Paragraph {
    QString text; // tabs as '\t', line breaks as '\n'
    QString style;
    int listDepth = 0; // how many text:list elements it stands in
};

// One table:table-cell or table:covered-table-cell; each span stays 1 unless the element gives it.
struct Cell {
    QString text;
    bool covered = false;
    int columnSpan = 1, rowSpan = 1;
};

// Everything read from the package. The maps are keyed by text, so two spans or links with the
// same trimmed text keep only the last one read.
struct Package {
    std::vector<Paragraph> paragraphs;
    QMap<QString, QString> spanStyles;  // a span's text -> its style
    QMap<QString, QString> links;       // a link's text -> its target
    QMap<QString, QMap<QString, QString>> styles; // automatic style -> its properties' attributes
    std::vector<std::vector<std::vector<Cell>>> tables;
    std::vector<QString> images; // hrefs
    std::vector<QString> listStyles; // text:style-name of each top-level text:list
    // Returns an empty string for a span text that was never seen, as QMap::value does.
    QString styleOf(const QString &span) const { return spanStyles.value(span); }
    QString property(const QString &style, const QString &name) const { return styles.value(style).value(name); }
};

inline Package read(const QByteArray &zip)
{
    Package out;
    // A package without content.xml is read as empty XML input.
    QXmlStreamReader xml(zipentry::read(zip, "content.xml").value_or(QByteArray()));
    QString currentStyle;
    int listDepth = 0;
    QString *paragraph = nullptr; // the text being collected
    bool collapsible = true;     // a blank here would be dropped
    // Paired stacks: the style or target of each open span or link, and the length the paragraph
    // had when it opened. Nested spans each get their own text this way.
    std::vector<QString> spans, links;
    std::vector<qsizetype> spanStarts, linkStarts;
    std::vector<Cell> *row = nullptr;
    Cell *cell = nullptr;
    QString cellText;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        const QStringView name = xml.qualifiedName();
        const QXmlStreamAttributes a = xml.attributes();
        if (token == QXmlStreamReader::StartElement) {
            if (name == u"style:style") {
                currentStyle = a.value(QLatin1String("style:name")).toString();
            } else if (name.startsWith(u"style:") && name.endsWith(u"-properties")) {
                for (const QXmlStreamAttribute &at : a)
                    out.styles[currentStyle][at.qualifiedName().toString()] = at.value().toString();
            } else if (name == u"text:list") {
                // Only the outermost list records a style; nested lists only raise the depth that
                // paragraphs take.
                if (listDepth++ == 0)
                    out.listStyles.push_back(a.value(QLatin1String("text:style-name")).toString());
            } else if (name == u"text:p") {
                // The paragraph takes the depth it stands at. Setting collapsible drops any blanks
                // before its first character.
                out.paragraphs.push_back({{}, a.value(QLatin1String("text:style-name")).toString(), listDepth});
                paragraph = &out.paragraphs.back().text;
                collapsible = true;
            } else if (name == u"text:span" && paragraph) {
                spans.push_back(a.value(QLatin1String("text:style-name")).toString());
                spanStarts.push_back(paragraph->size());
            } else if (name == u"text:a" && paragraph) {
                links.push_back(a.value(QLatin1String("xlink:href")).toString());
                linkStarts.push_back(paragraph->size());
            } else if (name == u"text:s" && paragraph) {
                *paragraph += QString(a.hasAttribute(QLatin1String("text:c")) ? a.value(QLatin1String("text:c")).toInt() : 1, u' ');
                collapsible = false;
            } else if ((name == u"text:tab" || name == u"text:line-break") && paragraph) {
                *paragraph += name == u"text:tab" ? u'\t' : u'\n';
                // A tab or line break counts as a blank, so a blank right after it is dropped.
                collapsible = true;
            } else if (name == u"draw:image") {
                out.images.push_back(a.value(QLatin1String("xlink:href")).toString());
            } else if (name == u"table:table") {
                out.tables.emplace_back();
            } else if (name == u"table:table-row") {
                // Rows go into the newest table and cells into the newest row.
                row = &out.tables.back().emplace_back();
            } else if (name == u"table:table-cell" || name == u"table:covered-table-cell") {
                cell = &row->emplace_back();
                cell->covered = name == u"table:covered-table-cell";
                if (a.hasAttribute(QLatin1String("table:number-columns-spanned")))
                    cell->columnSpan = a.value(QLatin1String("table:number-columns-spanned")).toInt();
                if (a.hasAttribute(QLatin1String("table:number-rows-spanned")))
                    cell->rowSpan = a.value(QLatin1String("table:number-rows-spanned")).toInt();
            }
        } else if (token == QXmlStreamReader::Characters && paragraph) {
            // Blanks collapse to one, and none is kept at a paragraph's start or end.
            for (const QChar c : xml.text()) {
                // A run of spaces, tabs, CRs and newlines becomes one space, and only after a
                // non-blank. "  a \n b" gives "a b".
                if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                    if (!collapsible)
                        *paragraph += u' ';
                    collapsible = true;
                } else {
                    *paragraph += c;
                    collapsible = false;
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (name == u"text:list") {
                --listDepth;
            } else if (name == u"text:span" && paragraph && !spans.empty()) {
                // The span's text is everything the paragraph gained since the span opened,
                // trimmed, so it includes nested spans' text.
                out.spanStyles[paragraph->mid(spanStarts.back()).trimmed()] = spans.back();
                spans.pop_back();
                spanStarts.pop_back();
            } else if (name == u"text:a" && paragraph && !links.empty()) {
                out.links[paragraph->mid(linkStarts.back()).trimmed()] = links.back();
                links.pop_back();
                linkStarts.pop_back();
            } else if (name == u"text:p" && paragraph) {
                // Removes the one space a trailing run of blanks left: "a b " becomes "a b".
                if (collapsible && paragraph->endsWith(u' ') && !paragraph->isEmpty())
                    paragraph->chop(1);
                // Paragraphs inside a cell join its text with "\n", so a cell holding "x" and "y"
                // reads as "x\ny".
                if (cell)
                    cell->text += (cell->text.isEmpty() ? QString() : QStringLiteral("\n")) + *paragraph;
                // Characters outside any paragraph are not collected from here on.
                paragraph = nullptr;
            } else if (name == u"table:table-cell" || name == u"table:covered-table-cell") {
                // Clearing the cell keeps later paragraphs outside the table from joining it.
                cell = nullptr;
            }
        }
    }
    // Reported as a paragraph, so any test that compares paragraphs shows the parser's message.
    if (xml.hasError())
        out.paragraphs.push_back({QStringLiteral("XML error: ") + xml.errorString(), {}, 0});
    return out;
}

} // namespace odtback
