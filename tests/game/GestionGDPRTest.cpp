/*
 * Runs the consent flow against a scripted service and checks what it requests and which errors it
 * logs. The script starts with its scene and asks for a refresh; the test then changes scene and
 * only afterwards lets the service answer. A successful refresh must lead to one form request, and
 * a failed one to none.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/consent/ScriptedConsentService.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "game/ads/GestionGDPR.h"

namespace {

using engine::FormError;

// One scripted outcome. An empty error means that the step succeeds.
struct CasoGDPR {
    const char* nombre;
    std::optional<FormError> error_actualizacion;
    std::optional<FormError> error_formulario;
    int formularios_pedidos;
    std::vector<std::string> errores_registrados;
};

// Lets GoogleTest print the case's name in messages instead of its raw bytes.
void PrintTo(const CasoGDPR& caso, std::ostream* os) {
    *os << caso.nombre;
}

class GestionGDPRTest : public ::testing::TestWithParam<CasoGDPR> {};

// The flow runs on its scene's start and finishes after the scene has gone: the completions
// touch no scene state.
TEST_P(GestionGDPRTest, RefreshesAsInTheAreaThenAsksForTheFormOnlyAfterASuccess) {
    const CasoGDPR& caso = GetParam();
    engine::ScriptedConsentService servicio;
    servicio.SetUpdateError(caso.error_actualizacion);
    servicio.SetFormError(caso.error_formulario);
    // The service must be active before the scene loads, because the script uses it on its first
    // frame.
    engine::ConsentService::SetActive(&servicio);
    std::vector<std::string> errores;
    const int oyente = engine::Log::AddListener([&](engine::LogLevel nivel, const std::string& t) {
        // Only errors are collected; other log levels would break the exact comparison below.
        if (nivel == engine::LogLevel::Error) {
            errores.push_back(t);
        }
    });
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime, 0.02f);
    runtime.GetLoader().Register("INICIO", [](engine::Scene& scene) {
        scene.CreateObject("GestionGDPR").AddScript<rally::GestionGDPR>();
    });
    runtime.GetLoader().Register("MENU_PRINCIPAL", [](engine::Scene&) {});
    runtime.GetLoader().Load("INICIO");
    host.Step();
    ASSERT_EQ(servicio.UpdateRequests(), 1);
    const engine::ConsentRequestParameters& pedidos = servicio.Updates()[0];
    ASSERT_TRUE(pedidos.debug_settings.has_value());
    EXPECT_EQ(pedidos.debug_settings->debug_geography, engine::DebugGeography::EEA);
    EXPECT_EQ(servicio.FormRequests(), 0) << "the form waits for the refresh";

    // The scene is replaced while the refresh is still pending, so the answers arrive once the
    // script's object is gone.
    runtime.GetLoader().Load("MENU_PRINCIPAL");
    host.Step();
    servicio.CompletePending();
    EXPECT_EQ(servicio.FormRequests(), caso.formularios_pedidos);
    EXPECT_EQ(errores, caso.errores_registrados);
    EXPECT_EQ(servicio.UpdateRequests(), 1) << "no retry";
    // The listener writes to a local vector and the service is a local too, so both are
    // unregistered before they go out of scope.
    engine::Log::RemoveListener(oyente);
    engine::ConsentService::SetActive(nullptr);
}

// A failure at either step logs one line with code and message, such as "Code: 2, Network
// unavailable."
INSTANTIATE_TEST_SUITE_P(Resultados, GestionGDPRTest,
                         ::testing::Values(CasoGDPR{"AllWell", std::nullopt, std::nullopt, 1, {}},
                                           CasoGDPR{"RefreshFails",
                                                    FormError{2, "Network unavailable."},
                                                    std::nullopt,
                                                    0,
                                                    {"Code: 2, Network unavailable."}},
                                           CasoGDPR{"FormFails",
                                                    std::nullopt,
                                                    FormError{5, "No form is available."},
                                                    1,
                                                    {"Code: 5, No form is available."}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
