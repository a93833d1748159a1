/*
 * Fills Excel templates with breeder and bird data and judges the saved workbooks by reading them
 * back through openpyxl, so a reader other than the exporter decides what each cell holds. A test
 * stores breeder data first, adds a bird where one is needed, calls the service and then looks up
 * cells in the JSON report. Refused exports are checked by their message and by what is left on
 * disk. The fixture's opened_ list shows what reached the desktop: a declaration is opened after
 * it is saved, a bird sheet is not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "export_fixture.h"
#include "util/desktop.h"
#include "util/errors.h"
#include "workbook_fixture.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The keys are the field names under which the service looks the values up. The nif is all digits,
// so a cell written as a number instead of text would be caught by the type check in the first
// test.
const std::map<std::string, std::string> BREEDER = {
    {"name", "Maria Silva"},        {"nif", "123456789"},           {"bi_cc", "12345678 9ZZ1"},
    {"phone", "912 345 678"},       {"address", "Rua das Aves, 1"}, {"postal_code", "4000-001"},
    {"locality", "Porto"},          {"email", "maria@example.pt"},  {"district", "Porto"},
    {"cites_number", "PT/CITES/42"}};

json report_of(const fs::path& workbook) {
    std::string raw = testing::openpyxl_report(workbook);
    try {
        return json::parse(raw);
    } catch (const std::exception&) {
        // The raw text goes into the failure message, because when it is not JSON it is the only
        // clue to what the reader ran into.
        ADD_FAILURE() << "openpyxl could not read " << workbook << ": " << raw;
        return json::object();
    }
}

// A cell the report lacks and a cell without a value both count as "". Texts come back without
// quotes, other values as their JSON form: a numeric 12.5 gives "12.5", so an expected "12.50"
// also proves that the cell holds text.
std::string value_at(const json& report, const std::string& sheet, const std::string& cell) {
    const json& cells = report["cells"][sheet];
    // The key is checked first because operator[] on a const json object must not be given an
    // absent key.
    if (!cells.contains(cell) || cells[cell]["value"].is_null()) {
        return "";
    }
    return cells[cell]["value"].is_string() ? cells[cell]["value"].get<std::string>()
                                            : cells[cell]["value"].dump();
}

class SpreadsheetExportTest : public testing::ExportTest {
  protected:
    fs::path declaration_output() const {
        return paths_.EXPORT_DIR / ExportService::DECLARATION_OUTPUT;
    }
    // The name's extension matters: a stored template is accepted or passed over by it, as the
    // .ods case below shows.
    fs::path sample(const std::string& name, const testing::Parts& parts) {
        fs::path path = dir_.path() / name;
        testing::write_package(path, parts);
        return path;
    }
    // Stores the template's path among the breeder's fields, which is where the service looks for
    // it. The rest of BREEDER is saved along with it, so call this before changing other fields,
    // not after.
    void use_template(const fs::path& path) {
        auto fields = BREEDER;
        fields["excel_template_path"] = path.string();
        save_breeder(fields);
    }
};

TEST_F(SpreadsheetExportTest, DeclarationFillsTheShippedTemplateAndOpensIt) {
    save_breeder(BREEDER);
    // Taken before the export, so that the later comparison shows the values went into a copy and
    // not into the template.
    std::string template_before = testing::read_bytes(default_template());

    fs::path saved = exports().fill_declaration_excel();

    EXPECT_EQ(saved, declaration_output());
    EXPECT_EQ(opened_, std::vector<fs::path>{saved});
    EXPECT_EQ(testing::read_bytes(default_template()), template_before);
    json report = report_of(saved);
    const std::pair<const char*, const char*> expected[] = {
        {"B5", "name"},     {"B6", "nif"},          {"D6", "bi_cc"},    {"G6", "phone"},
        {"B7", "address"},  {"C8", "postal_code"},  {"F8", "locality"}, {"B9", "email"},
        {"G9", "district"}, {"D10", "cites_number"}};
    for (const auto& [cell, field] : expected) {
        EXPECT_EQ(value_at(report, "DECLARAÇÃO", cell), BREEDER.at(field)) << cell;
        // Text type keeps values such as the nif and the phone exactly as typed.
        EXPECT_EQ(report["cells"]["DECLARAÇÃO"][cell]["type"], "s") << cell << " is text";
    }
    // The labels around the filled cells must survive the filling.
    EXPECT_EQ(value_at(report, "DECLARAÇÃO", "A5"), "Nome:");
    EXPECT_EQ(value_at(report, "DECLARAÇÃO", "A1"), "DECLARAÇÃO DE CEDÊNCIA DE AVES");
}

// Both runs write to the same fixed output name, so the second must take the place of the first.
// The name is filled in the first run and empty in the second, which tells a blanked cell from one
// that was skipped.
TEST_F(SpreadsheetExportTest, ASecondDeclarationReplacesTheFirstAndBlanksEmptyFields) {
    fs::path custom = sample("modelo.xlsm", testing::sample_macro_workbook());
    use_template(custom);
    exports().fill_declaration_excel();

    auto fields = BREEDER;
    fields["name"] = "";
    // Blanks around the stored path must not make the lookup miss the file.
    fields["excel_template_path"] = "  " + custom.string() + " ";
    save_breeder(fields);
    fs::path saved = exports().fill_declaration_excel();

    json report = report_of(saved);
    EXPECT_EQ(value_at(report, "DECLARAÇÃO", "B5"), "") << "the template's text is blanked";
    EXPECT_EQ(value_at(report, "DECLARAÇÃO", "B6"), "123456789");
    // The second sheet and its text, which no field is written to, come through from the custom
    // template.
    EXPECT_EQ(report["sheets"], (json{"DECLARAÇÃO", "Notas"}));
    EXPECT_EQ(value_at(report, "Notas", "A1"), "Canários");
    EXPECT_EQ(report["cells"]["DECLARAÇÃO"]["B5"]["bold"], true) << "the cell keeps its style";
    // One opening for each of the two runs.
    EXPECT_EQ(opened_.size(), 2u);
    // A single entry in the folder means that the first declaration was replaced under its own
    // name and that no temporary stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(paths_.EXPORT_DIR), fs::directory_iterator()),
              1);
}

// Three stored paths lead to the fallback: an empty one, one to a file that does not exist, and
// one to a real workbook under the wrong extension. The label in A5 identifies the shipped form.
TEST_F(SpreadsheetExportTest, TemplateChoiceFallsBackToTheShippedOne) {
    fs::path other_kind = dir_.path() / "modelo.ods";
    testing::write_package(other_kind, testing::sample_workbook());
    for (const std::string& stored :
         {std::string(), (dir_.path() / "falta.xlsx").string(), other_kind.string()}) {
        SCOPED_TRACE(stored);
        auto fields = BREEDER;
        fields["excel_template_path"] = stored;
        save_breeder(fields);
        fs::path saved = exports().fill_declaration_excel();
        EXPECT_EQ(value_at(report_of(saved), "DECLARAÇÃO", "A5"), "Nome:");
    }

    // The .ods path from the last round is still stored, so with the shipped template gone neither
    // choice is left and the export has to refuse.
    fs::remove(default_template());
    try {
        exports().fill_declaration_excel();
        FAIL() << "filled without a template";
    } catch (const ValidationError& e) {
        EXPECT_STREQ(e.what(), "O ficheiro Excel da declaração não foi encontrado.");
    }
}

TEST_F(SpreadsheetExportTest, ATemplateWithoutTheSheetOrNoWorkbookWritesNothing) {
    testing::Parts renamed = testing::sample_workbook();
    std::string workbook = testing::part_of(renamed, "xl/workbook.xml");
    // The length is taken from the string because it counts bytes: the name has 10 letters but 12
    // bytes in UTF-8, and a hand-written 10 would leave part of the old name behind.
    workbook.replace(workbook.find("DECLARAÇÃO"), std::string("DECLARAÇÃO").size(), "Folha1");
    testing::set_part(renamed, "xl/workbook.xml", workbook);
    fs::path not_a_book = dir_.path() / "texto.xlsx";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // export reads the file.
    std::ofstream(not_a_book) << "não sou um livro";

    const std::pair<fs::path, std::string> cases[] = {
        {sample("sem_folha.xlsx", renamed),
         "A folha DECLARAÇÃO não existe no livro Excel selecionado."},
        {not_a_book, "O ficheiro texto.xlsx não é um livro Excel válido"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path.filename());
        use_template(path);
        try {
            exports().fill_declaration_excel();
            ADD_FAILURE() << "filled";
        } catch (const ValidationError& e) {
            // Only the beginning is compared, which leaves room for a reason after it.
            EXPECT_THAT(e.what(), ::testing::StartsWith(message));
        }
        EXPECT_FALSE(fs::exists(declaration_output()));
        EXPECT_TRUE(opened_.empty());
    }
}

// The file is saved first; the failure to open it is raised with its path, so
// the caller can say both.
TEST_F(SpreadsheetExportTest, AFailureToOpenTheDeclarationIsRaisedAfterTheSave) {
    // Two ways to fail: an opener that throws, and an empty one that cannot be called. Both must
    // surface as the same OpenError, without the inner text "sem visualizador".
    for (const desktop::Opener& opener :
         {desktop::Opener([](const fs::path&) { throw std::runtime_error("sem visualizador"); }),
          desktop::Opener()}) {
        desktop::set_opener(opener);
        // Removes the file of the round before; otherwise the existence check at the end could
        // pass without a save in this round.
        fs::remove(declaration_output());
        try {
            exports().fill_declaration_excel();
            ADD_FAILURE() << "opened";
        } catch (const desktop::OpenError& e) {
            EXPECT_EQ(e.path(), declaration_output());
            EXPECT_EQ(std::string(e.what()), "Não foi possível abrir " +
                                                 declaration_output().string() +
                                                 " com a aplicação predefinida.");
        }
        EXPECT_TRUE(fs::exists(declaration_output()));
    }
}

TEST_F(SpreadsheetExportTest, BirdSheetFindsTheRingInAnySpeciesAndFillsTheActiveSheet) {
    BirdData data;
    data.name = "Azulão";
    data.ring_number = "PT-AB-12";
    data.species = "Cyanoloxia brissonii";
    data.sex = "M";
    data.origin = "Comprada";
    data.purchase_price = "12.5";
    data.purchase_date = "2024-03-01";
    data.notes = "linha 1\nlinha 2";
    add_bird(data);
    add_species("Periquitos");  // the bird's species is no longer current
    save_breeder(BREEDER);
    const fs::path model = sample("modelo.xlsx", testing::sample_workbook());

    // The folder "fichas" does not exist yet, so the export has to create it.
    fs::path output = dir_.path() / "fichas" / "ave.xlsx";
    // The ring is stored as "PT-AB-12" and asked for in lower case with blanks around it: the
    // search trims and ignores case.
    EXPECT_EQ(exports().export_bird_template_by_ring("  pt-ab-12 ", output, model), output);

    json report = report_of(output);
    // The values go to the sheet the workbook marks as active, here "Notas", and not to the one
    // named DECLARAÇÃO, which the declaration uses.
    EXPECT_EQ(report["active"], "Notas");
    EXPECT_EQ(value_at(report, "Notas", "B2"), "Maria Silva");
    EXPECT_EQ(value_at(report, "Notas", "F5"), "Porto");
    EXPECT_EQ(value_at(report, "Notas", "B10"), "Azulão");
    EXPECT_EQ(value_at(report, "Notas", "D10"), "PT-AB-12");
    EXPECT_EQ(value_at(report, "Notas", "D11"), "M");
    // The price was given as "12.5" and is written as money with two decimals.
    EXPECT_EQ(value_at(report, "Notas", "B14"), "12.50");
    // The bird has no sale price, so the cell stays empty instead of showing a zero.
    EXPECT_EQ(value_at(report, "Notas", "F14"), "");
    EXPECT_EQ(value_at(report, "Notas", "B16"), "linha 1\nlinha 2");
    EXPECT_EQ(value_at(report, "DECLARAÇÃO", "B5"), "Escreva aqui") << "other sheets untouched";
    EXPECT_TRUE(opened_.empty()) << "the sheet is not opened";
}

TEST_F(SpreadsheetExportTest, BirdSheetRefusals) {
    BirdData data;
    data.name = "Verde";
    data.ring_number = "X1";
    add_bird(data);
    fs::path model = sample("modelo.xlsx", testing::sample_workbook());
    testing::Parts merging = testing::sample_workbook();
    std::string notes = testing::part_of(merging, "xl/worksheets/sheet2.xml");
    // 12 is the length of "</sheetData>". The merged ranges have to follow that tag, as the sheet
    // format fixes the order of its elements. A10:B10 hides B10, since a merged range shows only
    // its top left cell; D10:F10 leaves D10 visible, so the expected message names B10 alone.
    notes.replace(notes.find("</sheetData>"), 12,
                  "</sheetData><mergeCells count=\"2\"><mergeCell ref=\"A10:B10\"/>"
                  "<mergeCell ref=\"D10:F10\"/></mergeCells>");
    testing::set_part(merging, "xl/worksheets/sheet2.xml", notes);
    const fs::path merged = sample("unidas.xlsx", merging);
    fs::path output = dir_.path() / "ave.xlsx";
    save_breeder(BREEDER);

    struct Case {
        std::string ring;
        // Without a value, the export uses the shipped bird sheet template.
        std::optional<fs::path> model;
        std::string message;
    };
    const Case cases[] = {
        {"   ", model, "Indica a anilha da ave a exportar."},
        {"X1", dir_.path() / "falta.xlsx",
         "Seleciona primeiro o ficheiro modelo Excel na página Dados."},
        {" Y9 ", model, "Ave com anilha Y9 não encontrada."},
        // The declaration's form hides the sheet's cells in its merged cells.
        {"X1", default_template(),
         "O livro Declaracao_de_Cedencia.xlsx não serve de modelo da ficha da ave: as células "
         "B2, B4, D5, F5, B10, B12, D12, D13, F13 e B16 da folha DECLARAÇÃO estão dentro de "
         "células unidas, e o que lá se escrevesse não se veria."},
        // One cell hidden is enough: merged with the label beside it.
        {"X1", merged,
         "O livro unidas.xlsx não serve de modelo da ficha da ave: a célula B10 da folha Notas "
         "está dentro de células unidas, e o que lá se escrevesse não se veria."},
        // Without the shipped template and none given.
        {"X1", std::nullopt, "O ficheiro modelo da ficha da ave não foi encontrado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        if (!c.model) {
            // Only the last case has no model, so removing the shipped template here does not
            // disturb the others.
            fs::remove(bird_sheet_template());
        }
        try {
            exports().export_bird_template_by_ring(c.ring, output, c.model);
            ADD_FAILURE() << "exported";
        } catch (const ValidationError& e) {
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
        // All cases share one output path, so a file written by any of them would show up here.
        EXPECT_FALSE(fs::exists(output));
    }
}

// The sheet's own template, shipped and used when none is given: each value
// stands beside the label that names it, read back by another reader.
TEST_F(SpreadsheetExportTest, TheBirdSheetHasATemplateOfItsOwnWithEachValueBesideItsLabel) {
    // Nearly every field gets a distinct value, so that a value in the wrong cell is noticed. Sale
    // price and sale date are left out on purpose: F14 and B15 must come out empty beside their
    // labels.
    BirdData data;
    data.name = "Azulão";
    data.ring_number = "PT-AB-12";
    data.species = "Cyanoloxia brissonii";
    data.mutation_visual = "Pérola";
    data.mutation_genetic = "Canela/Pérola";
    data.sex = "M";
    data.birth_date = "2023-04-02";
    data.origin = "Comprada";
    data.purchase_price = "12.5";
    data.purchase_date = "2024-03-01";
    data.cage_no = "G7";
    data.notes = "linha 1\nlinha 2";
    add_bird(data);
    save_breeder(BREEDER);
    const std::string shipped = testing::read_bytes(bird_sheet_template());

    const fs::path output = dir_.path() / "ficha.xlsx";
    // No model is passed, which selects the shipped template.
    EXPECT_EQ(exports().export_bird_template_by_ring("pt-ab-12", output), output);

    const json report = report_of(output);
    ASSERT_EQ(report["sheets"], json::array({"FICHA DA AVE"}));
    // Pairs a label's cell with its value's cell, so a template whose layout shifts fails even if
    // the values are written where they always were.
    struct Field {
        const char* label_cell;
        const char* label;
        const char* value_cell;
        const char* value;
    };
    const Field fields[] = {
        {"A2", "Criador:", "B2", "Maria Silva"},
        {"A3", "NIF:", "B3", "123456789"},
        {"C3", "BI/CC:", "D3", "12345678 9ZZ1"},
        {"E3", "Telefone:", "F3", "912 345 678"},
        {"A4", "Morada:", "B4", "Rua das Aves, 1"},
        {"A5", "Código postal:", "B5", "4000-001"},
        {"C5", "Localidade:", "D5", "Porto"},
        {"E5", "Distrito:", "F5", "Porto"},
        {"A6", "Email:", "B6", "maria@example.pt"},
        {"A7", "N.º registo CITES:", "B7", "PT/CITES/42"},
        {"A10", "Nome:", "B10", "Azulão"},
        {"C10", "Anilha:", "D10", "PT-AB-12"},
        {"A11", "Espécie:", "B11", "Cyanoloxia brissonii"},
        {"C11", "Sexo:", "D11", "M"},
        {"E11", "Estado:", "F11", "Ativa"},
        {"A12", "Mutação visual:", "B12", "Pérola"},
        {"C12", "Mutação genética:", "D12", "Canela/Pérola"},
        {"A13", "Nascimento:", "B13", "2023-04-02"},
        {"C13", "Origem:", "D13", "Comprada"},
        {"E13", "Gaiola:", "F13", "G7"},
        {"A14", "Preço de compra:", "B14", "12.50"},
        {"C14", "Data de compra:", "D14", "2024-03-01"},
        {"E14", "Preço de venda:", "F14", ""},
        {"A15", "Data de venda:", "B15", ""},
        {"A16", "Notas:", "B16", "linha 1\nlinha 2"},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(value_at(report, "FICHA DA AVE", f.label_cell), f.label) << f.label_cell;
        EXPECT_EQ(value_at(report, "FICHA DA AVE", f.value_cell), f.value) << f.value_cell;
    }
    EXPECT_EQ(testing::read_bytes(bird_sheet_template()), shipped) << "the template is unchanged";
}

TEST_F(SpreadsheetExportTest, TheBirdSheetNeverReplacesItsOwnTemplate) {
    BirdData data;
    data.ring_number = "X1";
    add_bird(data);
    fs::path model = sample("modelo.xlsx", testing::sample_workbook());
    const std::string before = testing::read_bytes(model);
    save_breeder(BREEDER);
    try {
        // The "." makes the path's text differ from the model's while it names the same file, so
        // comparing the two as plain strings would miss the clash.
        exports().export_bird_template_by_ring("X1", dir_.path() / "." / "modelo.xlsx", model);
        ADD_FAILURE() << "exported";
    } catch (const ValidationError& e) {
        EXPECT_STREQ(e.what(),
                     "O ficheiro modelo.xlsx é o próprio modelo e não pode ser substituído pela "
                     "ficha.");
    }
    // The refusal has to come before anything is written.
    EXPECT_EQ(testing::read_bytes(model), before);
}

// Breeder data stored before the page refused such text: the declaration stays
// a workbook a strict reader opens, and replaces the earlier one only as such.
TEST_F(SpreadsheetExportTest, BreederTextThatXmlCannotHoldStillGivesAReadableDeclaration) {
    auto fields = BREEDER;
    // Three kinds of trouble: U+FFFF and the control character 1, neither of which XML 1.0 allows,
    // and a lone lead byte that is not valid UTF-8.
    fields["name"] = "Maria\xEF\xBF\xBF\x01 \xC3";
    save_breeder(fields);
    fs::path saved = exports().fill_declaration_excel();
    // The two forbidden characters come back as _xFFFF_ and _x0001_, the escape form used in Excel
    // files. The broken byte has no character to name and becomes U+FFFD, the replacement
    // character.
    EXPECT_EQ(value_at(report_of(saved), "DECLARAÇÃO", "B5"), "Maria_xFFFF__x0001_ \xEF\xBF\xBD");
}

}  // namespace
}  // namespace plumaris
