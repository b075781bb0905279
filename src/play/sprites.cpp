// The sprite layers of a level in play and the slot dispatcher.
#include "play/sprites.h"

#include "art/sprite_art.h"
#include "base/check.h"
#include "play/play_state.h"
#include "play/robots.h"
#include "play/sprite_point.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

using L = SpriteLayer;

// Collects PlaySprites in call order, which is the drawing order. add looks a picture up by
// catalogue index. add_image keeps only the low four colour bits (0x1B draws as 0x0B), narrows the
// index to eight bits and never marks an entry as a shadow.
struct Builder {
    const PlayState& state;
    const SpriteCatalogue& art = sprite_catalogue();
    SpriteList list{};

    void add(std::uint8_t picture, std::int32_t x, std::int32_t y, std::uint8_t colour,
             SpriteLayer layer, SpriteFamily family, std::size_t index) {
        add_image(&art[picture], x, y, colour, layer, family, index);
    }
    void add_image(const SpriteImage* image, std::int32_t x, std::int32_t y, std::uint8_t colour,
                   SpriteLayer layer, SpriteFamily family, std::size_t index) {
        list.push({image, x, y, static_cast<std::uint8_t>(colour & 0x0F), false, layer, family,
                   static_cast<std::uint8_t>(index)});
    }
    // A hero picture for a pose code; none for a code without one.
    void add_pose(std::uint8_t code, std::int32_t x, std::int32_t y, std::uint8_t colour,
                  SpriteLayer layer, SpriteFamily family, std::size_t index) {
        if (const SpriteImage* image = art.hero(code)) {
            add_image(image, x, y, colour, layer, family, index);
        }
    }
};

const LevelDef& def_of(const PlayState& state) {
    return state.level.def;
}

std::size_t robot_count(const PlayState& state) {
    return state.hazards.robots.list.size();
}

std::uint8_t robot_colour(const PlayState& state, std::size_t i) {
    // Falls back to gray for an index past the robot list.
    return i < state.hazards.robots.list.size() ? state.hazards.robots.list[i].colour
                                                : std::uint8_t{colour::Gray};
}

void flame(Builder& b) {
    const Flame& flame = b.state.hazards.flame;
    const std::optional<BurningFloors>& burning = def_of(b.state).burning;
    // Drawn only on a level with burning floors, while the flame is active and slot 7, the flame's
    // slot, is enabled. The picture counter picks one of five frames, each with its own colour
    // from the level's table.
    if (!burning || !flame.active || !b.state.slots[7].enabled) return;
    const std::uint8_t frame = flame.picture % 5;
    b.add(static_cast<std::uint8_t>(sprite::Flame + frame), flame.x, flame.y,
          burning->flame_colours[frame], L::Flame, SpriteFamily::Flame, 0);
}

void robots(Builder& b) {
    const LevelDef& def = def_of(b.state);
    if (def.foes) return;  // dragons and gunmen come through the slots
    const std::vector<Robot>& robots = b.state.hazards.robots.list;
    const std::size_t n = robots.size();
    // A level with a hunt graph has hunting robots. Hunting and patrol robots show only while
    // their slot 8 − n + k is enabled.
    const bool hunting = !def.hunt_graph.empty();
    const bool by_slot = hunting || def.patrol.has_value();
    // Patrol pictures take precedence over barrel pictures.
    const std::uint8_t base = def.patrol    ? sprite::PatrolRobot
                              : def.barrels ? sprite::BarrelRobot
                                            : sprite::Robot;
    // Robots are added last to first, so robot 0 is drawn over the others.
    for (std::size_t k = n; k-- > 0;) {
        if (by_slot) {
            const std::size_t slot = SPRITE_SLOTS - n + k;
            if (slot >= SPRITE_SLOTS || !b.state.slots[slot].enabled) continue;
        }
        const Robot& robot = robots[k];
        std::uint8_t picture;
        if (hunting) {
            picture = static_cast<std::uint8_t>(sprite::HuntingRobot + (robot.anim & 3));
        } else {
            // Pictures run front, left, right; facing is 0 none, 1 right, 2 left.
            // A barrel robot's look picks its frame.
            const int direction = robot.facing == 1 ? 2 : robot.facing == 2 ? 1 : 0;
            const std::uint8_t frame = def.barrels ? robot.look : robot.anim;
            // Each direction has two frames, so facing right with anim 3 gives base + 2·2 + 1 =
            // base + 5.
            picture = static_cast<std::uint8_t>(base + 2 * direction + (frame & 1));
        }
        b.add(picture, robot.x, robot.y, robot.colour, L::Robots,
              hunting ? SpriteFamily::HuntingRobot : SpriteFamily::Robot, k);
    }
}

