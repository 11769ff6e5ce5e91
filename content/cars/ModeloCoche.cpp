/*
 * Builds what is seen of a car from a lofted shell, boxes and cylinders, and sets up its shadow,
 * flame, particles and tyre marks on scene objects the caller passes in. Construir makes the
 * meshes and livery of one look, PiezasDe keeps them so that cars can share them, and
 * ConstruirCarroceria hangs them on a car as child objects with simpler meshes for the distance.
 * Wheels follow the same plan with a cache of their own. The effects are mostly tables of
 * settings, and the tyre marks need the objects of the skid smoke and the dust trail to exist
 * first. Throughout, x runs across the car, y up and z towards the nose.
 */
#include "content/cars/ModeloCoche.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/cars/DisenoCoche.h"
#include "content/cars/LibreaCoche.h"
#include "content/cars/PerfilCarroceria.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/ChispasImpacto.h"
#include "game/vehicle/HuellasNeumaticos.h"
#include "game/vehicle/PolvoSegunSuperficie.h"

namespace content {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;

constexpr Color kPlasticoNegro{0.08f, 0.08f, 0.09f, 1};
constexpr Color kGoma{0.07f, 0.07f, 0.07f, 1};
constexpr Color kMetalOscuro{0.2f, 0.2f, 0.22f, 1};
constexpr Color kFaro{1.0f, 0.97f, 0.86f, 1};
constexpr Color kPiloto{0.9f, 0.06f, 0.05f, 1};
// The wheels stand this far ahead of and behind the car's middle (the cars' wheelbase).
constexpr float kEjes = 1.25f;
// Metres at which body, details and wheels go over to their far meshes; the lamps use it as their
// drawing limit, so everything simplifies at once.
constexpr float kDistanciaLod = 45.0f;
// Rings along the shell for the near and far bodies: more give a smoother outline and cost more
// triangles.
constexpr int kAnillosCerca = 46;
constexpr int kAnillosLejos = 14;

// Turns first and moves afterwards. In a glm matrix the fourth column is the translation, so it
// can be written straight over the rotation.
Mat4 Pose(const Vec3& posicion, const engine::Quat& giro = engine::math::Identity()) {
    Mat4 m = glm::mat4_cast(giro);
    m[3] = engine::Vec4(posicion, 1.0f);
    return m;
}

// The axle of a wheel along x: a cylinder (axis y) turned a quarter about z.
Mat4 Tumbado(const Vec3& posicion = Vec3(0.0f)) {
    return Pose(posicion, engine::math::Euler(0.0f, 0.0f, 90.0f));
}

// A painted box of `size` centred at `centro`, turned by `grados` (Euler).
void Caja(Mesh& mesh, const Vec3& centro, const Vec3& size, Color color,
          const Vec3& grados = Vec3(0.0f)) {
    // The colour is baked into the vertices, which lets pieces of many colours be joined into one
    // mesh and drawn with a single white material.
    Mesh pieza = MeshBuilder::Box(size);
    pieza.SetColor(color);
    mesh.Append(pieza, Pose(centro, engine::math::Euler(grados.x, grados.y, grados.z)));
}

// Both mirrors come from one set of numbers: `lado` is -1 or 1 and flips x. They hang from the
// waistline just behind the foot of the windscreen, so they follow any body shape.
void Espejos(Mesh& m, const DisenoCoche& d, const PerfilCarroceria& p) {
    const float z = p.PieParabrisas() - 0.1f;
    const float y = p.Cintura(z) + 0.1f;
    for (const float lado : {-1.0f, 1.0f}) {
        const float x = lado * (p.MedioAncho(z) + 0.06f);
        Caja(m, {x, y, z}, {0.09f, 0.1f, 0.15f}, d.color_base);
        // The arm between mirror and door. Taking off `lado` times 0.06 moves it inwards on either
        // side.
        Caja(m, {x - lado * 0.06f, y - 0.03f, z + 0.02f}, {0.06f, 0.03f, 0.05f}, kPlasticoNegro);
    }
}

void Paragolpes(Mesh& m, const DisenoCoche& d, const PerfilCarroceria& p) {
    const float mitad = p.Mitad();
    // Measured 5 cm in from the tip of the nose. The rear bumper and the splitter use the same
    // width.
    const float ancho = 2.0f * p.MedioAncho(mitad - 0.05f);
    Caja(m, {0.0f, 0.4f, mitad - 0.02f}, {ancho + 0.04f, 0.18f, 0.14f}, kPlasticoNegro);
    Caja(m, {0.0f, 0.4f, -mitad + 0.02f}, {ancho + 0.04f, 0.18f, 0.14f}, kPlasticoNegro);
    // The grille between the headlights.
    Caja(m, {0.0f, d.alto_capo - 0.24f, mitad + 0.01f}, {0.62f, 0.12f, 0.03f}, kPlasticoNegro);
    // The same limit decides the colour of the arches in Aletas; change both together, or a car
    // could get a splitter without painted arches.
    if (d.aletas >= 0.08f) {
        // The wide cars' splitter under the nose and a scoop on the roof.
        Caja(m, {0.0f, 0.31f, mitad + 0.04f}, {ancho + 0.1f, 0.025f, 0.22f}, kPlasticoNegro);
        const float z = p.TechoDelante() - 0.18f;
        Caja(m, {0.0f, p.Techo(z) + 0.04f, z}, {0.32f, 0.07f, 0.26f}, d.color_tercero);
    }
    // The exhaust under the right of the tail.
    Mesh escape = MeshBuilder::Cylinder(0.045f, 0.2f, 8);
    escape.SetColor(kMetalOscuro);
    // The cylinder's axis is y, and a quarter turn about x lays it along the car.
    m.Append(escape, Pose({0.45f, 0.3f, -mitad - 0.02f}, engine::math::Euler(90.0f, 0.0f, 0.0f)));
}

// Flared arches over the wheels and mud flaps behind them.
void Aletas(Mesh& m, const DisenoCoche& d, const PerfilCarroceria& p) {
    // Wide arches are painted as part of the body, narrow ones are plain black trim.
    const Color color = d.aletas >= 0.08f ? d.color_base : kPlasticoNegro;
    constexpr int kTramos = 5;
    constexpr float kRadio = 0.46f;
    for (const float eje : {-kEjes, kEjes}) {
        // Puts the inner edge of each arch 4.5 cm inside the body and the outer edge about
        // `aletas` beyond it. With `aletas` at 0.1 the box is 0.15 wide and reaches from 4.5 cm
        // inside to 10.5 cm outside. The overlap hides the joint, since the body curves and the
        // boxes do not.
        const float x = p.MedioAncho(eje) + 0.5f * d.aletas - 0.02f;
        for (const float lado : {-1.0f, 1.0f}) {
            for (int t = 0; t < kTramos; ++t) {
                // The middle of each of five equal pieces of the arc from 20 to 160 degrees: 34,
                // 62, 90, 118 and 146. Zero points to the nose and 90 straight up.
                const float angulo = 20.0f + 140.0f * (static_cast<float>(t) + 0.5f) / kTramos;
                const float rad = angulo * engine::math::kDegToRad;
                const Vec3 centro{lado * x, 0.33f + kRadio * std::sin(rad),
                                  eje + kRadio * std::cos(rad)};
                // Tilts each piece along the arc. At 90 degrees, on top of the wheel, the tilt is
                // zero and the box lies flat; at 34 it is 56 degrees, sloping down towards the
                // nose.
                Caja(m, centro, {d.aletas + 0.05f, 0.05f, 0.34f}, color,
                     {90.0f - angulo, 0.0f, 0.0f});
            }
            Caja(m, {lado * 0.8f, 0.2f, eje - 0.48f}, {0.26f, 0.24f, 0.015f}, d.color_tercero);
        }
    }
}

void Aleron(Mesh& m, const DisenoCoche& d, const PerfilCarroceria& p) {
    const bool techo_hasta_cola = d.silueta == Silueta::Compacto || d.silueta == Silueta::Familiar;
    // Hatches and estates carry theirs off the roof's rear edge, the others on the boot.
    const float z = techo_hasta_cola ? p.TechoDetras() - 0.08f : -p.Mitad() + 0.2f;
    // Height and width of the body right where the spoiler stands; every case below builds up from
    // them.
    const float base = p.Techo(z);
    const float ancho = 2.0f * p.MedioAncho(z);
    switch (d.aleron) {
        case Aleron::Ninguno:
            if (d.silueta == Silueta::Pickup) {
                // A roll bar behind the cab.
                const float zb = p.PieLuneta() - 0.12f;
                // The height from the bed up to the rear edge of the cab's roof, so the bar ends
                // level with the roof whatever the body's proportions.
                const float alto = p.Techo(p.TechoDetras()) - p.Techo(zb);
                for (const float lado : {-1.0f, 1.0f}) {
                    Caja(m, {lado * (ancho * 0.5f - 0.12f), p.Techo(zb) + 0.5f * alto, zb},
                         {0.06f, alto, 0.06f}, kPlasticoNegro);
                }
                Caja(m, {0.0f, p.Techo(zb) + alto, zb}, {ancho - 0.18f, 0.06f, 0.06f},
                     kPlasticoNegro);
            }
            break;
        case Aleron::Labio:
            Caja(m, {0.0f, base + 0.025f, z - 0.06f}, {ancho - 0.3f, 0.04f, 0.26f}, d.color_tercero,
                 {-8.0f, 0.0f, 0.0f});
            break;
        case Aleron::Ala:
        case Aleron::AlaAlta: {
            // The two wings share the code and differ in height, in span and in the end plates,
            // which only the tall one has.
            const float alto = d.aleron == Aleron::Ala ? 0.12f : 0.26f;
            // On a roof the wing is moved a further 12 cm back, to stand behind the edge.
            const float zw = z - (techo_hasta_cola ? 0.12f : 0.0f);
            const float plano = ancho - (d.aleron == Aleron::Ala ? 0.2f : 0.04f);
            Caja(m, {0.0f, base + alto, zw}, {plano, 0.035f, 0.3f}, d.color_tercero,
                 {-6.0f, 0.0f, 0.0f});
            for (const float lado : {-1.0f, 1.0f}) {
                // Centred at half the wing's height and as tall as that height, so each strut
                // reaches exactly from the body to the blade.
                Caja(m, {lado * 0.35f, base + 0.5f * alto, zw + 0.04f}, {0.03f, alto, 0.1f},
                     kPlasticoNegro);
                if (d.aleron == Aleron::AlaAlta) {
                    // Placed at half the span, which is the very tip of the blade.
                    Caja(m, {lado * 0.5f * plano, base + alto - 0.03f, zw}, {0.02f, 0.2f, 0.36f},
                         d.color_segundo);
                }
            }
            break;
        }
    }
}

// Lamps get a mesh of their own because they are drawn with the unlit material, which the other
// details must not share.
void Luces(Mesh& m, const DisenoCoche& d, const PerfilCarroceria& p) {
    const float mitad = p.Mitad();
    for (const float lado : {-1.0f, 1.0f}) {
        // The lamp is 0.28 wide, so a centre 0.22 in from the side leaves 8 cm of bodywork outside
        // it. The rear ones, 0.3 wide and 0.18 in, leave 3 cm.
        const float x = lado * (p.MedioAncho(mitad) - 0.22f);
        Caja(m, {x, d.alto_capo - 0.22f, mitad + 0.01f}, {0.28f, 0.11f, 0.03f}, kFaro);
        const float xt = lado * (p.MedioAncho(-mitad) - 0.18f);
        Caja(m, {xt, p.Cintura(-mitad) - 0.2f, -mitad - 0.01f}, {0.3f, 0.1f, 0.03f}, kPiloto);
    }
}

// The meshes and the livery of one look, shared by every car drawn with it.
struct Piezas {
    std::shared_ptr<const Mesh> cuerpo;
    std::shared_ptr<const Mesh> cuerpo_lejos;
    std::shared_ptr<engine::Material> pintura;
    std::shared_ptr<const Mesh> detalles;
    // Only the spoiler: it is the one detail that still changes the outline from far away.
    std::shared_ptr<const Mesh> detalles_lejos;
    std::shared_ptr<const Mesh> luces;
};

// Takes the mesh by value so that callers can move theirs in. It is shared as const because
// several cars may draw it, and a change for one would show on all.
std::shared_ptr<const Mesh> Compartida(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

// One profile serves the shell, the livery and the details. The texture is laid out in that
// profile's bands and the details are placed on its surface, so building any of them from another
// profile would leave them out of place.
Piezas Construir(const DisenoCoche& d, const std::string& piloto) {
    const PerfilCarroceria perfil(d, kEjes);
    Piezas piezas;
    piezas.cuerpo = Compartida(perfil.Loft(kAnillosCerca, true));
    piezas.cuerpo_lejos = Compartida(perfil.Loft(kAnillosLejos, false));
    // Plain white, because the colours come from the livery texture.
    piezas.pintura = std::make_shared<engine::Material>(Color{1, 1, 1, 1});
    piezas.pintura->SetTexture(PintarLibrea(d, perfil, piloto));
    Mesh detalles;
    Espejos(detalles, d, perfil);
    Paragolpes(detalles, d, perfil);
    Aletas(detalles, d, perfil);
    Mesh lejos;
    // The spoiler is built apart, since it goes into both detail meshes: joined to the near one
    // here, and alone as the far one. It has to be appended before it is moved away below.
    Aleron(lejos, d, perfil);
    detalles.Append(lejos);
    piezas.detalles = Compartida(std::move(detalles));
    piezas.detalles_lejos = Compartida(std::move(lejos));
    Mesh luces;
    Luces(luces, d, perfil);
    piezas.luces = Compartida(std::move(luces));
    return piezas;
}

// Text that identifies a look in the cache. The driver's name belongs in it because it is painted
// on the windows, so the same car with another driver needs another texture. It goes last, where a
// comma inside a name cannot be taken for a separator.
std::string Clave(const DisenoCoche& d, const std::string& piloto) {
    const auto c = [](const Color& k) { return std::to_string(Mesh::PackColor(k)) + ","; };
    return std::to_string(static_cast<int>(d.silueta)) + "," + std::to_string(d.largo) + "," +
           std::to_string(d.dorsal) + "," + c(d.color_base) + c(d.color_segundo) +
           c(d.color_tercero) + piloto;
}

// Built once per look and kept for the whole run: a race and the showroom draw the same cars.
const Piezas& PiezasDe(const DisenoCoche& d, const std::string& piloto) {
    // A std::map does not move its entries when others are added, so the references handed out
    // stay good as the cache grows.
    static std::map<std::string, Piezas> hechas;
    const std::string clave = Clave(d, piloto);
    auto it = hechas.find(clave);
    if (it == hechas.end()) {
        // Construir runs only for a look not met before; painting the livery pixel by pixel is too
        // slow to repeat for each car.
        it = hechas.emplace(clave, Construir(d, piloto)).first;
    }
    return it->second;
}

// Hangs one mesh on a new child object and returns its renderer, so that the caller can add the
// far mesh or a drawing limit in the same statement.
engine::MeshRenderer& Pieza(engine::Scene& scene, engine::SceneObject& carroceria,
                            const char* nombre, std::shared_ptr<const Mesh> mesh,
                            std::shared_ptr<engine::Material> material) {
    engine::SceneObject& object = scene.CreateObject(nombre, &carroceria);
    return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// One white material for all details and wheels, made on first use. Their colours are in the
// vertices. Changing it through any one of them would change every car.
const std::shared_ptr<engine::Material>& Pintado() {
    static const auto material = std::make_shared<engine::Material>(Color{1, 1, 1, 1});
    return material;
}

const std::shared_ptr<engine::Material>& Luminoso() {
    static const auto material = [] {
        // Lighting is off, so the lamps keep their full colour in the shade and at night.
        auto m = std::make_shared<engine::Material>(Color{1, 1, 1, 1});
        m->SetLit(false);
        return m;
    }();
    return material;
}

// A tyre turned on a lathe about x, with rounded shoulders.
Mesh Neumatico(float radio, int segmentos) {
    // Half of the tyre's section, as pairs of distance from the axle and position across the
    // wheel. It starts and ends at 0.62 of the radius and is open there; the metal dish of
    // RuedaCerca has that same radius and closes it.
    const std::array<Vec2, 6> perfil = {{{0.62f * radio, -0.12f},
                                         {0.93f * radio, -0.125f},
                                         {radio, -0.08f},
                                         {radio, 0.08f},
                                         {0.93f * radio, 0.125f},
                                         {0.62f * radio, 0.12f}}};
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Runs one step past the last segment, so the first ring is repeated at the full turn and the
    // final strip needs no wrap-around. With 14 segments that makes 15 rings of 6 points, 90
    // vertices.
    for (int s = 0; s <= segmentos; ++s) {
        const float a =
            (2.0f * engine::math::kPi) * static_cast<float>(s) / static_cast<float>(segmentos);
        for (const Vec2& p : perfil) {
            engine::MeshVertex v;
            v.position = {p.y, p.x * std::cos(a), p.x * std::sin(a)};
            v.color = Mesh::PackColor(kGoma);
            vertices.push_back(v);
        }
    }
    const auto n = static_cast<std::uint32_t>(perfil.size());
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segmentos); ++s) {
        // Joins each point to the next one across the tyre. The last has no neighbour, so six
        // points give five strips.
        for (std::uint32_t k = 0; k + 1 < n; ++k) {
            const std::uint32_t a = s * n + k;
            const std::uint32_t b = (s + 1) * n + k;
            // Two triangles for each patch, where `b` is the same point as `a` on the next ring.
            // The first patch is 0, 6, 7 and 0, 7, 1. The order of the corners decides which side
            // faces outwards.
            indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    Mesh tyre(std::move(vertices), std::move(indices));
    // The vertices were given only a position and a colour, so the normals have to be worked out
    // from the triangles.
    tyre.RecalculateNormals();
    return tyre;
}

Mesh RuedaCerca(float radio, const DisenoCoche& d) {
    Mesh rueda = Neumatico(radio, 14);
    Mesh disco = MeshBuilder::Cylinder(0.62f * radio, 0.2f, 12);
    disco.SetColor(kMetalOscuro);
    rueda.Append(disco, Tumbado());
    // The spokes stand proud of the dark dish on both faces, so the spin shows.
    for (int r = 0; r < d.radios; ++r) {
        const float angulo = 360.0f * static_cast<float>(r) / static_cast<float>(d.radios);
        // The box is 0.56 of the radius long and centred at 0.3 of it, so a spoke runs from 0.02
        // to 0.58, just inside the dish's 0.62. At 0.22 wide against the dish's 0.2 it stands out
        // 1 cm on each face.
        Mesh radio_llanta = MeshBuilder::Box({0.22f, 0.56f * radio, 0.05f});
        radio_llanta.SetColor(d.color_llanta);
        const engine::Quat giro = engine::math::Euler(angulo, 0.0f, 0.0f);
        // The same turn is applied to the spoke's position and to the box, so it keeps pointing
        // away from the axle. With five spokes they stand 72 degrees apart.
        rueda.Append(radio_llanta, Pose(giro * Vec3(0.0f, 0.3f * radio, 0.0f), giro));
    }
    // A little wider than the spokes, so it covers the place where they meet.
    Mesh buje = MeshBuilder::Cylinder(0.16f * radio, 0.23f, 8);
    buje.SetColor(d.color_llanta);
    rueda.Append(buje, Tumbado());
    return rueda;
}

// A plain eight-sided drum. It is appended to an empty mesh because the turn onto the axle is
// applied by Append.
Mesh RuedaLejos(float radio) {
    Mesh rueda = MeshBuilder::Cylinder(radio, 0.24f, 8);
    rueda.SetColor(kGoma);
    Mesh tumbada;
    tumbada.Append(rueda, Tumbado());
    return tumbada;
}

std::string NombrePiloto() {
    return rally::VariablesGlobales::GetNombresPilotos(0);
}

}  // namespace

// Draws the numbered design with the name of pilot 0, read at the moment the car is built.
void ConstruirCarroceria(engine::Scene& scene, engine::SceneObject& coche, int indice_coche) {
    ConstruirCarroceria(scene, coche, DisenoDeCoche(indice_coche), NombrePiloto());
}

void ConstruirCarroceria(engine::Scene& scene, engine::SceneObject& coche,
                         const DisenoCoche& diseno, const std::string& piloto) {
    // The pieces belong to the cache. The renderers take shared pointers to them, so cars of one
    // look use the same meshes and the same livery.
    const Piezas& piezas = PiezasDe(diseno, piloto);
    engine::SceneObject& carroceria = scene.CreateObject("Carroceria", &coche);
    Pieza(scene, carroceria, "Pintura", piezas.cuerpo, piezas.pintura)
        .SetLod(piezas.cuerpo_lejos, kDistanciaLod);
    Pieza(scene, carroceria, "Detalles", piezas.detalles, Pintado())
        .SetLod(piezas.detalles_lejos, kDistanciaLod);
    // Lamps have no far mesh; past the limit they are simply not drawn.
    Pieza(scene, carroceria, "Faros", piezas.luces, Luminoso()).SetDrawDistance(kDistanciaLod);
}

void ConstruirModeloRueda(engine::SceneObject& giro, float radio, int indice_coche) {
    ConstruirModeloRueda(giro, radio, DisenoDeCoche(indice_coche));
}

void ConstruirModeloRueda(engine::SceneObject& giro, float radio, const DisenoCoche& diseno) {
    static std::map<std::string,
                    std::pair<std::shared_ptr<const Mesh>, std::shared_ptr<const Mesh>>>
        hechas;
    // Holds the radius and the two fields of the design that RuedaCerca reads, rim colour and
    // number of spokes. If the wheel comes to depend on another field, it must be added here, or
    // cars would be given a wheel made for another design.
    const std::string clave = std::to_string(radio) + "," +
                              std::to_string(Mesh::PackColor(diseno.color_llanta)) + "," +
                              std::to_string(diseno.radios);
    auto it = hechas.find(clave);
    if (it == hechas.end()) {
        it = hechas
                 .emplace(clave, std::make_pair(Compartida(RuedaCerca(radio, diseno)),
                                                Compartida(RuedaLejos(radio))))
                 .first;
    }
    // The mesh goes directly on the object that spins, with the axle along its x axis.
    giro.AddComponent<engine::MeshRenderer>(it->second.first, Pintado())
        .SetLod(it->second.second, kDistanciaLod);
}

void ConstruirSombra(engine::SceneObject& sombra) {
    auto& blob = sombra.AddComponent<engine::BlobShadow>();
    blob.SetSize({2.2f, 4.4f});
    blob.SetOpacity(0.7f);
}

void ConstruirFuegoEscape(engine::SceneObject& fuego) {
    auto material = std::make_shared<engine::Material>(Color{1.0f, 0.55f, 0.1f, 0.9f});
    // Additive and unlit: the flame brightens what is behind it and does not darken at night.
    material->SetBlend(engine::BlendMode::Additive);
    material->SetLit(false);
    Mesh llama;
    // The cone points backwards, out of the exhaust.
    llama.Append(MeshBuilder::Cone(0.09f, 0.45f, 8),
                 Pose(Vec3(0.0f, 0.0f, -0.22f), engine::math::Euler(-90.0f, 0.0f, 0.0f)));
    fuego.AddComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(llama)),
                                             std::move(material));
}

