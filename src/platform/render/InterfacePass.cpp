/*
 * Turns a scene's canvas trees into textured and flat quads and triangles queued in a shared
 * batch. The entry point sizes the canvases, sorts the outermost ones and walks each tree depth
 * first, so a parent is queued before its children and lies beneath them. Geometry is computed in
 * an upright layout rectangle and then put through the control's transform, which is how turned
 * controls keep their shape. Clip rectangles form a stack that follows the recursion, and a clip
 * change must flush the batch first.
 */
#include "platform/render/InterfacePass.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/ControlTransform.hpp"
#include "platform/render/DrawSystem.hpp"
#include "platform/render/GeometryBatch.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {

constexpr float focusOutline = 6.0f;  // canvas units

// Radial fill outline in the unit square (y down): from 12 o'clock, sweeping `fill` of a turn.
std::vector<glm::vec2> radialOutline(float fill, bool clockwise) {
    std::vector<glm::vec2> pts;
    const float end = fill * 2.0f * std::numbers::pi_v<float>;
    // Dividing the direction by its larger component pushes it out to the border of the square
    // instead of a circle. Counterclockwise only mirrors x.
    const auto edge = [clockwise](float a) {
        glm::vec2 d{std::sin(a), -std::cos(a)};
        if (!clockwise) d.x = -d.x;
        return glm::vec2(0.5f) + 0.5f * d / std::max(std::abs(d.x), std::abs(d.y));
    };
    pts.push_back(edge(0.0f));
    for (int corner = 0; corner < 4; ++corner) {
        const float a = (0.25f + 0.5f * static_cast<float>(corner)) * std::numbers::pi_v<float>;
        // Corners lie at 45, 135, 225 and 315 degrees. A fill of 0.25 ends at 90, giving (0.5, 0),
        // (1, 0), (1, 0.5). The strict comparison keeps a corner that is exactly the end from
        // being added twice.
        if (a < end) pts.push_back(edge(a));
    }
    pts.push_back(edge(end));
    return pts;
}

bool hasCanvasAbove(const SceneObject& o) {
    for (const SceneObject* a = o.parent(); a; a = a->parent())
        if (a->get<Canvas>()) return true;
    return false;
}

}  // namespace

