#pragma once
// Web pages as an export format: the page with its pictures inside it, or the page with its
// pictures as files in a folder beside it ("report_files" for "report.html").

#include <QString>

class RVDocument;

namespace rvformats {

bool saveHtml(const RVDocument &doc, const QString &path, QString *error);
bool saveHtmlWithPictureFiles(const RVDocument &doc, const QString &path, QString *error);

} // namespace rvformats
