#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/GpuSlot.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"

namespace engine {

class Frustum;
class TerrainData;

// Draws a height field with its object's position as the terrain's corner: the ground coloured
// by up to four texture layers mixed by the field's weight grid, in square pieces that are
// drawn coarser the farther they are, and grass from the field's density grids as billboards
// up to a drawing distance.
class TerrainRenderer : public RenderComponent {
  public:
    static constexpr int kMaxLayers = 4;
    static constexpr int kMaxGrassLayers = 4;
    static constexpr int kChunkCells = 32;
    static constexpr int kGrassPatchCells = 16;

    struct Layer {
        std::shared_ptr<const Texture> texture;
        Color tint{1.0f, 1.0f, 1.0f, 1.0f};
        // Metres covered by one repeat of the texture.
        float tile_size = 10.0f;
    };
    struct GrassLayer {
        std::shared_ptr<const Texture> texture;
        Color healthy{0.45f, 0.6f, 0.25f, 1.0f};
        Color dry{0.7f, 0.65f, 0.35f, 1.0f};
        float min_width = 0.5f;
        float max_width = 0.9f;
        float min_height = 0.3f;
        float max_height = 0.6f;
    };
    // One plant, in the terrain's own space.
    struct GrassInstance {
        Vec3 position{0.0f};
        float width = 1.0f;
        float height = 1.0f;
        std::uint32_t color = 0xffffffffu;
    };
    struct GrassBatch {
        std::vector<GrassInstance> instances;
        unsigned revision = 1;
        mutable GpuSlot gpu;
        // The collection that last drew it.
        std::uint64_t last_drawn = 0;
    };
    // A piece of ground to draw at one level of detail.
    struct ChunkDraw {
        const Mesh* mesh = nullptr;
        int level = 0;
        float distance = 0.0f;
    };
    // One kind of grass of one patch of ground.
    struct GrassDraw {
        const GrassBatch* batch = nullptr;
        int layer = 0;
        float distance = 0.0f;
    };
    // How a camera turns metres into pixels: for a perspective camera, pixels per metre at one
    // metre's distance; for an orthographic one, pixels per metre anywhere.
    struct View {
        Vec3 position{0.0f};
        float pixels_per_metre = 1000.0f;
        bool orthographic = false;
    };

    TerrainRenderer() = default;
    explicit TerrainRenderer(std::shared_ptr<TerrainData> data);
    ~TerrainRenderer() override;

    TerrainData* Data() const { return data_.get(); }
    const std::shared_ptr<TerrainData>& SharedData() const { return data_; }
    void SetData(std::shared_ptr<TerrainData> data);

    const Layer& GetLayer(int index) const;
    // Indices outside 0-3 are refused with a warning.
    void SetLayer(int index, Layer layer);
    const GrassLayer& GetGrassLayer(int index) const;
    void SetGrassLayer(int index, GrassLayer layer);

    // Largest on-screen error, in pixels, allowed before a finer level of detail is drawn.
    float PixelError() const { return pixel_error_; }
    void SetPixelError(float pixels);
    // Grass is drawn up to this many metres from the camera.
    float DetailDistance() const { return detail_distance_; }
    void SetDetailDistance(float metres);
    // Share (0 to 1) of each grass cell's plants that are drawn.
    float DetailDensity() const { return detail_density_; }
    void SetDetailDensity(float density);
    // Beyond this many metres the ground is drawn with the layers' average colours.
    float BaseMapDistance() const { return base_map_distance_; }
    void SetBaseMapDistance(float metres);
    // Grass waving: how far the tips sway, how fast, and how strongly the wind bends them.
    void SetGrassWaving(float amount, float speed, float strength);
    float WavingAmount() const { return waving_amount_; }
    float WavingSpeed() const { return waving_speed_; }
    float WavingStrength() const { return waving_strength_; }

    // The terrain's corner in the world.
    Vec3 Origin() const;

    // Brings the pieces, the weight picture and the plants up to date with the data, then lists
    // what `view` sees of them inside `frustum` (pieces nearest first). Nothing is allocated
    // once everything is built.
    void Collect(const Frustum& frustum, const View& view, std::vector<ChunkDraw>& chunks,
                 std::vector<GrassDraw>& grass);

    // The texture weights of layers 0-3 as one picture (red = layer 0), at the weight grid's
    // resolution, row 0 at z = 0.
    const Texture& WeightMap();
    // The average colour of a layer's texture times its tint.
    Color LayerAverage(int index) const;

    int ChunkCount() const { return static_cast<int>(chunks_.size()); }
    // Levels of detail of each piece: level n takes every 2^n-th sample.
    int LevelCount() const { return level_count_; }
    // The vertical error (metres) of a piece's level against the full field.
    float LevelError(int chunk, int level) const;

  protected:
    void Enter(RenderWorld& world) override;
    void Leave(RenderWorld& world) override;

  private:
    struct Chunk {
        int first_x = 0;
        int first_z = 0;
        int cells = 0;
        Vec3 min{0.0f};
        Vec3 max{0.0f};
        std::vector<float> errors;
        std::vector<std::unique_ptr<Mesh>> levels;
        // The collection that last drew each level.
        std::vector<std::uint64_t> last_drawn;
    };
    struct GrassPatch {
        Vec3 min{0.0f};
        Vec3 max{0.0f};
        GrassBatch layers[kMaxGrassLayers];
    };

    void RebuildChunks();
    void RebuildWeights();
    void RebuildGrass();
    void PlantCell(int ix, int iz, int layer, GrassPatch& patch) const;
    int PickLevel(const Chunk& chunk, float distance, const View& view) const;
    const Mesh& LevelMesh(Chunk& chunk, int level);
    // Lets go of the pieces no camera has drawn for a while, so that a long stage holds only the
    // ground round the car, not every piece it has passed.
    void ReleaseUnseen();

    std::shared_ptr<TerrainData> data_;
    Layer layers_[kMaxLayers];
    Color layer_averages_[kMaxLayers] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    GrassLayer grass_layers_[kMaxGrassLayers];
    float pixel_error_ = 5.0f;
    float detail_distance_ = 80.0f;
    float detail_density_ = 1.0f;
    float base_map_distance_ = 1000.0f;
    float waving_amount_ = 0.2f;
    float waving_speed_ = 0.5f;
    float waving_strength_ = 0.5f;

    std::vector<Chunk> chunks_;
    int level_count_ = 0;
    unsigned built_heights_ = 0;
    std::unique_ptr<Texture> weight_map_;
    unsigned built_weights_ = 0;
    std::vector<GrassPatch> grass_patches_;
    int grass_patches_per_side_ = 0;
    unsigned built_grass_ = 0;
    unsigned built_grass_heights_ = 0;
    float built_density_ = -1.0f;
    const TerrainData* built_for_ = nullptr;
    std::uint64_t collections_ = 0;
    bool warned_layers_ = false;
};

}  // namespace engine
