/*
 * Tests the command-line front end by calling runCli in-process, with temporary C files standing
 * in for standard input, output and error. Each test collects the exit code and both output
 * streams, then checks the files that were written. The tests cover format conversion between
 * every pair of formats, the text commands on standard input and on files, and PDF output with
 * page size, text and bookmarks. Failures must give the expected exit code and exactly one error
 * line: 2 for usage mistakes and 1 for unreadable or unwritable files.
 */
#include "CliCommands.h"
#include "PdfTools.h"
#include "TextCommands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Exit code and the full contents of standard output and standard error from one runCli call.
struct CliRun {
    int code;
    std::string out, err;
};

// Reads a stream back from its start and closes it. The caller must not use the stream afterwards.
// Rewinding is needed because runCli leaves the position at the end of what it wrote.
std::string drain(std::FILE *f)
{
    std::rewind(f);
    std::string s;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

// Runs the CLI in-process. Anonymous temporary files replace the three standard streams, so runCli
// sees real FILE handles. The input is written first and rewound so runCli reads it from the
// beginning.
CliRun cli(const QStringList &args, const std::string &input = {})
{
    std::FILE *in = std::tmpfile(), *out = std::tmpfile(), *err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    const int code = runCli(args, in, out, err);
    std::fclose(in);
    return {code, drain(out), drain(err)};
}

// Returns an empty array if the file cannot be opened, so a missing output fails the comparison
// instead of crashing the test.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion only returns from this helper; the calling test keeps running, and its later
// checks report the damage.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(CliConvert, TextToTextKeepsTheBytes)
{
    QTemporaryDir dir;
    // Carriage-return line ends and non-ASCII bytes must come out unchanged when nothing asks for
    // a recoding.
    const QByteArray content("\xcf\xf0\xe8\xe2\xe5\xf2\r\nworld\r\n");
    writeFile(dir.filePath("a.txt"), content);
    const CliRun r = cli({"convert", dir.filePath("a.txt"), dir.filePath("b.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(dir.filePath("b.txt")), content);
}

TEST(CliConvert, UnicodeBothWays)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.txt"), "\xdf\r\nx");
    ASSERT_EQ(cli({"convert", "--unicode", dir.filePath("a.txt"), dir.filePath("u.txt")}).code, 0);
    // The output starts with the little-endian byte-order mark FF FE and then holds two bytes per
    // character: 2 + 4 × 2 = 10 bytes for the four input characters.
    EXPECT_EQ(readFile(dir.filePath("u.txt")), QByteArray("\xFF\xFE\x2F\x04\r\0\n\0x\0", 10));
    // A UTF-16 .txt input is recognised by itself.
    ASSERT_EQ(cli({"convert", dir.filePath("u.txt"), dir.filePath("back.txt")}).code, 0);
    // Converting back without --unicode gives the original single-byte text, CRLF included.
    EXPECT_EQ(readFile(dir.filePath("back.txt")), QByteArray("\xdf\r\nx"));
}

// Exit code 2 marks a usage mistake (no command, unknown command, missing argument), and 1 marks a
// file problem; passing the directory itself counts as an unreadable input.
TEST(CliConvert, FailuresSayWhatWentWrong)
{
    QTemporaryDir dir;
    struct Case {
        const char *what;
        QStringList args;
        int code;
    } cases[] = {
        {"no command", {}, 2},
        {"unknown command", {"frobnicate"}, 2},
        {"missing output", {"convert", dir.filePath("a.txt")}, 2},
        {"unreadable input", {"convert", dir.path(), dir.filePath("b.txt")}, 1},
        {"unwritable output", {"convert", dir.filePath("none.txt"), dir.filePath("no/such/folder/b.txt")}, 1},
    };
    for (const Case &c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.what;
        // Exactly one newline means exactly one error line, whatever went wrong.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        // rfind with start position 0 only matches at offset 0, so this is a starts-with check for
        // the program prefix.
        EXPECT_EQ(r.err.rfind("tavlen-cli: ", 0), 0u) << c.what;
    }
}

// Every format can be converted into every other: a word processor's RTF goes into each format, each
// of those into each format again, and every path ends in the same plain text; the native format's
// model passes through XML unchanged.
TEST(CliConvert, EveryFormatToEveryFormat)
{
    QTemporaryDir dir;
    const QString source = QStringLiteral(TAVLEN_TEST_DATA "/rtf/libreoffice.rtf");
    // The expected plain text comes from the CLI itself, converting the RTF fixture straight to
    // text; every longer path must reach the same bytes.
    ASSERT_EQ(cli({"convert", source, dir.filePath("expected.txt")}).code, 0);
    const QByteArray expected = readFile(dir.filePath("expected.txt"));
    ASSERT_TRUE(expected.startsWith("\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0! Hello")) << "the fixture's text, in Windows-1251";

    struct Format {
        const char *name, *extension;
        bool unicode;
    };
    // Two entries share the txt extension, so only the unicode flag tells plain text from UTF-16
    // text; the other formats are picked by extension alone.
    const Format formats[] = {{"text", "txt", false}, {"UTF-16 text", "txt", true}, {"RTF", "rtf", false},
                              {"native", "rvf", false}, {"XML", "xml", false}};
    // Each conversion reuses a fixed file name per step, so later rounds overwrite earlier files.
    // EXPECT is used so one failing pair still lets the other pairs run.
    const auto convert = [&](const QString &from, const Format &to, const QString &name) {
        QStringList args{"convert"};
        if (to.unicode)
            args << "--unicode";
        const QString path = dir.filePath(name + QLatin1Char('.') + QLatin1String(to.extension));
        const CliRun r = cli(args << from << path);
        EXPECT_EQ(r.code, 0) << r.err;
        return path;
    };
    // Five formats give 5 × 5 = 25 two-step paths, and each one is flattened to text and compared
    // with the expected bytes.
    for (const Format &first : formats) {
        const QString a = convert(source, first, QStringLiteral("a"));
        for (const Format &second : formats) {
            const QString b = convert(a, second, QStringLiteral("b"));
            ASSERT_EQ(cli({"convert", b, dir.filePath("final.txt")}).code, 0);
            EXPECT_EQ(readFile(dir.filePath("final.txt")), expected) << first.name << " then " << second.name;
        }
    }

    // Index 3 is the native rvf entry and index 4 is XML: native to XML and back must reproduce
    // the native file byte for byte.
    const QString native = convert(source, formats[3], QStringLiteral("native"));
    const QString xml = convert(native, formats[4], QStringLiteral("through"));
    const QString again = convert(xml, formats[3], QStringLiteral("again"));
    EXPECT_EQ(readFile(again), readFile(native));
}

// ODF text and Markdown are reached by the output's extension; what they hold is the document's text.
TEST(CliConvert, WritesOdfTextAndMarkdownByTheOutputsExtension)
{
    QTemporaryDir dir;
    const QString source = QStringLiteral(TAVLEN_TEST_DATA "/rtf/libreoffice.rtf");
    for (const char *name : {"out.odt", "out.md"}) {
        const CliRun r = cli({"convert", source, dir.filePath(QLatin1String(name))});
        EXPECT_EQ(r.code, 0) << name << ": " << r.err;
    }
    // An ODF archive opens with its stored media type.
    EXPECT_TRUE(readFile(dir.filePath("out.odt")).startsWith(QByteArray("PK\x03\x04", 4)));
    // A ZIP local file header is 30 bytes long, so the first entry's name starts at offset 30. The
    // 47 bytes are the name "mimetype" followed directly by its stored, uncompressed content.
    EXPECT_EQ(readFile(dir.filePath("out.odt")).mid(30, 47), QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));
    QTextDocument markdown;
    markdown.setMarkdown(QString::fromUtf8(readFile(dir.filePath("out.md"))));
    EXPECT_TRUE(markdown.toPlainText().startsWith(QStringLiteral("Привет, мир! Hello"))) << markdown.toPlainText().toStdString();
}

TEST(CliHelp, DescribesTheCommands)
{
    // Help is a success: exit code 0, with the text on standard output.
    const CliRun r = cli({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("convert"), std::string::npos);
    EXPECT_NE(r.out.find("--unicode"), std::string::npos);
    // Each text command must appear as an indented entry, with two spaces before its name and one
    // after.
    for (const TextCommand &c : textCommands())
        EXPECT_NE(r.out.find("  " + std::string(c.name) + " "), std::string::npos) << c.name;
}

TEST(CliText, RunsCommandsOnStandardInputAndFiles)
{
    // Each case feeds input on standard input. An explicit "-" path reads standard input just as
    // an omitted path does. The autocod case must reach the same bytes as koi8rwin without being
    // told the source coding, and empty input to bin2dec gives "0".
    struct Case {
        QStringList args;
        std::string input, output;
    } cases[] = {
        {{"text", "uppercase"}, "abc \xe0\xe1", "ABC \xc0\xc1"},
        {{"text", "koi8rwin", "-"}, "\xd0\xd2\xc9\xd7\xc5\xd4", "\xef\xf0\xe8\xe2\xe5\xf2"},
        {{"text", "autocod"}, "\xd0\xd2\xc9\xd7\xc5\xd4", "\xef\xf0\xe8\xe2\xe5\xf2"},
        {{"text", "unixbreak"}, "a\r\nb", "a\nb"},
        {{"text", "dec2hex"}, "255", "ff"},
        {{"text", "bin2dec"}, "", "0"},
    };
    for (const Case &c : cases) {
        const CliRun r = cli(c.args, c.input);
        EXPECT_EQ(r.code, 0) << c.args.join(' ').toStdString() << r.err;
        EXPECT_EQ(r.out, c.output) << c.args.join(' ').toStdString();
    }
}

TEST(CliText, RoundTripWinKoiWinOnAFile)
{
    QTemporaryDir dir;
    QFile fixture(QStringLiteral(TAVLEN_TEST_DATA "/cli/russian-1251.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    // Recoding between single-byte tables keeps the byte count; the output differing from the
    // original shows the conversion happened.
    ASSERT_EQ(cli({"text", "winkoi8r", fixture.fileName(), dir.filePath("koi.txt")}).code, 0);
    EXPECT_NE(readFile(dir.filePath("koi.txt")), original);
    EXPECT_EQ(readFile(dir.filePath("koi.txt")).size(), original.size());
    ASSERT_EQ(cli({"text", "koi8rwin", dir.filePath("koi.txt"), dir.filePath("back.txt")}).code, 0);
    // The reverse command must restore the fixture exactly.
    EXPECT_EQ(readFile(dir.filePath("back.txt")), original);
}

TEST(CliText, RefusalsAndErrorsExitNonZero)
{
    // Bad values (a non-hex digit, empty input, a number too large for the command) exit with 1,
    // and unknown or missing commands exit with 2. In every case nothing goes to standard output
    // and one line goes to standard error.
    struct Case {
        QStringList args;
        std::string input;
        int code;
    } cases[] = {
        {{"text", "hex2dec"}, "1g", 1},
        {{"text", "dec2bin"}, "", 1},
        {{"text", "dec2bin"}, "99999999999", 1},
        {{"text", "nosuch"}, "", 2},
        {{"text"}, "", 2},
        {{"text", "uppercase", "/no/such/file"}, "", 1},
    };
    for (const Case &c : cases) {
        const CliRun r = cli(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(CliConvert, AnRvfWithControlsBecomesAWebPageWithItsFormsAndItsPictures)
{
    QTemporaryDir dir;
    const QString source = QStringLiteral(TAVLEN_TEST_DATA "/rvf/rich-text.rvf");
    // By default pictures are embedded in the page as base64 data URIs, and form controls become
    // HTML forms.
    const CliRun inside = cli({"convert", source, dir.filePath("page.html")});
    ASSERT_EQ(inside.code, 0) << inside.err;
    const QByteArray page = readFile(dir.filePath("page.html"));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(page.contains(R"(<form name="" action=""><input type="button" value="Caption of TButton)"));
    EXPECT_TRUE(page.contains("<img src=\"data:image/png;base64,"));

    // With --picture-files, pictures go into a folder named after the page plus "_files", so
    // files.html refers to files_files/image1.png.
    const CliRun beside = cli({"convert", "--picture-files", source, dir.filePath("files.html")});
    ASSERT_EQ(beside.code, 0) << beside.err;
    EXPECT_TRUE(readFile(dir.filePath("files.html")).contains("<img src=\"files_files/image1.png\""));
    EXPECT_TRUE(QFile::exists(dir.filePath("files_files/image1.png")));

    // In plain text a control is written as its class name in parentheses.
    ASSERT_EQ(cli({"convert", source, dir.filePath("page.txt")}).code, 0);
    EXPECT_TRUE(readFile(dir.filePath("page.txt")).contains("(TButton)"));
}

TEST(CliPdf, WritesAnyDocumentTavlenReadsAsA4PagesWithBookmarks)
{
    QTemporaryDir dir;
    // The \pagebb paragraph starts a new page, so this document must give two pages.
    writeFile(dir.filePath("in.rtf"), "{\\rtf1\\ansi \\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090? PDF\\par"
                                      "\\pard\\pagebb Two\\par}");
    writeFile(dir.filePath("in.txt"), "plain \xcf\xf0\xe8\xe2\xe5\xf2\r\n");
    const CliRun rtf = cli({"pdf", dir.filePath("in.rtf"), dir.filePath("from-rtf.txt")});
    ASSERT_EQ(rtf.code, 0) << rtf.err;
    // The output path's extension is replaced by .pdf, so asking for from-rtf.txt writes
    // from-rtf.pdf.
    const QString file = dir.filePath("from-rtf.pdf");
    EXPECT_EQ(pdftools::pageCount(file), 2);
    // 595 × 842 points is the A4 page size.
    EXPECT_EQ(pdftools::pageSize(file, 1), QSizeF(595, 842));
    EXPECT_EQ(pdftools::text(file, 1).simplified(), QStringLiteral("Привет PDF"));
    // The outline has one top bookmark naming the file, with an indented child per page; the
    // number after ">" is the target page.
    EXPECT_EQ(pdftools::outline(file),
              (QStringList{"Pages of from-rtf.pdf>1", "  Page 1>1", "  Page 2>2"}));
    ASSERT_EQ(cli({"pdf", dir.filePath("in.txt"), dir.filePath("from-text.pdf")}).code, 0);
    EXPECT_EQ(pdftools::text(dir.filePath("from-text.pdf")).simplified(), QStringLiteral("plain Привет"));
}

TEST(CliPdf, WhatCannotBeReadOrWrittenFailsWithOneLine)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("empty.rtf"), "{\\rtf1 }");
    writeFile(dir.filePath("doc.rtf"), "{\\rtf1 Text\\par}");
    // Missing input, a document with no content, and an output folder that does not exist exit
    // with 1; a missing OUT or an unsupported --unicode flag exit with 2. Each case must name its
    // cause in one line.
    const struct {
        QStringList args;
        int code;
        const char *says;
    } cases[] = {
        {{"pdf", dir.filePath("missing.rtf"), dir.filePath("a.pdf")}, 1, "does not exist"},
        {{"pdf", dir.filePath("empty.rtf"), dir.filePath("a.pdf")}, 1, "no content"},
        {{"pdf", dir.filePath("doc.rtf"), dir.filePath("no/such/folder/a.pdf")}, 1, "No such file or directory"},
        {{"pdf", dir.filePath("doc.rtf")}, 2, "pdf takes IN OUT"},
        {{"pdf", "--unicode", dir.filePath("doc.rtf"), dir.filePath("a.pdf")}, 2, "pdf takes IN OUT"},
    };
    for (const auto &c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Only the two input files remain, so no failed run left a partial PDF behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}
