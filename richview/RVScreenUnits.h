#pragma once
// The screen's logical pixels per inch: what the editor's lengths in pixels and its fonts' point
// sizes are laid out at, and so what a page drawn at another resolution is scaled from.

int screenPixelsPerInch();
