#pragma once
// How the object items of a document are sized and drawn: horizontal lines across their
// paragraph, form controls as widgets (RVControlDrawing), and pictures from a copy scaled to the
// size they are shown at, made once. Qt's own drawing of pictures scales the whole image on every
// repaint, which for a photograph of twelve megapixels costs tens of milliseconds a repaint.

class QTextDocument;

// Gives the document's layout the handlers; the document calls it whenever it gets a new layout.
void registerObjectDrawing(QTextDocument &doc);
