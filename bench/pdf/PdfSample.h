#pragma once
// A Russian RTF document of about the given number of A4 pages, the way word processors write
// reports: headings kept with their text, justified paragraphs with some bold and italic words,
// bordered tables every other section and a picture (mostly photographs as JPEG, some drawings as
// PNG) every third. The pictures are drawn on QImage, which needs a QCoreApplication for its
// image format plug-ins.

#include <string>

std::string makePdfSample(int pages);
