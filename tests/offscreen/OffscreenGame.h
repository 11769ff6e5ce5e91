#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/Runtime.h"
#include "engine/host/WindowHost.h"
#include "tests/support/EstadoLimpio.h"
#include "tests/support/VentanaFuera.h"

// A screen size of the tests that draw, printed as "1280x720".
struct Pantalla {
    int ancho;
    int alto;
};

inline void PrintTo(const Pantalla& pantalla, std::ostream* os) {
    *os << pantalla.ancho << "x" << pantalla.alto;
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
