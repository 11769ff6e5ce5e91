#pragma once

// The one menu kit every front-end and result screen is built from, so that a screen's builder
// reads like its layout and all screens share one look (MenuStyle).
//
//   MenuKit kit(scene);                              // the default style
//   SceneObject& canvas = kit.Screen();              // 1920 × 1080 reference, matched on height
//   kit.Sounds();                                    // "SonidoPulsacion", "SonidoCajero", ...
//   TopBar bar = kit.AddTopBar(canvas);              // title, back button (Esc, B), credits
//   SceneObject& panel = kit.Panel("PanelDatos", canvas, {kLeft, {320, 0}, {520, 640}});
//   MenuButton play = kit.Button("BotonJugar", panel, {kBottom, {0, 90}, {420, 110}},
//                                "CONTINUAR", [&screen] { screen.CodigoBotonIniciarCarrera(); },
//                                ButtonKind::Primary);
//   binder.texto_boton_continuar = &play.label;      // the text binder writes the caption
//
// Boxes place a piece in its parent: an anchor point of the parent (kTopLeft ... kBottomRight),
// the offset of the piece's centre from it and the piece's size, all in canvas units (y up).
// Buttons show held, hovered, not interactive and keyboard-selected states; arrow keys, Tab and
// the d-pad move the selection, Enter or A presses it.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/ui/MenuIcons.h"
#include "content/ui/MenuStyle.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class KeyBinding;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace rally {
class HUDDineroBarraSuperior;
class LogicaBarraSuperiorMenus;
class TextoBarraSuperior;
}  // namespace rally

namespace content {

inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vec2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vec2 kRight{1.0f, 0.5f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};

struct Box {
    engine::Vec2 anchor = kCenter;
    engine::Vec2 position{0.0f};
    engine::Vec2 size{100.0f};
};

enum class TextRole { Title, Heading, Body, Small, Button };
enum class ButtonKind { Normal, Primary, Quiet };

struct TextLook {
    TextRole role = TextRole::Body;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool bold = false;
    bool dim = false;
    // Off for a text that must stay on one line however long it gets.
    bool wrap = true;
};

struct MenuButton {
    engine::Button& button;
    engine::Image& face;
    engine::Text& label;
    engine::SceneObject& Object() const;
};

struct TopBar {
    engine::SceneObject& bar;
    engine::Text& title;
    MenuButton back;
    engine::Text& credits;
    rally::LogicaBarraSuperiorMenus& logic;
    rally::HUDDineroBarraSuperior& money;
    rally::TextoBarraSuperior& texts;
};

struct ListRow {
    engine::SceneObject& row;
    engine::Image& background;
    std::vector<engine::Text*> cells;
};

class MenuKit {
  public:
    explicit MenuKit(engine::Scene& scene, const MenuStyle& style = MenuStyle::Default());

    const MenuStyle& Style() const { return style_; }
    engine::Scene& GetScene() const { return scene_; }

    // A screen's root: a canvas over the whole window.
    engine::SceneObject& Screen(const std::string& name = "Canvas", int sort_order = 0);
    // The three menu sounds on objects named after them, and the menu music.
    void Sounds();
    // One more sound of a screen's own, on an object named `name`.
    engine::AudioSource& AddSound(const char* name, const char* clip);

    // An empty group that places its children (and can be shown and hidden as one).
    engine::SceneObject& Group(const std::string& name, engine::SceneObject& parent,
                               const Box& box);
    // A group over its parent's whole box.
    engine::SceneObject& Layer(const std::string& name, engine::SceneObject& parent);
    // A panel: a tinted ground, with a header strip when it has a title.
    engine::SceneObject& Panel(const std::string& name, engine::SceneObject& parent, const Box& box,
                               const std::string& title = {}, engine::Text** title_text = nullptr);
    engine::Text& Label(const std::string& name, engine::SceneObject& parent, const Box& box,
                        const std::string& text, const TextLook& look = {});
    engine::Image& Picture(const std::string& name, engine::SceneObject& parent, const Box& box,
                           const engine::Color& color);
    engine::Image& Icon(const std::string& name, engine::SceneObject& parent, const Box& box,
                        MenuIcon icon, const engine::Color& color);
    // A plate that takes the finger, with `icon` drawn on it at `icon_share` of its smaller side.
    engine::Image& Plate(const std::string& name, engine::SceneObject& parent, const Box& box,
                         const engine::Color& color, MenuIcon icon, float icon_share,
                         const engine::Color& icon_color);
    // The keys and gamepad buttons that press `object` as a finger would.
    engine::KeyBinding& Keys(engine::SceneObject& object, std::initializer_list<engine::Key> keys,
                             std::initializer_list<engine::GamepadButton> buttons);
    // A darkened cover over the whole parent that keeps pointers from what lies below.
    engine::Image& Shade(const std::string& name, engine::SceneObject& parent);
    MenuButton Button(const std::string& name, engine::SceneObject& parent, const Box& box,
                      const std::string& label, std::function<void()> on_click,
                      ButtonKind kind = ButtonKind::Normal);
    // A button showing an icon, with an optional caption beside it.
    MenuButton IconButton(const std::string& name, engine::SceneObject& parent, const Box& box,
                          MenuIcon icon, std::function<void()> on_click,
                          ButtonKind kind = ButtonKind::Normal);
    // A row of texts: cell i starts at columns[i] (a fraction of the row's width) and runs to
    // the next column. Even rows are shaded.
    ListRow Row(const std::string& name, engine::SceneObject& parent, const Box& box,
                const std::vector<float>& columns, const std::vector<std::string>& texts,
                int index);
    // The bar across the top: back button (also Escape and a gamepad's B) at the left, the title
    // in the middle, the credits at the right, with their scripts on the bar. Call after Sounds().
    TopBar AddTopBar(engine::SceneObject& canvas);

    int FontSize(TextRole role) const;

  private:
    engine::SceneObject& Place(const std::string& name, engine::SceneObject& parent,
                               const Box& box);

    engine::Scene& scene_;
    MenuStyle style_;
};

}  // namespace content
