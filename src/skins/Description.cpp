#include "skins/Description.hpp"

#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

namespace {
constexpr int kSkins = 12;

// A k beyond the end of a short list matches no entry, so that whole list is hidden.
void showOnly(const std::vector<platform::Ref<platform::SceneObject>>& objects, int k) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->setActive(static_cast<int>(i) == k);
}
}  // namespace

void Description::fields(platform::Fields<Description>& f) {
    f("Skin", &Description::Skin);
    f("Descs", &Description::Descs);
    f("Names", &Description::Names);
}

void Description::onStart() {
    if (Skin) Skin->skinId = store().getInt(keys::SkinId);
}

void Description::frameTick() {
    if (!Skin) return;
    // A number outside the table (a damaged save) is described as the first skin rather than
    // with every name on top of each other.
    int k = Skin->skinId;
    if (k < 0 || k >= kSkins) k = 0;
    showOnly(Descs, k);
    showOnly(Names, k);
}
