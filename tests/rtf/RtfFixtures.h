#pragma once
// The fixtures of single constructs (tests/data/rtf/constructs), and the round trip each is checked
// through besides its reading.

#include <string>

class RVDocument;

// Loads the fixture into `doc`; a fixture that does not load fails the test.
void loadConstruct(RVDocument &doc, const char *fixture);

// Writes `doc`, reads that into `copy` and expects the same document, written again the same; the
// file written.
std::string expectRoundTrip(const RVDocument &doc, RVDocument &copy);
