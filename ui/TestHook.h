#pragma once

#include <QString>

struct RunText;

// Test-only window into a run for the end-to-end test and the benchmarks. Off unless the
// program is started with "--test-hook FILE"; then it appends plain lines to FILE:
//   "text <400 characters>"                  at GO
//   "key <position> <stamp ms> <event ms>"   per correct key, written at the end of the run
//   "end <how> <total seconds>"              when the run ends
//   "idle"                                   whenever the window becomes idle
// Keys are buffered in memory so that the key path does no file work.
// With WatchSaves, also "save <file name> <step>" after each completed step of every save, and
// the program kills itself (SIGKILL) right after step number `killAt` (1-based; 0 = never), so
// that a test can prove what an interrupted save leaves behind.
namespace TestHook {
void Enable(const QString& path);
bool Enabled();
void RunTextShown(const RunText& text);
void KeyStamped(int position, double stampMs, qint64 eventMs);
void RunEnded(const QString& how, float totalSeconds);
void Idle();
void WatchSaves(int killAt);
} // namespace TestHook
