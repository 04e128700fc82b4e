// The PDF library through its eight entry points: the call order, the drawing context, the outline,
// and a target file that is replaced in one step or not at all.

#include "PdfTools.h"
#include "rolepdf.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <utime.h>

namespace {

// RolePDFGetDC hands out the document's QPainter as an integer, which is 0 when no document is
// open. Dereference the result only between a successful begin and the end.
QPainter &canvas()
{
    return *reinterpret_cast<QPainter *>(RolePDFGetDC());
}

// Begins on A4 in points with every text field empty except the title. The library returns 1 on
// success and a negative errno on refusal.
int begin(const QString &file, int width = 595, int height = 842, const char *title = "")
{
    return RolePDFBeginDoc("", file.toUtf8().constData(), title, "", "", "", "", width, height);
}

// ASSERT_TRUE in a void helper returns only from the helper, not from the test that calls it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unreadable or missing file reads as empty, so a comparison with the expected contents
    // fails rather than crashes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class RolePdfTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // Hidden files are listed too, so a temporary file left beside a target, named with a leading
    // dot, would show up in the comparisons.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

TEST_F(RolePdfTest, CallsWithoutAnOpenDocumentAreRefused)
{
    // The entry points take no handle and share one document. This test expects none to be open
    // when it starts.
    EXPECT_EQ(RolePDFGetDC(), 0u);
    EXPECT_EQ(RolePDFPageWidth(), 0);
    EXPECT_EQ(RolePDFPageHeight(), 0);
    EXPECT_EQ(RolePDFNewPage(), -EINVAL);
    EXPECT_EQ(RolePDFAddOutline("Page 1", -1, 1, 0), -EINVAL);
    EXPECT_EQ(RolePDFEndDoc(), -EINVAL);
}

TEST_F(RolePdfTest, BeginRefusesWhatCannotBeWrittenAndLeavesNoFile)
{
    writeFile(path(QStringLiteral("plain")), "not a folder");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const std::string longTitle(70000, 'x');
    // The rows are refused in turn for: an empty name, a width of 2, a height of 14401, a
    // 70000-character title, a missing folder, a plain file used as a folder, and a folder used as
    // the target. Each is refused with its own errno.
    const struct {
        QString file;
        int width, height;
        const char *title;
        int result;
    } cases[] = {
        {QString(), 595, 842, "", -EINVAL},
        {path(QStringLiteral("a.pdf")), 2, 842, "", -EINVAL},
        {path(QStringLiteral("a.pdf")), 595, 14401, "", -EINVAL},
        {path(QStringLiteral("a.pdf")), 595, 842, longTitle.c_str(), -EINVAL},
        {path(QStringLiteral("missing/a.pdf")), 595, 842, "", -ENOENT},
        {path(QStringLiteral("plain/a.pdf")), 595, 842, "", -ENOTDIR},
        {path(QStringLiteral("folder")), 595, 842, "", -EISDIR},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(begin(c.file, c.width, c.height, c.title), c.result) << c.file.toStdString();
        // After every refusal no document is left open.
        EXPECT_EQ(RolePDFGetDC(), 0u);
    }
    // No refusal creates a file, so only the plain file written above remains.
    EXPECT_EQ(files(), QStringList{QStringLiteral("plain")});
}

TEST_F(RolePdfTest, PagesAreDrawnInScreenPixelsAndWrittenWithTheirOutline)
{
    const QString file = path(QStringLiteral("out.pdf"));
    // A4 in points is drawn at 96 dpi as 793 × 1123 pixels. The written page is still 595 × 842
    // points, as checked below.
    ASSERT_EQ(begin(file), 1);
    EXPECT_EQ(RolePDFPageWidth(), 793);
    EXPECT_EQ(RolePDFPageHeight(), 1123);
    EXPECT_EQ(canvas().device()->logicalDpiX(), 96);
    canvas().drawText(QPointF(76, 100), QStringLiteral("Первая страница"));
    // Outline entries are numbered in the order they are added. A parent of −1 makes a root entry,
    // and pages count from 1.
    EXPECT_EQ(RolePDFAddOutline("Корень", -1, 1, 0), 0);
    EXPECT_EQ(RolePDFAddOutline("Page 1", 0, 1, 7), 1);
    EXPECT_EQ(RolePDFAddOutline("Inside", 1, 2, 0), 2);
    ASSERT_EQ(RolePDFNewPage(), 1);
    canvas().drawText(QPointF(76, 100), QStringLiteral("Second page"));
    EXPECT_EQ(RolePDFAddOutline("Page 2", 0, 2, 0), 3);
    // A page beyond the current count is accepted now; in the written outline it appears with page
    // 0.
    EXPECT_EQ(RolePDFAddOutline("Beyond", 0, 9, 0), 4) << "a page the document may still get";
    // Index 5 does not exist yet, page 0 is not a page, and a null title is refused; none of them
    // uses up an index.
    EXPECT_EQ(RolePDFAddOutline("Bad parent", 5, 1, 0), -EINVAL);
    EXPECT_EQ(RolePDFAddOutline("Page 0", 0, 0, 0), -EINVAL);
    EXPECT_EQ(RolePDFAddOutline(nullptr, 0, 1, 0), -EINVAL);
    EXPECT_EQ(RolePDFPageCount(), 2);
    // All output waits for RolePDFEndDoc, so the target does not exist yet.
    EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is written before the end";
    ASSERT_EQ(RolePDFEndDoc(), 1);
    EXPECT_EQ(RolePDFPageCount(), 2);
    EXPECT_EQ(RolePDFGetDC(), 0u);

    EXPECT_TRUE(pdftools::checks(file));
    EXPECT_EQ(pdftools::pageCount(file), 2);
    EXPECT_EQ(pdftools::pageSize(file, 2), QSizeF(595, 842));
    EXPECT_TRUE(pdftools::text(file, 1).contains(QStringLiteral("Первая страница")));
    EXPECT_TRUE(pdftools::text(file, 2).contains(QStringLiteral("Second page")));
    // pdftools::outline indents two spaces per level and writes the title, then ">", then the
    // target page.
    EXPECT_EQ(pdftools::outline(file), (QStringList{QStringLiteral("Корень>1"), QStringLiteral("  Page 1>1"),
                                                    QStringLiteral("    Inside>2"), QStringLiteral("  Page 2>2"),
                                                    QStringLiteral("  Beyond>0")}));
    EXPECT_EQ(files(), QStringList{QStringLiteral("out.pdf")});
}

TEST_F(RolePdfTest, TheDocumentInformationIsWrittenAndEmptyTextsLeftOut)
{
    const QString file = path(QStringLiteral("info.pdf"));
    // A null field is accepted like an empty one. The page here is 612 × 792 points.
    ASSERT_EQ(RolePDFBeginDoc("ignored", file.toUtf8().constData(), "Отчёт", "Автор", "", nullptr, "Tavlen", 612, 792), 1);
    ASSERT_EQ(RolePDFEndDoc(), 1);
    const QString info = QString::fromUtf8(pdftools::run(QStringLiteral("pdfinfo"), {file}));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Отчёт")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Автор"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Tavlen"))));
    // The subject was left empty, so no Subject entry is written.
    EXPECT_FALSE(info.contains(QStringLiteral("Subject:")));
    EXPECT_EQ(pdftools::pageSize(file, 1), QSizeF(612, 792));
}

TEST_F(RolePdfTest, TheTargetIsReplacedAtTheEndKeepingItsPermissionsAndItsLink)
{
    writeFile(path(QStringLiteral("real.pdf")), "old");
    QFile::setPermissions(path(QStringLiteral("real.pdf")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(path(QStringLiteral("real.pdf")));
    // The export is aimed at a symbolic link to real.pdf.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("real.pdf")), path(QStringLiteral("link.pdf"))));
    ASSERT_EQ(begin(path(QStringLiteral("link.pdf"))), 1);
    canvas().drawText(QPointF(10, 10), QStringLiteral("New"));
    // Until the end, the file behind the link keeps its old contents.
    EXPECT_EQ(readFile(path(QStringLiteral("real.pdf"))), QByteArray("old"));
    ASSERT_EQ(RolePDFEndDoc(), 1);
    // The link stays a link. Its target gets the new PDF and keeps the permissions set above, and
    // no temporary file is left beside them.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.pdf"))).isSymLink());
    EXPECT_TRUE(readFile(path(QStringLiteral("real.pdf"))).startsWith("%PDF-"));
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("real.pdf"))), permissions);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("link.pdf"), QStringLiteral("real.pdf")}));
}

