/*
 * Runs the command-line tool. runCli takes the first argument as the command and passes the rest
 * to text, convert or pdf, or prints the usage text followed by the list of text commands. Each
 * command checks its own arguments and reports through fail: exit code 2 for a wrong call and 1
 * when reading, converting or writing goes wrong. The text command moves raw bytes between files
 * or the given standard streams. convert and pdf load a document in the format that its extension
 * names, then write it out again. Form controls are registered before any command runs, so every
 * document read afterwards may contain them.
 */
#include "CliCommands.h"

#include "DocumentFormats.h"
#include "FileIO.h"
#include "FormControls.h"
#include "RVDocument.h"
#include "TextCommands.h"
#include "trvpdf.h"

#include <QFile>
#include <QFileInfo>
#include <string>

namespace {

const char kUsage[] =
    "Usage: tavlen-cli COMMAND [OPTIONS] ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  text NAME [IN [OUT]]         Run the text command NAME on the bytes of IN (standard input\n"
    "                               when IN is missing or \"-\") and write the result to OUT\n"
    "                               (standard output when missing or \"-\"). The text is taken as\n"
    "                               Windows-1251, lines ended by CR LF, CR or LF. Commands that\n"
    "                               work on the editor's whole document (autocod, the line-break\n"
    "                               commands) work on the whole input. See the list below.\n"
    "  convert [--unicode] [--picture-files] IN OUT\n"
    "                               Read the document IN and write it to OUT, each in the format\n"
    "                               its extension names: .rtf, .xml, .rvf, or text for anything\n"
    "                               else (a .txt file that looks like UTF-16 is read as UTF-16).\n"
    "                               OUT may also be .odt (ODF text), .md (Markdown) or .html/.htm\n"
    "                               (a web page), which are written only.\n"
    "                               Text is written as Windows-1251 with CR LF line breaks, or as\n"
    "                               UTF-16 little-endian with a byte-order mark with --unicode.\n"
    "                               A web page holds its pictures, or with --picture-files refers\n"
    "                               to them as files in the folder OUT_files beside it (for\n"
    "                               page.html: page_files).\n"
    "  pdf IN OUT                   Read the document IN (any format convert reads) and write it\n"
    "                               to OUT as PDF: A4 pages with 20 mm margins and a bookmark for\n"
    "                               each page. OUT's extension is replaced by .pdf. A document\n"
    "                               without content writes nothing and fails.\n"
    "  --help                       Show this text.\n"
    "\n"
    "The exit code is 0 on success, 1 when a file cannot be read or written, 2 for a wrong call.\n";

// Prints the message with the tool's prefix in the local 8-bit encoding and returns `code`, so
// callers can end with `return fail(...)`.
int fail(std::FILE *err, int code, const QString &message)
{
    std::fprintf(err, "tavlen-cli: %s\n", message.toLocal8Bit().constData());
    return code;
}

// The name "-" reads from the given standard-input stream instead of a file. If opening fails, the
// error names the input and gives Qt's reason.
bool readAll(const QString &name, std::FILE *standardInput, std::string &bytes, QString &error)
{
    QFile file;
    const bool ok = name == QLatin1String("-") ? file.open(standardInput, QIODevice::ReadOnly)
                                               : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!ok) {
        error = QStringLiteral("cannot read \"%1\": %2").arg(name, file.errorString());
        return false;
    }
    bytes = file.readAll().toStdString();
    return true;
}

// For "-" it succeeds only if every byte is written and the flush also succeeds. Any other name is
// written as a whole file by the format layer.
bool writeAll(const QString &name, std::FILE *standardOutput, const std::string &bytes, QString &error)
{
    if (name == QLatin1String("-")) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), standardOutput) == bytes.size() && std::fflush(standardOutput) == 0)
            return true;
        error = QStringLiteral("cannot write the standard output");
        return false;
    }
    return rvformats::writeWholeFile(name, bytes, &error);
}

// Takes one to three arguments. A missing IN or OUT falls back to "-" through `args.value`, so
// both ends default to the standard streams. The name is looked up in its UTF-8 form.
int text(const QStringList &args, std::FILE *in, std::FILE *out, std::FILE *err)
{
    if (args.isEmpty() || args.size() > 3)
        return fail(err, 2, QStringLiteral("text takes NAME [IN [OUT]] (see --help)"));
    const QByteArray name = args[0].toUtf8();
    const TextCommand *command = findTextCommand(std::string_view(name.constData(), std::size_t(name.size())));
    if (!command)
        return fail(err, 2, QStringLiteral("unknown text command \"%1\" (see --help)").arg(args[0]));

    std::string input;
    QString error;
    if (!readAll(args.value(1, QStringLiteral("-")), in, input, error))
        return fail(err, 1, error);
    TextCommandOutput result;
    try {
        result = command->run(input);
    } catch (const EConvertError &e) {
        return fail(err, 1, QString::fromStdString(e.what()));
    }
    // An empty result means the command rejected its input, which is reported as input not in the
    // command's base.
    if (!result)
        return fail(err, 1, QStringLiteral("%1: the input is not a number of the command's base").arg(args[0]));
    if (!writeAll(args.value(2, QStringLiteral("-")), out, *result, error))
        return fail(err, 1, error);
    return 0;
}