void bomb_sprites(Builder& b) {
    const std::optional<BombSpriteSet>& set = def_of(b.state).bomb_sprites;
    if (!set) return;
    const std::vector<SpriteImage>& pictures = b.state.hazards.bars.pictures;
    // Bar pictures pair with the set's places by index; extras on either side are not drawn.
    const std::size_t shown = std::min(pictures.size(), set->places.size());
    for (std::size_t i = 0; i < shown; ++i) {
        b.add_image(&pictures[i], set->places[i].x, set->places[i].y, set->colour, L::BombSprites,
                    SpriteFamily::BombSprite, i);
    }
}

void movers(Builder& b) {
    const std::optional<MoverSet>& set = def_of(b.state).movers;
    if (!set) return;
    // Movers own the slots after the darts. With two darts, mover i is read from slot 3 + i, and a
    // mover whose slot would be 8 or later is not drawn.
    const std::size_t first_slot = b.state.darts.darts.size() + 1;
    for (std::size_t i = b.state.hazards.movers.size(); i-- > 0;) {
        const std::size_t slot = first_slot + i;
        if (slot >= SPRITE_SLOTS || !b.state.slots[slot].shown()) continue;
        const SpriteSlot& s = b.state.slots[slot];
        // Ladder and slab platforms have one picture each; the plain platform alternates two
        // pictures by the slot frame.
        const int picture = set->platform == 1   ? sprite::LadderPlatform
                            : set->platform == 2 ? sprite::SlabPlatform
                                                 : sprite::Platform + (s.frame & 1);
        b.add(static_cast<std::uint8_t>(picture), s.x - SPRITE_DX, s.y - SPRITE_DY, set->colour,
              L::Movers, SpriteFamily::Mover, i);
    }
}

void bonus_box(Builder& b) {
    const std::optional<BonusRoundLink>& link = def_of(b.state).bonus_round;
    // The box needs a link to a round and a box present. It is drawn at its named slot's point,
    // and only while that slot is shown.
    if (!link || link->round == nullptr || !b.state.hazards.bonus_box.box) return;
    if (link->box_slot >= SPRITE_SLOTS) return;
    const SpriteSlot& s = b.state.slots[link->box_slot];
    if (!s.shown()) return;
    b.add(sprite::BonusBox, s.x - SPRITE_DX, s.y - SPRITE_DY, b.state.hazards.bonus_box.colour,
          L::BonusBox, SpriteFamily::BonusBox, 0);
}

void dropped_piece(Builder& b) {
    const FallingPiece& piece = b.state.hazards.dropped;
    if (!piece.active) return;
    // The dropped piece takes the level's first colour.
    b.add(sprite::WalkwayUnit, piece.x, piece.y, b.state.level.colors[0], L::DroppedPiece,
          SpriteFamily::DroppedPiece, 0);
}

