// Writes the PDF benchmark's RTF sample: pdf_make_sample OUTPUT PAGES
#include "PdfSample.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pdf_make_sample OUTPUT PAGES\n");
        return 2;
    }
    // Pictures are drawn on images only: no display, no fonts.
    QCoreApplication app(argc, argv);
    const std::string rtf = makePdfSample(std::atoi(argv[2]));
    FILE *f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(rtf.data(), 1, rtf.size(), f) != rtf.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
