// The collision phase: harm by the table, contacts for the families, and the
// terrain under hailstones, birds and a dropped piece.
#include "play/collisions.h"

#include "base/random.h"
#include "play/darts.h"
#include "play/play_state.h"
#include "play/sprites.h"

namespace zipfoot {
namespace {

// Among movers the lowest index is kept, among running bombs the highest. A spark of index 32 or
// more is not recorded, since only 32 bits exist.
void note_contact(Contacts& contacts, const PlaySprite& sprite) {
    switch (sprite.family) {
        case SpriteFamily::Mover:
            if (!contacts.mover || sprite.index < *contacts.mover) contacts.mover = sprite.index;
            break;
        case SpriteFamily::RunningBomb:
            if (!contacts.running_bomb || sprite.index > *contacts.running_bomb) {
                contacts.running_bomb = sprite.index;
            }
            break;
        case SpriteFamily::Spark:
            if (sprite.index < 32) contacts.sparks |= std::uint32_t{1} << sprite.index;
            break;
        case SpriteFamily::HuntingRobot: contacts.hunting_robot = true; break;
        default: break;
    }
}

// Contacts that some family acts on, whatever the harm.
bool noted(SpriteFamily family) {
    return family == SpriteFamily::Mover || family == SpriteFamily::RunningBomb ||
           family == SpriteFamily::Spark || family == SpriteFamily::HuntingRobot;
}

// Every flag is cleared first, so a hailstone, bird or dropped piece missing from this frame's
// sprite list counts as untouched. Bird flags are set only while the level's fliers are roosting.
// Indexes beyond the hazard lists are skipped.
void test_terrain(PlayState& state, const SpriteList& sprites) {
    Hazards& h = state.hazards;
    for (Hailstone& stone : h.hail.list) stone.touched = false;
    for (Flier& flier : h.fliers.list) flier.blocked = false;
    h.dropped.touched = false;
    const bool birds = state.level.def.fliers &&
                       std::holds_alternative<flier::Roosting>(state.level.def.fliers->set.state);
    for (const PlaySprite& s : sprites) {
        switch (s.family) {
            case SpriteFamily::Hailstone:
                if (s.index < h.hail.list.size()) {
                    h.hail.list[s.index].touched =
                        touches_terrain(*s.image, s.x, s.y, state.terrain.map);
                }
                break;
            case SpriteFamily::Bird:
                if (birds && s.index < h.fliers.list.size()) {
                    h.fliers.list[s.index].blocked =
                        touches_terrain(*s.image, s.x, s.y, state.terrain.map);
                }
                break;
            case SpriteFamily::DroppedPiece:
                h.dropped.touched = touches_terrain(*s.image, s.x, s.y, state.terrain.map);
                break;
            default: break;
        }
    }
}

}  // namespace

// The sums are widened to 64 bits so that adding a row or column cannot overflow. Rows outside the
// terrain are skipped, only non-zero pixels are tested, and the first hit returns.
bool touches_terrain(const SpriteImage& image, std::int32_t x, std::int32_t y,
                     const TerrainMap& map) {
    for (unsigned row = 0; row < image.height; ++row) {
        const std::int64_t ty = std::int64_t{y} + row;
        if (ty < 0 || ty >= TERRAIN_HEIGHT) continue;
        for (unsigned column = 0; column < image.width; ++column) {
            if (image.at(column, row) == 0) continue;
            if (map.cell_or_empty(std::int64_t{x} + column, ty) != terrain::Empty) return true;
        }
    }
    return false;
}

// The terrain flags are updated before the hero is looked up, so they stay current even while his
// pose has no picture. A sprite that neither harms nor is noted skips the pixel test.
Contacts collide(PlayState& state, PlayEvents& events) {
    Contacts contacts;
    const SpriteList sprites = play_sprites(state);
    test_terrain(state, sprites);
    const PlaySprite* hero = hero_sprite(sprites);
    if (hero == nullptr) return contacts;  // a pose without a picture is never hit
    const bool blocks = state.level.blocks != 0;
    bool tripped = false;
    for (const PlaySprite& other : sprites) {
        if (&other == hero) continue;
        const Harm harm = harm_of(other.family, blocks);
        if (harm == Harm::Nothing && !noted(other.family)) continue;
        if (!SpriteImage::collides(*hero->image, hero->x, hero->y, *other.image, other.x,
                                   other.y)) {
            continue;
        }
        // Contact is noted before the harm is acted on, so a noted family is reported even when it
        // also kills or trips.
        note_contact(contacts, other);
        switch (harm) {
            case Harm::Kills:
                // A dying hero is not killed again, so a second killer on the same frame adds no
                // second death.
                if (!hero_dying(state.hero)) kill_hero(state.hero, events);
                break;
            case Harm::Trips: tripped = true; break;
            // The families that freeze, carry or are caught act on the contacts.
            case Harm::Freezes:
            case Harm::Carries:
            case Harm::IsCaught:
            case Harm::Nothing: break;
        }
    }
    // A trip throws him about on his next step; it is decided afresh on
    // every frame of contact.
    if (tripped && !hero_dying(state.hero)) {
        // The generator advances once per frame however many sprites trip him, and the forced
        // controls last one step.
        state.forced_input = trip_controls(lfsr_advance(state.lfsr));
        state.forced_steps = 1;
        events.push(EventCode::BlockEvent);
    }
    return contacts;
}

}  // namespace zipfoot
