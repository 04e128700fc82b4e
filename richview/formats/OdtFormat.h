#pragma once
// ODF text documents (.odt), built from the document model: text with its character and
// paragraph formatting, lists, tables, pictures, hyperlinks and horizontal lines, as LibreOffice
// shows them. Written only.

#include <QString>

class RVDocument;

namespace rvformats {

bool saveOdt(const RVDocument &doc, const QString &path, QString *error);

} // namespace rvformats
