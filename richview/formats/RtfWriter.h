#pragma once
// Writes a document as RTF: \u with an 8-bit copy for every character beyond ASCII, the style
// sheet, lists, tables, pictures (each in the form it was read in; pictures without file bytes as
// PNG), hyperlinks with their targets from OnWriteHyperlink and controls through
// OnSaveComponentToFile.

#include <QString>
#include <string>

class RVDocument;
class RVProgress;

// `path` is what the document's hooks are told the output is. A large document is written telling
// `progress` between slices; when it asks to stop, the result is empty.
std::string writeRtf(const RVDocument &doc, const QString &path, RVProgress *progress = nullptr);
