#pragma once
// The six kinds of form control a document may hold. One table drives the Insert Control commands,
// the classes registered for reading documents back and what is written in place of a control when
// a document is exported.

#include "RVControls.h"

#include <QString>
#include <span>

class QTextFormat;

struct FormControlKind {
    const char *command;   // the menu entry's name
    const char *word;      // the menu entry, the caption prompt's title and the new control's caption
    const char *className;
    RVControlLook look;
    const char *htmlBefore, *htmlAfter; // the HTML around the caption
};

std::span<const FormControlKind> formControlKinds();

// Registers the six classes; the program does so once at start, before any document is read.
void registerFormControls();

// The editor's OnSaveComponentToFile: a control as text is its class name in parentheses, as RTF
// the same in bold, as HTML a form of its own holding the control with its caption (escaped, so a
// caption cannot add markup to the page). The native format stores the control itself, and a class
// without an HTML form leaves OutStr as it came.
void edSaveComponentToFile(const QString &Path, const QTextFormat &SaveMe, RVSaveFormat SaveFormat, QString &OutStr);
