// Waiting for the player without spinning: the event calls that find nothing (GetNextEvent,
// Button) block in the host until a system message arrives, the wait is woken (an event posted
// or a timer task due on another thread) or the next tick begins, whichever is first. A caller
// that works between its polls (drawing, or more than a moment away from the event calls) is not
// held up, so animations and the speed test keep their pace; only a loop that does nothing but
// poll gives the processor back, and it still sees every tick.
#pragma once

#include <cstdint>

// Called by an event call that took no message and found nothing for its caller: waits for the
// next tick (or a message) unless the caller worked since its last such call or has just waited.
void orva_attente_inactive();

// Waits until a system message arrives, the wait is woken or numTicks ticks have begun (the first
// of them at the next tick boundary). Takes no message.
void orva_attente_message(std::int16_t numTicks);

// Ends a wait in progress on the user-interface thread; any thread may call it.
void orva_reveille_attente();

// A fresh state (tests).
void ResetIdleWait();