namespace {

// One emitter at each end of an axle `via` wide, aimed backwards and `inclinacion` degrees up.
void EmisoresRuedas(engine::Scene& scene, engine::SceneObject& padre, const char* nombre, float via,
                    float inclinacion, const engine::ParticleSystem::Settings& s) {
    // The emitters stand at -via and +via, so a `via` of 0.7 puts them 1.4 m apart.
    for (float x : {-via, via}) {
        engine::SceneObject& rueda = scene.CreateObject(nombre, &padre);
        rueda.SetLocalPosition(Vec3(x, 0.0f, 0.0f));
        // Half a turn about y points the emitter at the tail. A negative `inclinacion` raises it,
        // which is why the callers pass values such as -60.
        rueda.SetLocalEulerAngles(Vec3(inclinacion, 180.0f, 0.0f));
        rueda.AddComponent<engine::ParticleSystem>(s);
    }
}

}  // namespace

void ConstruirHumoDerrape(engine::Scene& scene, engine::SceneObject& humo, float via) {
    engine::ParticleSystem::Settings s;
    s.lifetime = {0.8f, 1.6f};
    s.speed = {0.5f, 1.5f};
    s.size = {0.6f, 1.0f};
    // The puffs grow to three times their size while their alpha falls to zero, so they thin out
    // instead of vanishing at once.
    s.end_size_factor = 3.0f;
    s.start_color = {0.85f, 0.85f, 0.85f, 0.5f};
    s.end_color = {0.9f, 0.9f, 0.9f, 0.0f};
    s.rate_over_time = 40.0f;
    s.cone_angle = 60.0f;
    // Negative gravity lets the smoke drift upwards.
    s.gravity = -0.5f;
    s.drag = 0.8f;
    EmisoresRuedas(scene, humo, "Humo", via, -60.0f, s);
}

