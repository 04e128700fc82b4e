#pragma once
// The Edit menu's editor actions: undo, redo, copy, cut, paste and select all.

#include "TrvCommandAction.h"

#include <span>

std::span<const TrvCommand> editCommands();
