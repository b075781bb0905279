// A custom level as its ".zipfoot" file holds it: the record, the exact text
// the writer makes, the reader with its messages, and the playable level
// made from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "level/level_def.h"
#include "level/level_entry.h"

namespace zipfoot {

enum class Scenery : std::uint8_t { Normal, Dark, Vanishing };

// One unit of walkway, ladder or rope.
struct LevelPiece {
    std::int32_t x = 0;
    std::int32_t y = 0;
    PieceKind kind = PieceKind::Walkway;  // Walkway, Ladder, UpRope or DownRope
    friend bool operator==(const LevelPiece&, const LevelPiece&) = default;
};

inline constexpr std::size_t MAX_PIECES = 512;
inline constexpr std::size_t MAX_BOMBS = 32;
inline constexpr std::size_t MAX_FLIERS = 6;

struct LevelFile {
    std::string id;      // 8 characters of 0-9 and a-f
    std::string name;    // at most 20 characters; may be empty
    std::string author;  // at most 3 characters; may be empty
    bool beaten = false;
    std::uint8_t darts = 0;
    bool blocks = false;  // the darts are blocks, which trip the hero
    std::uint8_t falling = 0;
    std::uint8_t hail = 0;
    Scenery scenery = Scenery::Normal;
    bool burning = false;
    bool birds = false;  // the fliers are birds, else bats
    std::uint32_t bonus = 0;
    std::array<std::uint8_t, 3> colors{};  // walkways, ladders, border
    std::uint8_t background = 0;
    std::uint8_t bombcolor = 8;
    std::uint8_t uprope = 0;
    std::uint8_t downrope = 0;
    std::uint8_t fallingcolor = 2;
    std::uint8_t batcolor = 12;
    std::uint8_t birdcolor = 5;
    std::optional<Point> start;
    std::vector<LevelPiece> pieces;
    std::vector<Point> bombs;
    std::vector<Point> fliers;
    friend bool operator==(const LevelFile&, const LevelFile&) = default;
};

inline constexpr std::string_view LEVEL_HEADER = "zipfoot-level 1";
inline constexpr std::string_view LEVEL_EXTENSION = "zipfoot";

// A new level's values: bonus 2000, colours 13, 14 and 2 with ropes to
// match, nothing placed and no start.
LevelFile new_level(std::string id, std::string author);

// The file's words for the piece kinds: "walkway", "ladder", "uprope",
// "downrope".
std::string_view piece_word(PieceKind kind);

// The whole file text, one line feed after every line.
std::string write_level(const LevelFile& level);

// Parses the text and runs the level checks; the first fault's message,
// after "LINE n: " when the fault is on a line of its own. A byte-order mark
// in front and spaces or tabs at the ends of lines are passed over.
std::variant<LevelFile, std::string> read_level(std::string_view text);

// The level widened for play: the record of a level table row, sharing the
// file record so that a level finished in play can be marked beaten.
LevelEntry make_playable_level(const LevelFile& level);

// "UNTITLED" for a level without a name.
std::string shown_name(const LevelFile& level);

}  // namespace zipfoot
