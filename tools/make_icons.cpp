// Writes the desktop icon in the hicolor sizes, from dist/icons/orbit-hop.svg, to
// dist/icons/hicolor/<size>x<size>/apps/orbit-hop.png. The PNGs are committed; run this after
// changing the picture.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

// Renders the SVG afresh at each size instead of shrinking one bitmap, and carries on past a
// failed size so that one run reports every failure.
int main(int argc, char** argv) {
    CLI::App cli{"Writes the desktop icon in the hicolor sizes.", "make_icons"};
    std::string dist = "dist";
    cli.add_option("--dist", dist, "The folder that holds icons/orbit-hop.svg");
    CLI11_PARSE(cli, argc, argv);

    const std::filesystem::path svg = std::filesystem::path(dist) / "icons" / "orbit-hop.svg";
    int failures = 0;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SDL_RWops* in = SDL_RWFromFile(svg.c_str(), "rb");
        // The loader leaves the stream open, so it is closed here whether or not the picture
        // loaded.
        SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
        if (in) SDL_RWclose(in);
        const std::string px = std::to_string(size);
        const auto folder = std::filesystem::path(dist) / "icons" / "hicolor" / (px + "x" + px) / "apps";
        std::error_code ec;
        // With an error code this overload does not throw on a filesystem error; a folder that
        // could not be made shows up as a failed save below.
        std::filesystem::create_directories(folder, ec);
        const auto out = folder / "orbit-hop.png";
        if (!picture || IMG_SavePNG(picture, out.c_str()) != 0) {
            std::fprintf(stderr, "make_icons: %s: %s\n", out.c_str(),
                         picture ? IMG_GetError() : "cannot read the SVG");
            ++failures;
        }
        if (picture) SDL_FreeSurface(picture);
    }
    // One failed size out of eight is enough for exit status 1.
    return failures == 0 ? 0 : 1;
}
