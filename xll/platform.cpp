// platform.cpp - module attach and the message box, through the Windows API.
#include "platform.h"

#include "worksheet.h"

#include <windows.h>

namespace somatrix {

// No caption of our own: the system's default title, as for any plain message box.
void ShowMessage(const char* text) noexcept { MessageBoxA(nullptr, text, nullptr, MB_OK | MB_SETFOREGROUND); }

}  // namespace somatrix

// The calculator exists before the host can call any export.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) somatrix::CreateCalculator();
    return TRUE;
}
