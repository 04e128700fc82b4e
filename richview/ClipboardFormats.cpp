/*
 * Turns what the clipboard or a drop offers into paste formats. pasteFormatsOf lists them for
 * Paste Special, and defaultPasteFormat takes the first of that list it meets in a fixed order.
 * pastedText and through1251 give the text that the two plain-text formats paste.
 */
#include "ClipboardFormats.h"

#include "Cp1251.h"
#include "TRichViewEdit.h"

#include <QMimeData>
#include <QUrl>
#include <algorithm>

std::vector<RVPasteFormat> pasteFormatsOf(const QMimeData &data)
{
    std::vector<RVPasteFormat> formats;
    if (data.hasFormat(QLatin1String(TRichViewEdit::kRvfMimeType)))
        formats.push_back(RVPasteFormat::Native);
    if (data.hasFormat(QLatin1String(TRichViewEdit::kRtfMimeType)))
        formats.push_back(RVPasteFormat::Rtf);
    if (data.hasHtml())
        formats.push_back(RVPasteFormat::Html);
    // Text alone or addresses alone both make the two plain-text formats, since pastedText can
    // turn addresses into text.
    if (data.hasText() || data.hasUrls()) {
        formats.push_back(RVPasteFormat::Text1251);
        formats.push_back(RVPasteFormat::UnicodeText);
    }
    if (data.hasImage())
        formats.push_back(RVPasteFormat::Picture);
    return formats;
}

std::optional<RVPasteFormat> defaultPasteFormat(const QMimeData &data)
{
    const std::vector<RVPasteFormat> offered = pasteFormatsOf(data);
    // Text1251 is not in this order, so Paste never picks it; HTML comes last, behind plain text.
    for (RVPasteFormat f : {RVPasteFormat::Native, RVPasteFormat::Rtf, RVPasteFormat::Picture, RVPasteFormat::UnicodeText,
                            RVPasteFormat::Html})
        if (std::find(offered.begin(), offered.end(), f) != offered.end())
            return f;
    return std::nullopt;
}

QString pastedText(const QMimeData &data)
{
    if (data.hasText()) // an object's placeholder stands for an object that does not come along
        return data.text().remove(QChar::ObjectReplacementCharacter);
    // With neither text nor addresses the result is empty.
    QStringList urls;
    for (const QUrl &url : data.urls())
        urls.append(url.toString());
    return urls.join(QLatin1Char('\n'));
}

QString through1251(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QLatin1Char('?'); // one character outside the code page, whatever its two halves
            ++i;
            continue;
        }
        bool representable = false;
        cp1251::fromUnicode(c.unicode(), &representable);
        out += representable ? c : QLatin1Char('?');
    }
    return out;
}
