#pragma once
#include <vector>

#include "mapgen/MapPieces.hpp"
#include "mapgen/Stages.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Stage mode: shows the planet's pieces in list order up to limited[0], then the final piece.
class StageManager final : public platform::Component {
public:
    static platform::InstanceSlot<StageManager> Instance;

    std::vector<Stages> stages;  // record 0: regular templates; record 1: the final piece first
    PieceList stagesContainer;   // parents of the regular (0) and final (1) pieces
    PieceList stage1;            // the regular pieces, made on start
    PieceList stage4;            // the final pieces, made when the final phase begins
    platform::Ref<platform::SceneObject> emptyMap;
    platform::Ref<platform::SceneObject> UI;  // hidden when the final piece shows
    int counter = 1;                          // 1 regular pieces, 2 final piece due, 3 final piece shown
    int step = -1;
    std::vector<int> limited;  // [0]: index of the last regular piece shown
    platform::Ref<platform::SceneObject> bar;

    // The live instance, or nullptr with the error line "The GameManager is equal Null".
    static StageManager* getInstance(platform::Log& log);

    static void fields(platform::Fields<StageManager>& f);

    // Shows the next piece; returns a piece (or the hidden fallback copy), which callers ignore.
    platform::SceneObject* SceneRequest();
    // Hides every regular piece and the empty map; final pieces stay.
    void MapCleaner();
    void EmptyMap();
    PieceList& stageGenerator(int stageAmount, PieceList& stage);

private:
    void onCreate() override;
    void onStart() override;
    platform::SceneObject* fallback();
    int lastRegular() const;
};
