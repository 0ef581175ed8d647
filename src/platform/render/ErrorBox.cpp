/*
 * SDL returns 0 on success, hence the comparison; the box gets no parent window.
 */
#include "platform/render/ErrorBox.hpp"

#include <SDL_messagebox.h>

namespace platform {

bool showErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace platform
