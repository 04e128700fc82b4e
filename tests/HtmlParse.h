#pragma once
// Exported web pages as a browser-like parser reads them: libxml2's HTML parser, with the errors it
// reports counted, and what the page shows as text.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <libxml/HTMLparser.h>
#include <libxml/xmlerror.h>
#include <memory>

struct ParsedHtml {
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc{nullptr, &xmlFreeDoc};
    QStringList errors; // what the parser reports as errors, not warnings

    // The elements named `name` in document order.
    std::vector<xmlNode *> elements(const char *name) const
    {
        std::vector<xmlNode *> out;
        collect(xmlDocGetRootElement(doc.get()), name, out);
        return out;
    }
    static QString attribute(xmlNode *node, const char *name)
    {
        xmlChar *v = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
        const QString s = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
        xmlFree(v);
        return s;
    }
    static QString text(xmlNode *node)
    {
        xmlChar *v = xmlNodeGetContent(node);
        const QString s = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
        xmlFree(v);
        return s;
    }
    // The body's text a line at a time: every paragraph (div) and table cell starts a line, and so
    // does a line break (not the one that ends a paragraph, which a browser shows no line for).
    // Forms are left out: controls are not text. Empty lines are dropped.
    QStringList bodyLines() const
    {
        QStringList lines{QString()};
        for (xmlNode *body : elements("body"))
            walk(body->children, lines);
        lines.removeAll(QString());
        return lines;
    }

private:
    static bool named(const xmlNode *n, const char *name)
    {
        return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar *>(name)) == 0;
    }
    static void collect(xmlNode *n, const char *name, std::vector<xmlNode *> &out)
    {
        for (; n; n = n->next) {
            if (named(n, name))
                out.push_back(n);
            collect(n->children, name, out);
        }
    }
    static void walk(xmlNode *n, QStringList &lines)
    {
        for (; n; n = n->next) {
            if (n->type == XML_TEXT_NODE) {
                lines.back() += QString::fromUtf8(reinterpret_cast<const char *>(n->content));
            } else if (named(n, "br")) {
                if (n->next)
                    lines << QString();
            } else if (named(n, "div") || named(n, "td")) {
                lines << QString();
                walk(n->children, lines);
                lines << QString();
            } else if (!named(n, "form")) {
                walk(n->children, lines);
            }
        }
    }
};

// Parses the page as a browser would get it: no encoding given but what the page declares.
inline ParsedHtml parseHtml(const QByteArray &html)
{
    ParsedHtml parsed;
    struct Sink {
        static void error(void *context, xmlErrorPtr e)
        {
            if (e && e->level >= XML_ERR_ERROR)
                static_cast<QStringList *>(context)->append(
                    QStringLiteral("line %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed()));
        }
    };
    xmlSetStructuredErrorFunc(&parsed.errors, &Sink::error);
    parsed.doc.reset(htmlReadMemory(html.constData(), int(html.size()), "page.html", nullptr, HTML_PARSE_NONET));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    return parsed;
}
