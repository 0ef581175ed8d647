#include "platform/render/DrawSystem.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Body.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasMetrics.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {

constexpr float focusOutline = 6.0f;                  // canvas units
constexpr double softwareTriangleLimit = 67108864.0;  // 2^26: a quarter of where the filler breaks
constexpr int maxSplitDepth = 8;

Uint8 channel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

// Moving bodies are drawn between their last two physics steps, so 50 Hz physics looks smooth at
// 60 Hz and above; an object below a body moves with it.
glm::vec3 drawOffset(const SceneObject& o, float alpha) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const Body* b = p->get<Body>()) return glm::vec3(b->drawOffset(alpha), 0.0f);
    return glm::vec3(0.0f);
}

SDL_Color sdlColor(const glm::vec4& c) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

const SDL_Color magenta{255, 0, 255, 255};

float zAngle(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

// A control's way from layout pixels to the screen: the layout rectangle stretched onto the drawn
// one (the objects' scale), then the turns about z of it and its ancestors, each about its pivot.
struct ControlTransform {
    Rect layout;
    Rect drawn;
    struct Turn {
        glm::vec2 pivot;
        float c, s;
    };
    std::vector<Turn> turns;

    glm::vec2 apply(glm::vec2 p) const {
        const glm::vec2 k{layout.size.x > 0.0f ? drawn.size.x / layout.size.x : 1.0f,
                          layout.size.y > 0.0f ? drawn.size.y / layout.size.y : 1.0f};
        glm::vec2 q = drawn.pos + (p - layout.pos) * k;
        // Positive turns are counter-clockwise on screen; the canvas is y down.
        for (const Turn& t : turns) {
            const glm::vec2 d = q - t.pivot;
            q = t.pivot + glm::vec2{d.x * t.c + d.y * t.s, -d.x * t.s + d.y * t.c};
        }
        return q;
    }
};

Rect toPixels(const Rect& r, const CanvasMetrics& m) {
    return Rect{m.toWindow(r.pos), r.size * m.scale};
}

ControlTransform controlTransform(const RectTransform& rt, const CanvasMetrics& m) {
    ControlTransform t;
    t.layout = toPixels(rt.rect(), m);
    t.drawn = toPixels(rt.drawnRect(), m);
    for (const SceneObject* o = &rt.object(); o; o = o->parent()) {
        if (o->get<Canvas>()) break;
        const auto* r = o->get<RectTransform>();
        if (!r) continue;
        const float a = zAngle(o->localRotation);
        if (std::abs(a) < 1e-5f) continue;
        t.turns.push_back({m.toWindow(r->drawnRect().at(r->pivot)), std::cos(a), std::sin(a)});
    }
    return t;
}

// Radial fill outline in the unit square (y down): from 12 o'clock, sweeping `fill` of a turn.
std::vector<glm::vec2> radialOutline(float fill, bool clockwise) {
    std::vector<glm::vec2> pts;
    const float end = fill * 2.0f * std::numbers::pi_v<float>;
    const auto edge = [clockwise](float a) {
        glm::vec2 d{std::sin(a), -std::cos(a)};
        if (!clockwise) d.x = -d.x;
        return glm::vec2(0.5f) + 0.5f * d / std::max(std::abs(d.x), std::abs(d.y));
    };
    pts.push_back(edge(0.0f));
    for (int corner = 0; corner < 4; ++corner) {
        const float a = (0.25f + 0.5f * static_cast<float>(corner)) * std::numbers::pi_v<float>;
        if (a < end) pts.push_back(edge(a));
    }
    pts.push_back(edge(end));
    return pts;
}

}  // namespace

// State of one rendering: the renderer, the frame's sizes, reusable vertex buffers.
struct DrawSystem::Pass {
    DrawSystem& self;
    SDL_Renderer* r;
    glm::vec2 pixels;
    CanvasMetrics metrics;
    bool software;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;

    void failed() {
        if (self.reportedFailure_) return;
        self.reportedFailure_ = true;
        self.window_.log().error(std::string("Drawing failed: ") + SDL_GetError());
    }

    void geometry(SDL_Texture* texture) {
        if (verts.empty()) return;
        if (SDL_RenderGeometry(r, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                               static_cast<int>(indices.size())) != 0)
            failed();
        verts.clear();
        indices.clear();
    }

