/*
 * Compares a built race scene with a fixed table of requirements and turns what is lacking into
 * lines of text. Check walks the table, keeps the rows that match the requested group and the kind
 * of scene, and hands them to CheckOne, whose switch decides how a row's name, values, count and
 * scripts are read. The helpers append to one shared list, so a row that fails does not stop the
 * rows after it. The scene is taken by const reference, and nothing but the table outlives a call.
 */
#include "content/check/SceneChecker.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "content/scenes/RaceSceneBuilder.h"
#include "content/track/TrackNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/names/Nombres.h"

namespace content {

using engine::SceneObject;

namespace {

namespace names = track_names;

// Reduces a type to its bare class name, so rally::Controles becomes Controles. The demangler
// returns a buffer from malloc, which is why the smart pointer releases it with std::free and not
// delete. If demangling fails, the raw type name is used instead.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// An empty tag list matches nothing, so a row that checks tags has to list at least one accepted
// value.
bool HasTag(const SceneObject& object, const std::vector<std::string>& tags) {
    return std::find(tags.begin(), tags.end(), object.Tag()) != tags.end();
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A missing collider and one of the wrong sort produce the same line, because the text names what
// is needed and not what was found.
void NeedCollider(const SceneObject& object, bool trigger, std::vector<std::string>& missing) {
    const engine::Collider* collider = object.GetComponent<engine::Collider>();
    if (collider == nullptr || collider->IsTrigger() != trigger) {
        missing.push_back(std::string(trigger ? "trigger volume" : "solid collider") + " on " +
                          Quoted(object.Name()));
    }
}

// Names are compared as exact text with those from ScriptNames, so renaming a script class means
// changing its string in the table too. A class derived from a listed script does not count as
// that script.
void MissingScripts(const SceneObject& object, const std::vector<std::string>& scripts,
                    std::vector<std::string>& missing) {
    const std::vector<std::string> present = SceneChecker::ScriptNames(object);
    for (const std::string& script : scripts) {
        if (std::find(present.begin(), present.end(), script) == present.end()) {
            missing.push_back("script " + script + " on " + Quoted(object.Name()));
        }
    }
}

// Both breaks out of the switch to the final return, so its rows apply to whatever kind is passed.
bool AppliesTo(SceneChecker::Applies applies, RaceSceneKind kind) {
    switch (applies) {
        case SceneChecker::Applies::Stage:
            return kind == RaceSceneKind::Stage;
        case SceneChecker::Applies::Circuit:
            return kind == RaceSceneKind::Circuit;
        case SceneChecker::Applies::Both:
            break;
    }
    return true;
}

}  // namespace

// Rows are aggregates filled in the order group, applies, kind, name, values, count, scripts. That
// is why a row that only needs scripts still writes an empty list and a zero before them.
const std::vector<SceneChecker::Requirement>& SceneChecker::Requirements() {
    constexpr Group Track = Group::Track;
    constexpr Group RaceScripts = Group::RaceScripts;
    constexpr Group CameraViews = Group::CameraViews;
    using enum Kind;
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program exits.
    static const std::vector<Requirement> table = {
        {Track,
         Applies::Both,
         TaggedGround,
         rally::nombres::kTerreno,
         {rally::nombres::kBaseTierra, rally::nombres::kBaseNieve}},
        {Track,
         Applies::Both,
         TaggedChildren,
         names::kRoad,
         {rally::nombres::kAsfalto, rally::nombres::kTierra, rally::nombres::kNieve},
         1},
        {Track, Applies::Both, Object, rally::nombres::kPuntoPlayer},
        {Track,
         Applies::Circuit,
         NumberedObjects,
         rally::nombres::kPrefijoPuntoParrilla,
         {},
         rally::nombres::kCochesIA},
        {Track, Applies::Circuit, Chains, names::kChainPrefix, rally::nombres::TagsCoches(), 9},
        {Track, Applies::Circuit, Children, names::kWaypoints, {}, 3},
        {Track, Applies::Stage, Volume, names::kFinish},
        {Track, Applies::Stage, ChildVolumes, names::kBoundaries, {}, 1},
        {RaceScripts,
         Applies::Both,
         Scripts,
         rally::nombres::kGameLogic,
         {},
         0,
         {"GameLogic", "GUICarrera", "Cronometro", "GestionarSalida", "Controles",
          "SistemaVoltearCoche", "MenuAjustes_Y_Pausa", "ConfiguradorPartida",
          "GestionadorModosJuego"}},
        {RaceScripts,
         Applies::Both,
         Scripts,
         rally::nombres::kCamaraExterior,
         {},
         0,
         {"CarSmoothFollow"}},
        {RaceScripts, Applies::Both, Object, rally::nombres::kObjetoCamaraExterior},
        {CameraViews,
         Applies::Both,
         Scripts,
         rally::nombres::kObjetoCamaraExterior,
         {},
         0,
         {"ControlCamaraAcelerometro"}},
        {RaceScripts,
         Applies::Circuit,
         ChainScripts,
         names::kChainPrefix,
         rally::nombres::TagsCoches(),
         0,
         {"GestionPosicionadores", "Posicionador"}},
        {RaceScripts, Applies::Circuit, ChildScripts, names::kWaypoints, {}, 0, {"Waypoint"}},
        {RaceScripts, Applies::Stage, Scripts, names::kFinish, {}, 0, {"Posicionador"}},
        {RaceScripts,
         Applies::Stage,
         ChildScripts,
         names::kBoundaries,
         {},
         0,
         {"TriggerLimitador"}},
    };
    return table;
}

std::vector<std::string> SceneChecker::ScriptNames(const SceneObject& object) {
    std::vector<std::string> found;
    for (const auto& component : object.Components()) {
        const auto& part = *component;
        // For a class with virtual functions, typeid on a reference gives the type of the actual
        // object, not the base type through which the component list holds it.
        found.push_back(ClassName(typeid(part)));
    }
    return found;
}

std::vector<std::string> SceneChecker::Check(const engine::Scene& scene, RaceSceneKind kind,
                                             Group group) {
    std::vector<std::string> missing;
    for (const Requirement& r : Requirements()) {
        // A row has to pass both filters. For a Stage scene and the track group, the grid, chain
        // and waypoint rows drop out because they are marked Circuit.
        if (r.group == group && AppliesTo(r.applies, kind)) {
            CheckOne(scene, r, missing);
        }
    }
    for (std::string& line : missing) {
        // The scene name goes in front here, once for the whole list, so CheckOne and the helpers
        // must leave it out of their own text.
        line = scene.Name() + ": " + line;
    }
    return missing;
}

void SceneChecker::CheckOne(const engine::Scene& scene, const Requirement& r,
                            std::vector<std::string>& missing) {
    // Reports an absent object and returns null, which makes the cases below skip the checks that
    // depend on it. One absence therefore gives one line per lookup and no string of follow-up
    // complaints.
    auto find = [&](const std::string& name) -> const SceneObject* {
        const SceneObject* object = scene.FindIncludingInactive(name);
        if (object == nullptr) {
            missing.push_back("object " + Quoted(name));
        }
        return object;
    };
    // There is no default, so a new Kind needs its own case here; without one its rows would be
    // passed over in silence.
    switch (r.kind) {
        case Kind::Object:
            find(r.name);
            break;
        case Kind::TaggedGround:
            if (const SceneObject* object = find(r.name)) {
                // Tag and collider are tested separately, so one ground object can add two lines.
                if (!HasTag(*object, r.values)) {
                    missing.push_back("ground tag on " + Quoted(r.name) + " (has " +
                                      Quoted(object->Tag()) + ")");
                }
                NeedCollider(*object, false, missing);
            }
            break;
        case Kind::Volume:
            if (const SceneObject* object = find(r.name)) {
                NeedCollider(*object, true, missing);
            }
            break;
        case Kind::ChildVolumes:
            if (const SceneObject* object = find(r.name)) {
                // With a count of 1 and no children the line says 1 more. The loop below still
                // tests the children that do exist, including those beyond the minimum.
                if (object->ChildCount() < r.count) {
                    missing.push_back(std::to_string(r.count - object->ChildCount()) +
                                      " more volumes under " + Quoted(r.name));
                }
                for (const SceneObject* child : object->Children()) {
                    NeedCollider(*child, true, missing);
                }
            }
            break;
        case Kind::TaggedChildren:
            if (const SceneObject* object = find(r.name)) {
                const auto& children = object->Children();
                // The size is cast to int so that it is compared with the signed count as a signed
                // number.
                if (static_cast<int>(children.size()) < r.count) {
                    missing.push_back("pieces under " + Quoted(r.name));
                }
                for (const SceneObject* child : children) {
                    if (!HasTag(*child, r.values)) {
                        missing.push_back("surface tag on " + Quoted(child->Name()) + " (has " +
                                          Quoted(child->Tag()) + ")");
                    }
                    NeedCollider(*child, false, missing);
                }
            }
            break;
        case Kind::NumberedObjects:
            // The count is an exclusive limit: 3 would look up the suffixes 0, 1 and 2, and 0
            // looks up nothing.
            for (int i = 0; i < r.count; ++i) {
                find(r.name + std::to_string(i));
            }
            break;
        case Kind::Children:
            if (const SceneObject* object = find(r.name);
                object && object->ChildCount() < r.count) {
                missing.push_back(std::to_string(r.count - object->ChildCount()) +
                                  " more children of " + Quoted(r.name));
            }
            break;
        case Kind::Chains:
            for (const std::string& tag : r.values) {
                const SceneObject* chain = find(r.name + tag);
                // A missing chain is already reported by find, so go on with the next tag and do
                // not end the whole row.
                if (chain == nullptr) {
                    continue;
                }
                // With 9 required and 7 present the line says 2 more, and the 7 are still checked
                // below.
                if (chain->ChildCount() < r.count) {
                    missing.push_back(std::to_string(r.count - chain->ChildCount()) +
                                      " more checkpoints in " + Quoted(chain->Name()));
                }
                for (int k = 0; k < chain->ChildCount(); ++k) {
                    NeedCollider(*chain->Child(k), true, missing);
                    // The first checkpoint has to be active and the later ones inactive. The line
                    // names the wanted state, so a first child that is switched off is reported as
                    // "active checkpoint 0".
                    if (chain->Child(k)->ActiveSelf() != (k == 0)) {
                        missing.push_back(std::string(k == 0 ? "active" : "inactive") +
                                          " checkpoint " + std::to_string(k) + " in " +
                                          Quoted(chain->Name()));
                    }
                }
            }
            break;
        case Kind::Scripts:
            if (const SceneObject* object = find(r.name)) {
                MissingScripts(*object, r.scripts, missing);
            }
            break;
        case Kind::ChildScripts:
            if (const SceneObject* object = find(r.name)) {
                // An object without children passes here. For the waypoints and the boundaries,
                // rows of the track group hold the minimum number.
                for (const SceneObject* child : object->Children()) {
                    MissingScripts(*child, r.scripts, missing);
                }
            }
            break;
        case Kind::ChainScripts:
            for (const std::string& tag : r.values) {
                const SceneObject* chain = find(r.name + tag);
                // Taking front() and begin() + 1 below needs at least one script, so an empty list
                // is skipped.
                if (chain == nullptr || r.scripts.empty()) {
                    continue;
                }
                MissingScripts(*chain, {r.scripts.front()}, missing);
                // In the table's row the chain must carry GestionPosicionadores and its
                // checkpoints Posicionador. With a single script this list is empty and the
                // children pass.
                const std::vector<std::string> rest(r.scripts.begin() + 1, r.scripts.end());
                for (const SceneObject* checkpoint : chain->Children()) {
                    MissingScripts(*checkpoint, rest, missing);
                }
            }
            break;
    }
}

}  // namespace content
