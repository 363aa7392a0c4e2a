#include "shell/idle_wait.h"

#include <atomic>
#include <thread>

#include "graphics/drawing_bracket.h"
#include "platform/host.h"
#include "platform/ticks.h"

namespace {

// A caller away from the event calls for this long was working, not polling.
constexpr std::uint64_t kWorkingMilliseconds = 2;
// The first empty polls after work that do not wait: a loop that draws and then asks twice
// (GetNextEvent and Button) is still working.
constexpr int kPollsFreeAfterWork = 2;

struct IdleState {
  bool seen = false;  // an empty poll was seen before
  int idlePolls = 0;  // empty polls in a row with no work before them
  std::uint64_t lastPollEnd = 0;
  std::uint32_t drawingsAtLastPoll = 0;
  bool justWaited = false;  // an explicit wait ended the caller's last pass
};

IdleState gIdle;
// The thread that waits (the user-interface thread), known from its first wait.
std::atomic<std::thread::id> gWaitingThread{};
// Set once a wake went to the host and no wait has consumed it yet, so that a thread posting
// many events asks the host once.
std::atomic<bool> gWakeSent{false};

void BlockInHost(std::uint32_t ms) {
  gWaitingThread.store(std::this_thread::get_id());
  // A wake sent before this point stays pending in the host and ends this wait at once.
  gWakeSent.store(false);
  theHost->waitForMessage(ms);
}

}  // namespace

void orva_attente_inactive() {
  if (!TOLKA_HOST_HAS(waitForMessage)) return;  // nothing to wait in: the caller polls as before
  std::uint64_t now = orva_millisecondes();
  bool worked =
      !gIdle.seen || completedDrawings != gIdle.drawingsAtLastPoll || now - gIdle.lastPollEnd >= kWorkingMilliseconds;
  bool waited = gIdle.justWaited;
  gIdle.justWaited = false;
  gIdle.idlePolls = worked ? 0 : gIdle.idlePolls + 1;
  if (gIdle.idlePolls >= kPollsFreeAfterWork && !waited) {
    std::int32_t next = std::int32_t(std::uint32_t(TicksFromMilliseconds(now)) + 1u);
    std::uint32_t left = MillisecondsUntilTick(now, next);
    if (left > 0) {
      BlockInHost(left);
      now = orva_millisecondes();
    }
  }
  gIdle.seen = true;
  gIdle.drawingsAtLastPoll = completedDrawings;
  gIdle.lastPollEnd = now;
}

void orva_attente_message(std::int16_t numTicks) {
  if (numTicks <= 0) return;
  if (!TOLKA_HOST_HAS(waitForMessage)) {
    orva_attente(numTicks);
    return;
  }
  std::uint64_t now = orva_millisecondes();
  std::int32_t target = std::int32_t(std::uint32_t(TicksFromMilliseconds(now)) + std::uint32_t(numTicks));
  std::uint32_t left = MillisecondsUntilTick(now, target);
  if (left > 0) {
    BlockInHost(left);
    now = orva_millisecondes();
  }
  // The caller's next poll follows a wait, not work: it need not wait again.
  gIdle.justWaited = true;
  gIdle.seen = true;
  gIdle.drawingsAtLastPoll = completedDrawings;
  gIdle.lastPollEnd = now;
}

void orva_reveille_attente() {
  // The waiting thread itself is not waiting while it runs this.
  if (gWaitingThread.load() == std::this_thread::get_id()) return;
  if (!TOLKA_HOST_HAS(wakeWait)) return;
  if (!gWakeSent.exchange(true)) theHost->wakeWait();
}

void ResetIdleWait() {
  gIdle = IdleState{};
  gWaitingThread.store(std::thread::id{});
  gWakeSent.store(false);
}
