// Dragons, gunmen, their hits and the stairs.
#include "play/foes.h"

#include "art/sprite_art.h"
#include "play/play_state.h"
#include "play/robots.h"
#include "play/sprite_point.h"
#include "play/weapons.h"

namespace zipfoot {
namespace {

// False when the level has no foes at all, as well as for dragons.
bool gunmen(const LevelDef& def) {
    return def.foes && def.foes->kind == FoeKind::Gunmen;
}

// The robot goes back to the foe set's restart point and step, with no walking direction and its
// left and facing values cleared.
void send_back(Robot& robot, const FoeSet& foes) {
    robot.x = foes.restart.x;
    robot.y = foes.restart.y;
    robot.step = foes.restart_step;
    robot.dir = NO_WALK;
    robot.left = 0;
    robot.facing = 0;
}

void spear_dragons(PlayState& state, PlayEvents& events) {
    Hazards& h = state.hazards;
    // Nothing happens without a spear or while its arc is 0.
    if (!h.weapon.spear || h.weapon.spear->arc == 0) return;
    const FoeSet& foes = *state.level.def.foes;
    const SpriteImage& spear = spear_image(*h.weapon.spear);
    const SpriteCatalogue& art = sprite_catalogue();
    for (Robot& dragon : h.robots.list) {
        if (!dragon.visible) continue;
        const SpriteImage& image = art[dragon_picture(dragon_frame(dragon))];
        // The spear's shot position has the sprite offsets taken off, so it is compared in the
        // same coordinates as the dragon's x and y.
        if (!SpriteImage::collides(spear, h.weapon.spear->shot.x - SPRITE_DX,
                                   h.weapon.spear->shot.y - SPRITE_DY, image, dragon.x, dragon.y)) {
            continue;
        }
        h.weapon.spear->arc = 0;
        h.weapon.spear->shot.active = false;
        send_back(dragon, foes);
        events.push(EventCode::DragonHit);
        // A stair_every of 0 means hits never build stairs; otherwise every stair_every-th hit
        // clears the count and builds the next stair while any are left, so with 3 the third hit
        // builds stair 0 and the sixth stair 1.
        if (foes.stair_every > 0 && ++h.foes.dragon_hits >= foes.stair_every) {
            h.foes.dragon_hits = 0;
            if (h.foes.stairs_built < state.level.def.stairs.size()) {
                build_stair(state, h.foes.stairs_built);
                ++h.foes.stairs_built;
            }
        }
        // The spear is spent, so it hits at most one dragon a frame.
        return;
    }
}

void shoot_gunmen(PlayState& state, PlayEvents& events) {
    Hazards& h = state.hazards;
    const FoeSet& foes = *state.level.def.foes;
    const SpriteCatalogue& art = sprite_catalogue();
    for (Shot& shot : h.weapon.shots) {
        if (!shot.active) continue;
        for (Robot& gunman : h.robots.list) {
            // A gunman whose pose has no hero picture cannot be hit.
            const SpriteImage* image = art.hero(gunman_pose(gunman));
            if (!gunman.visible || image == nullptr ||
                !shot_touches(shot, *image, gunman.x, gunman.y)) {
                continue;
            }
            shot.active = false;
            send_back(gunman, foes);
            // Each hit moves the reference point on by one through 0 to 3 and back to 0.
            h.foes.reference_point = static_cast<std::uint8_t>((h.foes.reference_point + 1) % 4);
            events.push(EventCode::GunmanHit);
            // This shot is spent; the outer loop goes on with the next shot.
            break;
        }
    }
}

}  // namespace

void setup_foes(PlayState& state) {
    const LevelDef& def = state.level.def;
    state.hazards.foes.gunman_bullets.assign(gunmen(def) ? def.robots.size() : 0, Shot{});
    if (state.hazards.foes.reference_point >= 4) state.hazards.foes.reference_point = 0;
}

Point reference_point(const PlayState& state) {
    const std::optional<FoeSet>& foes = state.level.def.foes;
    if (!foes) return {};
    return foes->reference_points[state.hazards.foes.reference_point % 4];
}

void gunmen_shoot(PlayState& state, PlayEvents& events) {
    const LevelDef& def = state.level.def;
    if (!gunmen(def)) return;
    Hazards& h = state.hazards;
    // With no weapon in the level the bullets use a step of 6 across and 3 down.
    const Point step = def.weapon ? def.weapon->step : Point{6, 3};
    const Hero& hero = state.hero;
    const std::int32_t hero_column = (hero.x + 20) >> 1;
    // Bullet i belongs to robot i, and the loop stops at the shorter of the two lists.
    for (std::size_t i = 0; i < h.robots.list.size() && i < h.foes.gunman_bullets.size(); ++i) {
        const Robot& gunman = h.robots.list[i];
        Shot& bullet = h.foes.gunman_bullets[i];
        if (bullet.active || !gunman.visible) continue;
        const std::int32_t column = (gunman.x + SPRITE_DX) >> 1;
        // The rows are compared by the low byte of the gunman's sprite y against the hero's y plus
        // 52; on the same row the bullet flies across towards the hero, in the same column it
        // flies up or down towards him, and otherwise no bullet is fired.
        if (((gunman.y + SPRITE_DY) & 0xFF) == ((hero.y + 52) & 0xFF)) {
            bullet = {gunman.x + SPRITE_DX,
                      gunman.y + SPRITE_DY,
                      column < hero_column ? step.x : -step.x,
                      0,
                      true,
                      true};
        } else if (column == hero_column) {
            bullet = {gunman.x + SPRITE_DX,
                      gunman.y + SPRITE_DY,
                      0,
                      hero.y + 52 < gunman.y + SPRITE_DY ? -step.y : step.y,
                      true,
                      true};
        }
    }
    // Every bullet moves, the new ones too, and each call that reports true pushes a firing event.
    for (Shot& bullet : h.foes.gunman_bullets) {
        if (move_shot(bullet)) events.push(EventCode::GunmanFires);
    }
}

void hit_foes(PlayState& state, PlayEvents& events) {
    const std::optional<FoeSet>& foes = state.level.def.foes;
    if (!foes || death_finished(state.hero)) return;
    if (foes->kind == FoeKind::Dragons) {
        spear_dragons(state, events);
    } else {
        shoot_gunmen(state, events);
    }
}

void build_stair(PlayState& state, std::size_t n) {
    const std::vector<StairDef>& stairs = state.level.def.stairs;
    if (n >= stairs.size()) return;
    const StairDef& stair = stairs[n];
    std::vector<TerrainEdit>& log = state.terrain.log;
    // The stair's units are taken away at stair.y and drawn again 2 lower, count units of width 8,
    // before the map change is scheduled.
    log.push_back(PieceEdit{{PieceKind::NoWalkway, stair.x, stair.y, 8, 0, stair.count}});
    log.push_back(PieceEdit{{PieceKind::Walkway, stair.x, stair.y + 2, 8, 0, stair.count}});
    schedule_stair(state.changes, state.terrain.map, stair);
}

void fill_foe_slots(PlayState& state) {
    const std::vector<Shot>& bullets = state.hazards.foes.gunman_bullets;
    // Bullet slots start one past the weapon's shots, so with 2 shots the bullets take slots 3, 4
    // and on; any that would reach SPRITE_SLOTS get no slot.
    const std::size_t first = state.hazards.weapon.shots.size() + 1;
    for (std::size_t i = 0; i < bullets.size() && first + i < SPRITE_SLOTS; ++i) {
        const Shot& bullet = bullets[i];
        state.slots[first + i] = {bullet.x, bullet.y, sprite::Dot, bullet.active};
    }
}

}  // namespace zipfoot
