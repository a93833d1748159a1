#pragma once

#include <filesystem>

// A power cut, as far as the database goes: what SQLite wrote but had not yet
// synced to the disk is gone. The child installs a VFS over SQLite's own that
// writes through as usual (so every reader of the process, SQLite or not, sees
// the writes, as the page cache would show them) but first notes in an undo log
// the bytes each write or truncation replaces; a sync of the file makes its
// notes void. After the child is killed, the parent undoes every note still
// standing, which leaves each database and journal file as a power cut right
// after its last sync would have left it.
namespace plumaris::fault_injection::power_loss {

// In the child, before any database is opened: makes the note-taking VFS
// SQLite's default.
void install(const std::filesystem::path& undo_log);

// From now on the syncs neither reach the disk nor void the notes: the sabotage
// of a build that stopped syncing, which the checks must catch.
void stop_syncing();

// In the parent, once the child has ended: undoes the standing notes, newest
// first, and removes the log. Returns how many writes it dropped.
int revert(const std::filesystem::path& undo_log);

}  // namespace plumaris::fault_injection::power_loss
