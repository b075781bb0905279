// The prover: a search over the hero's real movement that finds, for a level,
// an order of defusals that clears it from the start, with the hazards off.
//
// The search moves a bare hero with the play step's own movement, probes and
// touch test over the terrain as the play step leaves it frame by frame (the
// change clock, dropped pieces, movers), and replays every leg it finds
// through the real play step before it builds on it: a proof is a list of
// controls that clears the level in the game itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "level/level_entry.h"
#include "play/controls.h"
#include "play/play_state.h"

namespace zipfoot {

// What a proof shows for a level, beyond clearing it with the hazards off.
enum class ProofKind : std::uint8_t {
    Cleared,      // every bomb the level needs defused, the level won
    Places,       // running bombs: every bomb place reached and its bomb taken
    AfterStairs,  // dragons: with every stair built, the bomb reached and the level won
};

struct Defusal {
    std::uint32_t bomb = 0;
    std::uint32_t tick = 0;  // the tick of the route it came on, from 1
    friend bool operator==(const Defusal&, const Defusal&) = default;
};

struct Proof {
    std::string name;
    ProofKind kind = ProofKind::Cleared;
    bool cleared = false;
    std::vector<Defusal> order;            // in the order found
    std::vector<Controls> controls;        // one per tick of the game-speed clock
    std::vector<Point> trail;              // the hero's sprite position after each tick
    std::uint32_t ticks = 0;               // the route's length, to the level won
    std::vector<std::uint32_t> unreached;  // bombs no route reached, when not cleared
    std::uint32_t worlds = 0;              // search nodes between defusals
    std::uint64_t hero_states = 0;         // hero states visited, summed over the searches
    std::string message;                   // why it failed, naming the level and the bombs
};

// The game's default speed: a tick every third frame.
inline constexpr std::uint8_t PROOF_SPEED = 30;

struct ProverLimits {
    std::uint32_t worlds = 400;           // defusal orders tried before giving up
    std::uint64_t hero_states = 8000000;  // and hero states visited in all
    std::uint8_t speed = PROOF_SPEED;     // tenths, a multiple of 10: frames a tick
    bool jumps = true;                    // off: only routes that never press jump
};

// The level made ready for a proof: compiled, its hazards, darts and foes
// switched off, running bombs turned into plain bombs on their places, and a
// dragon level's stairs built. Nothing, or the compiler's message.
struct ProofLevel {
    CompiledLevel level;
    ProofKind kind = ProofKind::Cleared;
    // A dragon level's stairs built before the start, in the order play
    // builds them; none: every one.
    std::optional<std::uint8_t> stairs;
};
std::variant<ProofLevel, std::string> proof_level(const LevelEntry& entry);
ProofLevel proof_level(CompiledLevel compiled);

// Searches for a route that clears the level.
Proof prove(const LevelEntry& entry, const ProverLimits& limits = {});
Proof prove(const ProofLevel& level, const ProverLimits& limits = {});

// The world a proof starts from: the level at its start, god mode on, its
// stairs built.
PlayState proof_world(const ProofLevel& level);

// Where the hero can go from where he stands, the world going on as it does
// with him elsewhere, and the bombs he can touch on the way (a touch ends a
// way: nothing is defused): the prover's own search between two defusals.
struct Reach {
    std::vector<Hero> heroes;          // every state visited, the start first
    std::vector<std::uint32_t> bombs;  // touched, in the order first found
};
Reach reach(const PlayState& world, bool jumps = true, std::uint8_t speed = PROOF_SPEED);

// Plays the controls, one a tick, through the real play step on the proof's
// level from the start; true when the level is won on the last.
bool replay_wins(const LevelEntry& entry, const std::vector<Controls>& controls,
                 std::uint8_t speed = PROOF_SPEED);
bool replay_wins(const ProofLevel& level, const std::vector<Controls>& controls,
                 std::uint8_t speed = PROOF_SPEED);

// One row of the prover's table: name, ticks and the order of defusals.
std::string proof_row(const Proof& proof);

}  // namespace zipfoot
