#pragma once
// A document as a web page that a browser shows the way the editor does: UTF-8 with its charset
// declared, the text and paragraph styles as CSS classes, lists, tables with their spans, borders
// and shading, pictures, hyperlinks, checkpoints as named anchors and page breaks for printing.
// Every text of the document is escaped; a form control is written as the document's
// OnSaveComponentToFile makes it (nothing without the hook). Hyperlinks whose target would run a
// script when clicked are written as plain text.

#include <QByteArray>
#include <QString>
#include <vector>

class RVDocument;

namespace rvformats {

// Where an exported page keeps its pictures: inside the page (as data addresses), or as files in
// a folder beside it.
enum class HtmlPictures { Inline, Files };

struct HtmlPage {
    QByteArray html;
    // The picture files the page refers to, with their paths relative to the page's folder.
    struct File {
        QString path;
        QByteArray bytes;
    };
    std::vector<File> files;
};

// `path` names the page: its base name is the title of a document without one, and names the
// folder the picture files go in ("report_files" for "report.html").
HtmlPage writeHtml(const RVDocument &doc, const QString &path, HtmlPictures pictures = HtmlPictures::Inline);

} // namespace rvformats