TEST_F(RolePdfTest, ADocumentNeverEndedIsDroppedWithoutTouchingItsFile)
{
    writeFile(path(QStringLiteral("a.pdf")), "old a");
    ASSERT_EQ(begin(path(QStringLiteral("a.pdf"))), 1);
    canvas().drawText(QPointF(10, 10), QStringLiteral("Abandoned"));
    // Beginning a second document drops the first without writing anything for it.
    ASSERT_EQ(begin(path(QStringLiteral("b.pdf"))), 1);
    ASSERT_EQ(RolePDFEndDoc(), 1);
    EXPECT_EQ(readFile(path(QStringLiteral("a.pdf"))), QByteArray("old a"));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}));
}

TEST_F(RolePdfTest, AWriteThatFailsAtTheEndLeavesTheOldFileAndNoTemporaryOne)
{
    writeFile(path(QStringLiteral("full.pdf")), "old");
    ASSERT_EQ(begin(path(QStringLiteral("full.pdf"))), 1);
    // 200 lines of text make the finished file larger than the 1024-byte limit set below.
    for (int i = 0; i < 200; ++i)
        canvas().drawText(QPointF(10, 5 * i), QStringLiteral("Строка текста номер %1").arg(i));
    // A file-size limit stands for a full disk: the write stops part-way.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = RolePDFEndDoc();
    // The old limit and handler come back before any assertion, so that readFile and later tests
    // can write and read freely.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -EFBIG);
    EXPECT_EQ(readFile(path(QStringLiteral("full.pdf"))), QByteArray("old"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("full.pdf")});
    EXPECT_EQ(RolePDFGetDC(), 0u) << "the document is closed whatever the end's result";
}

