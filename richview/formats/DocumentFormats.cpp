/*
 * Maps each document format to a display name plus a reader and a writer of one shared signature,
 * then dispatches loads and saves through that table by the format's enum value. Small templates
 * adapt each format's own reader or writer by dropping the options or progress it does not take. A
 * missing reader or writer becomes an error message instead of a call. The extension helpers pick
 * a format from the file name alone, opening the file only for the UTF-16 test.
 */
#include "DocumentFormats.h"

#include "HtmlFormat.h"
#include "MarkdownFormat.h"
#include "OdtFormat.h"
#include "RtfFormat.h"
#include "RvfFormat.h"
#include "TextFormats.h"
#include "XmlFormat.h"

#include <array>

namespace rvformats {
namespace {

using LoadFn = bool (*)(RVDocument &, const QString &, int textStyle, int paraStyle, const TRVFOptions &, RVProgress *,
                        QString *);
using SaveFn = bool (*)(const RVDocument &, const QString &, const TRVFOptions &, RVProgress *, QString *);

// Formats that have no options, or read without telling their progress, take the table's signature
// through these.
template <bool (*Load)(RVDocument &, const QString &, int, int, QString *)>
bool withoutOptions(RVDocument &doc, const QString &path, int textStyle, int paraStyle, const TRVFOptions &,
                    RVProgress *, QString *error)
{
    return Load(doc, path, textStyle, paraStyle, error);
}

// The overload is chosen by the reader's own type. A reader that takes a progress receives it
// after the error, in that order.
template <bool (*Load)(RVDocument &, const QString &, int, int, QString *, RVProgress *)>
bool withoutOptions(RVDocument &doc, const QString &path, int textStyle, int paraStyle, const TRVFOptions &,
                    RVProgress *progress, QString *error)
{
    return Load(doc, path, textStyle, paraStyle, error, progress);
}

// Used for readers that take options but no progress; the progress is dropped, so these loads
// report nothing to it.
template <bool (*Load)(RVDocument &, const QString &, int, int, const TRVFOptions &, QString *)>
bool withoutProgress(RVDocument &doc, const QString &path, int textStyle, int paraStyle, const TRVFOptions &options,
                     RVProgress *, QString *error)
{
    return Load(doc, path, textStyle, paraStyle, options, error);
}

template <bool (*Save)(const RVDocument &, const QString &, QString *)>
bool withoutOptions(const RVDocument &doc, const QString &path, const TRVFOptions &, RVProgress *, QString *error)
{
    return Save(doc, path, error);
}

// As with the readers, the writer's own type picks the overload, and a progress goes after the
// error.
template <bool (*Save)(const RVDocument &, const QString &, QString *, RVProgress *)>
bool withoutOptions(const RVDocument &doc, const QString &path, const TRVFOptions &, RVProgress *progress,
                    QString *error)
{
    return Save(doc, path, error, progress);
}

template <bool (*Save)(const RVDocument &, const QString &, const TRVFOptions &, QString *)>
bool withoutProgress(const RVDocument &doc, const QString &path, const TRVFOptions &options, RVProgress *,
                     QString *error)
{
    return Save(doc, path, options, error);
}

struct FormatEntry {
    DocFormat format;
    const char *name;
    LoadFn load;
    SaveFn save;
};

// Indexed by DocFormat.
constexpr std::array<FormatEntry, 9> kFormats = {{
    {DocFormat::Rtf, "RTF", withoutOptions<loadRtf>, withoutOptions<saveRtf>},
    {DocFormat::Xml, "XML", withoutProgress<loadXml>, withoutProgress<saveXml>},
    {DocFormat::Rvf, "RVF", withoutProgress<loadRvf>, withoutProgress<saveRvf>},
    {DocFormat::Text, "text", withoutOptions<loadText>, withoutOptions<saveText>},
    {DocFormat::UnicodeText, "Unicode text", withoutOptions<loadUnicodeText>, withoutOptions<saveUnicodeText>},
    {DocFormat::Odt, "ODF text", nullptr, withoutOptions<saveOdt>},
    {DocFormat::Markdown, "Markdown", nullptr, withoutOptions<saveMarkdown>},
    {DocFormat::Html, "HTML", nullptr, withoutOptions<saveHtml>},
    {DocFormat::HtmlPictureFiles, "HTML", nullptr, withoutOptions<saveHtmlWithPictureFiles>},
}};

// The enum value is the array index, so the entries must stay in the enum's order: kFormats[5] has
// to be Odt for entry(DocFormat::Odt) to find it.
const FormatEntry &entry(DocFormat f)
{
    return kFormats[std::size_t(f)];
}

// Fills the error, when one is asked for, with a message such as "Markdown files cannot be read by
// this version". It always returns false, so callers can return its result directly.
bool unsupported(DocFormat f, const char *what, QString *error)
{
    if (error)
        *error = QStringLiteral("%1 files cannot be %2 by this version").arg(QLatin1String(entry(f).name),
                                                                             QLatin1String(what));
    return false;
}

} // namespace

QString extensionOf(const QString &name)
{
    // The dot must come after the last slash. "a/b.txt" gives ".txt" and "dir.v2/readme" gives
    // empty (dot 3, slash 6). "notes" gives empty because both are -1.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? name.mid(dot) : QString();
}

DocFormat formatByExtension(const QString &name, bool testUtf16)
{
    const QString ext = extensionOf(name);
    // The comparisons are case-sensitive, so "REPORT.RTF" gives Text.
    if (ext == QLatin1String(".xml"))
        return DocFormat::Xml;
    if (ext == QLatin1String(".rvf"))
        return DocFormat::Rvf;
    if (ext == QLatin1String(".rtf"))
        return DocFormat::Rtf;
    // Only ".txt" names get the UTF-16 test, and only when testUtf16 is set; every other name
    // falls through to plain Text.
    if (ext == QLatin1String(".txt") && testUtf16 && isUtf16File(name))
        return DocFormat::UnicodeText;
    return DocFormat::Text;
}

DocFormat writeFormatByExtension(const QString &name)
{
    const QString ext = extensionOf(name);
    if (ext == QLatin1String(".odt"))
        return DocFormat::Odt;
    if (ext == QLatin1String(".md"))
        return DocFormat::Markdown;
    if (ext == QLatin1String(".html") || ext == QLatin1String(".htm"))
        return DocFormat::Html;
    // Passing false means a written ".txt" is always plain Text. This function never returns
    // HtmlPictureFiles.
    return formatByExtension(name, false);
}

QString formatName(DocFormat format)
{
    // Both HTML entries share the name "HTML", so the two cannot be told apart by name.
    return QLatin1String(entry(format).name);
}

bool loadDocument(RVDocument &doc, const QString &path, DocFormat format, int textStyle, int paraStyle,
                  QString *error, const TRVFOptions &options, RVProgress *progress)
{
    const FormatEntry &e = entry(format);
    // A null reader marks a write-only format. The table's uniform signature lets every format be
    // called the same way here.
    return e.load ? e.load(doc, path, textStyle, paraStyle, options, progress, error)
                  : unsupported(format, "read", error);
}

bool saveDocument(const RVDocument &doc, const QString &path, DocFormat format, QString *error,
                  const TRVFOptions &options, RVProgress *progress)
{
    const FormatEntry &e = entry(format);
    return e.save ? e.save(doc, path, options, progress, error) : unsupported(format, "written", error);
}

} // namespace rvformats