void fliers(Builder& b) {
    const std::optional<Fliers>& fliers = def_of(b.state).fliers;
    if (!fliers) return;
    const bool bats = std::holds_alternative<flier::Hanging>(fliers->set.state);
    const std::vector<Flier>& list = b.state.hazards.fliers.list;
    for (std::size_t i = list.size(); i-- > 0;) {
        const Flier& f = list[i];
        // Bat states 0-6 have their own pictures, and any higher state shares Bat + 7. Birds cycle
        // eight pictures by the low three bits.
        const std::uint8_t picture =
            bats ? static_cast<std::uint8_t>(f.state <= 6 ? sprite::Bat + f.state : sprite::Bat + 7)
                 : static_cast<std::uint8_t>(sprite::Bird + (f.state & 7));
        // x wraps at 512 before conversion: an x of 530 draws at 18 − 24 = −6.
        b.add(picture, (f.x & 0x1FF) - SPRITE_DX, f.y - SPRITE_DY, fliers->set.colour, L::Fliers,
              bats ? SpriteFamily::Bat : SpriteFamily::Bird, i);
    }
}

// What slot k (1-7) shows: the first rule whose family the level has decides.
// Which family owns which slot is written down in play/slots.h.
void dispatch_slot(Builder& b, std::size_t k) {
    const PlayState& state = b.state;
    const SpriteSlot& slot = state.slots[k];
    if (!slot.shown()) return;
    const LevelDef& def = def_of(state);
    const std::size_t d = state.darts.darts.size();
    const std::size_t n = robot_count(state);
    const std::int32_t x = slot.x - SPRITE_DX;
    const std::int32_t y = slot.y - SPRITE_DY;
    const std::uint8_t c = slot.frame;
    // Dots sit 6 across and 4 down from the slot's play-area point.
    auto dot = [&](std::uint8_t colour, SpriteFamily family, std::size_t index) {
        b.add(sprite::Dot, slot.x - 18, slot.y - 46, colour, L::Slots, family, index);
    };
    // With n = 3 robots, slots 5, 6 and 7 hold robots 0, 1 and 2, and on dragon and gunman levels
    // slot 4 holds the spear or the stray gunman.
    const bool robot_slot = k + n >= SPRITE_SLOTS;  // k ≥ 8 − n
    const std::size_t robot = robot_slot ? k + n - SPRITE_SLOTS : 0;

    if (!def.hunt_graph.empty()) {
        if (robot_slot) {
            b.add(static_cast<std::uint8_t>(sprite::HuntingRobot + (c & 3)), x, y,
                  robot_colour(state, robot), L::Slots, SpriteFamily::HuntingRobot, robot);
        }
        return;
    }
    // On clone levels every slot past the darts shows a white clone, numbered k − d − 1.
    if (def.clones && k > d) {
        b.add_pose(c, x, y, colour::White, L::Slots, SpriteFamily::Clone, k - d - 1);
        return;
    }
    if (def.hail) {
        // Hailstones fill as many slots after the darts as the hail count gives; on blocks levels
        // they are white.
        if (k > d && k <= d + *def.hail) {
            dot(state.level.blocks ? std::uint8_t{colour::White} : state.hazards.hail.colour,
                SpriteFamily::Hailstone, k - d - 1);
        }
        return;
    }
    if (def.foes && def.foes->kind == FoeKind::Dragons) {
        if (k + n + 1 == SPRITE_SLOTS) {  // k = 7 − n: the spear
            // Pose 23 selects the second spear picture.
            b.add(static_cast<std::uint8_t>(c == 23 ? sprite::Spear + 1 : sprite::Spear + 0), x, y,
                  colour::Red, L::Slots, SpriteFamily::Spear, 0);
        } else if (robot_slot) {
            b.add(dragon_picture(c), x, y, robot_colour(state, robot), L::Slots,
                  SpriteFamily::Dragon, robot);
        }
        return;
    }
    if (def.foes) {  // gunmen, with a stray one in the slot below theirs
        if (robot_slot) {
            b.add_pose(c, x, y, robot_colour(state, robot), L::Slots, SpriteFamily::Gunman, robot);
        } else if (k + n + 1 == SPRITE_SLOTS) {
            // The stray gunman takes gunman 0's colour and index n, one past the gunmen who own
            // slots.
            b.add_pose(c, x, y, n > 0 ? robot_colour(state, 0) : std::uint8_t{colour::Gray},
                       L::Slots, SpriteFamily::Gunman, n);
        } else if (k <= n + 1) {
            // The hero's shot first, then one bullet per gunman.
            const std::size_t shots = def.weapon ? def.weapon->bullets : 0;
            // With one hero bullet and two gunmen, slot 1 is the hero's shot and slots 2 and 3 are
            // bullets 0 and 1. Slot 5 is the stray, checked first, and slot 4 draws nothing.
            if (k - 1 < shots) {
                dot(colour::White, SpriteFamily::HeroShot, k - 1);
            } else {
                dot(colour::White, SpriteFamily::GunmanBullet, k - 1 - shots);
            }
        }
        return;
    }
    // On other weapon levels, slots 1 up to the bullet count are shots. Any later slot still goes
    // on to the sparks and saucers rules.
    if (def.weapon && k - 1 < def.weapon->bullets) {
        dot(colour::White, SpriteFamily::HeroShot, k - 1);
        return;
    }
    if (def.sparks) {
        const std::size_t count = def.sparks->count;
        // Sparks take the last count slots: with three sparks, slots 5 to 7 hold sparks 0 to 2,
        // all in the cycling colour.
        if (k + count >= SPRITE_SLOTS) {
            b.add(static_cast<std::uint8_t>(sprite::Spark + (c & 3)), x, y, cycling_colour(state),
                  L::Slots, SpriteFamily::Spark, k + count - SPRITE_SLOTS);
        }
        return;
    }
    if (def.saucers) {
        const std::size_t count = def.saucers->count;
        if (k + count >= SPRITE_SLOTS) {
            const std::size_t i = k + count - SPRITE_SLOTS;
            const std::vector<Saucer>& saucers = state.hazards.saucers;
            // The colour is read from the saucer itself, so a falling saucer's cycling colour
            // shows. Frames 4-7 are the falling pictures and get the breaking family.
            const std::uint8_t colour =
                i < saucers.size() ? saucers[i].colour : def.saucers->colour;
            const std::uint8_t frame = c & 7;
            b.add(static_cast<std::uint8_t>(sprite::Saucer + frame), x, y, colour, L::Slots,
                  frame < 4 ? SpriteFamily::Saucer : SpriteFamily::BreakingSaucer, i);
        }
        return;
    }
}

