#pragma once

namespace platform {

// Errors of drawing that are logged once per DrawSystem, not once per frame.
struct DrawReports {
    bool failure = false;  // an SDL drawing call failed
    bool camera = false;   // the camera cannot show the world
    bool split = false;    // a picture too large for the software renderer
};

}  // namespace platform
