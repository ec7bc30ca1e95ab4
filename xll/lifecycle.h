// lifecycle.h - the callbacks through which the host opens, names and closes the add-in.
#pragma once

#include "worksheet_functions.h"
#include "xloper.h"

#include <array>

namespace somatrix {

// The host's registration arguments after the module name, in its order. The argument help texts
// follow the last column, one for each argument, and then one empty text.
enum RegistrationColumn {
    kProcedure,
    kTypeText,
    kFunctionText,
    kArgumentText,
    kMacroType,
    kCategory,
    kShortcutText,
    kHelpTopic,
    kFunctionHelp,
    kRegistrationColumns,
};

inline constexpr int kMaxRegistrationTexts = kRegistrationColumns + kMaxWorksheetArguments + 1;
static_assert(1 + kMaxRegistrationTexts <= kMaxHostArguments, "a registration fits one host call");

struct RegistrationRow {
    const char* texts[kMaxRegistrationTexts];  // the columns, the argument help texts, the empty one
    int textCount;
};

// One row per worksheet function, in WorksheetFunctionTable order; a refused row is reported by index.
extern const std::array<RegistrationRow, kWorksheetFunctionCount> RegistrationTable;

inline constexpr const char* kAddInName = "Somatrix";
inline constexpr const char* kRegistrationFailureFormat = "xlfRegister for function %d, err = %d";

}  // namespace somatrix

extern "C" {
// Registers every worksheet function with the host, reporting each refusal in a message box; always 1.
int XLL_STDCALL xlAutoOpen();
// Empties the pool; nothing is unregistered. Always 1.
int XLL_STDCALL xlAutoClose();
// The add-in manager's question: action 1 is answered with the long name, anything else with #VALUE!.
// The reply record is static: the host reads it after the call returns.
XLOPER* XLL_STDCALL xlAddInManagerInfo(XLOPER* action);
}
