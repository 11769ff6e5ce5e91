/*
 * Builds menu screens as trees of scene objects, each piece hung under the parent object the
 * caller passes in. Most pieces start in Place, which turns a Box into an object with a UiRect;
 * Picture and Label add an image or a text to it, and panels, plates, buttons and rows are put
 * together from those. The style copied at construction supplies the type sizes and most of the
 * colours. The kit keeps no record of what it builds, so callers hold on to the returned
 * references. AddTopBar goes furthest: it also attaches game scripts and hands them the labels and
 * colours they work with.
 */
#include "content/ui/MenuKit.h"

#include <algorithm>

#include "content/sounds/SoundLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/menus/HUDDineroBarraSuperior.h"
#include "game/menus/LogicaBarraSuperiorMenus.h"
#include "game/names/Nombres.h"
#include "game/shell/MusicaFondo.h"
#include "game/texts/TextoBarraSuperior.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kReferenceScreen{1920.0f, 1080.0f};
// Wider screens get more room at the sides rather than smaller type.
constexpr float kMatchHeight = 1.0f;
constexpr float kBackButtonWidth = 300.0f;
// Shared by the credits text and its coin, so both move together when it changes.
constexpr float kCreditsWidth = 420.0f;

// Normal leaves the switch and shares the last return with any value outside the enum, so a colour
// comes back on every path.
Color ButtonColor(const MenuStyle& style, ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Primary:
            return style.button_primary;
        case ButtonKind::Quiet:
            return style.button_quiet;
        case ButtonKind::Normal:
            break;
    }
    return style.button;
}

}  // namespace

// The button and its face sit on this object, while the label sits on a child of it.
engine::SceneObject& MenuButton::Object() const {
    return button.Object();
}

// The scene is held by reference and must outlive the kit. The style is copied, so later changes
// to the caller's own style do not reach it.
MenuKit::MenuKit(engine::Scene& scene, const MenuStyle& style) : scene_(scene), style_(style) {}

int MenuKit::FontSize(TextRole role) const {
    switch (role) {
        case TextRole::Title:
            return style_.title_size;
        case TextRole::Heading:
            return style_.heading_size;
        case TextRole::Small:
            return style_.small_size;
        case TextRole::Button:
            return style_.button_size;
        case TextRole::Body:
            break;
    }
    return style_.body_size;
}

