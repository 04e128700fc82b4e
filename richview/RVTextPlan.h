#pragma once
// A document of text alone — paragraphs and runs of characters, without tables, lists or objects —
// told by its formats and where they change, so that a copy holding other characters (as many, at
// the same positions) can be built on another thread while the document stays where it is.

#include "RVProgress.h"

#include <QList>
#include <QString>
#include <QTextFormat>
#include <optional>
#include <vector>

class QTextDocument;

class RVTextPlan
{
public:
    // The plan of `doc`; nothing for a document that holds more than text, or on Cancel.
    static std::optional<RVTextPlan> of(const QTextDocument &doc, RVProgress *progress = nullptr);

    // Fills the empty `target` with `text` (the characters of the planned document, changed in
    // place: index = position, as rvtext::rawText gives them, without the closing paragraph break)
    // in the planned formats. False on Cancel, or for a text of another length, with `target`
    // part-filled.
    bool build(QTextDocument &target, const QString &text, RVProgress *progress = nullptr) const;

private:
    // Characters [from, to) in one character format. A run that starts a paragraph tells the
    // paragraph's formats; the paragraph breaks inside a run start paragraphs in the same paragraph
    // format whose mark has the run's character format.
    struct Run {
        int from, to;
        int charFormat;
        int blockFormat = -1, blockCharFormat = -1; // for a run that starts a paragraph
    };

    QList<QTextFormat> formats_; // of the planned document, by index
    std::vector<Run> runs_;
    int length_ = 0; // characters, the closing paragraph break left out
};
