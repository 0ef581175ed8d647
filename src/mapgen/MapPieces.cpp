/*
 * Turns stage templates into hidden scene objects that the generators reveal later. Both generate
 * and fallback build through makeHidden, which spawns, parents and then deactivates; generate
 * stores its copies in the caller's list, while fallback hands back a loose one.
 */
#include "mapgen/MapPieces.hpp"

#include <string>

#include "platform/core/Scene.hpp"
#include "platform/log/Log.hpp"

namespace {
// An index outside the list gives nullptr, and makeHidden then leaves the piece without a parent.
platform::SceneObject* containerAt(const PieceList& containers, int index) {
    if (index < 0 || index >= static_cast<int>(containers.size())) return nullptr;
    return containers[static_cast<size_t>(index)].get();
}
}  // namespace

platform::SceneObject& MapPieces::makeHidden(platform::Scene& scene, const platform::Template& tpl,
                                             platform::SceneObject* container) {
    platform::SceneObject& piece = scene.spawn(tpl);
    // The piece keeps the world pose its template was authored at, whatever the container's pose.
    if (container) piece.setParent(container, /*keepWorld*/ true);
    piece.setActive(false);
    return piece;
}

PieceList& MapPieces::generate(platform::Scene& scene, platform::Log& log, const std::vector<Stages>& stages,
                               const PieceList& containers, int record, PieceList& list) {
    log.debug(std::to_string(stages.empty() ? 0 : stages.front().maps.size()));
    // An unknown record leaves the list as it was.
    if (record < 0 || record >= static_cast<int>(stages.size())) return list;
    platform::SceneObject* container = containerAt(containers, record);
    // Copies are appended in template order, so list indices match template indices only if the
    // list came in empty; a second call adds a second set.
    for (const auto& tpl : stages[static_cast<size_t>(record)].maps)
        list.emplace_back(&makeHidden(scene, tpl, container));
    return list;
}

platform::SceneObject* MapPieces::fallback(platform::Scene& scene, const std::vector<Stages>& stages,
                                           const PieceList& containers) {
    // Each call that passes this test spawns another copy.
    if (stages.empty() || stages.front().maps.empty()) return nullptr;
    return &makeHidden(scene, stages.front().maps.front(), containerAt(containers, 0));
}

void MapPieces::hideAll(const PieceList& list) {
    for (const auto& piece : list)
        if (piece) piece->setActive(false);
}
