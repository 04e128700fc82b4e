#pragma once
// The Insert menu's editor actions that need no dialog: page break, remove page break and
// horizontal line.

#include "TrvCommandAction.h"

#include <span>

std::span<const TrvCommand> insertCommands();
