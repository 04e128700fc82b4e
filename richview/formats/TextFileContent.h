#pragma once
// What a text file shows of a document besides its characters: each list item's marker ("1.", "a)",
// "•") and a space before its text, as other word processors write lists to plain text, and each
// form control as the document's OnSaveComponentToFile writes it.

#include <QString>
#include <optional>

class RVDocument;
class RVProgress;

namespace rvformats {

// `raw` is the document's characters as Qt holds them (index = position); the same with markers and
// controls put in. A document without lists and controls gives `raw` back untouched, at once;
// nothing on Cancel. `path` is the file written, for the hook.
std::optional<QString> textFileContent(const RVDocument &doc, const QString &path, QString raw,
                                       RVProgress *progress = nullptr);

} // namespace rvformats
