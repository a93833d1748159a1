/*
 * Fills the health book of the current species and gives its first bird photos and documents. The
 * two entry points do not depend on each other: one writes treatments and quarantines straight
 * through the health service, the other builds small BMP and PDF files byte by byte in a temporary
 * folder, hands them to the bird file service and deletes the folder. Dates are counted from
 * today, so the demo looks current whenever it is made.
 */
#include "demo/demo_health.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "domain/birds/bird_file_service.h"
#include "domain/birds/bird_photos.h"
#include "domain/birds/bird_service.h"
#include "domain/health/health_service.h"
#include "store/database.h"
#include "util/clock.h"
#include "util/day.h"
#include "util/platform.h"

namespace plumaris::demo {

namespace {

namespace fs = std::filesystem;

// A negative count gives a past day: -2 is the day before yesterday.
std::string day_from_today(int days) {
    return Day::read(clock::today_iso())->plus(days)->iso();
}

// Least significant byte first, as BMP headers need whatever the machine's own order: 54 becomes
// the bytes 36 00 00 00 in hexadecimal.
void put_u32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void put_u16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// A 24-bit picture: a sky of the given tint with a round bird on a perch.
void write_picture(const fs::path& path, int red, int green, int blue) {
    constexpr int WIDTH = 320;
    constexpr int HEIGHT = 240;
    // BMP rows take a multiple of four bytes. A width of 320 needs 960, which already fits; 321
    // would need 963 and be rounded up to 964.
    const int row_bytes = (WIDTH * 3 + 3) / 4 * 4;
    std::string bmp = "BM";
    // The whole file's size: 14 bytes of file header, 40 of picture header and the pixels, here 54
    // + 960 * 240 = 230454.
    put_u32(bmp, static_cast<std::uint32_t>(54 + row_bytes * HEIGHT));
    put_u32(bmp, 0);
    // Where the pixels start. It must equal the bytes written before the pixel loop.
    put_u32(bmp, 54);
    put_u32(bmp, 40);
    put_u32(bmp, WIDTH);
    put_u32(bmp, HEIGHT);
    put_u16(bmp, 1);
    put_u16(bmp, 24);
    put_u32(bmp, 0);
    put_u32(bmp, static_cast<std::uint32_t>(row_bytes * HEIGHT));
    // Pixels per metre across and down, about 72 to the inch.
    put_u32(bmp, 2835);
    put_u32(bmp, 2835);
    put_u32(bmp, 0);
    put_u32(bmp, 0);
    for (int y = 0; y < HEIGHT; ++y) {  // bottom row first
        std::string row;
        for (int x = 0; x < WIDTH; ++x) {
            // With y counted from the bottom, the body is a circle of radius 55 around (160, 130),
            // and the head one of radius 28 around (210, 175), up and to the right.
            const int dx = x - 160;
            const int dy = y - 130;
            const bool bird = dx * dx + dy * dy < 55 * 55 ||
                              (dx - 50) * (dx - 50) + (dy - 45) * (dy - 45) < 28 * 28;
            const bool perch = y > 60 && y < 70;
            // The sky lightens upwards by at most 239 / 4 = 59, so a red or green tint above 196
            // would overflow its byte.
            const int r = bird ? 235 : perch ? 120 : red + y / 4;
            const int g = bird ? 200 : perch ? 80 : green + y / 4;
            const int b = bird ? 40 : perch ? 40 : blue;
            // BMP stores the colours of a pixel as blue, green, red.
            row += static_cast<char>(b);
            row += static_cast<char>(g);
            row += static_cast<char>(r);
        }
        row.resize(static_cast<std::size_t>(row_bytes), '\0');
        bmp += row;
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // anyone reads it.
    std::ofstream(path, std::ios::binary) << bmp;
}

// A one-page PDF with a title and a line, its cross-reference table counted.
void write_paper(const fs::path& path, const std::string& title, const std::string& line) {
    // Title and line go in as PDF literal strings without escaping, so they must hold no backslash
    // or unpaired parenthesis.
    const std::string text =
        "BT /F1 20 Tf 60 760 Td (" + title + ") Tj 0 -40 Td /F1 12 Tf (" + line + ") Tj ET";
    const std::string page =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>";
    // The position in this list gives the object's number, the first being 1. References such as
    // "3 0 R" are written by hand, so a change of order means changing them too.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page,
        "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's first byte; the first
        // is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The count includes the free entry 0 that every table starts with, so five objects give 6.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        // Each entry must be exactly 20 bytes, hence the ten padded digits and the space before
        // the line end: 9 becomes "0000000009 00000 n ".
        const std::string number = std::to_string(offset);
        pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    // Binary mode matters here: a translated line end would shift every offset counted above.
    std::ofstream(path, std::ios::binary) << pdf;
}

}  // namespace

void add_demo_health(AppContext& context) {
    const std::vector<Bird> birds = context.bird_service().list_birds();
    // The entries below use the first four birds, so a smaller species gets none at all.
    if (birds.size() < 4) {
        return;
    }
    HealthService& health = context.health_service();
    health.add_treatment({"Enrofloxacina 2,5%", "0,2 ml", "oral", day_from_today(-2), "5", "12",
                          "bird", birds[0].id, "", "Diarreia; repetir análise no fim."});
    // The treatment is tied to a cage and not to a bird, so it needs a cage number even when the
    // bird has none.
    const std::string cage = birds[1].cage_no.empty() ? std::string("G1") : birds[1].cage_no;
    health.add_treatment({"Vitaminas A + D3", "2 gotas / 100 ml", "água de bebida",
                          day_from_today(0), "7", "24", "cage", std::nullopt, cage,
                          "Antes da época de criação."});
    health.add_treatment({"Ivermectina 0,1%", "1 gota", "tópica", day_from_today(-30), "1", "24",
                          "species", std::nullopt, "", "Desparasitação de primavera."});
    // Began 26 days ago and ends in two, while the next one has just begun.
    health.add_quarantine({birds[2].id, day_from_today(-26), day_from_today(2), "compra",
                           "Comprada na feira de Santarém."});
    health.add_quarantine(
        {birds[3].id, day_from_today(-3), day_from_today(27), "exposição", "Voltou do concurso."});
}

void add_demo_bird_files(AppContext& context) {
    // Compares the folder holding the database with the one holding the photos folder; when they
    // differ, nothing is written.
    if (context.db().path().parent_path() != birds::photo_folder().parent_path()) {
        return;
    }
    const std::vector<Bird> birds = context.bird_service().list_birds();
    if (birds.empty()) {
        return;
    }
    // The random name keeps runs at the same time out of each other's files.
    const fs::path folder =
        fs::temp_directory_path() / ("plumaris_demo_" + platform::random_uuid());
    fs::create_directories(folder);
    write_picture(folder / "Ninho de primavera.bmp", 90, 140, 200);
    write_picture(folder / "Na exposição.bmp", 160, 110, 150);
    write_paper(folder / "Certificado de anilhagem.pdf", "Certificado de anilhagem",
                "Anilha " + birds[0].ring_number);
    write_paper(folder / "Fatura da compra.pdf", "Fatura", "Compra de ave");
    BirdFileService& files = context.bird_files();
    const std::int64_t bird = *birds[0].id;
    files.add_photo(bird, folder / "Ninho de primavera.bmp");
    files.add_photo(bird, folder / "Na exposição.bmp");
    files.add_document(bird, folder / "Certificado de anilhagem.pdf",
                       {"certificado", day_from_today(-200), "Federação Ornitológica"});
    files.add_document(bird, folder / "Fatura da compra.pdf", {"fatura", day_from_today(-180), ""});
    // With an error code the removal does not throw, so a leftover temporary folder cannot fail
    // the demo.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace plumaris::demo
