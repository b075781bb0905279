// Fixed-length game ticks on absolute deadlines, with the backlog dropped
// when the machine falls behind.
#pragma once

#include <cstdint>

namespace zipfoot {

inline constexpr std::int64_t PAL_TICK_NS = 20'000'000;
inline constexpr std::int64_t NTSC_TICK_NS = 16'666'666;

class TickSchedule {
  public:
    // At most this many ticks run in one wake.
    static constexpr int MAX_TICKS_PER_WAKE = 4;

    explicit TickSchedule(std::int64_t now_ns = 0) : next_tick_(now_ns) {}

    // The next tick is due at once.
    void restart(std::int64_t now_ns) { next_tick_ = now_ns; }

    // Runs every tick that is due at `now`, at most four; returns how many
    // ran. After the fourth, a schedule still behind moves to now + period.
    template <typename Tick>
    int run_due(std::int64_t now_ns, std::int64_t period_ns, Tick&& tick) {
        int ran = 0;
        while (now_ns >= next_tick_) {
            if (ran == MAX_TICKS_PER_WAKE) {
                next_tick_ = now_ns + period_ns;
                break;
            }
            tick();
            next_tick_ += period_ns;  // exact addition: the schedule never drifts
            ++ran;
        }
        return ran;
    }

    std::int64_t next_tick() const { return next_tick_; }

  private:
    std::int64_t next_tick_;
};

}  // namespace zipfoot
