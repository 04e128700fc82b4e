#pragma once
// A PDF could not be made: the library refused a call, the file could not be written, or the
// document holds what a page cannot show.

#include <stdexcept>

class EPdfError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
