/*
 * Prepares each export test with a species, copies of the shipped templates where
 * default_template() expects them, and an opener that notes paths in opened_.
 */
#include "export_fixture.h"

#include "util/desktop.h"

namespace plumaris::testing {

namespace fs = std::filesystem;

ExportTest::ExportTest() : species_(add_species("Canários")) {
    fs::create_directories(default_template().parent_path());
    for (const char* shipped :
         {ExportService::DECLARATION_TEMPLATE, ExportService::BIRD_SHEET_TEMPLATE}) {
        fs::copy_file(fs::path(PLUMARIS_SOURCE_DIR) / "assets" / "templates" / shipped,
                      default_template().parent_path() / shipped);
    }
    desktop::set_opener([this](const fs::path& path) { opened_.push_back(path); });
}

ExportTest::~ExportTest() {
    // The opener holds this object's address, so it must be cleared before the object is gone.
    desktop::set_opener({});
}

}  // namespace plumaris::testing
