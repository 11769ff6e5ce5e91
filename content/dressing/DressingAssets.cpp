/*
 * Builds the objects that dress a race track and hands them out as shared templates, each pairing
 * a name with a function that creates the object in a given scene. The getters keep their
 * templates in function-local statics, so the first call builds them and later calls return the
 * same pointer. Builders mostly capture or hold meshes and materials made once, so copies placed
 * in a scene share geometry. Register runs through the getters and files the results in the asset
 * loader under path strings, which builds the whole set.
 */
#include "content/dressing/DressingAssets.h"

#include <array>
#include <functional>
#include <map>

#include "content/dressing/DressingTextures.h"
#include "content/dressing/MeshParts.h"
#include "content/dressing/TreeModels.h"
#include "content/track/DressingLayout.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/hud/IndicadoresRampa.h"
#include "game/race/TriggerLimitador.h"
#include "game/track/Banderola.h"
#include "game/track/CreadorMuros.h"
#include "game/track/CreadorMurosTriggers.h"
#include "game/track/GiroPeriodico.h"
#include "game/track/RotorPivot.h"

namespace content {
namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::SceneObject;
using engine::Vec3;
using mesh_parts::Add;

// Stones drop out at half the distance of the larger props. Trees take their distance from
// TreeModels, and the wall passes 0 rather than one of these.
constexpr float kStoneDrawDistance = 350.0f;
constexpr float kPropDrawDistance = 700.0f;
constexpr float kSignDrawDistance = 600.0f;
// Sign boards: this long with this gap, standing this high.
constexpr float kBoardLength = 3.4f;
// Length plus gap gives the pitch of a sign row, 3.4 + 0.6 = 4 units, which decides how many
// boards fit a nominal length.
constexpr float kBoardGap = 0.6f;
constexpr float kBoardHeight = 1.3f;

using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;

TemplatePtr MakeTemplate(std::string name, engine::ObjectTemplate::Builder builder) {
    return std::make_shared<const engine::ObjectTemplate>(std::move(name), std::move(builder));
}

// The same instance comes back on each call, so a setting changed on it reaches whatever else
// holds it. A prop that needs a setting of its own must use Textured or a new material.
std::shared_ptr<engine::Material> Plain() {
    static auto material = std::make_shared<engine::Material>();
    return material;
}

// Makes a new material on each call. The callers here keep the result in a static, so the objects
// of one kind share it instead of making one apiece.
std::shared_ptr<engine::Material> Textured(std::shared_ptr<const engine::Texture> texture,
                                           bool lit = true) {
    auto material = std::make_shared<engine::Material>();
    material->SetTexture(std::move(texture));
    material->SetLit(lit);
    return material;
}

std::shared_ptr<const Mesh> Shared(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

// Returns the renderer so that a caller can go on configuring it, as TreeTemplate does to add the
// distant mesh.
engine::MeshRenderer& Draw(SceneObject& object, std::shared_ptr<const Mesh> mesh,
                           std::shared_ptr<engine::Material> material, float draw_distance) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    renderer.SetDrawDistance(draw_distance);
    return renderer;
}

// The layer is set object by object, so the child parts of a prop are made through here as well as
// its root. A part created straight from the scene would miss the layer and show on the minimap.
SceneObject& Scenery(engine::Scene& scene, std::string name, SceneObject* parent = nullptr) {
    SceneObject& object = scene.CreateObject(std::move(name), parent);
    object.SetLayer(DressingAssets::kSceneryLayer);
    return object;
}

// A concrete barrier one unit long along z and high along y from its foot, red along its top.
std::shared_ptr<const Mesh> WallMesh() {
    // The grey box spans 0 to 0.8 and the red one 0.8 to 1.0, so they meet without a gap and the
    // whole is exactly one unit high. That lets the object's scale stand directly for its
    // thickness, height and length.
    static const auto mesh = [] {
        Mesh m;
        Add(m, MeshBuilder::Box({1.0f, 0.8f, 1.0f}), {0.72f, 0.72f, 0.7f, 1}, {0, 0.4f, 0});
        Add(m, MeshBuilder::Box({1.0f, 0.2f, 1.0f}), {0.85f, 0.12f, 0.1f, 1}, {0, 0.9f, 0});
        return Shared(std::move(m));
    }();
    return mesh;
}

// Fits as many whole boards as the nominal length holds and centres the row on the origin. A
// nominal 20 gives 20 / 4 = 5 boards at z = -8, -4, 0, 4 and 8; 70 gives 17, as the half board
// left over is dropped. The minimum of one keeps a length under one pitch from giving an empty
// mesh.
std::shared_ptr<const Mesh> SignRowMesh(int nominal) {
    Mesh m;
    const int boards =
        std::max(1, static_cast<int>(static_cast<float>(nominal) / (kBoardLength + kBoardGap)));
    const float pitch = kBoardLength + kBoardGap;
    const float first = -0.5f * pitch * static_cast<float>(boards - 1);
    for (int k = 0; k < boards; ++k) {
        // Each board shows one sixth of the sign picture, and the seventh starts again at the
        // first. The divisor must match the number of boards painted in
        // DressingTextures::SignBoards.
        const float u0 = static_cast<float>(k % 6) / 6.0f;
        Mesh board = mesh_parts::Board(kBoardLength, kBoardHeight, u0, u0 + 1.0f / 6.0f);
        m.Append(board, glm::translate(engine::Mat4(1.0f),
                                       Vec3(0, 0.15f, first + pitch * static_cast<float>(k))));
    }
    return Shared(std::move(m));
}

// The mesh belongs to one length and is captured by the builder, while the static material serves
// the rows of every length. The lambda can use the material without capturing it because it is
// static.
TemplatePtr SignRowTemplate(int nominal) {
    const auto mesh = SignRowMesh(nominal);
    static const auto material = Textured(DressingTextures::SignBoards());
    return MakeTemplate("LineaLetreros_" + std::to_string(nominal),
                        [mesh, nominal](engine::Scene& scene) -> SceneObject& {
                            SceneObject& row =
                                Scenery(scene, "LineaLetreros_" + std::to_string(nominal));
                            Draw(row, mesh, material, kSignDrawDistance);
                            return row;
                        });
}

// The builder keeps a reference into the species table, so that table must outlive the template.
// The index is not checked here; Tree calls this only for 0 to kSpecies - 1.
TemplatePtr TreeTemplate(int species) {
    const TreeModels::Species& s = TreeModels::All()[static_cast<size_t>(species)];
    return MakeTemplate(s.name, [&s](engine::Scene& scene) -> SceneObject& {
        SceneObject& tree = Scenery(scene, s.name);
        Draw(tree, s.near, Plain(), TreeModels::kDrawDistance)
            .SetLod(s.far, TreeModels::kLodDistance);
        return tree;
    });
}

// Expects a kind from 0 to kStoneKinds - 1, since it indexes the colour table directly. The kind
// also sets the seed and the width: kinds 0, 1 and 2 are stretched along x by 0.7, 0.9 and 1.1. A
// fixed seed gives the same lump on every run.
TemplatePtr StoneTemplate(int kind) {
    static const std::array<Color, DressingAssets::kStoneKinds> kColours = {
        {{0.56f, 0.55f, 0.52f, 1}, {0.5f, 0.44f, 0.38f, 1}, {0.66f, 0.64f, 0.6f, 1}}};
    const Color c = kColours[static_cast<size_t>(kind)];
    const auto seed = static_cast<std::uint32_t>(kind + 1);
    // The second colour is the first at 80% brightness with full alpha, so the stone varies in
    // tone without a texture.
    Mesh lumpy = mesh_parts::Lumpy(7, 5, 0.22f, seed, c, {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1});
    Mesh shaped;
    // Flattened and set a little into the ground.
    shaped.Append(lumpy, glm::scale(glm::translate(engine::Mat4(1.0f), Vec3(0, 0.15f, 0)),
                                    Vec3(0.7f + 0.2f * static_cast<float>(kind), 0.45f, 0.6f)));
    const auto mesh = Shared(std::move(shaped));
    return MakeTemplate("Piedra_" + std::to_string(kind),
                        [mesh, kind](engine::Scene& scene) -> SceneObject& {
                            SceneObject& stone = Scenery(scene, "Piedra_" + std::to_string(kind));
                            Draw(stone, mesh, Plain(), kStoneDrawDistance);
                            return stone;
                        });
}

TemplatePtr BannerPairTemplate() {
    static const auto mesh = [] {
        Mesh m;
        // A roll-up banner: a board one unit high, centred on its origin, on a dark foot.
        Add(m, MeshBuilder::Box({0.9f, 0.94f, 0.04f}), {1, 1, 1, 1}, {0, 0.03f, 0});
        // The foot covers -0.5 to -0.44 and the board above it -0.44 to 0.5, which makes the
        // banner one unit high in all. The scaling in the builder below relies on that.
        Add(m, MeshBuilder::Box({0.96f, 0.06f, 0.3f}), {0.15f, 0.15f, 0.15f, 1}, {0, -0.47f, 0});
        return Shared(std::move(m));
    }();
    return MakeTemplate("Banderolas", [](engine::Scene& scene) -> SceneObject& {
        SceneObject& pair = Scenery(scene, "Banderolas");
        // The script sits on the parent, and its fields are filled at the end of the builder, once
        // both banners exist.
        auto& script = pair.AddScript<rally::Banderola>();
        std::array<SceneObject*, 2> banners{};
        for (int k = 0; k < 2; ++k) {
            SceneObject& banner = Scenery(scene, "Banderola_" + std::to_string(k), &pair);
            banner.SetLocalPosition({k == 0 ? -1.4f : 1.4f, 1.6f, 0});
            // The banner's origin is its middle, so the height of 1.6 must stay half of this 3.2
            // scale: 1.6 - 0.5 * 3.2 = 0 puts the foot on the ground. Change both together.
            banner.SetLocalScale({1.0f, 3.2f, 1.0f});
            // Both banners start with the first material; the script is given the whole list
            // below.
            Draw(banner, mesh, DressingAssets::BannerMaterials()[0], kPropDrawDistance);
            banners[static_cast<size_t>(k)] = &banner;
        }
        script.banderola_0 = banners[0];
        script.banderola_1 = banners[1];
        script.array_materiales = DressingAssets::BannerMaterials();
        return pair;
    });
}

// A mast of `height` metres standing on the object's origin.
void Mast(SceneObject& object, float height, float radius) {
    // The cylinder is centred on its own middle, so lifting it by half its height brings its foot
    // to the origin. The mesh is made for this object alone, as height and radius differ between
    // callers.
    Mesh m;
    Add(m, MeshBuilder::Cylinder(radius, height, 6), {0.6f, 0.6f, 0.62f, 1}, {0, 0.5f * height, 0});
    Draw(object, Shared(std::move(m)), Plain(), kPropDrawDistance);
}

// A windmill that turns about the vertical axis: the rotor is a child whose origin lies at the top
// of the 12 unit mast. Both heights must agree or the rotor comes off its mast.
SceneObject& WindmillProp(engine::Scene& scene) {
    SceneObject& root = Scenery(scene, "Molino");
    Mast(root, 12.0f, 0.3f);
    SceneObject& rotor = Scenery(scene, "Rotor", &root);
    rotor.SetLocalPosition({0, 12.0f, 0});
    static const auto blades = [] {
        Mesh m;
        for (int k = 0; k < 3; ++k) {
            // Blades stand upright on a circle of radius 1.8, and each is turned by the same angle
            // it is placed at, so its broad side faces outward. Blade 1 is at 120 degrees: x = 1.8
            // * 0.87 = 1.56, z = 1.8 * -0.5 = -0.9.
            const float a = 120.0f * static_cast<float>(k) * engine::math::kDegToRad;
            Add(m, MeshBuilder::Box({0.5f, 5.0f, 0.12f}), {0.95f, 0.95f, 0.95f, 1},
                {1.8f * std::sin(a), 0, 1.8f * std::cos(a)}, Vec3(1.0f),
                {0, static_cast<float>(k) * 120.0f, 0});
        }
        // Two discs of the same radius as the circle tie the blades together, just inside their
        // ends at 2.5 and -2.5.
        Add(m, MeshBuilder::Cylinder(1.8f, 0.15f, 8), {0.8f, 0.2f, 0.15f, 1}, {0, 2.4f, 0});
        Add(m, MeshBuilder::Cylinder(1.8f, 0.15f, 8), {0.8f, 0.2f, 0.15f, 1}, {0, -2.4f, 0});
        return Shared(std::move(m));
    }();
    Draw(rotor, blades, Plain(), kPropDrawDistance);
    // The script goes on the rotor, not the root that carries the mast, and takes the root as its
    // pivot.
    auto& script = rotor.AddScript<rally::RotorPivot>();
    script.pivot = &root;
    return root;
}

// Here "Rotor" names the root and the turning part is "Cubo", whereas in the windmill "Rotor" is
// the child. Code that searches by name must allow for both.
SceneObject& RotatingSignProp(engine::Scene& scene) {
    SceneObject& root = Scenery(scene, "Rotor");
    Mast(root, 6.0f, 0.2f);
    SceneObject& cube = Scenery(scene, "Cubo", &root);
    // Mast height plus half the cube, 6 + 1.2 = 7.2, so the cube rests on top of the mast.
    cube.SetLocalPosition({0, 7.2f, 0});
    static const auto mesh = Shared(MeshBuilder::Box({2.4f, 2.4f, 2.4f}));
    static const auto material = Textured(DressingTextures::Banner(1));
    Draw(cube, mesh, material, kPropDrawDistance);
    cube.AddScript<rally::RotorPivot>().pivot = &root;
    return root;
}

// A board that swings about the post it hangs from.
SceneObject& SwingProp(engine::Scene& scene, const char* name, bool flag) {
    // One builder serves both kinds, and `flag` picks sizes, child name, mesh and material. The
    // cloth hangs between 5.1 and 6.1 on a 6.5 mast, the sign between 1.5 and 2.9 on a 3.0 post,
    // so both stay below the top.
    SceneObject& root = Scenery(scene, name);
    Mast(root, flag ? 6.5f : 3.0f, flag ? 0.06f : 0.12f);
    SceneObject& board = Scenery(scene, flag ? "Tela" : "Cartel", &root);
    board.SetLocalPosition({0, flag ? 5.6f : 2.2f, 0});
    static const auto flag_mesh = [] {
        Mesh m;
        // Shifted sideways so that the cloth runs from x = 0.05 to 1.65. Its inner edge then lies
        // at the mast and it turns about that edge, while the sign below is centred and turns
        // about its middle.
        Add(m, MeshBuilder::Box({1.6f, 1.0f, 0.03f}), {1, 1, 1, 1}, {0.85f, 0, 0});
        return Shared(std::move(m));
    }();
    static const auto sign_mesh = [] {
        Mesh m;
        Add(m, MeshBuilder::Box({3.0f, 1.4f, 0.08f}), {1, 1, 1, 1}, {0, 0, 0});
        return Shared(std::move(m));
    }();
    static const auto flag_material = Textured(DressingTextures::Banner(2));
    static const auto sign_material = Textured(DressingTextures::Banner(4));
    Draw(board, flag ? flag_mesh : sign_mesh, flag ? flag_material : sign_material,
         kPropDrawDistance);
    board.AddScript<rally::GiroPeriodico>();
    return root;
}

SceneObject& ArrowsProp(engine::Scene& scene) {
    SceneObject& root = Scenery(scene, "Flechas");
    static const auto posts = [] {
        Mesh m;
        for (const float x : {-1.1f, 1.1f}) {
            Add(m, MeshBuilder::Box({0.1f, 1.8f, 0.1f}), {0.3f, 0.3f, 0.3f, 1}, {x, 0.9f, 0});
        }
        return Shared(std::move(m));
    }();
    Draw(root, posts, Plain(), kPropDrawDistance);
    SceneObject& board = Scenery(scene, "Panel", &root);
    // Centred at 1.2 and 1.2 high, the panel spans 0.6 to 1.8, flush with the top of the posts.
    board.SetLocalPosition({0, 1.2f, 0});
    static const auto mesh = Shared(MeshBuilder::Box({2.6f, 1.2f, 0.06f}));
    // Unlit, so the arrows keep their painted colours whatever the scene's lighting.
    static const auto material = Textured(DressingTextures::RampArrows(), false);
    Draw(board, mesh, material, kPropDrawDistance);
    // The script is handed the very material the panel is drawn with. It is static, so one
    // instance serves the arrow panels of every copy.
    board.AddScript<rally::IndicadoresRampa>().mat = material;
    return root;
}

// The one table of props: an entry added here is found by Prop, listed by PropKinds and filed by
// Register with no other change. The transparent std::less<> lets Prop search with a string_view
// without building a string.
const std::map<std::string, TemplatePtr, std::less<>>& PropTemplates() {
    static const std::map<std::string, TemplatePtr, std::less<>> props = {
        {dressing_names::kPropWindmill, MakeTemplate("Molino", WindmillProp)},
        {dressing_names::kPropRotor, MakeTemplate("Rotor", RotatingSignProp)},
        {dressing_names::kPropSwingSign, MakeTemplate("CartelGiratorio",
                                                      [](engine::Scene& s) -> SceneObject& {
                                                          return SwingProp(s, "CartelGiratorio",
                                                                           false);
                                                      })},
        {dressing_names::kPropFlag, MakeTemplate("Bandera",
                                                 [](engine::Scene& s) -> SceneObject& {
                                                     return SwingProp(s, "Bandera", true);
                                                 })},
        {dressing_names::kPropArrows, MakeTemplate("Flechas", ArrowsProp)},
    };
    return props;
}

}  // namespace

