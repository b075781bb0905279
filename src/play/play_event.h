// What a play step reports: events packed into 64-bit values, and the small
// fixed list one step returns.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zipfoot {

// The numbers are what the game flow and the sound layer key on.
enum class EventCode : std::uint8_t {
    BombDefused = 0,
    Jump = 1,
    Land = 2,
    HeroDies = 3,
    DeathTumble = 4,
    LevelWon = 5,
    Step = 6,
    ClimbStep = 7,
    StartFall = 8,
    DartAppears = 9,
    BlockEvent = 10,
    DartLaunched = 11,
    DeathBounce = 12,
    DeathOver = 13,
    RobotWalks = 14,
    RobotStep = 15,
    BarrelThrown = 16,
    HuntTurn = 17,  // u8: a pitch
    FallingBomb = 18,
    FallingBombBursts = 19,
    BatTurns = 20,
    BirdFlap = 21,
    BirdSwoop = 22,
    GunFires = 23,
    SaucerShot = 24,
    SaucerFalls = 25,
    BonusPoints = 26,  // u32: the bomb's points
    PiecePlaced = 27,
    PieceDropped = 28,
    FloorBurns = 29,
    BombLeavesPlace = 30,
    BombTakesPlace = 31,
    RunningBombCaught = 32,
    HailBounce = 33,
    SpearThrown = 34,
    DragonHit = 35,
    SparkTick = 36,
    GunmanFires = 37,
    GunmanHit = 38,
    BonusRoundStarts = 39,
};

// One past the last event code: a table kept per event has this many rows.
inline constexpr std::size_t EVENT_CODE_COUNT =
    static_cast<std::size_t>(EventCode::BonusRoundStarts) + 1;

// The code in the low byte, a u8 parameter in the second, a u32 parameter in
// the high half.
class PlayEvent {
  public:
    constexpr PlayEvent() = default;
    constexpr explicit PlayEvent(std::uint64_t packed) : value_(packed) {}
    constexpr PlayEvent(EventCode code, std::uint8_t byte = 0, std::uint32_t word = 0)
        : value_(std::uint64_t{static_cast<std::uint8_t>(code)} | std::uint64_t{byte} << 8 |
                 std::uint64_t{word} << 32) {}

    constexpr EventCode code() const { return static_cast<EventCode>(value_ & 0xFF); }
    constexpr std::uint8_t byte() const { return static_cast<std::uint8_t>(value_ >> 8); }
    constexpr std::uint32_t word() const { return static_cast<std::uint32_t>(value_ >> 32); }
    constexpr std::uint64_t packed() const { return value_; }

    friend constexpr bool operator==(const PlayEvent&, const PlayEvent&) = default;

  private:
    std::uint64_t value_ = 0;
};

// The events of one step, in the order they happened. Held inline so a step
// never allocates; a step raises far fewer than it holds.
class PlayEvents {
  public:
    static constexpr std::size_t CAPACITY = 96;

    void push(PlayEvent event);
    void push(EventCode code, std::uint8_t byte = 0, std::uint32_t word = 0) {
        push(PlayEvent(code, byte, word));
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const PlayEvent& operator[](std::size_t i) const { return events_[i]; }
    const PlayEvent* begin() const { return events_.data(); }
    const PlayEvent* end() const { return events_.data() + size_; }
    bool contains(EventCode code) const;
    std::size_t count(EventCode code) const;
    void clear() { size_ = 0; }

  private:
    std::array<PlayEvent, CAPACITY> events_{};
    std::size_t size_ = 0;
};

}  // namespace zipfoot
