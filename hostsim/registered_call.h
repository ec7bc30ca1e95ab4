// registered_call.h - calling an add-in procedure the way the host does, from its registered type text.
#pragma once

#include "worksheet_functions.h"

#include <windows.h>

namespace somatrix {

// Calls procedure with args laid out as typeText says ("B!ABB": a double result, volatile, then a
// boolean slot and two doubles) and stores its double in result. False when the type text is not one
// of doubles and booleans returning a double, or has more than kMaxWorksheetArguments arguments.
bool CallRegistered(FARPROC procedure, const char* typeText, const WorksheetValue* args, double* result);

}  // namespace somatrix
