#pragma once
#include <string>

namespace planner_tests {

// The character of the run scenes, standing on a planet of radius 4 centred at the origin.
inline std::string character() {
    return R"({ "id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 4.45, 0],
        "components": [
          { "type": "Body", "kind": "dynamic", "gravityScale": 3, "freezeX": true, "freezeRotation": true },
          { "type": "CircleCollider", "radius": 0.4 },
          { "type": "PlayerMovement", "JumpForce": 11, "extraJumpsValue": 2, "checkRadius": 0.15,
            "whatIsGround": ["Ground"], "groundCheck": "#feet" } ],
        "children": [ { "id": "feet", "name": "Feet", "position": [0, -0.45, 0] } ] })";
}

// A turning planet with the character standing on it and two pieces on the planet, hidden, that
// can be shown to come round at the character: SpikeA, a hazard a sixth of a turn ahead, and
// SpikeB, a solid a little further. Holder, an empty object off the planet, comes between them and the
// character in the scene's order.
inline std::string calmPlanet() {
    return R"({ "objects": [
      { "id": "planet", "name": "Planet", "layer": "Ground",
        "components": [ { "type": "CircleCollider", "radius": 4 }, { "type": "PlanetRotate" } ],
        "children": [
          { "name": "SpikeA", "active": false, "position": [2.1, 3.64, 0],
            "components": [ { "type": "CircleCollider", "radius": 0.25, "isTrigger": true }, { "type": "Damageable" } ] },
          { "name": "SpikeB", "active": false, "position": [3.0, 2.8, 0],
            "components": [ { "type": "BoxCollider", "size": [0.4, 0.4] } ] } ] },
      { "name": "Holder" },
    )" + character() +
           R"( ] })";
}

}  // namespace planner_tests
