#pragma once
#include <fstream>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"
#include "platform/input/InputListener.hpp"

namespace app {

// --record: writes every input of a run, as it reaches the engine, as a script that --script
// replays (see Script.hpp). It wraps the run's event source, so the window's events, a script's
// and the bot's presses all land in it, each on the frame it came. Of the pointer moves between
// two other inputs only the last is kept: the position it leaves is all the frame sees.
class InputRecorder final : public platform::EventSource, public platform::InputListener {
public:
    explicit InputRecorder(platform::EventSource* inner) : inner_(inner) {}
    // Creates the file and writes `header` as a comment line; false, with `error` set, when it
    // cannot be written.
    bool open(const std::string& file, const std::string& header, std::string& error);
    // A scripted "press <name>" made during this frame's input.
    void pressed(const std::string& objectName);
    // Writes out what is left; false when some of it could not be written.
    bool close();

    void poll(platform::Engine& engine, platform::Input& input) override;

    void keyPressed(platform::Key key) override;
    void keyReleased(platform::Key key) override;
    void pointerPressed(glm::vec2 at) override;
    void pointerMoved(glm::vec2 at) override;
    void pointerReleased(glm::vec2 at) override;
    void touchBegan(long long id, glm::vec2 at) override;
    void touchEnded(long long id, glm::vec2 at) override;
    void focusChanged(bool focused) override;

private:
    void line(const std::string& action);
    void point(const char* verb, glm::vec2 at);
    void key(const char* verb, platform::Key key);
    void flushMove();

    platform::EventSource* inner_;
    std::ofstream out_;
    long long frame_ = 0;
    std::optional<glm::vec2> pendingMove_;
};

}  // namespace app