namespace {

engine::SceneObject& Grupo(engine::Scene& scene, engine::SceneObject& padre, const char* nombre) {
    return scene.CreateObject(nombre, &padre);
}

// A cloud that rolls up behind the car and hangs in the air a few seconds.
engine::ParticleSystem::Settings Polvo() {
    engine::ParticleSystem::Settings s;
    s.inherit_velocity = 0.8f;
    s.lifetime = {2.2f, 3.6f};
    s.speed = {1.5f, 4.0f};
    s.size = {1.0f, 1.6f};
    s.end_size_factor = 2.6f;
    s.start_color = {0.74f, 0.64f, 0.5f, 0.6f};
    s.end_color = {0.8f, 0.72f, 0.6f, 0.0f};
    // The steady rate and the rate by distance add up, so the cloud thickens with speed. At 20 m/s
    // this is 12 + 0.6 * 20 = 24 particles a second, and with a mean life of 2.9 s about 70 are
    // alive, which is the limit set below. Raise the limit along with the rates or the lifetime.
    s.rate_over_time = 12.0f;
    s.rate_over_distance = 0.6f;
    s.max_particles = 70;
    s.cone_angle = 40.0f;
    s.shape_radius = 0.3f;
    s.gravity = -0.35f;
    s.drag = 0.5f;
    return s;
}

// Snow thrown up by the tyres: bright, fast and soon down again.
engine::ParticleSystem::Settings Nieve() {
    engine::ParticleSystem::Settings s;
    s.inherit_velocity = 0.7f;
    s.lifetime = {0.8f, 1.4f};
    s.speed = {4.0f, 7.0f};
    s.size = {0.35f, 0.7f};
    s.end_size_factor = 2.2f;
    s.start_color = {0.96f, 0.97f, 1.0f, 0.8f};
    s.end_color = {0.92f, 0.95f, 1.0f, 0.0f};
    s.rate_over_time = 45.0f;
    // At 20 m/s this brings the total to 65 a second; with a mean life of 1.1 s about 72 are
    // alive, inside the limit of 90.
    s.rate_over_distance = 1.0f;
    s.max_particles = 90;
    s.cone_angle = 30.0f;
    s.gravity = 4.0f;
    s.drag = 0.5f;
    return s;
}

// Clods of mud that fly and fall.
engine::ParticleSystem::Settings Barro() {
    engine::ParticleSystem::Settings s;
    s.inherit_velocity = 0.6f;
    s.lifetime = {0.6f, 1.0f};
    s.speed = {4.0f, 8.0f};
    s.size = {0.12f, 0.22f};
    // Clods keep their size, unlike the clouds, which spread.
    s.end_size_factor = 1.0f;
    s.start_color = {0.28f, 0.2f, 0.12f, 0.95f};
    s.end_color = {0.3f, 0.22f, 0.14f, 0.0f};
    s.rate_over_time = 50.0f;
    s.max_particles = 80;
    s.cone_angle = 25.0f;
    // Full earth gravity, so they fall back as solid lumps within their short life.
    s.gravity = 9.8f;
    s.drag = 0.3f;
    return s;
}

// The grey mist of water off a wet road.
engine::ParticleSystem::Settings Agua() {
    engine::ParticleSystem::Settings s;
    s.inherit_velocity = 0.75f;
    s.lifetime = {0.8f, 1.4f};
    s.speed = {2.0f, 4.0f};
    s.size = {0.6f, 0.9f};
    s.end_size_factor = 2.5f;
    s.start_color = {0.8f, 0.82f, 0.85f, 0.5f};
    s.end_color = {0.82f, 0.84f, 0.86f, 0.0f};
    s.rate_over_time = 25.0f;
    s.max_particles = 60;
    s.cone_angle = 35.0f;
    // Light gravity: the mist sinks slowly instead of dropping.
    s.gravity = 1.0f;
    s.drag = 0.5f;
    return s;
}

// `juegos` sets of marks, one trail under each rear tyre, that take turns.
std::vector<std::vector<engine::TrailRenderer*>> Juegos(engine::Scene& scene,
                                                        engine::SceneObject& padre, float via,
                                                        const engine::TrailRenderer::Settings& s) {
    // Three sets of two trails, six objects in all.
    constexpr int kJuegos = 3;
    std::vector<std::vector<engine::TrailRenderer*>> juegos(kJuegos);
    for (auto& juego : juegos) {
        for (float x : {-via, via}) {
            engine::SceneObject& marca = scene.CreateObject("Marca", &padre);
            marca.SetLocalPosition(Vec3(x, 0.0f, 0.0f));
            // Plain pointers that own nothing: the trails belong to the scene objects under
            // `padre` and must live as long as the script that uses the list.
            juego.push_back(&marca.AddComponent<engine::TrailRenderer>(s));
        }
    }
    return juegos;
}

}  // namespace

