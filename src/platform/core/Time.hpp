#pragma once

namespace platform {

// Game time as components see it. `scale` is the pause switch: 0 freezes everything driven by
// scaled time (physics steps, delayed calls, waits) while frame ticks go on with deltaTime 0.
struct Time {
    float scale = 1.0f;
    // The player asked for a pause (pause button, back key). Whatever else holds time at 0 (the
    // start countdown) hands it back only when this is false; a new scene starts unpaused.
    bool paused = false;
    float fixedStep = 0.02f;         // seconds of scaled time per physics tick
    float deltaTime = 0.0f;          // scaled seconds since the last frame tick
    float unscaledDeltaTime = 0.0f;  // real seconds since the last frame tick
    double time = 0.0;               // scaled seconds since the scene started
    double unscaledTime = 0.0;
    long long frameCount = 0;
    float interpolation = 0.0f;  // 0..1 between the last two physics steps, for drawing
};

}  // namespace platform
