/*
 * Draws a scene's sprites in one pass: it gathers them from the object tree, sorts them, projects
 * their corners to pixels and hands textured quads to the batch. Sprites that are invisible, off
 * the drawable or edge on are dropped before their picture is asked for. What is drawn is counted
 * in the stats and, when a record is set, noted with its bounds.
 */
#include "platform/render/WorldPass.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawSystem.hpp"
#include "platform/render/GeometryBatch.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace platform {

namespace {

// Moving bodies are drawn between their last two physics steps, so 50 Hz physics looks smooth at
// 60 Hz and above; an object below a body moves with it.
glm::vec3 drawOffset(const SceneObject& o, float alpha) {
    // Starts at the object itself and stops at the nearest Body, so with nested bodies only the
    // innermost offset counts.
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const Body* b = p->get<Body>()) return glm::vec3(b->drawOffset(alpha), 0.0f);
    return glm::vec3(0.0f);
}

// An inactive object hides its whole subtree. Parents are added before their children, which gives
// the hierarchy order.
void collectSprites(const SceneObject& o, std::vector<SpriteRenderer*>& out) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) out.push_back(s);
    for (const auto& ch : o.children()) collectSprites(*ch, out);
}

}  // namespace

bool WorldPass::draw(Scene& scene, const Camera& camera, glm::vec2 pixels) {
    const CameraView view = camera.view(pixels);
    if (view.pixelsPerUnit <= 0.0f) return false;
    const float alpha = scene.engine().time().interpolation;
    std::vector<SpriteRenderer*> sprites;
    for (const auto& root : scene.roots()) collectSprites(*root, sprites);
    // The sort must be stable: sprites of equal sortingOrder keep the hierarchy order they were
    // collected in.
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    const SceneObject& eye = camera.object();
    // Built from position and rotation only, so a scale on the camera's object does not zoom the
    // view.
    const glm::mat4 toView =
        glm::inverse(glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
    // View units -> pixels, y flipped (the screen is y down).
    const glm::mat4 toScreen =
        glm::translate(glm::mat4(1.0f), glm::vec3(pixels * 0.5f, 0.0f)) *
        glm::scale(glm::mat4(1.0f), glm::vec3(view.pixelsPerUnit, -view.pixelsPerUnit, 1.0f)) * toView;

    for (SpriteRenderer* s : sprites) {
        // Written as a negated test so that a NaN alpha is skipped too.
        if (s->picture.empty() || !(s->color.a > 0.0f)) continue;
        const SceneObject& o = s->object();
        // The offset is applied after the world matrix, so it shifts along world axes whatever the
        // object's rotation or scale.
        const glm::mat4 m =
            toScreen * glm::translate(glm::mat4(1.0f), drawOffset(o, alpha)) * o.worldMatrix();
        const glm::vec2 h = s->size * 0.5f;
        // Bottom-left, bottom-right, top-right, top-left; z is dropped, so turns about x or y squeeze.
        std::array<glm::vec2, 4> p;
        // The texture coordinates below follow this same corner order; change both together.
        const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        for (int i = 0; i < 4; ++i) p[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));

        const glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
        const glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
        if (hi.x < 0.0f || hi.y < 0.0f || lo.x > pixels.x || lo.y > pixels.y) continue;
        const glm::vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
        // The cross product is the quad's area in square pixels.
        if (std::abs(e1.x * e2.y - e1.y * e2.x) < 1e-3f) continue;  // edge on: nothing to see

        const glm::vec3 scale = o.lossyScale();
        // The size on screen in pixels: 2 units wide at scale 1.5 and 100 pixels per unit asks for
        // 300. The absolute value is needed because a mirrored object has a negative scale.
        const glm::vec2 drawn = glm::abs(s->size * glm::vec2(scale.x, scale.y)) * view.pixelsPerUnit;
        const PictureTexture tex = pictures_.get(s->picture, drawn);
        const float u0 = s->flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
        // Without a texture and not marked missing, the sprite is skipped this time, neither
        // counted nor recorded.
        if (tex.missing) {
            batch_.use(nullptr);
            batch_.quad(p, {}, placeholderColour(colourChannel(s->color.a)), 0);
            ++stats_.placeholders;
        } else if (tex.texture) {
            batch_.use(tex.texture);
            batch_.quad(p, {glm::vec2{u0, 1.0f}, {u1, 1.0f}, {u1, 0.0f}, {u0, 0.0f}}, sdlColor(s->color),
                        GeometryBatch::sideOf(tex.size), tex.texture, tex.pixels, tex.outline);
        } else {
            continue;
        }
        if (drawn_) {
            // Clipped to the drawable; the bounds test above ensures the size cannot be negative.
            const glm::vec2 a = glm::max(lo, glm::vec2(0.0f)), b = glm::min(hi, pixels);
            drawn_->sprites.push_back({&o, Rect{a, b - a}});
        }
        ++stats_.sprites;
    }
    batch_.flush();
    return true;
}

}  // namespace platform
