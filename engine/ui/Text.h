#pragma once

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text in its rectangle: UTF-8 with the inline colour markup (unless rich text is off), a font
// size in canvas units per em, alignment, line breaks at '\n' and, with wrapping on, at the
// rectangle's width. Colours from the markup replace the text's colour but keep its opacity.
// A text is not a pointer target unless asked to be, so a label does not take the clicks of the
// button under it.
class Text : public Graphic {
  public:
    Text() : Graphic(false) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return font_size_; }
    // Clamped to [0, 1000].
    void SetFontSize(int size);
    FontStyle Style() const { return style_; }
    void SetStyle(FontStyle style);
    // A font of one's own instead of the game's font of the style; null goes back to that.
    void SetFont(const Font* font);
    const Font& GetFont() const;
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    bool RichText() const { return rich_text_; }
    void SetRichText(bool rich_text);
    float LineSpacing() const { return line_spacing_; }
    void SetLineSpacing(float spacing);

    // The text laid out in its rectangle as it is now, or in a box of the given size.
    const TextLayout& Layout() const;
    const TextLayout& LayoutIn(Vec2 box) const;

    void Draw(const UiPlacement& placement, const Color& tint, UiDrawList& out) const override;

  private:
    void Changed() { layout_valid_ = false; }

    std::string text_;
    int font_size_ = 32;
    FontStyle style_ = FontStyle::Regular;
    const Font* font_ = nullptr;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool rich_text_ = true;
    float line_spacing_ = 1.0f;

    mutable TextLayout layout_;
    mutable Vec2 layout_box_{0.0f};
    mutable bool layout_valid_ = false;
};

}  // namespace engine
