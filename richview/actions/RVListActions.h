#pragma once
// The list toggles: bullets and numbering on and off for the selected paragraphs, checked while
// the caret's paragraph is of that kind of list.

#include "TrvCommandAction.h"

#include <span>

std::span<const TrvCommand> listCommands();
