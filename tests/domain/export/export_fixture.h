#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "domain/birds/bird_service.h"
#include "domain/export/export_service.h"
#include "store/database.h"
#include "support/test_support.h"
#include "workbook_fixture.h"

namespace plumaris::testing {

// A production context with one current species, the shipped declaration and
// one-bird sheet templates in its program directory and a recorder in place of the desktop opener.
class ExportTest : public ContextTest {
  protected:
    ExportTest();
    ~ExportTest() override;

    ExportService& exports() { return ctx().export_service(); }
    BirdService& birds() { return ctx().bird_service(); }
    std::int64_t add_bird(const BirdData& data) { return *birds().create_bird(data).id; }
    void save_breeder(std::map<std::string, std::string> fields) {
        ctx().db().save_breeder_info(fields);
    }
    std::filesystem::path default_template() const {
        return paths_.ASSETS_DIR / "templates" / ExportService::DECLARATION_TEMPLATE;
    }
    std::filesystem::path bird_sheet_template() const {
        return paths_.ASSETS_DIR / "templates" / ExportService::BIRD_SHEET_TEMPLATE;
    }

    std::int64_t species_;
    std::vector<std::filesystem::path> opened_;
};

}  // namespace plumaris::testing
