#pragma once

#include <cstddef>
#include <string>

// The sentences that tell the breeder what an import did.
namespace plumaris::bird_import {

// A count with its thousands marked as the breeder reads them in a report
// ("1,204").
std::string count_text(std::size_t count);

// "1,204 aves importadas; 3 linhas recusadas" (singular for one).
std::string import_report(std::size_t imported, std::size_t refused);

// "1,204 linhas prontas a importar; 3 linhas recusadas" (singular for one).
std::string check_report(std::size_t ready, std::size_t refused);

}  // namespace plumaris::bird_import
