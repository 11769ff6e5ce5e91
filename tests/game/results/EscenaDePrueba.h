#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "tests/support/EstadoLimpio.h"

namespace resultados_prueba {

// A fresh game state, an in-memory store and a headless runtime. A test builds its screen in
// Construir's lambda (the scene "PRUEBA"); other scene names it asks for are recorded.
class EscenaDePrueba : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        log_listener = engine::Log::AddListener(
            [this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { engine::Log::RemoveListener(log_listener); }

    // Builds the scene with `construir` and runs its first frame (creation and OnBegin).
    void Construir(std::function<void(engine::Scene&)> construir) {
        runtime.GetLoader().Register("PRUEBA", [construir](engine::Scene& scene) {
            scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
            construir(scene);
        });
        runtime.GetLoader().Load("PRUEBA");
        host.Step();
    }
    // Scenes the screen asks for are recorded, not built.
    void Registrar(const std::string& escena) {
        runtime.GetLoader().Register(
            escena, [this, escena](engine::Scene&) { cargadas.push_back(escena); });
    }
    engine::Scene& Escena() { return runtime.ActiveScene(); }
    engine::SceneObject& Lienzo() { return *Escena().Find("Canvas"); }

    // A widget on the canvas (or below `padre`) while the scene is built.
    static engine::Text& NuevoTexto(engine::Scene& scene, const std::string& nombre,
                                    engine::SceneObject* padre = nullptr) {
        engine::SceneObject& o = scene.CreateObject(nombre, padre ? padre : scene.Find("Canvas"));
        o.AddComponent<engine::UiRect>();
        return o.AddComponent<engine::Text>();
    }
    static engine::Image& NuevaImagen(engine::Scene& scene, const std::string& nombre,
                                      engine::SceneObject* padre = nullptr) {
        engine::SceneObject& o = scene.CreateObject(nombre, padre ? padre : scene.Find("Canvas"));
        o.AddComponent<engine::UiRect>();
        return o.AddComponent<engine::Image>();
    }
    // A sound object with a clip of `segundos`, named as the screens look for it.
    static engine::AudioSource& NuevoSonido(engine::Scene& scene, const std::string& nombre,
                                            float segundos) {
        auto& fuente = scene.CreateObject(nombre).AddComponent<engine::AudioSource>();
        fuente.SetClip(std::make_shared<engine::AudioClip>(
            nombre, std::vector<std::int16_t>(static_cast<size_t>(segundos * 8000.0f), 0), 8000));
        return fuente;
    }

    // "Fila" and 3 give "Fila3".
    static std::string Nombrado(std::string base, int i) {
        base += std::to_string(i);
        return base;
    }
    float Ahora() { return runtime.GetClock().Time(); }
    bool Registrado(const std::string& texto) const {
        for (const std::string& line : log) {
            if (line.find(texto) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    std::vector<std::string> cargadas;
    std::vector<std::string> log;
    int log_listener = 0;
};

}  // namespace resultados_prueba
