/*
 * Keeps one screen size in file-level variables, shared by all callers of the static accessors.
 */
#include "engine/core/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int Screen::Width() {
    return g_width;
}

int Screen::Height() {
    return g_height;
}

Vec2 Screen::Size() {
    return {static_cast<float>(g_width), static_cast<float>(g_height)};
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("screen size " + std::to_string(width) + " x " + std::to_string(height) +
                     " refused; keeping " + std::to_string(g_width) + " x " +
                     std::to_string(g_height));
        // Leaving before either assignment keeps the pair consistent: 0 x 600 changes neither
        // value, so the height does not become 600.
        return;
    }
    g_width = width;
    g_height = height;
}

}  // namespace engine
