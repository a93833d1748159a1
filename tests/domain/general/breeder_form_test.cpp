/*
 * Checks how the path of the breeder's declaration template is settled, first by the normalising
 * function alone and then through the breeder service and the database behind it. A path that
 * names no usable workbook gives way to the default template, and loading the form also writes
 * that default back. The tests therefore look at both the returned form and the stored row.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "domain/general/breeder_form.h"
#include "store/database.h"
#include "support/test_support.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

class BreederFormTest : public testing::ContextTest {
  protected:
    fs::path touch(const std::string& name) {
        fs::path path = dir_.path() / name;
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // its path is returned. Its content is no real workbook: only the name and existence
        // matter here.
        std::ofstream(path) << "x";
        return path;
    }
    std::string stored_template() {
        return ctx().db().get_breeder_info()["excel_template_path"].value_or("");
    }
};

TEST_F(BreederFormTest, TemplatePathNormalisation) {
    const std::string fallback = default_declaration_template().string();
    const fs::path workbook = touch("Modelo.XLSX");
    const fs::path macro = touch("modelo.xltm");
    const fs::path other = touch("lista.csv");

    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    const char* old_home = std::getenv("HOME");
    std::string saved_home = old_home ? old_home : "";
    setenv("HOME", dir_.path().c_str(), 1);

    struct Case {
        std::string typed;
        std::string expected;
    };
    // Accepted are existing .xlsx and .xltm files, whatever the case of the extension, with outer
    // blanks trimmed and "~" expanded from HOME. Another extension, a missing file, a directory
    // and an empty text each give the default.
    const Case cases[] = {
        {"  " + workbook.string() + "  ", workbook.string()},
        {macro.string(), macro.string()},
        {"~/Modelo.XLSX", workbook.string()},
        {other.string(), fallback},
        {(dir_.path() / "apagado.xlsx").string(), fallback},
        {dir_.path().string(), fallback},
        {"", fallback},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalize_template_path(c.typed), c.expected) << c.typed;
    }
    setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(BreederFormTest, LoadingStoresTheDefaultForAnEmptyOrStalePath) {
    auto first = ctx().breeder_service().load_breeder_form();
    EXPECT_EQ(first["excel_template_path"], default_declaration_template().string());
    EXPECT_EQ(stored_template(), default_declaration_template().string());
    EXPECT_EQ(first.size(), BREEDER_FIELDS.size());

    const fs::path moved = touch("Declaracao.xlsx");
    BreederForm record = first;
    record["name"] = "João Criador";
    record["excel_template_path"] = moved.string();
    // Saved directly through the database, so the next load meets a path that load itself did not
    // choose.
    ctx().db().save_breeder_info(record);
    EXPECT_EQ(ctx().breeder_service().load_breeder_form()["excel_template_path"], moved.string());

    // With its file gone the stored path is stale; loading must replace that one field and leave
    // the name alone.
    fs::remove(moved);
    auto after_move = ctx().breeder_service().load_breeder_form();
    EXPECT_EQ(after_move["excel_template_path"], default_declaration_template().string());
    EXPECT_EQ(after_move["name"], "João Criador");
    EXPECT_EQ(stored_template(), default_declaration_template().string());
    EXPECT_EQ(ctx().db().get_breeder_info()["name"].value_or(""), "João Criador");
}

}  // namespace
}  // namespace plumaris