std::string commandList()
{
    std::string list = "\nText commands:\n";
    for (const TextCommand &c : textCommands()) {
        std::string line = "  " + std::string(c.name);
        // Pads each name to at least 16 columns, with at least one space after it. For example, "
        // autocod" (9 characters) grows to 16, so its description starts in the same column as the
        // others.
        line.resize(std::max<std::size_t>(line.size() + 1, 16), ' ');
        list += line + std::string(c.description) + "\n";
    }
    return list;
}

int convert(QStringList args, std::FILE *err)
{
    // `removeAll` drops each flag wherever it appears, including repeats, so flags may come
    // before, between or after IN and OUT.
    const bool unicode = args.removeAll(QStringLiteral("--unicode")) > 0;
    const bool pictureFiles = args.removeAll(QStringLiteral("--picture-files")) > 0;
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return fail(err, 2, QStringLiteral("convert takes [--unicode] [--picture-files] IN OUT (see --help)"));
    const QString &in = args[0], &out = args[1];

    RVDocument doc;
    // Warnings from reading go to the error stream but do not make the conversion fail.
    doc.OnReadWarning = [&](const QString &warning) {
        std::fprintf(err, "tavlen-cli: %s\n", warning.toLocal8Bit().constData());
    };
    doc.OnSaveComponentToFile = edSaveComponentToFile;
    QString error;
    if (!rvformats::loadDocument(doc, in, rvformats::formatByExtension(in, true), 0, 0, &error))
        return fail(err, 1, error);

    rvformats::DocFormat format = rvformats::writeFormatByExtension(out);
    // Each flag changes only its own kind of output; with any other output format the flags are
    // ignored.
    if (format == rvformats::DocFormat::Text && unicode)
        format = rvformats::DocFormat::UnicodeText;
    if (format == rvformats::DocFormat::Html && pictureFiles)
        format = rvformats::DocFormat::HtmlPictureFiles;
    if (!rvformats::saveDocument(doc, out, format, &error))
        return fail(err, 1, error);
    return 0;
}

// Loads into the PDF exporter's own document, with an outline entry for every page. An empty
// document is refused before export, so no PDF is written for it.
int pdf(const QStringList &args, std::FILE *err)
{
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return fail(err, 2, QStringLiteral("pdf takes IN OUT (see --help)"));
    const QString &in = args[0], &out = args[1];
    // A missing file would read as an empty document.
    if (!QFileInfo::exists(in))
        return fail(err, 1, QStringLiteral("cannot read \"%1\": it does not exist").arg(in));
    TRichViewPDF pdf;
    pdf.SetCreateOutlines(true);
    QString error;
    if (!rvformats::loadDocument(pdf.RichView(), in, rvformats::formatByExtension(in, true), 0, 0, &error))
        return fail(err, 1, error);
    if (pdf.RichView().textDocument()->isEmpty())
        return fail(err, 1, QStringLiteral("\"%1\" has no content: no PDF written").arg(in));
    try {
        pdf.Export(out);
    } catch (const EPdfError &e) {
        return fail(err, 1, QString::fromStdString(e.what()));
    }
    return 0;
}

} // namespace

// Fails with code 2 when no command is given. Three spellings ask for help, which writes the usage
// text to `out` and returns 0.
int runCli(const QStringList &arguments, std::FILE *in, std::FILE *out, std::FILE *err)
{
    if (arguments.isEmpty())
        return fail(err, 2, QStringLiteral("no command given (see --help)"));
    // Documents read from now on may hold the form controls.
    registerFormControls();
    const QString command = arguments.first();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        std::fputs(kUsage, out);
        std::fputs(commandList().c_str(), out);
        return 0;
    }
    if (command == QLatin1String("text"))
        return text(arguments.mid(1), in, out, err);
    if (command == QLatin1String("convert"))
        return convert(arguments.mid(1), err);
    if (command == QLatin1String("pdf"))
        return pdf(arguments.mid(1), err);
    return fail(err, 2, QStringLiteral("unknown command \"%1\" (see --help)").arg(command));
}
