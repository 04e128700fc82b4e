#pragma once
// What a PDF file holds, as poppler's and qpdf's command-line tools read it (Debian's poppler-utils
// and qpdf): page sizes, text, the outline, embedded pictures, pages rendered to images. A tool that
// cannot run or fails fails the test.

#include <QDir>
#include <functional>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pdftools {

// The tool's standard output; `exitCode` is set when given, else anything but 0 fails the test.
inline QByteArray run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not run: " << process.errorString().toStdString();
        return {};
    }
    if (exitCode)
        *exitCode = process.exitCode();
    else if (process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

inline int pageCount(const QString &pdf)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

// The size of page `page` in points.
inline QSizeF pageSize(const QString &pdf, int page)
{
    const QString n = QString::number(page);
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+) pts").arg(page)).match(info);
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

// The text of one page, or of all of them for 0, in reading order.
inline QString text(const QString &pdf, int page = 0)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments));
}

inline bool checks(const QString &pdf)
{
    int code = -1;
    run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    return code == 0;
}

// qpdf's JSON view of the file ("outlines", "pages" …).
inline QJsonObject json(const QString &pdf)
{
    return QJsonDocument::fromJson(run(QStringLiteral("qpdf"), {QStringLiteral("--json"), pdf})).object();
}

// The outline as "title>page" lines, children indented by two blanks a level.
inline QStringList outline(const QString &pdf)
{
    QStringList out;
    const std::function<void(const QJsonArray &, int)> walk = [&](const QJsonArray &items, int level) {
        for (const QJsonValue &v : items) {
            const QJsonObject item = v.toObject();
            out << QString(level * 2, QLatin1Char(' ')) + item[QLatin1String("title")].toString() + QLatin1Char('>')
                       + QString::number(item[QLatin1String("destpageposfrom1")].toInt());
            walk(item[QLatin1String("kids")].toArray(), level + 1);
        }
    };
    walk(json(pdf)[QLatin1String("outlines")].toArray(), 0);
    return out;
}

// The embedded pictures as "WIDTHxHEIGHT encoding", in page order.
inline QStringList pictures(const QString &pdf)
{
    QStringList out;
    const QStringList lines = QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() > 8)
            out << f[3] + QLatin1Char('x') + f[4] + QLatin1Char(' ') + f[8];
    }
    return out;
}

// Page `page` rendered at `dpi`.
inline QImage render(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("page"));
    const QString n = QString::number(page);
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n,
                                     QStringLiteral("-l"), n, QStringLiteral("-singlefile"), pdf, root});
    return QImage(root + QStringLiteral(".png"));
}

// How many pixels of the area are not white.
inline int inkIn(const QImage &image, const QRect &area)
{
    int ink = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 240)
                ++ink;
    return ink;
}

} // namespace pdftools
