#pragma once

#include "engine/math/Math.h"

namespace content {

// The look every menu and result screen shares: colours, type sizes and the sizes of the standard
// pieces, in canvas units of the 1920 × 1080 reference screen. A screen that wants another look
// passes its own copy to the kit.
struct MenuStyle {
    engine::Color text{0.96f, 0.97f, 1.0f, 1.0f};
    engine::Color text_dim{0.70f, 0.74f, 0.82f, 1.0f};
    engine::Color accent{1.0f, 0.62f, 0.10f, 1.0f};
    engine::Color warning{1.0f, 0.80f, 0.35f, 1.0f};
    engine::Color negative{0.95f, 0.22f, 0.18f, 1.0f};
    engine::Color panel{0.06f, 0.08f, 0.13f, 0.86f};
    engine::Color panel_header{0.11f, 0.14f, 0.22f, 0.95f};
    engine::Color row{1.0f, 1.0f, 1.0f, 0.06f};
    engine::Color row_alternate{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color row_highlight{1.0f, 0.62f, 0.10f, 0.28f};
    engine::Color button{0.16f, 0.30f, 0.62f, 1.0f};
    engine::Color button_primary{0.90f, 0.45f, 0.05f, 1.0f};
    engine::Color button_quiet{0.20f, 0.23f, 0.31f, 1.0f};
    engine::Color top_bar{0.03f, 0.04f, 0.07f, 0.92f};
    engine::Color shade{0.0f, 0.0f, 0.0f, 0.55f};

    int title_size = 56;
    int heading_size = 44;
    int body_size = 36;
    int small_size = 28;
    int button_size = 40;

    float top_bar_height = 120.0f;
    // The strip along a button's bottom edge that marks it as something to press.
    float button_edge = 8.0f;
    float row_height = 56.0f;
    float margin = 40.0f;

    static const MenuStyle& Default();
};

}  // namespace content
