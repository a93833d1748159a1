#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace plumaris {
struct AppContext;
struct AppPaths;
}  // namespace plumaris

// What start-up offers when the register cannot be opened or is not there while
// its backups are: a restore without leaving the program, before any window.
// Every box goes through the Interaction.
namespace plumaris::ui {

class Interaction;

// The user closed the start-up error box: it was shown, start-up ends.
class StartupAbandoned : public std::runtime_error {
  public:
    StartupAbandoned() : std::runtime_error("Arranque interrompido no erro de arranque.") {}
};

// The database file is missing while the backups folder holds archives of a
// register with data in it (a register deleted, a disk swapped, a sync tool):
// says so and offers to restore the newest of them, to choose another, or to
// start an empty register; the archives stay either way. True when start-up goes
// on (restored, or empty by choice); false when the user closed the program.
// Without such archives nothing is asked.
bool offer_missing_register(Interaction& ui, const AppPaths& paths);

// Builds the context through `build`. When the database cannot be opened, shows
// the start-up error ("Erro ao iniciar"); when it is damaged and the backups
// folder holds archives, with "Repor backup…" beside "Fechar": the archives listed newest first
// with their dates and what they hold, the one chosen validated and restored
// (the damaged file kept as it lay in the safety archive), and the database
// opened again. Raises StartupAbandoned once the user closes the box.
std::unique_ptr<AppContext> open_register(
    Interaction& ui, const AppPaths& paths,
    const std::function<std::unique_ptr<AppContext>()>& build);

// Starts the program again (after a restore, once the window is gone and the
// locks are let go); a failure says to start it by hand.
void start_again(Interaction& ui);

}  // namespace plumaris::ui
