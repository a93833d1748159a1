#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/birds/bird_rules.h"
#include "domain/birds/bird_service.h"
#include "domain/export/export_service.h"
#include "domain/import/bird_file.h"
#include "domain/import/bird_import_service.h"
#include "domain/import/import_check.h"
#include "domain/import/repository_register.h"
#include "store/database.h"
#include "store/repositories/bird_repository.h"
#include "support/test_support.h"

// The program's own export of birds, read back: its columns map themselves and
// its birds come back whole.
namespace plumaris::bird_import {
namespace {

namespace fs = std::filesystem;
using F = BirdField;

// The rows of the file without its first column (the register's ids, which a
// new register gives anew), in one order whatever the order of the ids.
std::vector<std::vector<std::string>> without_ids(const ImportTable& table) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : table.rows) {
        rows.emplace_back(row.cells.begin() + 1, row.cells.end());
    }
    std::sort(rows.begin(), rows.end());
    rows.insert(rows.begin(), {table.header.begin() + 1, table.header.end()});
    return rows;
}

// What the bird service would store of the data: its fields as the bird rules
// read them, prices as numbers.
std::vector<std::string> stored_fields(const BirdData& data) {
    Bird bird = bird_rules::read_fields(data);
    bird_rules::check_dates_and_prices(bird, data);
    const auto money = [](const std::optional<double>& price) {
        return price ? std::to_string(*price) : std::string("-");
    };
    return {bird.name,
            bird.ring_number,
            bird.species,
            bird.mutation_visual,
            bird.mutation_genetic,
            bird.sex,
            bird.birth_date,
            bird.status,
            bird.origin,
            money(bird.purchase_price),
            bird.purchase_date,
            money(bird.sale_price),
            bird.sale_date,
            bird.cage_no,
            bird.cites_name,
            bird.notes};
}

class OwnExportTest : public testing::ContextTest {
  protected:
    OwnExportTest() : species_(add_species("Canários")) {}

    BirdService& birds() { return ctx().bird_service(); }

    void add_birds() {
        BirdData bought;
        bought.name = "Zé \"Rei\"; o Açor";
        bought.ring_number = "PT-001";
        bought.species = "Serinus canaria";
        bought.mutation_visual = "Ágata opala";
        bought.mutation_genetic = "/canela";
        bought.sex = "M";
        bought.birth_date = "2023-04-05";
        bought.origin = "Comprada";
        bought.purchase_price = "12,5";
        bought.purchase_date = "2024-01-10";
        bought.cage_no = "G-3";
        bought.cites_name = "Serinus canaria";
        bought.notes = "-cuidado\ncom a asa";
        BirdData kept;
        kept.name = "Fêmea";
        kept.ring_number = "pt-002";
        kept.sex = "F";
        kept.status = "Reservada";
        kept.origin = "Criação própria";
        kept.notes = "=1+1";
        kept.sale_price = "30";
        kept.sale_date = "2025-01-01";
        BirdData unringed;
        unringed.name = "Sem anilha";
        for (const BirdData& data : {bought, kept, unringed}) {
            birds().create_bird(data);
        }
    }

    fs::path export_to(const std::string& name) {
        const fs::path file = dir_.path() / "exportes" / name;
        if (file.extension() == ".xlsx") {
            ctx().export_service().export_birds_xlsx(file);
        } else {
            ctx().export_service().export_birds_csv(file);
        }
        return file;
    }

    std::int64_t species_;
};

TEST_F(OwnExportTest, AnExportMapsItselfAndComesBackWhole) {
    add_birds();
    const fs::path first = export_to("aves.csv");
    const BirdFile file = read_bird_file(first);
    EXPECT_EQ(file.kind, FileKind::csv);
    EXPECT_EQ(file.separator, ';');
    EXPECT_EQ(file.encoding, TextEncoding::utf8_bom);

    // Every column but the register's own id names its field.
    const ColumnMapping mapping = guess_mapping(file.table.header);
    EXPECT_EQ(
        mapping.columns,
        (std::vector<std::optional<BirdField>>{
            std::nullopt, F::name, F::ring_number, F::species, F::mutation_visual,
            F::mutation_genetic, F::sex, F::birth_date, F::status, F::origin, F::purchase_price,
            F::purchase_date, F::sale_price, F::sale_date, F::cage_no, F::cites_name, F::notes}));

    // Into the register that holds them, every ringed bird is refused.
    BirdRepository repository(ctx().db());
    RepositoryRegister stored(repository, species_);
    ImportCheck result = check_import(file.table, mapping, stored);
    ASSERT_EQ(result.refused.size(), 2u);
    // The export lists the newest bird first.
    EXPECT_EQ(result.refused[0].reason, "Já existe uma ave com a anilha pt-002.");
    EXPECT_EQ(result.refused[1].reason, "Já existe uma ave com a anilha PT-001.");

    // Into a register without them, each is ready and is written back as it was.
    for (const Bird& bird : birds().list_birds()) {
        birds().delete_bird(*bird.id);
    }
    result = check_import(file.table, mapping, stored);
    EXPECT_TRUE(result.refused.empty());
    ASSERT_EQ(result.ready.size(), 3u);
    EXPECT_EQ(ctx().bird_import().import_birds(result), 3u);
    const BirdFile again = read_bird_file(export_to("de_novo.csv"));
    EXPECT_EQ(without_ids(again.table), without_ids(file.table));
}

// The workbook export holds the same birds with numbers as numbers and dates as
// dates: it maps as the CSV file does and gives the same birds to write.
TEST_F(OwnExportTest, TheWorkbookExportGivesTheSameBirds) {
    add_birds();
    const BirdFile csv = read_bird_file(export_to("aves.csv"));
    const BirdFile workbook = read_bird_file(export_to("aves.xlsx"));
    EXPECT_EQ(workbook.kind, FileKind::workbook);
    EXPECT_EQ(workbook.table.header, csv.table.header);
    const ColumnMapping mapping = guess_mapping(workbook.table.header);
    EXPECT_EQ(mapping.columns, guess_mapping(csv.table.header).columns);

    for (const Bird& bird : birds().list_birds()) {
        birds().delete_bird(*bird.id);
    }
    BirdRepository repository(ctx().db());
    RepositoryRegister stored(repository, species_);
    const ImportCheck from_csv = check_import(csv.table, mapping, stored);
    const ImportCheck from_workbook = check_import(workbook.table, mapping, stored);
    EXPECT_TRUE(from_workbook.refused.empty());
    ASSERT_EQ(from_workbook.ready.size(), from_csv.ready.size());
    for (std::size_t i = 0; i < from_csv.ready.size(); ++i) {
        EXPECT_EQ(stored_fields(from_workbook.ready[i].data),
                  stored_fields(from_csv.ready[i].data));
    }
}

}  // namespace
}  // namespace plumaris::bird_import
