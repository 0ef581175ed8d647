#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Binding.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollBar.hpp"

namespace platform {

// Clamped: the content never leaves the view (content smaller than the view stays at its left/top).
// Unrestricted: no bounds, for content that positions itself (snapping carousels).
enum class MovementType { Clamped, Unrestricted };

// "clamped" | "unrestricted".
template <>
struct FieldCodec<MovementType> {
    static void load(MovementType& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        v = static_cast<MovementType>(detail::oneOf(j, {"clamped", "unrestricted"}, ctx, path));
    }
};

// A view (its own RectTransform) through which a drag moves `content` (its anchoredPosition).
// On release with inertia the content glides on with `velocity`, which decays to decelerationRate
// of itself per second of unscaled time and stops below 1 unit/s. Without inertia the velocity is
// zeroed whenever no drag is held. Game code may read and write `velocity` and the content position.
class ScrollView final : public Component {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    MovementType movementType = MovementType::Clamped;
    Ref<ScrollBar> horizontalScrollbar;  // optional, kept in sync both ways
    Ref<ScrollBar> verticalScrollbar;    // optional, kept in sync both ways
    std::vector<Binding> onBeginDrag;    // a drag on the view starts
    std::vector<Binding> onEndDrag;      // that drag ends (release, or the view is hidden)
    // A carousel: the keyboard focus stops on the view; while it holds it, Left and Right call
    // onStep (an int operation with no "arg" receives -1 or +1) and Return or Space onSubmit.
    bool focusable = false;
    std::vector<Binding> onStep;
    std::vector<Binding> onSubmit;

    glm::vec2 velocity{0.0f};  // canvas units per second, content movement (+y down)

    // 0 = content's left edge at the view's left, 1 = content's right edge at the view's right
    // (beyond 0..1 when unrestricted content is past an end); 0 when the content is not wider.
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float n);
    // 0 = content's top at the view's top, 1 = content's bottom at the view's bottom.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float n);

    bool dragging() const { return dragging_; }
    // Has the keyboard focus; for drawing.
    bool focused() const { return focused_; }
    void setFocused(bool on) { focused_ = on; }
    Rect viewRect() const;

    // Stops a glide (a press on the view catches the content).
    void stopMovement() { velocity = glm::vec2(0.0f); }

    // --- UiSystem. ---
    // A drag starts with the pointer at this canvas point; calls onBeginDrag.
    void beginDrag(glm::vec2 pointer);
    // The pointer is now here: the content follows it (per enabled axis, kept inside when clamped).
    void drag(glm::vec2 pointer);
    // Calls onEndDrag.
    void endDrag();
    // Once per frame after input: velocity, inertia, bounds and scroll bars. `dt` is unscaled seconds.
    void step(float dt);

    static void fields(Fields<ScrollView>& f) {
        f("content", &ScrollView::content);
        f("horizontal", &ScrollView::horizontal);
        f("vertical", &ScrollView::vertical);
        f("inertia", &ScrollView::inertia);
        f("decelerationRate", &ScrollView::decelerationRate);
        f("movementType", &ScrollView::movementType);
        f("horizontalScrollbar", &ScrollView::horizontalScrollbar);
        f("verticalScrollbar", &ScrollView::verticalScrollbar);
        f("onBeginDrag", &ScrollView::onBeginDrag);
        f("onEndDrag", &ScrollView::onEndDrag);
        f("velocity", &ScrollView::velocity);
        f("focusable", &ScrollView::focusable);
        f("onStep", &ScrollView::onStep);
        f("onSubmit", &ScrollView::onSubmit);
    }

protected:
    void onHide() override;

private:
    // How far the content must move (canvas units) to be back inside the view; zero when inside.
    glm::vec2 boundsOffset() const;
    void moveContent(glm::vec2 delta);
    void syncScrollbarsFromView();
    void applyScrollbarChanges();

    bool dragging_ = false;
    bool focused_ = false;
    glm::vec2 dragStartPointer_{0.0f};
    glm::vec2 dragStartContent_{0.0f};
    glm::vec2 prevContent_{0.0f};
    bool havePrev_ = false;
    float lastHBar_ = -1.0f;  // bar values this view last wrote, to see changes made by others
    float lastVBar_ = -1.0f;
};

}  // namespace platform