void falling_bombs(Builder& b) {
    const std::vector<FallingBomb>& bombs = b.state.hazards.falling_bombs;
    for (std::size_t i = bombs.size(); i-- > 0;) {
        const FallingBomb& bomb = bombs[i];
        if (!bomb.active) continue;
        // Frames 0-3 are falling pictures. From 4 on, the burst's four pictures repeat by the low
        // two bits.
        const int picture = bomb.frame < 4 ? sprite::FallingBomb + bomb.frame
                                           : sprite::FallingBombBurst + (bomb.frame & 3);
        b.add(static_cast<std::uint8_t>(picture), bomb.x, bomb.y, bomb.colour, L::FallingBombs,
              SpriteFamily::FallingBomb, i);
    }
}

void carried_piece(Builder& b) {
    if (!b.state.carrying) return;
    // Held over his head.
    b.add(sprite::LadderUnit, b.state.hero.x - 4, b.state.hero.y - 6, colour::Blue, L::CarriedPiece,
          SpriteFamily::CarriedPiece, 0);
}

void points_sign(Builder& b) {
    const PointsDisplay& popup = b.state.popup;
    // The sign is drawn at the popup's own point while it counts down and its slot is enabled.
    if (popup.countdown == 0 || popup.slot >= SPRITE_SLOTS) return;
    if (!b.state.slots[popup.slot].enabled) return;
    b.add(sprite::PointsSign, popup.x, popup.y, popup.colour, L::PointsSign,
          SpriteFamily::PointsSign, 0);
}

