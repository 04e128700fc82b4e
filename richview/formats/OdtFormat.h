#pragma once
// ODF text documents (.odt), written by Qt's OpenDocument writer: text with its character and
// paragraph formatting, lists, tables, pictures and hyperlinks. Written only.

#include <QString>

class RVDocument;

namespace rvformats {

bool saveOdt(const RVDocument &doc, const QString &path, QString *error);

} // namespace rvformats
