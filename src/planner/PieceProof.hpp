#pragma once
#include <string>
#include <vector>

class PieceTrial;

// Proves that a map piece can be played: from every way the game can show it (the character
// standing, or falling with no jump left), some press timing found by the planner clears it in the
// real engine, and nothing solid or hazardous waits where it begins.
class PieceProof {
public:
    struct Entry {
        std::string label;   // "standing", "falling from 1.5", ...
        float drop = 0.0f;   // units above standing height, falling
        float phase = 0.0f;  // degrees the piece is turned to, as the game shows it
        bool cleared = false;
        std::vector<int> presses;  // the press frames that cleared it
        int frames = 0;            // frames to clear
        int pickups = 0;           // coins and crystals taken on the way
        std::string failure;
    };
    struct Verdict {
        bool ok = false;
        std::string failure;  // the first reason, naming the entry
        std::vector<Entry> entries;
    };

    // Delays (degrees the planet turns before a thing reaches the character) that stay empty of
    // solids and hazards when a piece appears; counted from just behind the character.
    static constexpr float kStartZoneFrom = -12.0f;
    static constexpr float kStartZoneTo = 30.0f;
    // How far clockwise a piece-change area may sit from touching the character when it appears.
    static constexpr float kGateReach = 15.0f;

    explicit PieceProof(PieceTrial& trial) : trial_(trial) {}
    Verdict prove(const std::string& pieceName);

private:
    Entry play(const std::string& pieceName, const char* label, float drop);

    PieceTrial& trial_;
};