// Makes one group for each kind of ground and hands them to the PolvoSegunSuperficie script on the
// trail object. Each group is a single object with its emitters below it, so a whole effect can be
// handled through its parent.
void ConstruirEstelaTierra(engine::Scene& scene, engine::SceneObject& estela, float via) {
    auto& eleccion = estela.AddScript<rally::PolvoSegunSuperficie>();
    eleccion.polvo = &Grupo(scene, estela, "Polvo");
    EmisoresRuedas(scene, *eleccion.polvo, "Nube", via, -25.0f, Polvo());
    eleccion.nieve = &Grupo(scene, estela, "Nieve");
    EmisoresRuedas(scene, *eleccion.nieve, "Rociada", via, -35.0f, Nieve());
    eleccion.barro = &Grupo(scene, estela, "Barro");
    EmisoresRuedas(scene, *eleccion.barro, "Terrones", via, -30.0f, Barro());
    // The water goes in the same group as the mud, so the two effects belong together.
    EmisoresRuedas(scene, *eleccion.barro, "Agua", via, -20.0f, Agua());
}

// Makes two kinds of marks, each with its own script: skid marks tied to the `derrape` object and
// ruts tied to `estela`. Both must already exist, because the scripts keep their addresses.
void ConstruirHuellas(engine::Scene& scene, engine::SceneObject& huellas, float via,
                      engine::SceneObject& derrape, engine::SceneObject& estela) {
    engine::TrailRenderer::Settings s;
    s.time = 20.0f;
    // Equal widths at both ends, so a mark fades by its alpha alone and does not taper.
    s.start_width = 0.22f;
    s.end_width = 0.22f;
    s.start_color = {0.04f, 0.04f, 0.04f, 0.7f};
    s.end_color = {0.04f, 0.04f, 0.04f, 0.0f};
    // A new point is laid only after half a metre, which keeps a 20-second trail short enough to
    // draw.
    s.min_vertex_distance = 0.5f;
    s.alignment = engine::TrailAlignment::Flat;
    engine::SceneObject& marcas = Grupo(scene, huellas, "MarcasDerrape");
    auto& de_derrape = marcas.AddScript<rally::HuellasNeumaticos>();
    de_derrape.emisor = &derrape;
    de_derrape.juegos = Juegos(scene, marcas, via, s);
    // Ruts: wider, in the ground's own darker shade, behind a car on loose ground.
    s.start_width = 0.3f;
    s.end_width = 0.3f;
    s.start_color = {0.18f, 0.14f, 0.1f, 0.45f};
    s.end_color = {0.18f, 0.14f, 0.1f, 0.0f};
    engine::SceneObject& surcos = Grupo(scene, huellas, "Surcos");
    auto& de_estela = surcos.AddScript<rally::HuellasNeumaticos>();
    // Only width, colour and emitter differ from the skid marks; duration, spacing and flat
    // alignment carry over from the settings above.
    de_estela.emisor = &estela;
    de_estela.juegos = Juegos(scene, surcos, via, s);
}

void ConstruirChispas(engine::Scene& scene, engine::SceneObject& coche) {
    engine::ParticleSystem::Settings s;
    // Not looping, not started on creation and with no steady rate, the system gives off nothing
    // by itself; sparks appear only when something asks for a burst.
    s.looping = false;
    s.play_on_awake = false;
    s.rate_over_time = 0.0f;
    s.lifetime = {0.25f, 0.6f};
    s.speed = {4.0f, 9.0f};
    s.size = {0.05f, 0.1f};
    s.end_size_factor = 0.4f;
    s.start_color = {1.0f, 0.85f, 0.4f, 1.0f};
    s.end_color = {1.0f, 0.35f, 0.05f, 0.0f};
    s.max_particles = 120;
    s.cone_angle = 70.0f;
    s.gravity = 9.8f;
    // Drawn additively so that they glow, from pale yellow to a fading red-orange.
    s.additive = true;
    engine::SceneObject& chispas = scene.CreateObject("Chispas", &coche);
    // The script sits on the car itself, while the emitter it is given is a child object that
    // moves with the car.
    coche.AddScript<rally::ChispasImpacto>().chispas =
        &chispas.AddComponent<engine::ParticleSystem>(s);
}

}  // namespace content
