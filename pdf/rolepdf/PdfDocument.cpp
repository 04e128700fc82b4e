/*
 * begin opens a temporary target and starts a QPdfWriter drawing into an in-memory buffer at
 * screen resolution with no margins, so painter coordinates are screen pixels. newPage counts
 * pages, and addOutline gathers entries with their depths. finish ends the painting, passes the
 * drawn bytes and the outline to finishPdf, and commits the result to the target or discards it.
 */
#include "PdfDocument.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QScreen>
#include <cerrno>
#include <cmath>

namespace {

// The drawing context's unit: the screen's logical pixel, as Qt lays text out for it.
int screenPixelsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 0;
    // A missing screen, or one reporting under one dot per inch, falls back to 96.
    return dpi >= 1 ? int(std::lround(dpi)) : 96;
}

} // namespace

PdfDocument::PdfDocument(DocumentInfo info, int widthPoints, int heightPoints)
    : info_(std::move(info))
    , widthPoints_(widthPoints)
    , heightPoints_(heightPoints)
{
}

PdfDocument::~PdfDocument()
{
    if (painter_.isActive())
        painter_.end();
}

int PdfDocument::begin(const std::string &fileName)
{
    // A target that cannot be opened returns before any writer exists.
    if (const int code = target_.open(fileName))
        return code;
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(screenPixelsPerInch());
    writer_->setPageLayout(QPageLayout(QPageSize(QSizeF(widthPoints_, heightPoints_), QPageSize::Point),
                                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (!painter_.begin(writer_.get())) {
        target_.discard();
        return EIO;
    }
    // The writer starts with one page already open.
    pages_ = 1;
    return 0;
}

int PdfDocument::newPage()
{
    if (pages_ >= kMaxPages)
        return EFBIG;
    if (!writer_->newPage())
        return EIO;
    ++pages_;
    return 0;
}

int PdfDocument::addOutline(std::string title, int parent, int page)
{
    if (page < 1 || parent < -1 || parent >= int(outline_.size()))
        return -EINVAL;
    // The parent index is below outline_.size(), so depth_ already holds its depth: an entry under
    // a top-level one has depth 2.
    const int depth = parent < 0 ? 1 : depth_[std::size_t(parent)] + 1;
    if (depth > kMaxOutlineDepth || int(outline_.size()) >= kMaxOutlineEntries)
        return -EINVAL;
    outline_.push_back({std::move(title), parent, page});
    depth_.push_back(depth);
    return int(outline_.size()) - 1;
}

int PdfDocument::finish()
{
    // The painter and writer end before the buffer is read, so drawn_ holds the whole drawn PDF.
    painter_.end();
    writer_.reset();
    buffer_.close();
    std::string finished;
    try {
        finished = finishPdf({drawn_.constData(), std::size_t(drawn_.size())}, outline_, info_);
    } catch (const std::bad_alloc &) {
        target_.discard();
        return ENOMEM;
    } catch (const std::exception &) {
        target_.discard();
        return EIO;
    }
    drawn_.clear();
    return target_.commit(finished);
}

int PdfDocument::drawingWidth() const
{
    return writer_ ? writer_->width() : 0;
}

int PdfDocument::drawingHeight() const
{
    return writer_ ? writer_->height() : 0;
}
