// platform.cpp - the message box, through the Windows API.
#include "platform.h"

#include <windows.h>

namespace somatrix {

// No caption of our own: the system's default title, as for any plain message box.
void ShowMessage(const char* text) noexcept { MessageBoxA(nullptr, text, nullptr, MB_OK | MB_SETFOREGROUND); }

}  // namespace somatrix
