#pragma once
#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/input/Key.hpp"
#include "platform/physics/Body.hpp"

// The character: ground test, jumps, jump effects, score pacing and the end of the run.
class PlayerMovement final : public platform::Component {
public:
    platform::Template gameOverParticle;
    platform::Ref<platform::SceneObject> groundCheck;
    platform::Ref<platform::SceneObject> gameOverUI;
    platform::Ref<platform::SceneObject> ui;
    platform::Ref<platform::Body> rb;
    platform::LayerMask whatIsGround;
    platform::Key JumpKey = platform::Key::Space;
    float health = 1.0f;
    float JumpForce = 0.0f;
    float checkRadius = 0.0f;
    int extraJumpsValue = 0;
    platform::Template jump;
    platform::Ref<platform::Animator> anim;
    bool isPlanet = false;
    int extraJumps = 0;
    double timer = 0.0;
    double timeToDelay = 0.7;

    // Jumps ever made, shared by every controller of the process; mirrored in "Jumps".
    static int jumps;

    static void fields(platform::Fields<PlayerMovement>& f);

    // Score pacing; reached only through the delayed call the frame tick schedules.
    void ScoreRoutine();

private:
    void onStart() override;
    void physicsTick() override;
    void frameTick() override;
    void countJump();
    void leaveGround();
    void spawnJumpEffect();
};
