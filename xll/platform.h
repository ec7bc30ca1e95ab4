// platform.h - the add-in's only seam to the operating system.
#pragma once

namespace somatrix {

// Shows text to the user in a plain box brought to the foreground, and returns when it is dismissed.
void ShowMessage(const char* text) noexcept;

}  // namespace somatrix
