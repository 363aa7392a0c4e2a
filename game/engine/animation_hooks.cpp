/*
 * Holds the one set of hooks that animated moves call, starting with one that only adds stones to
 * the board.
 */
#include "game/engine/animation_hooks.h"

namespace {
NullAnimationHooks nullHooks;
AnimationHooks* installedHooks = &nullHooks;
}  // namespace

void NullAnimationHooks::SowHook(Board& board, std::int16_t pit, std::int16_t) {
  board[pit] = static_cast<std::uint8_t>(board[pit] + 1);
}

void NullAnimationHooks::StoreHook(Board& board, std::int16_t location, std::int16_t) {
  const int store = location == kStoneInStore0 ? kStoreOfSide0 : kStoreOfSide1;
  board[store] = static_cast<std::uint8_t>(board[store] + 1);
}

AnimationHooks& CurrentAnimationHooks() { return *installedHooks; }

// Only the pointer is kept, so the hooks must stay alive until others are installed.
void SetAnimationHooks(AnimationHooks* hooks) { installedHooks = hooks ? hooks : &nullHooks; }
