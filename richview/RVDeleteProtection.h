#pragma once
// Which stretches of a document hold text whose style protects it from deletion. The document's
// formats are looked at once, up front, so that a document without protected text (the usual case)
// costs nothing for each stretch asked about, however many there are or however long they are.

#include <vector>

class QTextDocument;
class TRVStyle;

class RVDeleteProtection
{
public:
    // Both must outlive this object and stay unchanged while it lives.
    RVDeleteProtection(const QTextDocument &document, const TRVStyle &style);

    // True when a character from `start` to `end` is in a text style protected from deletion.
    bool holds(int start, int end) const;

private:
    const QTextDocument &document_;
    // By character format index; empty when no format of the document is protected.
    std::vector<bool> protectedFormats_;
};
