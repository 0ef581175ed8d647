#include "run/PlayerMovement.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/store/Store.hpp"
#include "run/ScoreSystem.hpp"
#include "state/Keys.hpp"
#include "state/Saturating.hpp"

int PlayerMovement::jumps = 0;

void PlayerMovement::fields(platform::Fields<PlayerMovement>& f) {
    f("gameOverParticle", &PlayerMovement::gameOverParticle);
    f("groundCheck", &PlayerMovement::groundCheck);
    f("gameOverUI", &PlayerMovement::gameOverUI);
    f("ui", &PlayerMovement::ui);
    f("whatIsGround", &PlayerMovement::whatIsGround);
    f("JumpKey", &PlayerMovement::JumpKey);
    f("health", &PlayerMovement::health);
    f("JumpForce", &PlayerMovement::JumpForce);
    f("checkRadius", &PlayerMovement::checkRadius);
    f("extraJumpsValue", &PlayerMovement::extraJumpsValue);
    f("jump", &PlayerMovement::jump);
    f("anim", &PlayerMovement::anim);
}

void PlayerMovement::onStart() {
    jumps = store().getInt(keys::Jumps);
    rb.reset(object().get<platform::Body>());
    timer = timeToDelay;
}

void PlayerMovement::physicsTick() {
    if (!groundCheck) return;
    const glm::vec3 p = groundCheck->position();
    isPlanet = scene().physics().overlapCircle({p.x, p.y}, checkRadius, whatIsGround);
}

void PlayerMovement::frameTick() {
    if (health <= 0.0f) {
        const glm::vec3 p = object().position();
        if (gameOverParticle) scene().spawn(gameOverParticle, glm::vec3(p.x, p.y, p.z - 0.1f));
        object().setActive(false);
        if (gameOverUI) gameOverUI->setActive(true);
        if (ui) ui->setActive(false);
    } else {
        // Scheduled on running game time only: calls queued at scale 0 (a pause, the countdown)
        // would all fall due together once time runs again and pay for the time stood still.
        if (time().scale != 0.0f) invoke(&PlayerMovement::ScoreRoutine, 0.1);

        if (isPlanet) {
            extraJumps = extraJumpsValue;
            if (anim) anim->setBool("isRunning", true);
        }

        const bool keyPressed = input().keyDown(JumpKey);
        if ((keyPressed || input().tapDown()) && extraJumps >= 1) {
            if (store().getInt(keys::FxIndex) == 1) spawnJumpEffect();
            log().debug("Can jump");
            if (rb) rb->setVelocity({0.0f, JumpForce});
            --extraJumps;
            leaveGround();
            countJump();
        } else if (keyPressed && extraJumps == 0 && isPlanet) {
            if (rb) rb->setVelocity({0.0f, JumpForce});
            leaveGround();
            countJump();
        }
    }

    // Held input: a key on desktops, a touch on touch screens; one effect per frame while held.
    if (input().device() == platform::DeviceKind::Desktop) {
        const bool held = input().key(platform::Key::Space);
        if (held) spawnJumpEffect();
        if (anim) anim->setBool("isJumping", held);
    } else {
        const bool touching = input().touchCount() >= 1;
        if (touching) spawnJumpEffect();
        if (anim) anim->setBool("isJumping", touching);
    }
}

void PlayerMovement::leaveGround() {
    // The last ground test saw the character before it jumped. A frame that runs no physics step
    // would take it for ground and refill the jumps: a third jump out of two. The next step's
    // test, with the body on its way up, decides again.
    isPlanet = false;
}

void PlayerMovement::spawnJumpEffect() {
    if (jump) scene().spawn(jump, object().position());
}

void PlayerMovement::countJump() {
    jumps = saturatingAdd(jumps, 1);
    store().setInt(keys::Jumps, jumps);
}

void PlayerMovement::ScoreRoutine() {
    if (timer > 0.0) {
        timer -= 0.1;
        return;
    }
    if (time().scale == 0.0f) return;
    if (auto* s = ScoreSystem::Instance.get()) s->AddScore(1, 2);
    timer = timeToDelay;
}
