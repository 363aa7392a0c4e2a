// Undo move and Redo move on the live board: the human's last move goes back together with the
// replies that followed it, shown at once; redo plays them again with the hand and the sounds.
// Single games only, and only while the human is to move: a match game must stay fair.
#pragma once

bool UndoAvailable();
bool RedoAvailable();
// Each does nothing when not available.
void UndoHumanMove();
void RedoHumanMove();
