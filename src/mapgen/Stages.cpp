/*
 * Binds the three members of a template list to scene data keys; constructor arguments are moved
 * in.
 */
#include "mapgen/Stages.hpp"

#include <utility>

Stages::Stages(std::string name_, int id_, std::vector<platform::Template> maps_)
    : name(std::move(name_)), id(id_), maps(std::move(maps_)) {}

void Stages::fields(platform::Fields<Stages>& f) {
    f("name", &Stages::name);
    f("id", &Stages::id);
    f("maps", &Stages::maps);
}
