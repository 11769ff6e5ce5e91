#pragma once

#include <memory>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/host/WindowHost.h"

// A silent off-screen window of width × height pixels drawing the game's own content; null when
// this machine gives no off-screen OpenGL context. The tests and the benchmarks that draw open it.
inline std::unique_ptr<engine::WindowHost> OpenOffscreenGame(engine::Runtime& runtime, int width,
                                                             int height) {
    engine::WindowHost::Config config;
    config.width = width;
    config.height = height;
    config.offscreen = true;
    config.sound = false;
    auto host = std::make_unique<engine::WindowHost>(runtime, config);
    if (!host->Open()) {
        return nullptr;
    }
    content::RegisterContent(runtime);
    return host;
}
