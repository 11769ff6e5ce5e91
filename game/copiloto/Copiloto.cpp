/*
 * Gives the co-driver's calls as the car moves along the centre line. Each tick turns the car's
 * position into a distance along the road, drops calls whose start is already behind, gives those
 * now due, records when the car reaches the ones given, and refreshes the strip. One index into
 * the notes, which only moves forward, separates calls dealt with from those to come, so a car put
 * back does not hear a call twice. The mode decides whether the voice and the strip are active.
 */
#include "game/copiloto/Copiloto.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/PreferencesStore.h"
#include "game/copiloto/FraseCopiloto.h"
#include "game/copiloto/TablaGravedad.h"
#include "game/copiloto/TiraNotas.h"
#include "game/copiloto/VozCopiloto.h"
#include "game/hud/GUICarrera.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/state/LecturaPreferencias.h"
#include "game/vehicle/ControlCochePlayer.h"

namespace rally {
namespace {

constexpr int kVentanaBusqueda = 30;

}  // namespace

void Copiloto::OnBegin() {
    coche_ = GetScene().FindWithTag(nombres::kTagPlayer);
    control_ = coche_ != nullptr ? coche_->GetComponent<ControlCochePlayer>() : nullptr;
    if (engine::SceneObject* logica = GetScene().Find(nombres::kGameLogic)) {
        gui_ = logica->GetComponent<GUICarrera>();
    }
    Aplicar(LecturaPreferencias::Entero(kClaveModo, kVozEIconos, kVozEIconos, kApagado));
    // Seguir() uses a centre-line index to read distancias, so the two lists must match in length.
    if (coche_ == nullptr || linea_central.size() < 2 ||
        distancias.size() != linea_central.size()) {
        SetEnabled(false);
        return;
    }
    Seguir();
}

void Copiloto::SetModo(int modo) {
    Aplicar(modo);
    // Saves the clamped mode, not the argument, so an out-of-range value never reaches the
    // preferences.
    engine::PreferencesStore::Active().SetInt(kClaveModo, modo_);
}

void Copiloto::Aplicar(int modo) {
    modo_ = std::clamp(modo, static_cast<int>(kVozEIconos), static_cast<int>(kApagado));
    if (voz != nullptr) {
        voz->activa = modo_ == kVozEIconos;
    }
    if (tira != nullptr) {
        tira->activa = modo_ != kApagado;
    }
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        if (marcas[i] != nullptr) {
            marcas[i]->SetActive(static_cast<int>(i) == modo_);
        }
    }
    // Shown again at once as the new setting has it.
    tira_mostrada_ = {-1, -1};
    ActualizarTira();
}

void Copiloto::Tick() {
    Seguir();
    const bool empezada = gui_ == nullptr || gui_->GetMensajeInicialMostrado();
    const int n = static_cast<int>(notas.size());
    // A car put back further on, or one that has driven past a call before it could be given,
    // is not told of what lies behind it.
    while (siguiente_ < n && notas[static_cast<std::size_t>(siguiente_)].desde <= recorrido_) {
        ++siguiente_;
    }
    // The floor keeps Toca() from dividing by zero when the car stands still.
    const float v =
        std::max(kVelocidadMinima, control_ != nullptr ? control_->velocidad_rigidbody : 0.0f);
    // Dar() moves siguiente_ on, which ends the loop. Until the opening message has been shown no
    // call is given, though those passed are still dropped.
    while (empezada && siguiente_ < n && Toca(siguiente_, v)) {
        Dar();
    }
    Llegadas();
    ActualizarTira();
}

void Copiloto::Seguir() {
    const int indice = seguimiento_.Seguir(linea_central, coche_->Position(), kVentanaBusqueda);
    recorrido_ = distancias[static_cast<std::size_t>(indice)];
}

// Checks a whole chain of linked calls, and one of them being due is enough to start it. At 30
// m/s, a bend 150 m ahead that needs 60 m of braking leaves (150 - 60) / 30 = 3 s, so it is due
// once the notice plus the speaking time reaches 3 s.
bool Copiloto::Toca(int primera, float v) const {
    // Every call said with this one must come early enough too: the words before it delay it.
    float decir = voz != nullptr && voz->activa ? voz->SegundosPendientes() : 0.0f;
    const int n = static_cast<int>(notas.size());
    for (int i = primera; i < n; ++i) {
        const NotaCopiloto& nota = notas[static_cast<std::size_t>(i)];
        float frenada = 0.0f;
        if (nota.tipo == NotaCopiloto::Tipo::Curva) {
            const float v_curva =
                std::sqrt(kAgarre * TablaGravedad::RadioMinimo(nota.GradoMinimo()));
            frenada = std::max(0.0f, (v * v - v_curva * v_curva) / (2.0f * kFrenada));
        }
        decir += voz != nullptr ? voz->Duracion(FraseCopiloto::Palabras(nota)) : 0.0f;
        if ((nota.desde - recorrido_ - frenada) / v <= kAviso + decir) {
            return true;
        }
        if (nota.enlace == NotaCopiloto::Enlace::Ninguno) {
            return false;
        }
    }
    return false;
}

void Copiloto::Dar() {
    const int n = static_cast<int>(notas.size());
    const float ahora = Time().Time();
    float inicio = ahora + (voz != nullptr && voz->activa ? voz->SegundosPendientes() : 0.0f);
    std::vector<std::string_view> frase;
    while (siguiente_ < n) {
        const NotaCopiloto& nota = notas[static_cast<std::size_t>(siguiente_)];
        const std::vector<std::string_view> palabras = FraseCopiloto::Palabras(nota);
        // The start time is when this call's own words begin, after any speech pending and the
        // earlier calls of the chain; -1 marks a bend not reached yet.
        avisos_.push_back({siguiente_, inicio, -1.0f});
        inicio += voz != nullptr ? voz->Duracion(palabras) : 0.0f;
        frase.insert(frase.end(), palabras.begin(), palabras.end());
        ++siguiente_;
        if (nota.enlace == NotaCopiloto::Enlace::Ninguno) {
            break;
        }
    }
    if (voz != nullptr) {
        // The chain goes to the voice as one phrase.
        voz->Decir(frase);
    }
}

void Copiloto::Llegadas() {
    for (Aviso& aviso : avisos_) {
        if (aviso.llegada < 0.0f &&
            recorrido_ >= notas[static_cast<std::size_t>(aviso.nota)].desde) {
            aviso.llegada = Time().Time();
        }
    }
}

void Copiloto::ActualizarTira() {
    // Stops at the first call whose stretch has not ended, so the strip always shows an unbroken
    // run of notes.
    while (primera_en_tira_ < siguiente_ &&
           notas[static_cast<std::size_t>(primera_en_tira_)].hasta < recorrido_) {
        ++primera_en_tira_;
    }
    // The strip is rebuilt only when its range of notes changes; Aplicar() sets the pair to -1 to
    // force it.
    if (tira == nullptr || tira_mostrada_ == std::pair{primera_en_tira_, siguiente_}) {
        return;
    }
    tira_mostrada_ = {primera_en_tira_, siguiente_};
    std::vector<const NotaCopiloto*> vistas;
    for (int i = primera_en_tira_; i < siguiente_; ++i) {
        vistas.push_back(&notas[static_cast<std::size_t>(i)]);
    }
    tira->Mostrar(vistas);
}

}  // namespace rally
