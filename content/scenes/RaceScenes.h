#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/track/RaceSceneKind.h"
#include "content/track/TrackRecordReader.h"

namespace engine {
class Scene;
class SceneLoader;
}  // namespace engine

namespace content {

// One race scene of the game: its name, its kind and its builder.
struct RaceSceneEntry {
    std::string name;
    RaceSceneKind kind;
    std::function<void(engine::Scene&)> build;
};

// The calendar's 24 stage scenes in calendar order, then the 11 circuit scenes, each built from
// its record in content/data/.
const std::vector<RaceSceneEntry>& RaceScenes();
// Stage for the calendar's 24 stage scenes, circuit for "CIRCUITO_RALLYCROSS_0" to "_10";
// nothing for any other scene.
std::optional<RaceSceneKind> RaceSceneKindOf(std::string_view scene_name);
void RegisterRaceScenes(engine::SceneLoader& loader);

// Where the record of a race scene lives in the source tree: "content/data/" + name + ".json".
std::string RaceSceneRecordPath(std::string_view scene_name);
// The record of a race scene of the calendar, with its problems. A scene without a record, or
// whose record is of the other kind, is a problem too; the record then takes the scene's kind.
TrackRecordReader::Result ReadRaceSceneRecord(const std::string& scene_name);
// Builds a race scene from a record; the record's problems go to the log first.
void BuildRaceScene(engine::Scene& scene, const TrackRecordReader::Result& read);

// A designer's own record from any path races in place of a scene of the game: the calendar
// scene whose name the file bears (a copy of "RALLY_3_ETAPA_1_NUEVA_ZELANDA.json" replaces that
// stage), else the first scene of the record's kind. The record is read and checked when the
// scene is built, as the game's own are, and the scene checker's findings are logged too.
// Returns the name of the scene it replaces.
std::string RegisterTrackFile(engine::SceneLoader& loader, const std::filesystem::path& path);

}  // namespace content