TEST_F(RolePdfTest, WhatAKilledExportLeftBesideTheTargetGoesWithTheNextOne)
{
    // A file named like an export's temporary file for out.pdf, backdated by an hour.
    const QString leftover = path(QStringLiteral(".~tavlen-out.pdf.a1B2c3"));
    writeFile(leftover, "%PDF-1.4 half");
    const std::time_t hourAgo = std::time(nullptr) - 3600;
    const utimbuf times{hourAgo, hourAgo};
    ASSERT_EQ(::utime(QFile::encodeName(leftover).constData(), &times), 0);
    ASSERT_EQ(begin(path(QStringLiteral("out.pdf"))), 1);
    canvas().drawText(QPointF(10, 10), QStringLiteral("Again"));
    ASSERT_EQ(RolePDFEndDoc(), 1);
    // After an export to out.pdf beside it, only out.pdf remains.
    EXPECT_EQ(files(), QStringList{QStringLiteral("out.pdf")});
}

TEST(RolePdfLibrary, ExportsItsEightEntryPointsAndNothingElse)
{
    // nm -D --defined-only lists the dynamic symbols that the built library defines, one name per
    // line.
    const QString names = QString::fromUtf8(pdftools::run(
        QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("--format=just-symbols"),
                               QStringLiteral(TAVLEN_BUILD_DIR "/librolepdf.so")}));
    QStringList symbols = names.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorting makes the comparison independent of nm's order, and the list must hold exactly these
    // eight names.
    symbols.sort();
    EXPECT_EQ(symbols, (QStringList{"RolePDFAddOutline", "RolePDFBeginDoc", "RolePDFEndDoc", "RolePDFGetDC",
                                    "RolePDFNewPage", "RolePDFPageCount", "RolePDFPageHeight", "RolePDFPageWidth"}));
}
