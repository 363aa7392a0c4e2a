// The endgame table the Grand Master (level 5) reads: loaded from the user's data folder when that
// level is chosen or the rules change under it, built on worker threads with the progress window
// when missing, and handed to the search on the user-interface thread once complete. The other
// levels load nothing.
#pragma once

#include <string>

class EndgameDatabase;

// Follows the level and the rules: at the Grand Master, the rules' table loaded, or its build
// started (a cancelled one starts again); at another level, no table and no build.
void FollowEndgameSettings();
// Every pass of the event loop: the progress bar follows the build, and a finished build's table
// is taken into use and its window closed.
void PollEndgameTable();
// The game's system task, which the layer's modal loops also run (a dialog, an alert, a menu held
// down): the bar follows the build and a finished build's table is taken into use at once, but its
// window, at 100 %, stays until the next PollEndgameTable, since those loops do not expect a window
// to go under them. Installed with the first build.
void ServeEndgameBuild();
// The progress window's Cancel (or its close box): the build stops, nothing is saved, and the Grand
// Master plays without the table until the level or the rules are chosen again.
void CancelEndgameBuild();
// The table for the current rules, or null.
const EndgameDatabase* GameEndgameDatabase();
// Whether a build runs (tests).
bool EndgameBuildRunning();
// Stops a build and drops every table: at exit, and between tests.
void ResetEndgameTables();

// Where the tables live: the host's data folder; empty when there is none (tables are then built for
// the session only). Replaceable for tests.
using EndgameFolderSource = std::string (*)();
void SetEndgameFolderSource(EndgameFolderSource source);
