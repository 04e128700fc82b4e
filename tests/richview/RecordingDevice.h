/*
 * A paint device whose own engine draws nothing and records instead: each text item with its
 * starting point, and the target rectangle of each image or pixmap, both mapped through the
 * painter's latest transform into device units. The device owns its engine and reports a fixed
 * size and resolution, so a layout made for it is that of a page of this size and dpi. Records
 * pile up in the two public vectors for the device's lifetime and nothing clears them. Polygons
 * and paths are accepted and dropped, so fills, lines and borders leave no trace.
 */
#pragma once
// A paint device that keeps the text drawn on it, each piece with where its baseline starts (in
// device units), and the rectangles images are drawn in, so a test can tell what a page shows and
// where.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>
#include <memory>
#include <vector>

class RecordingDevice : public QPaintDevice
{
public:
    // One drawn text item; at is the point the painter gave for it, after the transform, where its
    // baseline begins.
    struct Text {
        QString text;
        QPointF at;
    };

    // The engine keeps a reference back to this device, so the device must outlive any painter
    // drawing on it.
    explicit RecordingDevice(QSize size, int dpi = 96) : size_(size), dpi_(dpi), engine_(std::make_unique<Engine>(*this)) {}

    std::vector<Text> texts;
    std::vector<QRectF> images;

    // The text pieces joined, one line of text each as they were drawn.
    QString allText() const
    {
        QString out;
        for (const Text &t : texts)
            out += t.text + QLatin1Char('\n');
        return out;
    }

    QPaintEngine *paintEngine() const override { return engine_.get(); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        // Millimetres follow from pixels and dpi: 960 pixels at 96 dpi give int(960 × 25.4 / 96) =
        // 254 mm.
        case PdmWidthMM: return int(size_.width() * 25.4 / dpi_);
        case PdmHeightMM: return int(size_.height() * 25.4 / dpi_);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // With a pixel ratio of 1, the scaled ratio is just the scale factor.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(RecordingDevice &device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        // Only the transform is kept; pens, brushes and clipping are ignored. Without it, text
        // drawn after the painter is translated, as when a page is drawn at an offset, would be
        // recorded at its untranslated point.
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                transform_ = state.transform();
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            device_.texts.push_back({item.text(), transform_.map(p)});
        }
        // Images and pixmaps share one list, and only where they land is kept, not their pixels.
        void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
        {
            device_.images.push_back(transform_.mapRect(r));
        }
        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
        {
            device_.images.push_back(transform_.mapRect(r));
        }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}

    private:
        RecordingDevice &device_;
        QTransform transform_;
    };

    QSize size_;
    int dpi_;
    std::unique_ptr<Engine> engine_;
};