void InterfacePass::image(const Image& img, const ControlTransform& t) {
    const glm::vec4 tint = img.drawnColor();
    // Written as a negation so that a NaN alpha is rejected too.
    if (!(tint.a > 0.0f)) return;
    const float fill = img.fillMethod == FillMethod::None ? 1.0f : img.drawnFill();
    if (fill <= 0.0f) return;
    const AssetPath& pic = img.drawnPicture();
    PictureTexture tex;
    // The drawn size, not the layout size, is passed here because the cache picks an SVG's raster
    // resolution from it.
    if (!pic.empty()) tex = pictures_.get(pic, t.drawn.size);
    SDL_Color c = sdlColor(tint);
    if (tex.missing) {
        // The placeholder keeps the tint's alpha, so a faded image stays equally faded when its
        // picture is missing.
        c = placeholderColour(c.a);
        ++stats_.placeholders;
    }
    const int side = tex.texture ? GeometryBatch::sideOf(tex.size) : 0;
    const Rect& L = t.layout;
    const auto at = [&](glm::vec2 uv) { return t.apply(L.at(uv)); };
    batch_.use(tex.texture);

    if (img.fillMethod == FillMethod::Radial && fill < 1.0f) {
        const std::vector<glm::vec2> outline = radialOutline(fill, img.fillClockwise);
        const SDL_Vertex centre = GeometryBatch::vertex(at({0.5f, 0.5f}), c, {0.5f, 0.5f});
        // A fan round the centre: neighbouring outline points share a triangle, which also holds
        // for fills over half a turn, where the shape is no longer convex.
        for (size_t i = 0; i + 1 < outline.size(); ++i)
            batch_.triangle(centre, GeometryBatch::vertex(at(outline[i]), c, outline[i]),
                            GeometryBatch::vertex(at(outline[i + 1]), c, outline[i + 1]), side);
    } else {
        glm::vec2 a{0.0f}, b{1.0f};  // the shown part, in unit coordinates (y down)
        if (img.fillMethod == FillMethod::Horizontal) b.x = fill;
        // Vertical fill grows from the bottom: 0.25 shows y from 0.75 to 1. The same numbers serve
        // as texture coordinates, so the picture is cut, not squeezed.
        if (img.fillMethod == FillMethod::Vertical) a.y = 1.0f - fill;
        const std::array<glm::vec2, 4> uv{glm::vec2{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
        batch_.quad({at(uv[0]), at(uv[1]), at(uv[2]), at(uv[3])}, uv, c, side, tex.texture, tex.pixels,
                    tex.outline);
    }
    ++stats_.images;
}

void InterfacePass::text(const Text& txt, const ControlTransform& t) {
    if (txt.text.empty() || !(txt.color.a > 0.0f)) return;
    const Rect& L = t.layout;
    const bool bold = txt.bold;
    TextCache& cache = texts_;
    const TextFit::Measure measure{
        [&cache, bold](std::string_view line, float px) { return cache.width(std::string(line), px, bold); },
        [&cache, bold](float px) { return cache.lineSkip(px, bold); }};
    const TextFit::Result& fitted = fit_.fit(txt.text, txt.fontSize * metrics_.scale, L.size, bold, measure);
    const float lineHeight = fitted.linePixels;
    // Recording comes before the hidden check, so hidden texts are still noted. The box encloses
    // all four transformed corners, since a turned rectangle's extremes can be at any of them.
    if (drawn_) {
        const glm::vec2 c[4] = {t.apply(L.pos), t.apply({L.max().x, L.pos.y}), t.apply(L.max()),
                                t.apply({L.pos.x, L.max().y})};
        const glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
        const glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
        drawn_->texts.push_back({&txt.object(), lineHeight, Rect{lo, hi - lo}, txt.color});
    }
    if (textsHidden_) return;
    const float skip = texts_.lineSkip(lineHeight, bold);
    if (skip <= 0.0f) return;

    // The block is centred vertically: three lines with a skip of 20 round y = 100 start at 70, 90
    // and 110. A block taller than the rectangle overflows equally above and below.
    const float block = skip * static_cast<float>(fitted.lines.size());
    float y = L.center().y - block * 0.5f;
    const SDL_Color c = sdlColor(txt.color);
    for (const std::string& ln : fitted.lines) {
        const TextLine tl = texts_.line(ln, lineHeight, bold);
        if (tl.texture) {
            const glm::vec2 size(tl.size);
            float x = L.pos.x;
            if (txt.alignment == TextAlignment::Center) x = L.center().x - size.x * 0.5f;
            if (txt.alignment == TextAlignment::Right) x = L.max().x - size.x;
            // Whole pixels keep unscaled glyphs crisp.
            const glm::vec2 p0{std::round(x), std::round(y + (skip - size.y) * 0.5f)};
            batch_.use(tl.texture);
            batch_.quad({t.apply(p0), t.apply(p0 + glm::vec2{size.x, 0.0f}), t.apply(p0 + size),
                         t.apply(p0 + glm::vec2{0.0f, size.y})},
                        {glm::vec2{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}, c,
                        GeometryBatch::sideOf(tl.size), tl.texture);
            ++stats_.textLines;
        }
        // Advances even for a line without a texture, so it still takes up its height.
        y += skip;
    }
}

void InterfacePass::focusFrame(const ControlTransform& t) {
    const Rect& L = t.layout;
    const float w = focusOutline * metrics_.scale;
    const SDL_Color c{255, 255, 255, 220};
    batch_.use(nullptr);
    // Top and bottom strips include the corners and the side strips do not, so the translucent
    // colour is never blended twice. For a 200 x 40 control at (100, 50) and w = 6, the top is 212
    // x 6 at (94, 44) and the left 6 x 40 at (94, 50).
    const Rect sides[4] = {{L.pos - w, {L.size.x + 2 * w, w}},
                           {{L.pos.x - w, L.max().y}, {L.size.x + 2 * w, w}},
                           {{L.pos.x - w, L.pos.y}, {w, L.size.y}},
                           {{L.max().x, L.pos.y}, {w, L.size.y}}};
    for (const Rect& s : sides)
        batch_.quad(
            {t.apply(s.pos), t.apply({s.max().x, s.pos.y}), t.apply(s.max()), t.apply({s.pos.x, s.max().y})},
            {}, c, 0);
}

void InterfacePass::applyClip() {
    batch_.flush();  // what is queued was meant for the clip before
    if (clips_.empty())
        SDL_RenderSetClipRect(batch_.renderer(), nullptr);
    else
        SDL_RenderSetClipRect(batch_.renderer(), &clips_.back());
}

void InterfacePass::control(SceneObject& o) {
    // Returning here skips the whole subtree, children included.
    if (!o.activeSelf()) return;
    const auto* rt = o.get<RectTransform>();
    if (rt) {
        const ControlTransform t = ControlTransform::of(*rt, metrics_);
        if (const auto* img = o.get<Image>(); img && img->enabled) image(*img, t);
        if (const auto* txt = o.get<Text>()) text(*txt, t);
        if (const auto* btn = o.get<Button>(); btn && btn->focused()) focusFrame(t);
        if (const auto* view = o.get<ScrollView>(); view && view->focused()) focusFrame(t);
    }
    // A scroll view shows its content only through its own rectangle.
    const auto* sv = o.get<ScrollView>();
    if (sv) {
        const Rect v = toPixels(rt ? rt->drawnRect() : sv->viewRect(), metrics_);
        SDL_Rect clip{static_cast<int>(std::floor(v.pos.x)), static_cast<int>(std::floor(v.pos.y)),
                      static_cast<int>(std::ceil(v.size.x)), static_cast<int>(std::ceil(v.size.y))};
        if (!clips_.empty()) {
            SDL_Rect both{};
            // Each entry is already cut by the one below it, so applying the innermost alone is
            // enough. Views that do not overlap get an empty clip.
            if (!SDL_IntersectRect(&clip, &clips_.back(), &both)) both = SDL_Rect{0, 0, 0, 0};
            clip = both;
        }
        clips_.push_back(clip);
        applyClip();
    }
    for (const auto& ch : o.children()) control(*ch);
    if (sv) {
        // Pop before applying, so that later siblings are drawn under the outer clip again.
        clips_.pop_back();
        applyClip();
    }
}

void InterfacePass::draw(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.findAllCached<Canvas>()) {
        c->size = metrics_.size;  // nested canvases lay out in the same space
        // Nested canvases are reached through their ancestor's recursion; listing them as roots
        // too would draw them twice. Their own sortingOrder has no effect here.
        if (c->object().activeInHierarchy() && !hasCanvasAbove(c->object())) roots.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep the order in which the scene returned them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    clips_.clear();
    for (Canvas* c : roots) control(c->object());
    batch_.flush();
    SDL_RenderSetClipRect(batch_.renderer(), nullptr);
}

}  // namespace platform
