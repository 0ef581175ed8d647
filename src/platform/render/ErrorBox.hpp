#pragma once
#include <string>

namespace platform {

// Shows `text` in the system's message box and waits until the player closes it; needs no window
// and no started video. False when no box can be shown (no display): the caller says it otherwise.
bool showErrorBox(const std::string& title, const std::string& text);

}  // namespace platform
