#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A square height field: `resolution` × `resolution` samples spread over `size` metres in x and
// z from the terrain's corner, heights in metres, plus the painted texture-weight layers and
// the grass density layers that the terrain drawing uses.
class TerrainData {
  public:
    TerrainData(int resolution, float size);

    int Resolution() const { return resolution_; }
    float Size() const { return size_; }
    float CellSize() const { return size_ / static_cast<float>(resolution_ - 1); }

    float HeightAt(int ix, int iz) const;
    void SetHeightAt(int ix, int iz, float height);
    const std::vector<float>& Heights() const { return heights_; }
    float MinHeight() const;
    float MaxHeight() const;

    // Local coordinates (metres from the corner): bilinear height, the surface normal and the
    // steepness in degrees (0 flat, 90 vertical). Outside the field the edge values hold.
    float SampleHeight(float x, float z) const;
    Vec3 SampleNormal(float x, float z) const;
    float SampleSteepness(float x, float z) const;

    // Texture weights: `layers` values per sample of a `weight_resolution` grid over the field.
    void SetTextureLayers(int layers, int weight_resolution);
    int TextureLayers() const { return texture_layers_; }
    int WeightResolution() const { return weight_resolution_; }
    float Weight(int ix, int iz, int layer) const;
    void SetWeight(int ix, int iz, int layer, float weight);

    // Grass: `layers` density grids (0 to 16 plants per cell) of `detail_resolution` cells.
    void SetGrassLayers(int layers, int detail_resolution);
    int GrassLayers() const { return grass_layers_; }
    int DetailResolution() const { return detail_resolution_; }
    int GrassDensity(int ix, int iz, int layer) const;
    void SetGrassDensity(int ix, int iz, int layer, int density);

    // Counters that go up with every change of the heights, the texture weights or the grass,
    // so that what is built from them (meshes, pictures, plants) knows when to be rebuilt.
    unsigned HeightRevision() const { return height_revision_; }
    unsigned WeightRevision() const { return weight_revision_; }
    unsigned GrassRevision() const { return grass_revision_; }

  private:
    int resolution_;
    float size_;
    std::vector<float> heights_;
    int texture_layers_ = 0;
    int weight_resolution_ = 0;
    std::vector<float> weights_;
    int grass_layers_ = 0;
    int detail_resolution_ = 0;
    std::vector<unsigned char> grass_;
    unsigned height_revision_ = 1;
    unsigned weight_revision_ = 1;
    unsigned grass_revision_ = 1;
};

}  // namespace engine
