#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace plumaris {
struct AppContext;
}

// The units of work that move whole files, each returning its key for the
// report (protocol.h): an older register migrated, "Criar backup agora", the
// newest archive restored into a second register, the birds exported as CSV.
namespace plumaris::fault_injection {

class MaintenanceUnits {
  public:
    using Say = std::function<void(const std::string&)>;

    MaintenanceUnits(AppContext& context, std::filesystem::path folder, unsigned seed, Say say);

    // Writes an older register into a file of its own, says "inicio migracao
    // <file>", then opens it as the program does (the migration); key: the file.
    std::string migrate_an_older_register();
    // Key: the archive's file name.
    std::string back_up();
    // Checks the newest archive as a restore does, says "inicio reposicao <birds>
    // <pairs> <clutches>" with what it holds, then puts it in place of the second
    // register's database; key: the archive's name and the same counts.
    std::string restore_newest();
    // Key: the file's name.
    std::string export_birds();

  private:
    AppContext& context_;
    std::filesystem::path folder_;
    unsigned seed_;
    Say say_;
    int migrations_ = 0;
};

}  // namespace plumaris::fault_injection
