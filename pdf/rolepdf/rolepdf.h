/* librolepdf: writes a PDF file page by page from what a program draws on the library's drawing
   context, and gives it an outline (bookmarks).

   One document at a time per process, written in this order: RolePDFBeginDoc; RolePDFGetDC and
   drawing on it; RolePDFNewPage before every page after the first; RolePDFAddOutline at any time
   while the document is open; RolePDFEndDoc. Nothing reaches the named file before the end: the
   finished file replaces it in one step, so a document that fails, or is never ended, leaves what
   was there untouched. A document begun while another is open drops the open one; one left open
   when the program ends is dropped too.

   Texts are zero-terminated UTF-8; a file name is the file system's bytes. Results are 1 for
   success (a handle or a size where the function says so) and a negated errno value for failure:
   -EINVAL for a call out of order or an argument out of bounds, -ENODEV without a Qt GUI
   application (drawing needs its fonts), the file system's own errors for the file (-EACCES,
   -ENOSPC ...), -EIO for a PDF that could not be put together. Calls never throw.

   The drawing context is a QPainter (the address as an integer) on a page measured in the
   screen's logical pixels (Qt's primary screen, 96 per inch without one), the unit a Windows
   program would have drawn a screen-compatible page in. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Begins a document of pages `pageWidth` by `pageHeight` points (3 to 14400 each) to be written to
   `fileName`. `lead` is accepted and ignored. The document information texts may be empty or
   null (left out). The first page is open after it. */
int RolePDFBeginDoc(const char *lead, const char *fileName, const char *title, const char *author,
                    const char *subject, const char *keywords, const char *creator, int pageWidth,
                    int pageHeight);

/* The drawing context of the current page (a QPainter *), or 0 without an open document. */
uintptr_t RolePDFGetDC(void);

/* Ends the current page and opens the next. */
int RolePDFNewPage(void);

/* Adds an outline entry `title` under `parent` (-1 for the top level, or a handle this function
   returned for the document) that leads to page `page` (from 1). The result is the entry's handle
   (0 or more). `reserved` is accepted and ignored. An entry whose page the finished document does
   not have leads nowhere. */
int RolePDFAddOutline(const char *title, int parent, int page, int reserved);

/* Finishes the document: the pages and the outline are written to the file. The document is
   closed whatever the result. */
int RolePDFEndDoc(void);

/* The pages of the open document, or of the last one ended; 0 before any. */
int RolePDFPageCount(void);

/* The drawing size of the open document's pages, in the drawing context's units; 0 without an
   open document. */
int RolePDFPageWidth(void);
int RolePDFPageHeight(void);

#ifdef __cplusplus
}
#endif