std::shared_ptr<const engine::ObjectTemplate> DressingAssets::Wall() {
    // Created directly from the scene, so the wall stays off the scenery layer, unlike the rest of
    // the visible dressing.
    static const TemplatePtr wall = MakeTemplate("Muro", [](engine::Scene& scene) -> SceneObject& {
        SceneObject& object = scene.CreateObject("Muro");
        // Mesh and collider are one unit thick, and only this x scale makes the wall thin. Code
        // that sets the whole scale when placing a wall must carry kWallThickness over.
        object.SetLocalScale({kWallThickness, 1.0f, 1.0f});
        // Raised by half a unit to cover the mesh, which stands on the origin. Scaling the height
        // then grows both upward from the foot.
        object.AddComponent<engine::BoxCollider>(Vec3(1.0f)).SetCenter({0, 0.5f, 0});
        Draw(object, WallMesh(), Plain(), 0.0f);
        return object;
    });
    return wall;
}

// Picks the longest row that does not exceed the nominal length, with the 20 row as the floor: 150
// gives the 70 row, 10 gives the 20 row. All three are built on the first call.
std::shared_ptr<const engine::ObjectTemplate> DressingAssets::SignRow(int nominal) {
    static const TemplatePtr row20 = SignRowTemplate(20);
    static const TemplatePtr row70 = SignRowTemplate(70);
    static const TemplatePtr row200 = SignRowTemplate(200);
    return nominal >= 200 ? row200 : nominal >= 70 ? row70 : row20;
}

