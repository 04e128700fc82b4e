#pragma once
// XML written straight into a byte array as UTF-8: no tree, no reformatting, one pass over the
// text. Large documents are written as fast as their characters can be copied.

#include <QByteArray>
#include <QStringView>
#include <string_view>

namespace rvformats {

class XmlBytes
{
public:
    explicit XmlBytes(qsizetype reserve = 0) { bytes_.reserve(reserve); }

    // Markup as it stands (tags, names and values known to need no escaping).
    XmlBytes &raw(std::string_view markup)
    {
        bytes_.append(markup.data(), qsizetype(markup.size()));
        return *this;
    }
    XmlBytes &raw(const char *markup) { return raw(std::string_view(markup)); }
    XmlBytes &raw(const QByteArray &markup) { return raw(std::string_view(markup.constData(), std::size_t(markup.size()))); }
    XmlBytes &number(qint64 n)
    {
        bytes_.append(QByteArray::number(n));
        return *this;
    }
    // Character data: markup characters escaped, characters XML 1.0 does not allow dropped.
    XmlBytes &text(QStringView text)
    {
        appendEscaped(text, false);
        return *this;
    }
    // ` name="value"`, the value escaped so that it reads back exactly (line ends and tabs too).
    XmlBytes &attribute(std::string_view name, QStringView value);

    qsizetype size() const { return bytes_.size(); }
    QByteArray take() { return std::move(bytes_); }
    const QByteArray &bytes() const { return bytes_; }

private:
    void appendEscaped(QStringView text, bool inAttribute);

    QByteArray bytes_;
};

// Whether XML 1.0 allows the character (surrogates are checked in pairs by the writer).
constexpr bool isXmlChar(char16_t c)
{
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace rvformats
