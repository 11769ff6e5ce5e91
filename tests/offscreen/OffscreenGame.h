#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/host/WindowHost.h"
#include "tests/support/EstadoLimpio.h"

// A silent off-screen window of width × height pixels drawing the game's own content; null when
// this machine gives no off-screen OpenGL context.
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

// The base of the tests that draw: a fresh start of the game (rally_test::EstadoLimpio) and its
// content in a silent off-screen window, opened by OpenWindow in the test's SetUp.
template <typename Base>
class OffscreenGameBase : public Base {
  protected:
    // A machine that gives no off-screen OpenGL context skips the test.
    void OpenWindow(int width, int height) {
        host = OpenOffscreenGame(runtime, width, height);
        if (!host) {
            GTEST_SKIP() << "no off-screen OpenGL context on this machine";
        }
    }
    void TearDown() override { host.reset(); }

    engine::Runtime runtime;
    std::unique_ptr<engine::WindowHost> host;
};

using OffscreenGameTest = OffscreenGameBase<rally_test::JuegoTest>;
template <typename Param>
using OffscreenGameTestConParametro = OffscreenGameBase<rally_test::JuegoTestConParametro<Param>>;
