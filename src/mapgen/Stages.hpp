#pragma once
#include <string>
#include <vector>

#include "platform/data/Registry.hpp"
#include "platform/data/Template.hpp"

// One list of map templates of a generator, set up in scene data as an entry of its `stages`.
struct Stages {
    std::string name;  // a label for the scene author
    int id = 0;        // a label
    std::vector<platform::Template> maps;

    Stages() = default;
    Stages(std::string name, int id, std::vector<platform::Template> maps);

    static void fields(platform::Fields<Stages>& f);
};