std::shared_ptr<const engine::ObjectTemplate> DressingAssets::TriggerWall() {
    static const TemplatePtr trigger =
        MakeTemplate("MuroTrigger", [](engine::Scene& scene) -> SceneObject& {
            // A volume with no renderer, so nothing is drawn. Its collider gets no raised centre
            // as the wall's does, so placing one at a wall's position does not cover the same
            // heights.
            SceneObject& object = scene.CreateObject("MuroTrigger");
            object.AddComponent<engine::BoxCollider>(Vec3(1.0f)).SetTrigger(true);
            object.AddScript<rally::TriggerLimitador>();
            return object;
        });
    return trigger;
}

// The first call builds every species, even if the index is out of range. An unknown species gives
// null, which the caller must check.
std::shared_ptr<const engine::ObjectTemplate> DressingAssets::Tree(int species) {
    static const auto trees = [] {
        std::array<TemplatePtr, TreeModels::kSpecies> all;
        for (int k = 0; k < TreeModels::kSpecies; ++k) {
            all[static_cast<size_t>(k)] = TreeTemplate(k);
        }
        return all;
    }();
    return species >= 0 && species < TreeModels::kSpecies ? trees[static_cast<size_t>(species)]
                                                          : nullptr;
}

// Like Tree, gives null for a kind outside 0 to kStoneKinds - 1. The list of initialisers must
// grow together with kStoneKinds, or the added kinds stay null.
std::shared_ptr<const engine::ObjectTemplate> DressingAssets::Stone(int kind) {
    static const std::array<TemplatePtr, kStoneKinds> stones = {StoneTemplate(0), StoneTemplate(1),
                                                                StoneTemplate(2)};
    return kind >= 0 && kind < kStoneKinds ? stones[static_cast<size_t>(kind)] : nullptr;
}

