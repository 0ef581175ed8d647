#pragma once
#include <vector>

#include "mapgen/Stages.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tracked.hpp"

namespace platform {
class Scene;
class Log;
}  // namespace platform

using PieceList = std::vector<platform::Ref<platform::SceneObject>>;

// What both map generators do with their templates: make hidden pieces, and the fallback copy.
class MapPieces {
public:
    // Logs the template count of record 0, then appends a hidden copy of every template of record
    // `record` to `list`, each a child of container `record` at the world pose its template stores.
    static PieceList& generate(platform::Scene& scene, platform::Log& log, const std::vector<Stages>& stages,
                               const PieceList& containers, int record, PieceList& list);
    // A hidden copy of the first template of record 0 under the first container, kept in no list;
    // nullptr when there is no template to copy.
    static platform::SceneObject* fallback(platform::Scene& scene, const std::vector<Stages>& stages,
                                           const PieceList& containers);
    // Hides every piece of the list.
    static void hideAll(const PieceList& list);

private:
    static platform::SceneObject& makeHidden(platform::Scene& scene, const platform::Template& tpl,
                                             platform::SceneObject* container);
};
