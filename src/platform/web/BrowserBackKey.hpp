#pragma once

namespace platform {

// The browser's back action as the phone's back key: it goes into the window's event queue, where the
// next frame reads it like any key (and the game takes it as Escape).
class BrowserBackKey {
public:
    // The key goes down (true) or comes up (false).
    static void send(bool down);
};

}  // namespace platform