void running_bombs(Builder& b) {
    const std::optional<RunningBombs>& set = def_of(b.state).running_bombs;
    if (!set) return;
    const std::vector<RunningBomb>& bombs = b.state.hazards.running_bombs.list;
    const std::size_t n = bombs.size();
    // Every running bomb uses the cross picture, and its size sets the on-field test below.
    const SpriteImage& picture = b.art[sprite::Cross];
    for (std::size_t i = 0; i < n; ++i) {
        const RunningBomb& bomb = bombs[i];
        const std::size_t slot = SPRITE_SLOTS - n + i;
        // Only bombs in state 1 are drawn, each while its slot 8 − n + i is enabled; an x of 504
        // or more is skipped.
        if (bomb.state != 1 || slot >= SPRITE_SLOTS || !b.state.slots[slot].enabled) continue;
        if (bomb.x >= 504) continue;
        const std::int32_t x = bomb.x - SPRITE_DX;
        const std::int32_t y = bomb.y - SPRITE_DY;
        // A bomb is kept when any part of its picture overlaps the 320 by 184 field: one at sprite
        // x 330 lands at play x 306 and is kept.
        const bool on_field = x < 320 && x + static_cast<std::int32_t>(picture.width) > 0 &&
                              y < 184 && y + static_cast<std::int32_t>(picture.height) > 0;
        if (!on_field) continue;
        b.add(sprite::Cross, x, y, set->colour, L::RunningBombs, SpriteFamily::RunningBomb, i);
    }
}

void darts(Builder& b) {
    const bool blocks = b.state.level.blocks != 0;
    const std::vector<Dart>& darts = b.state.darts.darts;
    for (std::size_t i = darts.size(); i-- > 0;) {
        if (darts[i].state == DartState::Idle) continue;
        const DartLook look = dart_look(darts[i], blocks);
        // Darts on blocks levels take the cycling colour; on other levels they are white.
        b.add(look.picture, look.x, look.y,
              blocks ? cycling_colour(b.state) : std::uint8_t{colour::White}, L::Darts,
              SpriteFamily::Dart, i);
    }
}

void hero(Builder& b) {
    const Hero& hero = b.state.hero;
    const std::optional<std::uint8_t> code = shown_pose_code(hero);
    // With no pose code or no picture the hero gets no entry, and hero_sprite then finds none.
    if (!code) return;
    const SpriteImage* image = b.art.hero(*code);
    if (image == nullptr) return;
    // A hidden hero shows only as a black shape over the background and bombs.
    b.list.push({image, hero_drawn_x(hero), hero_drawn_y(hero),
                 static_cast<std::uint8_t>(hero.colour & 0x0F), hero.hidden, L::Hero,
                 SpriteFamily::Hero, 0});
}

}  // namespace

void SpriteList::push(const PlaySprite& sprite) {
    // More than 64 entries in one step fail the check.
    check(size_ < CAPACITY, "more play sprites than the list holds");
    sprites_[size_++] = sprite;
}

SpriteList play_sprites(const PlayState& state) {
    // The calls follow the SpriteLayer order, so the list runs bottom layer first and the hero,
    // when present, comes last.
    Builder b{state};
    flame(b);
    robots(b);
    bomb_sprites(b);
    movers(b);
    bonus_box(b);
    dropped_piece(b);
    fliers(b);
    // Slots are walked from 7 down to 1; the loop stops when k reaches 0, so slot 0 is never
    // dispatched.
    for (std::size_t k = SPRITE_SLOTS - 1; k >= 1; --k) dispatch_slot(b, k);
    falling_bombs(b);
    carried_piece(b);
    points_sign(b);
    running_bombs(b);
    darts(b);
    hero(b);
    return b.list;
}

const PlaySprite* hero_sprite(const SpriteList& sprites) {
    // Relies on play_sprites adding the hero last: an empty list, or a last entry from another
    // layer, gives null.
    if (sprites.size() == 0) return nullptr;
    const PlaySprite& last = sprites[sprites.size() - 1];
    return last.layer == SpriteLayer::Hero ? &last : nullptr;
}

}  // namespace zipfoot