std::shared_ptr<const engine::ObjectTemplate> DressingAssets::BannerPair() {
    static const TemplatePtr pair = BannerPairTemplate();
    return pair;
}

std::shared_ptr<const engine::ObjectTemplate> DressingAssets::Prop(std::string_view kind) {
    const auto& props = PropTemplates();
    const auto found = props.find(kind);
    return found != props.end() ? found->second : nullptr;
}

// Taken from the keys of the prop table, so the names come in sorted order, not in the order they
// are written there.
const std::vector<std::string>& DressingAssets::PropKinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> names;
        for (const auto& [name, tmpl] : PropTemplates()) {
            names.push_back(name);
        }
        return names;
    }();
    return kinds;
}

// Position k holds the material of banner picture k. These are separate instances from the ones
// the cube, flag and sign make from the same pictures.
const std::vector<std::shared_ptr<engine::Material>>& DressingAssets::BannerMaterials() {
    static const std::vector<std::shared_ptr<engine::Material>> materials = [] {
        std::vector<std::shared_ptr<engine::Material>> all;
        for (int k = 0; k < DressingTextures::kBannerCount; ++k) {
            all.push_back(Textured(DressingTextures::Banner(k)));
        }
        return all;
    }();
    return materials;
}

// The loops stay within the ranges the getters accept and the prop names come from the table
// itself, so no null template is filed. Numbered paths are prefix plus index, such as
// "Entorno/Piedras/Piedra_0" to "Piedra_2".
void DressingAssets::Register(engine::AssetLoader& assets) {
    const auto add = [&assets](const std::string& path, TemplatePtr tmpl) {
        // The loader hands out templates as shared constants.
        assets.Add<engine::ObjectTemplate>(path,
                                           std::const_pointer_cast<engine::ObjectTemplate>(tmpl));
    };
    add(rally::CreadorMuros::kRutaMuro, Wall());
    add(rally::CreadorMuros::kRutaLetrero20, SignRow(20));
    add(rally::CreadorMuros::kRutaLetrero70, SignRow(70));
    add(rally::CreadorMuros::kRutaLetrero200, SignRow(200));
    add(rally::CreadorMurosTriggers::kRutaMuroTrigger, TriggerWall());
    for (int k = 0; k < TreeModels::kSpecies; ++k) {
        add(kTreePrefix + std::to_string(k), Tree(k));
    }
    for (int k = 0; k < kStoneKinds; ++k) {
        add(kStonePrefix + std::to_string(k), Stone(k));
    }
    add(kBannerPair, BannerPair());
    for (const std::string& kind : PropKinds()) {
        add(kPropPrefix + kind, Prop(kind));
    }
}

}  // namespace content
