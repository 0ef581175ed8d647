#pragma once

namespace platform {

// How many frames of 1/60 s are due at each frame of a display that sets its own pace (the browser's
// animation frames, at 60, 90, 120 or 144 Hz, or slower when busy): over time, 60 a second. A frame is
// due a little early (a quarter period), so that a 60 Hz display's jitter never gives 0, then 2.
class FrameSteps {
public:
    static constexpr double kPeriod = 1.0 / 60.0;
    // At most this many frames catch up on one display frame; a longer gap (a hidden page, a stall)
    // is dropped rather than raced through.
    static constexpr int kMaxFrames = 4;

    // The frames due after `elapsed` seconds of real time since the last call.
    int due(double elapsed);

private:
    double owed_ = 0.0;  // seconds of real time not yet run as frames; may dip below 0 by the early margin
};

}  // namespace platform
