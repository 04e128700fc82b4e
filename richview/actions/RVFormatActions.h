#pragma once
// The formatting commands that need no dialog: bold, italic, underline and strikeout, the four
// alignments, the two indent steps and word wrap. The on/off ones show the state at the caret.

#include "TrvCommandAction.h"

#include <span>

std::span<const TrvCommand> formatCommands();
