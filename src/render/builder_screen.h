// The builder's screen: the level on the field, the blinking cursor, the
// status and message lines, and the dialogs over the field.
#pragma once

#include "builder/builder.h"
#include "records/settings.h"
#include "vic/sprite_image.h"
#include "vic/vic.h"

namespace zipfoot {

// The cursor's picture for a piece or bomb tool, made once from the unit's
// own picture; the eraser's while erasing.
const SpriteImage& unit_cursor(PieceKind kind);
const SpriteImage& eraser_cursor();

// A text entry in its panel: the title, the text with the picked character,
// and how to type.
void draw_text_entry(Vic& vic, std::string_view title, const TextEntry& entry,
                     std::uint32_t frame_count);

// Nothing without a builder open.
void draw_builder(Vic& vic, const Builder* builder, const Settings& settings);

}  // namespace zipfoot
