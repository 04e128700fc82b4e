/*
 * Decides a file's format from at most its first kFormatHeadSize bytes. Each looksLike test is a
 * plain byte check on that head. formatOfContent tries RTF, then the native format, then XML, and
 * falls back to UTF-16 or plain text. formatToRead calls on formatOfContent only when the
 * requested rich format's own test fails.
 */
#include "FormatDetection.h"

#include "RvfRecords.h"
#include "TextFormats.h"

#include <QFile>

namespace rvformats {
namespace {

QByteArray headOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kFormatHeadSize);
}

bool startsWith(QByteArrayView bytes, qsizetype at, QByteArrayView prefix)
{
    // The length is checked first, so sliced never runs past the end. An at beyond the end makes
    // the difference negative, and the result false.
    return bytes.size() - at >= prefix.size() && bytes.sliced(at, prefix.size()) == prefix;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Moves `at` past the next `close`; false when the head ends first.
bool skipPast(QByteArrayView head, qsizetype &at, QByteArrayView close)
{
    const qsizetype end = head.indexOf(close, at);
    if (end < 0)
        return false;
    at = end + close.size();
    return true;
}

} // namespace

bool looksLikeRtf(QByteArrayView head)
{
    qsizetype at = 0;
    while (at < head.size() && (head[at] == '\r' || head[at] == '\n'))
        ++at; // line breaks mean nothing in RTF, not even before the first group
    return startsWith(head, at, "{\\rtf");
}

bool looksLikeRvf(QByteArrayView head)
{
    const QByteArray bytes = head.toByteArray();
    return isRvfBinary(bytes) || isRvfText(bytes);
}

bool looksLikeRvxml(QByteArrayView head)
{
    // An optional three-byte prefix is skipped before "<?xml" is required.
    qsizetype at = startsWith(head, 0, "\xEF\xBB\xBF") ? 3 : 0;
    if (!startsWith(head, at, "<?xml"))
        return false;
    // at still points at "<?xml", so the first turn skips the declaration itself. An instruction
    // or comment left unclosed within the head fails the test.
    for (;;) {
        while (at < head.size() && isXmlSpace(head[at]))
            ++at;
        if (startsWith(head, at, "<?")) {
            if (!skipPast(head, at, "?>"))
                return false;
        } else if (startsWith(head, at, "<!--")) {
            if (!skipPast(head, at, "-->"))
                return false;
        } else {
            break;
        }
    }
    constexpr QByteArrayView root = "<rvxml";
    // A head that ends right after "<rvxml" cannot show the next byte, so it fails. "<rvxmlx>"
    // fails on that next byte.
    if (!startsWith(head, at, root) || head.size() == at + root.size())
        return false;
    const char after = head[at + root.size()];
    return isXmlSpace(after) || after == '>' || after == '/';
}

DocFormat formatOfContent(const QString &path)
{
    const QByteArray head = headOf(path);
    if (looksLikeRtf(head))
        return DocFormat::Rtf;
    if (looksLikeRvf(head))
        return DocFormat::Rvf;
    if (looksLikeRvxml(head))
        return DocFormat::Xml;
    return isUtf16File(path) ? DocFormat::UnicodeText : DocFormat::Text;
}

DocFormat formatToRead(const QString &path, DocFormat requested)
{
    if (requested == DocFormat::Text || requested == DocFormat::UnicodeText)
        return requested;
    const QByteArray head = headOf(path);
    if (head.isEmpty())
        return requested; // missing, empty or unreadable: the load says which
    // Any requested rich format other than RTF and the native one is checked as XML.
    const bool matches = requested == DocFormat::Rtf   ? looksLikeRtf(head)
                         : requested == DocFormat::Rvf ? looksLikeRvf(head)
                                                       : looksLikeRvxml(head);
    // For example, RTF requested for a file that starts with "<?xml" and has an "<rvxml>" root
    // gives Xml.
    return matches ? requested : formatOfContent(path);
}

} // namespace rvformats
