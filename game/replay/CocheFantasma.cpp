/*
 * Shows a saved run as a translucent copy of the player's car that moves with the race clock.
 * OnBegin fetches the ghost for this scene and category, decodes its samples and builds the copy
 * from the car's drawn parts. After that LateTick poses the copy from the sample at the recorder's
 * race time. Without a ghost or a player's car there is no root object, and the pose steps are
 * skipped. SetVisible stores the choice and applies it through Aplicar, as OnBegin does at the
 * start.
 */
#include "game/replay/CocheFantasma.h"

#include <map>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PreferencesStore.h"
#include "game/names/Nombres.h"
#include "game/replay/FantasmasGuardados.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/replay/PistaGrabada.h"
#include "game/state/LecturaPreferencias.h"
#include "game/state/VariablesGlobales.h"

namespace rally {
namespace {

// The order matters: the index also selects the wheel's angle in a sample's giro_ruedas, and the
// first kDelanteras entries are the ones that steer.
constexpr std::array<const char*, MuestraCoche::kRuedas> kRuedas{
    "RuedaDelanteraDerecha", "RuedaDelanteraIzquierda", "RuedaTraseraDerecha",
    "RuedaTraseraIzquierda"};
constexpr int kDelanteras = 2;
constexpr engine::Color kTinte{0.7f, 0.85f, 1.0f, 1.0f};
constexpr float kMezclaTinte = 0.7f;

using Materiales = std::map<const engine::Material*, std::shared_ptr<engine::Material>>;

std::shared_ptr<engine::Material> Translucido(const engine::MeshRenderer& original,
                                              Materiales& hechos) {
    const engine::Material* material = original.GetMaterial();
    // One copy for each source material, so parts that shared a material still share one. Parts
    // without a material share the entry under the null key.
    auto& copia = hechos[material];
    if (copia == nullptr) {
        // A material of its own (its own id), so the ghost never draws with the car's batch.
        // Washed towards a pale blue, so that even a dark livery reads as a ghost.
        const engine::Color base =
            material != nullptr ? material->GetColor() : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        // Moves each channel 70% of the way to the tint: a red of 0.1 becomes 0.1 + (0.7 - 0.1) *
        // 0.7 = 0.52. Alpha is scaled by the ghost's opacity instead.
        const engine::Color color{base.r + (kTinte.r - base.r) * kMezclaTinte,
                                  base.g + (kTinte.g - base.g) * kMezclaTinte,
                                  base.b + (kTinte.b - base.b) * kMezclaTinte,
                                  base.a * CocheFantasma::kOpacidad};
        copia = std::make_shared<engine::Material>(color);
        if (material != nullptr) {
            copia->SetTexture(material->GetTexture());
            copia->SetTextureOffset(material->TextureOffset());
            copia->SetTextureTiling(material->TextureTiling());
            copia->SetLit(material->Lit());
            copia->SetDoubleSided(material->DoubleSided());
        }
        copia->SetBlend(engine::BlendMode::Transparent);
    }
    return copia;
}

// The pose of `objeto` in the frame of `marco`.
void PonerRelativo(engine::SceneObject& copia, const engine::SceneObject& objeto,
                   const engine::SceneObject& marco) {
    // Once the copy's parent takes the place of `marco`, the part sits on it as the original does.
    // The scale of `marco` must not be zero on any axis.
    copia.SetLocalPosition(marco.InverseTransformPoint(objeto.Position()));
    copia.SetLocalRotation(glm::inverse(marco.Rotation()) * objeto.Rotation());
    copia.SetLocalScale(objeto.LossyScale() / marco.LossyScale());
}

}  // namespace

void CocheFantasma::OnBegin() {
    visible_ = LecturaPreferencias::Entero(kClave, 1, 0, 1) == 1;
    fantasma_ = FantasmasGuardados::ParaCarrera(
        GetScene().Name(), static_cast<int>(VariablesGlobales::categoria_seleccionada));
    const engine::SceneObject* coche = GetScene().FindWithTag(nombres::kTagPlayer);
    if (fantasma_ && coche != nullptr) {
        // Samples that cannot be decoded become an empty list instead of an access to a missing
        // value.
        pista_ = PistaReproducida(PistaGrabada::Decodificar(fantasma_->datos, fantasma_->muestras)
                                      .value_or(std::vector<MuestraCoche>{}));
        Construir(*coche);
    }
    // Runs even without a ghost, because the marks of the visibility setting must still be set.
    Aplicar();
}

void CocheFantasma::Construir(const engine::SceneObject& coche) {
    raiz_ = &GetScene().CreateObject(nombres::kCocheFantasma);
    Materiales hechos;
    // The car's own spinning nodes; ruedas_ holds the ghost's copies under the same indices. A
    // wheel without a "Giro" child stays null in both, and its parts are fixed to the body.
    std::array<const engine::SceneObject*, MuestraCoche::kRuedas> giros{};
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        const engine::SceneObject* modelo = coche.FindDescendant(kRuedas[r]);
        giros[r] = modelo != nullptr ? modelo->FindChild("Giro") : nullptr;
        if (giros[r] != nullptr) {
            ruedas_[r] = &GetScene().CreateObject(kRuedas[r], raiz_);
            // Only the position is set here; Colocar gives the wheel its rotation.
            ruedas_[r]->SetLocalPosition(coche.InverseTransformPoint(giros[r]->Position()));
        }
    }
    // Every drawn part of the car, the wheels' parts under their own spinning copies.
    std::vector<const engine::SceneObject*> pendientes{&coche};
    // Walks the car's tree with an explicit stack. The copies hang from a separate root, so the
    // walk does not meet them.
    while (!pendientes.empty()) {
        const engine::SceneObject* objeto = pendientes.back();
        pendientes.pop_back();
        // Skipping an inactive object also skips what is below it, since its children are not
        // pushed.
        if (!objeto->ActiveInHierarchy()) {
            continue;
        }
        for (const engine::SceneObject* hijo : objeto->Children()) {
            pendientes.push_back(hijo);
        }
        const auto* renderer = objeto->GetComponent<engine::MeshRenderer>();
        if (renderer == nullptr || renderer->GetMesh() == nullptr) {
            continue;
        }
        engine::SceneObject* padre = raiz_;
        const engine::SceneObject* marco = &coche;
        for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
            // Parts at or under a spinning node are measured from that node, which cancels the
            // angle the real wheel has at this moment. The rest are measured from the car, so the
            // original nesting is flattened to root or wheel.
            if (giros[r] != nullptr && ruedas_[r] != nullptr &&
                (objeto == giros[r] || objeto->IsDescendantOf(*giros[r]))) {
                padre = ruedas_[r];
                marco = giros[r];
            }
        }
        engine::SceneObject& copia = GetScene().CreateObject(objeto->Name(), padre);
        PonerRelativo(copia, *objeto, *marco);
        auto& dibujo = copia.AddComponent<engine::MeshRenderer>();
        dibujo.SetMesh(renderer->SharedMesh());
        dibujo.SetMaterial(Translucido(*renderer, hechos));
    }
}