// Each call makes another parentless canvas, and the kit does not remember which is current; pass
// the returned root on as the parent of the screen's pieces.
SceneObject& MenuKit::Screen(const std::string& name, int sort_order) {
    SceneObject& root = scene_.CreateObject(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(kReferenceScreen);
    canvas.SetMatchWidthOrHeight(kMatchHeight);
    canvas.SetSortOrder(sort_order);
    return root;
}

// Needs a current Runtime, because the clip is loaded through its assets. Nothing is played here.
engine::AudioSource& MenuKit::AddSound(const char* name, const char* clip) {
    SceneObject& object = scene_.CreateObject(name);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(engine::Runtime::Current().GetAssets().LoadShared<engine::AudioClip>(clip));
    return source;
}

// Nothing checks for sounds made earlier, so a second call on the same scene adds a second set of
// objects.
void MenuKit::Sounds() {
    AddSound(rally::nombres::kSonidoPulsacion, kButtonClick);
    AddSound(rally::nombres::kSonidoCajero, kCashRegister);
    AddSound(rally::nombres::kSonidoMejora, kUpgradeSound);
    SceneObject& music = scene_.CreateObject("MusicaFondo");
    music.SetTag(rally::MusicaFondo::kTag);
    music.AddComponent<engine::AudioSource>();
    // The music clip goes into the script's field, not into the AudioSource added just before it,
    // which gets no clip here.
    music.AddScript<rally::MusicaFondo>().sound_clip =
        engine::Runtime::Current().GetAssets().LoadShared<engine::AudioClip>(kMenuMusic);
}

// The position is that of the piece's centre: a box of {kBottom, {0, 90}, {420, 110}} reaches from
// 35 to 145 units above the parent's bottom edge.
SceneObject& MenuKit::Place(const std::string& name, SceneObject& parent, const Box& box) {
    SceneObject& object = scene_.CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>().Place(box.anchor, box.position, box.size);
    return object;
}

SceneObject& MenuKit::Group(const std::string& name, SceneObject& parent, const Box& box) {
    return Place(name, parent, box);
}

SceneObject& MenuKit::Layer(const std::string& name, SceneObject& parent) {
    SceneObject& object = scene_.CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>().Fill();
    return object;
}

SceneObject& MenuKit::Panel(const std::string& name, SceneObject& parent, const Box& box,
                            const std::string& title, engine::Text** title_text) {
    SceneObject& panel = Place(name, parent, box);
    panel.AddComponent<engine::Image>().SetColor(style_.panel);
    // A caller that fills in the title later passes no title but a title_text pointer, and still
    // gets the header. With neither, the panel is a plain ground.
    if (!title.empty() || title_text != nullptr) {
        // The header lies inside the panel's box, so content has to start below it. A heading size
        // of 44 gives a strip 79.2 units high, centred 39.6 below the top edge.
        const float header = static_cast<float>(style_.heading_size) * 1.8f;
        Picture(name + "_Cabecera", panel, {kTop, {0.0f, -header / 2.0f}, {box.size.x, header}},
                style_.panel_header);
        // Centred on the header's lower edge, so the 4 unit line lies half on the header and half
        // on the body.
        Picture(name + "_Filo", panel, {kTop, {0.0f, -header}, {box.size.x, 4.0f}}, style_.accent);
        engine::Text& text = Label(
            name + "_Titulo", panel, {kTop, {0.0f, -header / 2.0f}, {box.size.x - 40.0f, header}},
            title, {TextRole::Heading, engine::TextAnchor::MiddleCenter, true, false});
        if (title_text != nullptr) {
            *title_text = &text;
        }
    }
    return panel;
}

engine::Text& MenuKit::Label(const std::string& name, SceneObject& parent, const Box& box,
                             const std::string& text, const TextLook& look) {
    auto& label = Place(name, parent, box).AddComponent<engine::Text>();
    label.SetFontSize(FontSize(look.role));
    label.SetAlignment(look.alignment);
    // Titles and button captions are bold whatever look.bold says; the flag matters only for the
    // other roles.
    label.SetStyle(look.bold || look.role == TextRole::Title || look.role == TextRole::Button
                       ? engine::FontStyle::Bold
                       : engine::FontStyle::Regular);
    label.SetColor(look.dim ? style_.text_dim : style_.text);
    label.SetWrap(look.wrap);
    label.SetText(text);
    return label;
}

engine::Image& MenuKit::Picture(const std::string& name, SceneObject& parent, const Box& box,
                                const Color& color) {
    auto& image = Place(name, parent, box).AddComponent<engine::Image>();
    image.SetColor(color);
    // Decorations lie on top of buttons and plates, so they must let pointers through to the piece
    // beneath.
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& MenuKit::Icon(const std::string& name, SceneObject& parent, const Box& box,
                             MenuIcon icon, const Color& color) {
    engine::Image& image = Picture(name, parent, box, color);
    image.SetTexture(MenuIconTexture(icon));
    return image;
}

engine::Image& MenuKit::Plate(const std::string& name, SceneObject& parent, const Box& box,
                              const Color& color, MenuIcon icon, float icon_share,
                              const Color& icon_color) {
    engine::Image& plate = Picture(name, parent, box, color);
    // Undoes what Picture set, since a plate has to receive the touch itself; its icon, also made
    // by Picture, stays out of the way.
    plate.SetRaycastTarget(true);
    // The smaller side keeps the icon square and inside the plate for shares up to 1: a 200 by 120
    // plate with a share of 0.6 gets a 72 unit icon.
    const float side = std::min(box.size.x, box.size.y) * icon_share;
    Icon(name + "_Icono", plate.Object(), {kCenter, {0.0f, 0.0f}, {side, side}}, icon, icon_color);
    return plate;
}

engine::KeyBinding& MenuKit::Keys(SceneObject& object, std::initializer_list<engine::Key> keys,
                                  std::initializer_list<engine::GamepadButton> buttons) {
    // Every call adds a new KeyBinding rather than extending one already on the object. Either
    // list may be empty.
    auto& binding = object.AddComponent<engine::KeyBinding>();
    for (engine::Key key : keys) {
        binding.AddKey(key);
    }
    for (engine::GamepadButton button : buttons) {
        binding.AddButton(button);
    }
    return binding;
}

engine::Image& MenuKit::Shade(const std::string& name, SceneObject& parent) {
    // Built from Layer rather than Picture, because Picture would let pointers through to the
    // screen below.
    SceneObject& object = Layer(name, parent);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(style_.shade);
    return image;
}

MenuButton MenuKit::Button(const std::string& name, SceneObject& parent, const Box& box,
                           const std::string& label, std::function<void()> on_click,
                           ButtonKind kind) {
    SceneObject& object = Place(name, parent, box);
    auto& face = object.AddComponent<engine::Image>();
    face.SetColor(ButtonColor(style_, kind));
    auto& button = object.AddComponent<engine::Button>();
    button.AddOnClick(std::move(on_click));
    // Translucent black darkens whichever face colour the kind chose. Being placed by its centre,
    // the strip sits half its height up, so it ends flush with the bottom edge.
    Picture(name + "_Filo", object,
            {kBottom, {0.0f, style_.button_edge / 2.0f}, {box.size.x, style_.button_edge}},
            {0.0f, 0.0f, 0.0f, 0.35f});
    // Taking 24 off both dimensions leaves 12 units clear on each side: a 420 by 110 button has a
    // 396 by 86 caption area.
    engine::Text& text = Label(name + "_Texto", object, {kCenter, {0.0f, 0.0f}, box.size - 24.0f},
                               label, {TextRole::Button});
    return {button, face, text};
}

MenuButton MenuKit::IconButton(const std::string& name, SceneObject& parent, const Box& box,
                               MenuIcon icon, std::function<void()> on_click, ButtonKind kind) {
    // The label is made empty and still returned. It starts centred where the icon is, so a caller
    // that sets a caption has to place it too.
    MenuButton made = Button(name, parent, box, {}, std::move(on_click), kind);
    const float side = std::min(box.size.x, box.size.y) * 0.6f;
    Icon(name + "_Icono", made.Object(), {kCenter, {0.0f, 0.0f}, {side, side}}, icon, style_.text);
    return made;
}

ListRow MenuKit::Row(const std::string& name, SceneObject& parent, const Box& box,
                     const std::vector<float>& columns, const std::vector<std::string>& texts,
                     int index) {
    SceneObject& row = Place(name, parent, box);
    auto& background = row.AddComponent<engine::Image>();
    background.SetColor(index % 2 == 0 ? style_.row : style_.row_alternate);
    background.SetRaycastTarget(false);
    ListRow made{row, background, {}};
    for (size_t i = 0; i < columns.size(); ++i) {
        const float start = columns[i];
        // The last column runs to the row's right edge. Columns are fractions in rising order, or
        // a width would come out negative.
        const float end = i + 1 < columns.size() ? columns[i + 1] : 1.0f;
        const float width = (end - start) * box.size.x;
        // Turns a left edge into an offset from the row's centre. In a row 1000 wide with columns
        // 0, 0.5 and 0.8, cell 1 is 300 wide and its centre is 500 + 150 - 500 = 150 to the right.
        const float centre = (start * box.size.x + width / 2.0f) - box.size.x / 2.0f;
        // A column without a text gets an empty cell, and surplus texts are ignored, so cells
        // always matches columns in number. The reference keeps the temporary string alive until
        // the end of the loop body.
        const std::string& text = i < texts.size() ? texts[i] : std::string();
        made.cells.push_back(&Label(name + "_" + std::to_string(i), row,
                                    {kCenter, {centre, 0.0f}, {width - 16.0f, box.size.y}}, text,
                                    {TextRole::Body, engine::TextAnchor::MiddleLeft}));
    }
    return made;
}

TopBar MenuKit::AddTopBar(SceneObject& canvas) {
    const float height = style_.top_bar_height;
    SceneObject& bar = scene_.CreateObject("BarraSuperior", &canvas);
    auto& rect = bar.AddComponent<engine::UiRect>();
    // Anchored to both top corners with no extra width, the bar follows the canvas's width; the
    // pivot on its top edge makes it hang down from there.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    bar.AddComponent<engine::Image>().SetColor(style_.top_bar);
    // A Box has a fixed size and cannot stretch with the bar, so the line is made 4000 units long
    // to span wide canvases as well.
    Picture("BarraSuperior_Filo", bar, {kBottom, {0.0f, 2.0f}, {4000.0f, 4.0f}}, style_.accent);

    // Created before the back button because the button's click handler captures it by reference.
    // Both live under the bar.
    auto& logic = bar.AddScript<rally::LogicaBarraSuperiorMenus>();
    auto& texts = bar.AddScript<rally::TextoBarraSuperior>();
    // With a margin of 40 the centre lies at 40 + 150 = 190, which puts the button's left edge
    // exactly one margin in.
    MenuButton back = Button(
        "BotonAtras", bar,
        {kLeft,
         {style_.margin + kBackButtonWidth / 2.0f, 0.0f},
         {kBackButtonWidth, height - 28.0f}},
        {}, [&logic] { logic.CodigoBotonMenuPrincipal(); }, ButtonKind::Quiet);
    back.Object()
        .AddComponent<engine::KeyBinding>()
        .AddKey(engine::Key::Escape)
        .AddButton(engine::GamepadButton::B);
    Icon("BotonAtras_Icono", back.Object(), {kLeft, {44.0f, 0.0f}, {44.0f, 44.0f}},
         MenuIcon::ArrowLeft, style_.text);
    // Moves the caption right of centre to make room for the arrow, which covers 22 to 66 units
    // from the button's left edge.
    back.label.Object().GetComponent<engine::UiRect>()->SetAnchoredPosition({28.0f, 0.0f});

    engine::Text& title = Label("TituloBarraSuperior", bar,
                                {kCenter, {0.0f, 0.0f}, {1000.0f, height}}, {}, {TextRole::Title});
    // With a margin of 40 the credits text covers 460 to 40 units from the right edge. The coin's
    // centre is at 490, so its right side ends 4 units before the text.
    Icon("IconoCreditos", bar,
         {kRight, {-style_.margin - kCreditsWidth - 30.0f, 0.0f}, {52.0f, 52.0f}}, MenuIcon::Coin,
         style_.accent);
    engine::Text& credits =
        Label("TextoCreditos", bar,
              {kRight, {-style_.margin - kCreditsWidth / 2.0f, 0.0f}, {kCreditsWidth, height}}, {},
              {TextRole::Heading, engine::TextAnchor::MiddleLeft, true});
    auto& money = bar.AddScript<rally::HUDDineroBarraSuperior>();
    money.texto_creditos = &credits;
    money.color_normal = style_.text;
    money.color_numeros_rojos = style_.negative;
    // The title and back caption were created empty; this script receives pointers to them, so
    // both labels must last as long as it uses them.
    texts.texto_titulo_barra_superior = &title;
    texts.texto_boton_atras = &back.label;
    return {bar, title, back, credits, logic, money, texts};
}

}  // namespace content
