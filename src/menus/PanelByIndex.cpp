/*
 * Finds the object's place by comparing it with its parent's children, then activates the child
 * with that number.
 */
#include "menus/PanelByIndex.hpp"

#include "platform/core/SceneObject.hpp"

void PanelByIndex::onStart() {
    // Without a parent the place stays 0; a place past the last child leaves them all hidden.
    int place = 0;
    if (const platform::SceneObject* parent = object().parent())
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i) == &object()) place = i;
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->setActive(i == place);
}