    static SDL_Vertex vertex(glm::vec2 p, SDL_Color c, glm::vec2 uv) {
        return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uv.x, uv.y}};
    }

    static SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
        const auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        return SDL_Vertex{
            SDL_FPoint{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            SDL_Color{mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
                      mid(a.color.a, b.color.a)},
            SDL_FPoint{(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
    }

    // One triangle with its own three vertices. The software renderer's textured triangle filler
    // (SDL 2.26) overflows once texture side x triangle area nears 2^28 pixels: it draws garbage or
    // reads past the texture. So big textured triangles are split until well below that.
    void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int side, int depth = 0) {
        if (software && side > 0) {
            const float area = 0.5f * std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                               (b.position.y - a.position.y) * (c.position.x - a.position.x));
            if (static_cast<double>(side) * static_cast<double>(area) >= softwareTriangleLimit) {
                const float loX = std::min({a.position.x, b.position.x, c.position.x});
                const float hiX = std::max({a.position.x, b.position.x, c.position.x});
                const float loY = std::min({a.position.y, b.position.y, c.position.y});
                const float hiY = std::max({a.position.y, b.position.y, c.position.y});
                if (hiX < 0.0f || hiY < 0.0f || loX > pixels.x || loY > pixels.y) return;
                if (depth >= maxSplitDepth) {
                    if (!self.reportedSplit_) {
                        self.reportedSplit_ = true;
                        self.window_.log().error(
                            "A picture is drawn too large for the software renderer; parts are skipped");
                    }
                    return;
                }
                const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
                triangle(a, ab, ca, side, depth + 1);
                triangle(ab, b, bc, side, depth + 1);
                triangle(ca, bc, c, side, depth + 1);
                triangle(ab, bc, ca, side, depth + 1);
                return;
            }
        }
        const int base = static_cast<int>(verts.size());
        verts.push_back(a);
        verts.push_back(b);
        verts.push_back(c);
        for (int i = 0; i < 3; ++i) indices.push_back(base + i);
    }

    // The software renderer fills turned triangles slowly (several times the cost of a turned copy
    // for a large blended picture), so a turned rectangle showing the whole texture is drawn as a
    // turned copy. False when the quad is not such a rectangle.
    bool turnedCopy(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color c,
                    SDL_Texture* texture) {
        int at00 = -1, at10 = -1, at01 = -1;
        for (int i = 0; i < 4; ++i) {
            if ((uv[i].x != 0.0f && uv[i].x != 1.0f) || (uv[i].y != 0.0f && uv[i].y != 1.0f)) return false;
            if (uv[i] == glm::vec2(0.0f, 0.0f)) at00 = i;
            if (uv[i] == glm::vec2(1.0f, 0.0f)) at10 = i;
            if (uv[i] == glm::vec2(0.0f, 1.0f)) at01 = i;
        }
        if (at00 < 0 || at10 < 0 || at01 < 0) return false;
        const glm::vec2 ax = p[at10] - p[at00], ay = p[at01] - p[at00];  // the texture's axes on screen
        const float w = glm::length(ax), h = glm::length(ay);
        if (w < 0.5f || h < 0.5f || std::abs(glm::dot(ax, ay)) > 1e-3f * w * h) return false;
        // The copy turns the whole picture into a scratch surface first; for one far bigger than
        // the screen the clipped triangles are cheaper.
        const float screen = std::max(pixels.x, pixels.y);
        if (w > 2.0f * screen || h > 2.0f * screen) return false;
        const float angle = std::atan2(ax.y, ax.x);  // clockwise on screen, as SDL turns
        const glm::vec2 down{-std::sin(angle), std::cos(angle)};
        const SDL_RendererFlip flip = glm::dot(ay, down) < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        const glm::vec2 centre = p[at00] + (ax + ay) * 0.5f;
        const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        geometry(nullptr);  // keep the drawing order of anything still queued
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // Smoothed turning costs five times as much here; the triangle filler does not smooth either.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        const double degrees = static_cast<double>(angle) * 180.0 / std::numbers::pi;
        if (SDL_RenderCopyExF(r, texture, nullptr, &dst, degrees, nullptr, flip) != 0) failed();
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return true;
    }

    // Corners in order around the quad; `side` is the texture's longer side in pixels (0: none).
    void quad(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color c, int side,
              SDL_Texture* texture = nullptr) {
        // An upright rectangle showing an upright part of the texture: put it in the one corner
        // order the software renderer turns into a plain (fast, exact) copy.
        int bl = -1, br = -1, tr = -1, tl = -1;
        const glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
        const glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
        for (int i = 0; i < 4; ++i) {
            const bool left = p[i].x == lo.x, right = p[i].x == hi.x, top = p[i].y == lo.y,
                       bottom = p[i].y == hi.y;
            if (left && bottom) bl = i;
            if (right && bottom) br = i;
            if (right && top) tr = i;
            if (left && top) tl = i;
        }
        const bool upright = bl >= 0 && br >= 0 && tr >= 0 && tl >= 0 && bl != br && bl != tr && bl != tl &&
                             br != tr && br != tl && tr != tl && uv[bl].y == uv[br].y &&
                             uv[tl].y == uv[tr].y && uv[bl].x == uv[tl].x && uv[br].x == uv[tr].x;
        if (upright) {
            const int base = static_cast<int>(verts.size());
            for (int i : {bl, br, tr, tl}) verts.push_back(vertex(p[i], c, uv[i]));
            for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(base + i);
            return;
        }
        if (software && texture && turnedCopy(p, uv, c, texture)) return;
        std::array<SDL_Vertex, 4> v;
        for (int i = 0; i < 4; ++i) v[i] = vertex(p[i], c, uv[i]);
        triangle(v[0], v[1], v[2], side);
        triangle(v[0], v[2], v[3], side);
    }

    static int sideOf(glm::ivec2 size) { return std::max(size.x, size.y); }

    // --- World. ---

    static void collectSprites(const SceneObject& o, std::vector<SpriteRenderer*>& out) {
        if (!o.activeSelf()) return;
        for (const auto& c : o.components())
            if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) out.push_back(s);
        for (const auto& ch : o.children()) collectSprites(*ch, out);
    }

    void world(Scene& scene, Camera* camera) {
        if (!camera) return;
        const CameraView view = camera->view(pixels);
        if (view.pixelsPerUnit <= 0.0f) {
            if (!self.reportedCamera_) {
                self.reportedCamera_ = true;
                self.window_.log().error("Camera orthographicSize must be above 0; the world is not drawn");
            }
            return;
        }
        const float alpha = scene.engine().time().interpolation;
        std::vector<SpriteRenderer*> sprites;
        for (const auto& root : scene.roots()) collectSprites(*root, sprites);
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](const SpriteRenderer* a, const SpriteRenderer* b) {
                             return a->sortingOrder < b->sortingOrder;
                         });

        const SceneObject& eye = camera->object();
        const glm::mat4 toView =
            glm::inverse(glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
        // View units -> pixels, y flipped (the screen is y down).
        const glm::mat4 toScreen =
            glm::translate(glm::mat4(1.0f), glm::vec3(pixels * 0.5f, 0.0f)) *
            glm::scale(glm::mat4(1.0f), glm::vec3(view.pixelsPerUnit, -view.pixelsPerUnit, 1.0f)) * toView;

        for (SpriteRenderer* s : sprites) {
            if (s->picture.empty() || !(s->color.a > 0.0f)) continue;
            const SceneObject& o = s->object();
            const glm::mat4 m = toScreen * glm::translate(glm::mat4(1.0f), drawOffset(o, alpha)) * o.worldMatrix();
            const glm::vec2 h = s->size * 0.5f;
            // Bottom-left, bottom-right, top-right, top-left; z is dropped, so turns about x or y squeeze.
            std::array<glm::vec2, 4> p;
            const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            for (int i = 0; i < 4; ++i) p[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));

            const glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
            const glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
            if (hi.x < 0.0f || hi.y < 0.0f || lo.x > pixels.x || lo.y > pixels.y) continue;
            const glm::vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
            if (std::abs(e1.x * e2.y - e1.y * e2.x) < 1e-3f) continue;  // edge on: nothing to see

            const glm::vec3 scale = o.lossyScale();
            const glm::vec2 drawn = glm::abs(s->size * glm::vec2(scale.x, scale.y)) * view.pixelsPerUnit;
            const PictureTexture tex = self.pictures_->get(s->picture, drawn);
            const float u0 = s->flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
            if (tex.missing) {
                quad(p, {}, SDL_Color{magenta.r, magenta.g, magenta.b, channel(s->color.a)}, 0);
                geometry(nullptr);
                ++self.stats_.placeholders;
            } else if (tex.texture) {
                quad(p, {glm::vec2{u0, 1.0f}, {u1, 1.0f}, {u1, 0.0f}, {u0, 0.0f}}, sdlColor(s->color),
                     sideOf(tex.size), tex.texture);
                geometry(tex.texture);
            } else {
                continue;
            }
            ++self.stats_.sprites;
        }
    }

    // --- User interface. ---

    // Fills `layout` (layout pixels) cut by the image's fill, textured or flat.
    void image(const Image& img, const ControlTransform& t) {
        const glm::vec4 tint = img.drawnColor();
        if (!(tint.a > 0.0f)) return;
        const float fill = img.fillMethod == FillMethod::None ? 1.0f : img.drawnFill();
        if (fill <= 0.0f) return;
        const AssetPath& pic = img.drawnPicture();
        PictureTexture tex;
        if (!pic.empty()) tex = self.pictures_->get(pic, t.drawn.size);
        SDL_Color c = sdlColor(tint);
        if (tex.missing) {
            c = SDL_Color{magenta.r, magenta.g, magenta.b, c.a};
            ++self.stats_.placeholders;
        }
        const int side = tex.texture ? sideOf(tex.size) : 0;
        const Rect& L = t.layout;
        const auto at = [&](glm::vec2 uv) { return t.apply(L.at(uv)); };

        if (img.fillMethod == FillMethod::Radial && fill < 1.0f) {
            const std::vector<glm::vec2> outline = radialOutline(fill, img.fillClockwise);
            const SDL_Vertex centre = vertex(at({0.5f, 0.5f}), c, {0.5f, 0.5f});
            for (size_t i = 0; i + 1 < outline.size(); ++i)
                triangle(centre, vertex(at(outline[i]), c, outline[i]),
                         vertex(at(outline[i + 1]), c, outline[i + 1]), side);
        } else {
            glm::vec2 a{0.0f}, b{1.0f};  // the shown part, in unit coordinates (y down)
            if (img.fillMethod == FillMethod::Horizontal) b.x = fill;
            if (img.fillMethod == FillMethod::Vertical) a.y = 1.0f - fill;
            const std::array<glm::vec2, 4> uv{glm::vec2{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
            quad({at(uv[0]), at(uv[1]), at(uv[2]), at(uv[3])}, uv, c, side, tex.texture);
        }
        geometry(tex.texture);
        ++self.stats_.images;
    }

    void text(const Text& txt, const ControlTransform& t) {
        if (txt.text.empty() || !(txt.color.a > 0.0f)) return;
        const float lineHeight = txt.fontSize * metrics.scale;
        TextCache& cache = *self.texts_;
        const float skip = cache.lineSkip(lineHeight, txt.bold);
        if (skip <= 0.0f) return;

        std::vector<std::string_view> lines;
        std::string_view rest = txt.text;
        for (;;) {
            const size_t nl = rest.find('\n');
            lines.push_back(rest.substr(0, nl));
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
        const Rect& L = t.layout;
        const float block = skip * static_cast<float>(lines.size());
        float y = L.center().y - block * 0.5f;
        const SDL_Color c = sdlColor(txt.color);
        for (std::string_view ln : lines) {
            const TextLine tl = cache.line(std::string(ln), lineHeight, txt.bold);
            if (tl.texture) {
                const glm::vec2 size(tl.size);
                float x = L.pos.x;
                if (txt.alignment == TextAlignment::Center) x = L.center().x - size.x * 0.5f;
                if (txt.alignment == TextAlignment::Right) x = L.max().x - size.x;
                // Whole pixels keep unscaled glyphs crisp.
                const glm::vec2 p0{std::round(x), std::round(y + (skip - size.y) * 0.5f)};
                quad({t.apply(p0), t.apply(p0 + glm::vec2{size.x, 0.0f}), t.apply(p0 + size),
                      t.apply(p0 + glm::vec2{0.0f, size.y})},
                     {glm::vec2{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}, c, sideOf(tl.size),
                     tl.texture);
                geometry(tl.texture);
                ++self.stats_.textLines;
            }
            y += skip;
        }
    }

    // Keyboard and pad focus shows as a frame around the button.
    void focusFrame(const ControlTransform& t) {
        const Rect& L = t.layout;
        const float w = focusOutline * metrics.scale;
        const SDL_Color c{255, 255, 255, 220};
        const Rect sides[4] = {{L.pos - w, {L.size.x + 2 * w, w}},
                               {{L.pos.x - w, L.max().y}, {L.size.x + 2 * w, w}},
                               {{L.pos.x - w, L.pos.y}, {w, L.size.y}},
                               {{L.max().x, L.pos.y}, {w, L.size.y}}};
        for (const Rect& s : sides)
            quad({t.apply(s.pos), t.apply({s.max().x, s.pos.y}), t.apply(s.max()),
                  t.apply({s.pos.x, s.max().y})},
                 {}, c, 0);
        geometry(nullptr);
    }

    void setClip(const std::vector<SDL_Rect>& clips) {
        if (clips.empty())
            SDL_RenderSetClipRect(r, nullptr);
        else
            SDL_RenderSetClipRect(r, &clips.back());
    }

    void control(SceneObject& o, std::vector<SDL_Rect>& clips) {
        if (!o.activeSelf()) return;
        const auto* rt = o.get<RectTransform>();
        if (rt) {
            const ControlTransform t = controlTransform(*rt, metrics);
            if (const auto* img = o.get<Image>(); img && img->enabled) image(*img, t);
            if (const auto* txt = o.get<Text>()) text(*txt, t);
            if (const auto* btn = o.get<Button>(); btn && btn->focused()) focusFrame(t);
        }
        // A scroll view shows its content only through its own rectangle.
        const auto* sv = o.get<ScrollView>();
        if (sv) {
            const Rect v = toPixels(rt ? rt->drawnRect() : sv->viewRect(), metrics);
            SDL_Rect clip{static_cast<int>(std::floor(v.pos.x)), static_cast<int>(std::floor(v.pos.y)),
                          static_cast<int>(std::ceil(v.size.x)), static_cast<int>(std::ceil(v.size.y))};
            if (!clips.empty()) {
                SDL_Rect both{};
                if (!SDL_IntersectRect(&clip, &clips.back(), &both)) both = SDL_Rect{0, 0, 0, 0};
                clip = both;
            }
            clips.push_back(clip);
            setClip(clips);
        }
        for (const auto& ch : o.children()) control(*ch, clips);
        if (sv) {
            clips.pop_back();
            setClip(clips);
        }
    }

    static bool hasCanvasAbove(const SceneObject& o) {
        for (const SceneObject* a = o.parent(); a; a = a->parent())
            if (a->get<Canvas>()) return true;
        return false;
    }

    void ui(Scene& scene) {
        std::vector<Canvas*> roots;
        for (Canvas* c : scene.findAllCached<Canvas>()) {
            c->size = metrics.size;  // nested canvases lay out in the same space
            if (c->object().activeInHierarchy() && !hasCanvasAbove(c->object())) roots.push_back(c);
        }
        std::stable_sort(roots.begin(), roots.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        std::vector<SDL_Rect> clips;
        for (Canvas* c : roots) control(c->object(), clips);
        SDL_RenderSetClipRect(r, nullptr);
    }
};

DrawSystem::DrawSystem(Window& window, FontFiles fonts)
    : window_(window),
      pictures_(std::make_unique<PictureCache>(window)),
      texts_(std::make_unique<TextCache>(window, std::move(fonts))) {
    window_.setRedrawHook([this] {
        if (engine_ && engine_->scene()) render(*engine_->scene());
    });
}

DrawSystem::~DrawSystem() {
    window_.setRedrawHook({});
}

void DrawSystem::render(Scene& scene) {
    engine_ = &scene.engine();
    stats_ = {};
    SDL_Renderer* r = window_.renderer();
    if (!r) return;
    const glm::vec2 pixels(window_.pixelSize());
    if (pixels.x < 1.0f || pixels.y < 1.0f) return;  // minimised

    Camera* camera = nullptr;
    for (Camera* c : scene.findAllCached<Camera>())
        if (c->isActive()) {
            camera = c;
            break;
        }
    const SDL_Color bg = sdlColor(camera ? camera->background : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);

    Pass pass{*this, r, pixels, CanvasMetrics::forWindow(pixels), !window_.accelerated(), {}, {}};
    pass.world(scene, camera);
    pass.ui(scene);
}

void DrawSystem::draw(Scene& scene) {
    render(scene);
    window_.present();
    pictures_->endFrame();
    texts_->endFrame();
}

}  // namespace platform
