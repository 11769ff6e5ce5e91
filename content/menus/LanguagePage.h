#pragma once

namespace engine {
class Scene;
}

namespace content {

// "ESCENA_IDIOMA": Spanish or English, and back to the main menu.
void BuildLanguagePage(engine::Scene& scene);

// Where one more button of the language screen goes (between the languages and the return
// button): an empty group of a button's size.
inline constexpr const char* kLanguageSpareSlot = "HuecoBotonIdioma";

}  // namespace content
