#pragma once
#include <vector>

#include "mapgen/MapPieces.hpp"
#include "mapgen/Stages.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Endless mode: shows random pieces, for as long as the run lasts, from a leading part of its list
// that grows with the planets completed.
class GameManager final : public platform::Component {
public:
    static platform::InstanceSlot<GameManager> Instance;

    std::vector<Stages> stages;  // only record 0 is used
    PieceList stagesContainer;   // entry 0 is the parent of the pieces
    PieceList stage1;            // the pieces, made on start
    platform::Ref<platform::SceneObject> emptyMap;
    int stageCounter = 0;  // the pool level taken on start ("StageCounter", or more by "LevelComplete")
    int step = -1;         // number of the current piece request

    // The live instance, or nullptr with the error line "The GameManager is equal Null".
    static GameManager* getInstance(platform::Log& log);

    static void fields(platform::Fields<GameManager>& f);

    // Shows a random piece of the pool; returns another random piece (or the hidden fallback copy).
    platform::SceneObject* SceneRequest();
    // Hides every piece and the empty map.
    void MapCleaner();
    void EmptyMap();
    PieceList& stageGenerator(int stageAmount, PieceList& stage);

    // How many leading pieces of the list may be drawn for a "StageCounter"; 0 or less draws none.
    static int poolSize(int stageCounter, int pieces);

private:
    void onCreate() override;
    void onStart() override;
    platform::SceneObject* fallback();
};
