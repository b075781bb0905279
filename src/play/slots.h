// The eight hardware-style sprite slots of a level in play, rebuilt at the
// end of every step: each family fills its own, and the slot dispatcher
// (play/sprites.cpp) draws them.
//
// Who owns which slot, with d darts, n robots (dragons, gunmen) and b bullets
// of the hero's weapon; a level has only the families its sprite budget
// allows, so they never meet:
//   0            the hero
//   1 … d        the darts, in list order
//   d+1 …        hailstones, clones or movers, in list order
//   1 … b        the hero's shots (weapon levels have no darts)
//   b+1 … n+1    on the gunmen level, gunman i's bullet in slot b+1+i; so his
//                own shot is never taken for a gunman's
//   7−n          the spear (dragons), or the stray gunman
//   8−n … 7      robots that show by slot (a patrol, hunting robots),
//                dragons and gunmen: robot i in slot 8−n+i
//   8−c … 7      sparks, saucers or running bombs, c of a kind: item i in
//                slot 8−c+i
//   7            the flame of a burning floor; the bonus box (its link names
//                the slot)
//   6            the points sign, only on a level with pointed bombs (a
//                level with bomb sprites, and the bonus round, name their own
//                slot); on any other level slot 6 is its family's
#pragma once

namespace zipfoot {

struct PlayState;

// Clears slots 1-7, then lets every family of the level fill its own
// (play/families.h), in the order of the family table.
void rebuild_slots(PlayState& state);

// The points sign's slot: the one the level's settings name, on a level with
// pointed bombs.
void fill_points_slot(PlayState& state);

}  // namespace zipfoot
