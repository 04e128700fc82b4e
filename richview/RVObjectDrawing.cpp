#include "RVObjectDrawing.h"

#include "RVControlDrawing.h"
#include "RVEmbeddedItems.h"
#include "RVHorizontalLine.h"
#include "RVPicture.h"
#include "RVScreenUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Room the line leaves at the right edge: an object exactly as wide as the line may be pushed onto
// the next one by rounding.
constexpr qreal kLineSlack = 1;
// Without column widths to go by, a line in a table cell is this wide.
constexpr qreal kCellLineWidth = 100;

// The width a paragraph leaves for text: the document's text width less the margins around it and
// the paragraph's indents; in a table cell, the width of the cell's columns when the table fixes
// them.
qreal textWidthAt(const QTextDocument &doc, int position)
{
    const QTextBlock block = doc.findBlock(position);
    const QTextBlockFormat bf = block.blockFormat();
    const qreal indents = bf.leftMargin() + bf.rightMargin() + std::max<qreal>(0, bf.textIndent());
    qreal width = kCellLineWidth;
    if (const auto *table = qobject_cast<const QTextTable *>(doc.frameAt(position))) {
        const QTextTableCell cell = table->cellAt(position);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        qreal fixed = 0;
        for (int c = cell.column(); c < cell.column() + cell.columnSpan() && c < widths.size(); ++c)
            if (widths[c].type() == QTextLength::FixedLength)
                fixed += widths[c].rawValue();
        if (fixed > 0)
            width = fixed - 2 * table->format().cellPadding();
    } else {
        const QTextFrameFormat root = doc.rootFrame()->frameFormat();
        const qreal page = doc.textWidth() > 0 ? doc.textWidth() : doc.pageSize().width();
        width = page - root.leftMargin() - root.rightMargin() - 2 * (root.padding() + root.border());
    }
    return std::max<qreal>(1, width - indents - kLineSlack);
}

class HorizontalLineHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *doc, int position, const QTextFormat &format) override
    {
        const RVHorizontalLine line = horizontalLineOf(format).value_or(RVHorizontalLine{});
        return QSizeF(textWidthAt(*doc, position), line.width + 2 * kHorizontalLineMargin);
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        const RVHorizontalLine line = horizontalLineOf(format).value_or(RVHorizontalLine{});
        QColor color = toQColor(line.color);
        if (!color.isValid())
            color = Qt::black;
        painter->fillRect(QRectF(rect.left(), rect.top() + kHorizontalLineMargin, rect.width(), line.width), color);
    }
};

// Scaled copies made for one repaint and kept for the next, up to this many kilobytes.
constexpr int kScaledCopiesKB = 64 * 1024;

class PictureHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *doc, int, const QTextFormat &format) override
    {
        const QTextImageFormat f = format.toImageFormat();
        if (f.width() > 0 && f.height() > 0)
            return QSizeF(f.width(), f.height());
        return imageOf(*doc, f).size();
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int, const QTextFormat &format) override
    {
        const QTextImageFormat f = format.toImageFormat();
        const QImage image = imageOf(*doc, f);
        if (image.isNull())
            return;
        // Paper (a PDF, a printer) takes the picture whole, at its own resolution, whatever size its
        // page is drawn at; a picture read without loss is written without loss, a JPEG as a JPEG.
        if (dynamic_cast<const QPagedPaintDevice *>(painter->device())) {
            const bool lossy = f.intProperty(rvprop::PictureKind) == int(RVPictureKind::Jpeg);
            painter->save();
            painter->setRenderHint(QPainter::LosslessImageRendering, !lossy);
            painter->drawImage(rect, image);
            painter->restore();
            return;
        }
        const QSize shown = painter->deviceTransform().mapRect(rect).size().toSize();
        // Only making a picture smaller costs more than drawing it.
        if (shown.isEmpty() || (shown.width() >= image.width() && shown.height() >= image.height())) {
            painter->drawImage(rect, image);
            return;
        }
        const QString key = f.name() + QLatin1Char('@') + QString::number(shown.width()) + QLatin1Char('x')
                            + QString::number(shown.height());
        QPixmap *scaled = scaled_.object(key);
        if (!scaled) {
            scaled = new QPixmap(QPixmap::fromImage(image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            // Its real cost, so that a copy larger than all the copies may be together is not kept
            // (the cache deletes it) instead of being kept at a fraction of what it takes.
            const qint64 kb = qint64(scaled->width()) * scaled->height() * scaled->depth() / 8 / 1024 + 1;
            if (!scaled_.insert(key, scaled, int(std::min<qint64>(kb, std::numeric_limits<int>::max())))) {
                painter->drawImage(rect, image);
                return;
            }
        }
        painter->drawPixmap(rect, *scaled, QRectF(scaled->rect()));
    }

private:
    static QImage imageOf(const QTextDocument &doc, const QTextImageFormat &f)
    {
        return doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    }

    QCache<QString, QPixmap> scaled_{kScaledCopiesKB};
};

// Hidden text takes no room and shows nothing.
class HiddenTextHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override { return {0, 0}; }
    void drawObject(QPainter *, const QRectF &, QTextDocument *, int, const QTextFormat &) override {}
};

// A note shows its number raised, in the font of the text before it at two thirds of its size.
class NoteHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *doc, int position, const QTextFormat &) override
    {
        const QFontMetricsF metrics(markFont(*doc, position));
        const QFontMetricsF text(textFont(*doc, position));
        return QSizeF(metrics.horizontalAdvance(mark(*doc, position)), text.ascent());
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int position, const QTextFormat &) override
    {
        painter->save();
        painter->setFont(markFont(*doc, position));
        painter->drawText(QPointF(rect.left(), rect.top() + QFontMetricsF(painter->font()).ascent()), mark(*doc, position));
        painter->restore();
    }

private:
    static QString mark(const QTextDocument &doc, int position)
    {
        return QString::number(rvnotes::numberAt(doc, position));
    }

    // Of the text before the note (a cursor would ask the layout being made for it).
    static QFont textFont(const QTextDocument &doc, int position)
    {
        const QTextBlock block = doc.findBlock(position);
        QTextCharFormat before = block.charFormat();
        for (auto it = block.begin(); !it.atEnd() && it.fragment().position() < position; ++it)
            before = it.fragment().charFormat();
        return before.font();
    }

    // In pixels of the layout: a painter scaled to paper (the paginator's) would take points at the
    // paper's resolution and scale them again.
    static QFont markFont(const QTextDocument &doc, int position)
    {
        QFont f = textFont(doc, position);
        const double pixels = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * screenPixelsPerInch() / 72;
        f.setPixelSize(std::max(1, int(std::lround(pixels * 2 / 3))));
        return f;
    }
};

} // namespace

void registerObjectDrawing(QTextDocument &doc)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    layout->registerHandler(rvobject::HorizontalLine, new HorizontalLineHandler(layout));
    layout->registerHandler(QTextFormat::ImageObject, new PictureHandler(layout));
    layout->registerHandler(rvobject::Control, makeControlHandler(layout));
    layout->registerHandler(rvobject::HiddenText, new HiddenTextHandler(layout));
    layout->registerHandler(rvobject::Note, new NoteHandler(layout));
}

#include "RVObjectDrawing.moc"
