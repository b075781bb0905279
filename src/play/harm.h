// What touching a sprite does to the hero, family by family: the one table
// the collision phase reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zipfoot {

// Every kind of sprite a level in play shows. The drawing layers tag each
// sprite with its family; nothing else about harm is decided there.
enum class SpriteFamily : std::uint8_t {
    Hero,
    Dart,
    FallingBomb,
    Hailstone,
    Bat,
    Bird,
    Flame,         // of a burning floor
    DroppedPiece,  // a walkway piece falling from a defused bomb
    Robot,         // plain, patrol and barrel robots
    HuntingRobot,
    Dragon,
    Gunman,  // the gunmen and the stray one below them
    GunmanBullet,
    Clone,
    Saucer,          // flying
    BreakingSaucer,  // shot down, falling to pieces
    Spark,
    Mover,
    RunningBomb,
    HeroShot,
    Spear,
    BombSprite,
    PointsSign,
    CarriedPiece,
    BonusBox,  // taken by touch in the bombs' phase of the step, not here
};

inline constexpr std::size_t SPRITE_FAMILIES = 25;

enum class Harm : std::uint8_t {
    Nothing,
    Kills,
    Trips,     // throws him about on his next step instead of killing him
    Freezes,   // he stands frozen for a while
    Carries,   // he rides it
    IsCaught,  // he catches it
};

struct HarmRule {
    SpriteFamily family;
    Harm harm;             // on an ordinary level
    Harm on_blocks_level;  // on a level where darts are blocks
};

// clang-format off
inline constexpr std::array<HarmRule, SPRITE_FAMILIES> HARM_RULES = {{
    // family                       ordinary level     level with blocks
    {SpriteFamily::Hero,            Harm::Nothing,     Harm::Nothing},
    {SpriteFamily::Dart,            Harm::Kills,       Harm::Trips},
    {SpriteFamily::FallingBomb,     Harm::Kills,       Harm::Kills},
    {SpriteFamily::Hailstone,       Harm::Kills,       Harm::Kills},
    {SpriteFamily::Bat,             Harm::Kills,       Harm::Kills},  // hanging or woken
    {SpriteFamily::Bird,            Harm::Kills,       Harm::Kills},
    {SpriteFamily::Flame,           Harm::Kills,       Harm::Kills},
    {SpriteFamily::DroppedPiece,    Harm::Kills,       Harm::Kills},
    {SpriteFamily::Robot,           Harm::Kills,       Harm::Kills},
    {SpriteFamily::HuntingRobot,    Harm::Kills,       Harm::Kills},
    {SpriteFamily::Dragon,          Harm::Kills,       Harm::Kills},
    {SpriteFamily::Gunman,          Harm::Kills,       Harm::Kills},
    {SpriteFamily::GunmanBullet,    Harm::Kills,       Harm::Kills},
    {SpriteFamily::Clone,           Harm::Kills,       Harm::Kills},
    {SpriteFamily::Saucer,          Harm::Kills,       Harm::Kills},
    {SpriteFamily::BreakingSaucer,  Harm::Nothing,     Harm::Nothing},
    {SpriteFamily::Spark,           Harm::Freezes,     Harm::Freezes},
    {SpriteFamily::Mover,           Harm::Carries,     Harm::Carries},
    {SpriteFamily::RunningBomb,     Harm::IsCaught,    Harm::IsCaught},
    {SpriteFamily::HeroShot,        Harm::Nothing,     Harm::Nothing},
    {SpriteFamily::Spear,           Harm::Nothing,     Harm::Nothing},
    {SpriteFamily::BombSprite,      Harm::Nothing,     Harm::Nothing},
    {SpriteFamily::PointsSign,      Harm::Nothing,     Harm::Nothing},
    {SpriteFamily::CarriedPiece,    Harm::Nothing,     Harm::Nothing},
    {SpriteFamily::BonusBox,        Harm::Nothing,     Harm::Nothing},
}};
// clang-format on

constexpr bool rules_in_family_order() {
    for (std::size_t i = 0; i < HARM_RULES.size(); ++i) {
        if (static_cast<std::size_t>(HARM_RULES[i].family) != i) return false;
    }
    return true;
}
static_assert(rules_in_family_order(), "one rule per family, in the order of SpriteFamily");

constexpr Harm harm_of(SpriteFamily family, bool blocks_level) {
    const HarmRule& rule = HARM_RULES[static_cast<std::size_t>(family)];
    return blocks_level ? rule.on_blocks_level : rule.harm;
}

}  // namespace zipfoot
