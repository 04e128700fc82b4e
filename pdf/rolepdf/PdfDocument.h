#pragma once
// One document being written: the pages are drawn with a QPainter on a QPdfWriter into memory, and
// the outline entries are gathered; at the end the PDF is finished and put in the target's place.

#include "PdfFinishing.h"
#include "FileReplacement.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <memory>

class QPdfWriter;

class PdfDocument
{
public:
    // Bounds of what one document takes: pages, outline entries and how deep they nest.
    static constexpr int kMaxPages = 1000000;
    static constexpr int kMaxOutlineEntries = 1000000;
    static constexpr int kMaxOutlineDepth = 32;

    PdfDocument(DocumentInfo info, int widthPoints, int heightPoints);
    ~PdfDocument();

    // Opens the target and the first page: 0 or the errno value.
    int begin(const std::string &fileName);
    QPainter &painter() { return painter_; }
    // 0 or the errno value.
    int newPage();
    // The entry's handle, or a negated errno value.
    int addOutline(std::string title, int parent, int page);
    // Writes the document: 0 or the errno value. The document is done with either way.
    int finish();
    // The program ends with the document open: its temporary file goes, the drawing is left as it is.
    void dropFile() { target_.discard(); }

    int pageCount() const { return pages_; }
    int drawingWidth() const;
    int drawingHeight() const;

private:
    DocumentInfo info_;
    int widthPoints_, heightPoints_;
    QByteArray drawn_;
    QBuffer buffer_{&drawn_};
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    FileReplacement target_;
    std::vector<OutlineEntry> outline_;
    std::vector<int> depth_;
    int pages_ = 0;
};
