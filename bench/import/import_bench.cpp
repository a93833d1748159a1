// The import of a breeder's file of 20,000 birds, written as a spreadsheet
// program writes one: a CSV file in Windows-1252 with ";" and quoted notes, and
// the same rows as an .xlsx workbook with shared strings and dates stored as
// numbers under a date style. Most birds have parents, found in the file (on a
// later row) or among the 5,000 birds of the register; a few rows are refused (a
// ring already registered, a date that is none, and the young of such rows).
// The target is 2 s for reading and checking together. The import itself writes
// the ready rows into a register of those 5,000 birds, as the birds page does:
// the check against the register and the writing in one unit of work, the
// target 5 s.
#include <benchmark/benchmark.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "domain/collections/collection_service.h"
#include "domain/import/bird_file.h"
#include "domain/import/bird_import_service.h"
#include "domain/import/import_check.h"
#include "store/database.h"
#include "store/repositories/bird_repository.h"
#include "support/demo_database.h"
#include "util/progress.h"

namespace plumaris::bird_import {

namespace {

namespace fs = std::filesystem;

constexpr int ROWS = 20000;
constexpr int REGISTERED = 5000;

const std::vector<std::string> HEADER = {
    "Anilha",        "Nome",         "Sexo",   "Data de nascimento", "Mutação", "Portador de",
    "Gaiola",        "Origem",       "Estado", "Data de compra",     "Preço",   "Observações",
    "Anilha do pai", "Anilha da mãe"};

const char* const NAMES[] = {"Açor", "Pérola", "Zé", "Estrela", "Canela", "Ópalo", "Sol", "Lua"};
const char* const MUTATIONS[] = {"Ágata", "Isabel", "Lutino", "Canela", "Opala", "Verde"};

std::string ring(int i) {
    return "PT-" + std::to_string(2020 + i % 5) + "-" + std::to_string(100000 + i);
}

std::string registered_ring(int i) {
    return "REG-" + std::to_string(i);
}

struct BirdRow {
    std::vector<std::string> cells;
    int birth_serial = 0;  // 0: no date
};

// Row i: a male or a female in turn. One row in three is a founder: a bird
// bought or of unknown descent, or, one in three of them, the young of two
// registered birds. The other rows are the young of the two founders (a cock
// and a hen) of the next block of six rows but one, so the check has to put
// parents written after their young first; near the end, of registered birds.
BirdRow bird_row(int i) {
    BirdRow row;
    const bool male = i % 2 == 0;
    const int day = 1 + i % 28;
    const int month = 1 + (i / 28) % 12;
    const int year = 2015 + i % 10;
    row.birth_serial = 42005 + (i * 7) % 3600;  // 2015 on
    std::string father;
    std::string mother;
    const int block = 6 * (i / 6 + 2);
    if (i % 3 != 0 && block + 3 < ROWS) {
        father = ring(block);
        mother = ring(block + 3);
    } else if (i % 3 != 0 || i % 9 == 0) {
        father = registered_ring((i * 2) % REGISTERED);
        mother = registered_ring((i * 2 + 1) % REGISTERED);
    }
    const bool bought = i % 10 == 0;
    row.cells = {
        i % 997 == 5 ? registered_ring(i % REGISTERED) : ring(i),
        std::string(NAMES[i % 8]) + " " + std::to_string(i),
        i % 4 == 0 ? (male ? "1.0" : "0.1") : (male ? "Macho" : "Fêmea"),
        i % 1999 == 7
            ? "31/02/2024"
            : (day < 10 ? "0" : "") + std::to_string(day) + "/" + (month < 10 ? "0" : "") +
                  std::to_string(month) + "/" + std::to_string(year),
        MUTATIONS[i % 6],
        i % 5 == 0 ? "canela" : "",
        "G-" + std::to_string(i % 120),
        bought ? "Comprada" : "Criação própria",
        "Ativa",
        bought ? "15/03/2025" : "",
        bought ? "25,50" : "",
        i % 7 == 0 ? "Anilhada tarde; \"olho\" vermelho\nver com o veterinário" : "",
        father,
        mother,
    };
    return row;
}

std::string quoted(const std::string& field) {
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
        return field;
    }
    std::string out = "\"";
    for (char c : field) {
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

// UTF-8 to Windows-1252 for the Latin-1 letters the rows hold.
std::string to_windows_1252(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size()) {
            out += static_cast<char>(0xC0 + (static_cast<unsigned char>(text[++i]) - 0x80));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string xml_text(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string column_name(std::size_t column) {
    std::string letters;
    for (++column; column > 0; column = (column - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return letters;
}

void write_csv(const fs::path& path) {
    std::string text;
    for (std::size_t c = 0; c < HEADER.size(); ++c) {
        text += (c ? ";" : "") + quoted(HEADER[c]);
    }
    text += "\r\n";
    for (int i = 0; i < ROWS; ++i) {
        const BirdRow row = bird_row(i);
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            text += (c ? ";" : "") + quoted(row.cells[c]);
        }
        text += "\r\n";
    }
    std::ofstream(path, std::ios::binary) << to_windows_1252(text);
}

// A package written part by part; libzip reads the parts when it closes.
class Package {
  public:
    explicit Package(const fs::path& path) {
        int error = 0;
        archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive_) {
            throw std::runtime_error("zip_open");
        }
    }
    ~Package() {
        if (archive_) {
            zip_discard(archive_);
        }
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    void add(const std::string& name, std::string data) {
        parts_.push_back(std::make_unique<std::string>(std::move(data)));
        zip_source_t* source =
            zip_source_buffer(archive_, parts_.back()->data(), parts_.back()->size(), 0);
        if (!source || zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            throw std::runtime_error("zip_file_add");
        }
    }
    void close() {
        if (zip_close(archive_) != 0) {
            throw std::runtime_error("zip_close");
        }
        archive_ = nullptr;
    }

  private:
    zip_t* archive_ = nullptr;
    std::vector<std::unique_ptr<std::string>> parts_;
};

// Strings go to the shared table, as Excel writes them; the birth date is a
// number under the built-in date format 14.
void write_xlsx(const fs::path& path) {
    std::vector<std::string> shared;
    auto string_cell = [&](const std::string& ref, const std::string& text) {
        shared.push_back(text);
        return "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(shared.size() - 1) + "</v></c>";
    };
    std::string sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\">";
    for (std::size_t c = 0; c < HEADER.size(); ++c) {
        sheet += string_cell(column_name(c) + "1", HEADER[c]);
    }
    sheet += "</row>";
    for (int i = 0; i < ROWS; ++i) {
        const BirdRow row = bird_row(i);
        const std::string r = std::to_string(i + 2);
        sheet += "<row r=\"" + r + "\">";
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const std::string ref = column_name(c) + r;
            if (c == 3 && row.cells[c] != "31/02/2024") {
                sheet += "<c r=\"" + ref + "\" s=\"1\"><v>" + std::to_string(row.birth_serial) +
                         "</v></c>";
            } else if (!row.cells[c].empty()) {
                sheet += string_cell(ref, row.cells[c]);
            }
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    std::string strings =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const auto& text : shared) {
        strings += "<si><t xml:space=\"preserve\">" + xml_text(text) + "</t></si>";
    }
    strings += "</sst>";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    Package archive(path);
    archive.add("[Content_Types].xml",
                "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/"
                "2006/content-types\"/>");
    archive.add("_rels/.rels",
                "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/"
                "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" +
                    rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    archive.add("xl/workbook.xml",
                "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/"
                "spreadsheetml/2006/main\" xmlns:r=\"" +
                    rel.substr(0, rel.size() - 1) +
                    "\"><sheets><sheet name=\"Aves\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                    "</workbook>");
    archive.add("xl/_rels/workbook.xml.rels",
                "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/"
                "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" +
                    rel +
                    "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
                    "Type=\"" +
                    rel +
                    "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" "
                    "Type=\"" +
                    rel + "styles\" Target=\"styles.xml\"/></Relationships>");
    archive.add("xl/styles.xml",
                "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/"
                "spreadsheetml/2006/main\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/>"
                "<xf numFmtId=\"14\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>");
    archive.add("xl/worksheets/sheet1.xml", std::move(sheet));
    archive.add("xl/sharedStrings.xml", std::move(strings));
    archive.close();
}

class BenchRegister : public ImportRegister {
  public:
    std::vector<RegisteredBird> species_birds() override {
        std::vector<RegisteredBird> birds;
        birds.reserve(REGISTERED);
        for (int i = 0; i < REGISTERED; ++i) {
            birds.push_back({i + 1, registered_ring(i), i % 2 == 0 ? "M" : "F"});
        }
        return birds;
    }
    std::vector<std::string> other_species_rings() override {
        std::vector<std::string> rings;
        rings.reserve(REGISTERED);
        for (int i = 0; i < REGISTERED; ++i) {
            rings.push_back("OUTRA-" + std::to_string(i));
        }
        return rings;
    }
};

// The two files, written once into a folder of their own.
struct Files {
    Files() {
        folder = bench::bench_temp_dir("import");
        write_csv(csv());
        write_xlsx(xlsx());
    }
    ~Files() { fs::remove_all(folder); }
    fs::path csv() const { return folder / "aves.csv"; }
    fs::path xlsx() const { return folder / "aves.xlsx"; }
    fs::path folder;
};

const Files& files() {
    static const Files written;
    return written;
}

void count(benchmark::State& state, const ImportCheck& result) {
    state.counters["ready"] = static_cast<double>(result.ready.size());
    state.counters["refused"] = static_cast<double>(result.refused.size());
}

void read_and_check(benchmark::State& state, const fs::path& path) {
    BenchRegister stored;
    Progress progress([](double, const std::string&) {});
    ImportCheck result;
    for (auto _ : state) {
        const BirdFile file = read_bird_file(path);
        result = check_import(file.table, guess_mapping(file.table.header), stored, &progress);
        benchmark::DoNotOptimize(result);
    }
    count(state, result);
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}

void BM_ReadAndCheckCsv(benchmark::State& state) {
    read_and_check(state, files().csv());
}

void BM_ReadAndCheckXlsx(benchmark::State& state) {
    read_and_check(state, files().xlsx());
}

void BM_ReadCsv(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(read_bird_file(files().csv()));
    }
}

void BM_ReadXlsx(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(read_bird_file(files().xlsx()));
    }
}

void BM_Check(benchmark::State& state) {
    const BirdFile file = read_bird_file(files().csv());
    const ColumnMapping mapping = guess_mapping(file.table.header);
    BenchRegister stored;
    ImportCheck result;
    for (auto _ : state) {
        result = check_import(file.table, mapping, stored);
        benchmark::DoNotOptimize(result);
    }
    count(state, result);
}

// A register of one species holding the REGISTERED birds the file's parents
// name, written once; each run imports into a fresh copy of it.
struct Register {
    Register() {
        folder = bench::bench_temp_dir("import_register");
        auto context = build_context(base());
        context->set_current_collection(
            context->collection_service().create_collection("Canários").id);
        std::vector<BatchBird> birds;
        for (int i = 0; i < REGISTERED; ++i) {
            Bird bird;
            bird.collection_id = context->current_collection_id();
            bird.ring_number = registered_ring(i);
            bird.sex = i % 2 == 0 ? "M" : "F";
            bird.status = "Ativa";
            birds.push_back({std::move(bird), {}, {}, {}, {}});
        }
        BirdRepository(context->db()).create_many(birds);
    }
    ~Register() { fs::remove_all(folder); }
    fs::path base() const { return folder / "base.db"; }
    fs::path copy() const { return folder / "copy.db"; }
    fs::path folder;
};

void BM_CheckAndImportIntoRegister(benchmark::State& state) {
    static const Register stored;
    const BirdFile file = read_bird_file(files().csv());
    const ColumnMapping mapping = guess_mapping(file.table.header);
    Progress progress([](double, const std::string&) {});
    std::size_t imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(stored.base(), stored.copy(), fs::copy_options::overwrite_existing);
        auto context = build_context(stored.copy(), FileCheck::left_to_caller);
        state.ResumeTiming();
        const ImportCheck check = context->bird_import().check(file.table, mapping, &progress);
        imported = context->bird_import().import_birds(check, &progress);
        state.PauseTiming();
        context.reset();
        fs::remove(stored.copy());
        state.ResumeTiming();
    }
    state.counters["imported"] = static_cast<double>(imported);
}

}  // namespace

}  // namespace plumaris::bird_import

BENCHMARK(plumaris::bird_import::BM_CheckAndImportIntoRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(plumaris::bird_import::BM_ReadAndCheckCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(plumaris::bird_import::BM_ReadAndCheckXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(plumaris::bird_import::BM_ReadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(plumaris::bird_import::BM_ReadXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(plumaris::bird_import::BM_Check)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