void CocheFantasma::LateTick() {
    if (raiz_ == nullptr || pista_.Vacia() || !visible_) {
        return;
    }
    // Without a recorder the ghost stands at its pose for time 0.
    Colocar(pista_.En(grabador != nullptr ? grabador->TiempoCarrera() : 0.0));
}

void CocheFantasma::Colocar(const MuestraCoche& muestra) {
    raiz_->SetPositionAndRotation(muestra.posicion, muestra.rotacion);
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        if (ruedas_[r] == nullptr) {
            continue;
        }
        const float direccion = r < kDelanteras ? muestra.direccion : 0.0f;
        // The spin about the axle is applied first and the steering second. In the opposite order
        // the steering axis would roll round with the wheel.
        ruedas_[r]->SetLocalRotation(
            engine::math::AngleAxis(direccion, engine::math::Up()) *
            engine::math::AngleAxis(muestra.giro_ruedas[r], engine::math::Right()));
    }
}

void CocheFantasma::SetVisible(bool visible) {
    visible_ = visible;
    engine::PreferencesStore::Active().SetInt(kClave, visible ? 1 : 0);
    Aplicar();
}

void CocheFantasma::Aplicar() {
    if (raiz_ != nullptr) {
        raiz_->SetActive(visible_ && !pista_.Vacia());
        // LateTick does not move a hidden ghost, so it is posed as soon as it is shown instead of
        // appearing at an old place.
        if (raiz_->ActiveSelf()) {
            Colocar(pista_.En(grabador != nullptr ? grabador->TiempoCarrera() : 0.0));
        }
    }
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        if (marcas[i] != nullptr) {
            // The first mark is on while the ghost is visible and the others while it is hidden:
            // with two marks and visible_ false, mark 0 goes off and mark 1 on.
            marcas[i]->SetActive((i == 0) == visible_);
        }
    }
}

}  // namespace rally
