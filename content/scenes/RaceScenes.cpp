/*
 * Turns a race scene's name into a built scene. The name finds a text record embedded in the
 * program, the reader parses it, its kind is made to agree with the list of scenes, and the stage
 * or circuit builder lays it out. The listed scenes register only their build functions, so a
 * record is read each time its scene is built. A track file from disk takes over a listed name and
 * joins the same path at the build step. Record problems are logged and the build goes on.
 */
#include "content/scenes/RaceScenes.h"

#include <algorithm>

#include "content/check/SceneChecker.h"
#include "content/scenes/RaceSceneBuilder.h"
#include "content/track/EmbeddedTrackRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "game/state/VariablesGlobales.h"

namespace content {
namespace {

using rally::VariablesGlobales;

const char* KindText(RaceSceneKind kind) {
    return kind == RaceSceneKind::Stage ? "stage" : "circuit";
}

// A record of the wrong kind keeps its road and ground under the kind the calendar gives.
void MakeKind(TrackRecord& record, RaceSceneKind kind) {
    if (record.kind == kind) {
        return;
    }
    // The copy is taken while the record still has its old kind and lands in the other kind's
    // member. Only the layout moves, so the rest of that member stays as it was.
    TrackLayout layout = record.Layout();
    layout.closed = kind == RaceSceneKind::Circuit;
    record.kind = kind;
    (kind == RaceSceneKind::Stage ? record.stage.layout : record.circuit.layout) = layout;
}

void LogChecks(const engine::Scene& scene, RaceSceneKind kind) {
    for (const std::string& line : SceneChecker::Check(scene, kind, SceneChecker::Group::Track)) {
        engine::Log::Error("track check: " + line + " is missing");
    }
}

}  // namespace

const std::vector<RaceSceneEntry>& RaceScenes() {
    static const std::vector<RaceSceneEntry> scenes = [] {
        std::vector<RaceSceneEntry> list;
        auto add = [&list](std::string name, RaceSceneKind kind) {
            // The lambda keeps its own copy of the name and reads the record only when it runs.
            // Reading it here would re-enter RaceScenes() through RaceSceneKindOf() while the
            // static list is still being made.
            list.push_back({name, kind, [name](engine::Scene& scene) {
                                BuildRaceScene(scene, ReadRaceSceneRecord(name));
                            }});
        };
        for (const std::string_view name : VariablesGlobales::array_nombres_escenas) {
            add(std::string(name), RaceSceneKind::Stage);
        }
        for (int k = 0; k < VariablesGlobales::kNumeroCircuitosRallyCross; ++k) {
            add(VariablesGlobales::NombreEscenaCircuitoRallyCross(k), RaceSceneKind::Circuit);
        }
        return list;
    }();
    return scenes;
}

std::optional<RaceSceneKind> RaceSceneKindOf(std::string_view scene_name) {
    const auto& scenes = RaceScenes();
    const auto it = std::find_if(scenes.begin(), scenes.end(),
                                 [&](const RaceSceneEntry& e) { return e.name == scene_name; });
    if (it == scenes.end()) {
        return std::nullopt;
    }
    return it->kind;
}

void RegisterRaceScenes(engine::SceneLoader& loader) {
    for (const RaceSceneEntry& entry : RaceScenes()) {
        loader.Register(entry.name, entry.build);
    }
}

std::string RaceSceneRecordPath(std::string_view scene_name) {
    return "content/data/" + std::string(scene_name) + ".json";
}

TrackRecordReader::Result ReadRaceSceneRecord(const std::string& scene_name) {
    const std::string source = RaceSceneRecordPath(scene_name);
    const auto& records = EmbeddedTrackRecords();
    const auto it = std::find_if(records.begin(), records.end(), [&](const EmbeddedTrackRecord& r) {
        return r.scene == scene_name;
    });
    TrackRecordReader::Result read;
    if (it == records.end()) {
        read.problems.push_back(source + ": no record for this scene; a stand-in road is laid");
        read.record.stage.layout.dressing = DressingForScene(scene_name);
    } else {
        read = TrackRecordReader::Read(it->text, source, scene_name);
    }
    if (const auto kind = RaceSceneKindOf(scene_name); kind && read.record.kind != *kind) {
        // A missing record has already been reported, so only a real one is blamed for its kind.
        // The message must come before MakeKind, which overwrites the kind it quotes.
        if (it != records.end()) {
            read.problems.push_back(source + ": kind: the scene is a " + KindText(*kind) +
                                    ", not a " + KindText(read.record.kind));
        }
        MakeKind(read.record, *kind);
    }
    return read;
}

void BuildRaceScene(engine::Scene& scene, const TrackRecordReader::Result& read) {
    for (const std::string& problem : read.problems) {
        engine::Log::Error("track record: " + problem);
    }
    if (read.record.kind == RaceSceneKind::Stage) {
        RaceSceneBuilder::BuildStage(scene, read.record.stage);
    } else {
        RaceSceneBuilder::BuildCircuit(scene, read.record.circuit);
    }
}

std::string RegisterTrackFile(engine::SceneLoader& loader, const std::filesystem::path& path) {
    // This first read only settles which scene is replaced; the file is read again at build time,
    // and the problems of that read are the ones logged.
    const TrackRecordReader::Result first = TrackRecordReader::ReadFile(path);
    std::string name = path.stem().string();
    // A name outside the calendar gives an empty optional, which differs from either kind, so it
    // takes the fallback too. A circuit record in a file named after a stage replaces circuit 0.
    if (RaceSceneKindOf(name) != first.record.kind) {
        name = first.record.kind == RaceSceneKind::Stage
                   ? std::string(VariablesGlobales::array_nombres_escenas.front())
                   : VariablesGlobales::NombreEscenaCircuitoRallyCross(0);
    }
    loader.Register(name, [path, name](engine::Scene& scene) {
        const TrackRecordReader::Result read = TrackRecordReader::ReadFile(path, name);
        BuildRaceScene(scene, read);
        LogChecks(scene, read.record.kind);
    });
    return name;
}

}  // namespace content
