// Writes the default one-bird sheet template, assets/templates/Ficha_de_Ave.xlsx.
// Run it by hand after changing the layout and commit the file it writes:
//   plumaris_bird_sheet_template assets/templates/Ficha_de_Ave.xlsx
// The program fills the cells of its active sheet listed in BIRD_SHEET_CELLS of
// src/domain/export/export_spreadsheets.cpp (B2 to B7 for the breeder, B10 to B16
// for the bird), each beside its label, so those cells must stay where they
// are and must not lie inside merged cells other than as their first cell.
#include <xlsxwriter.h>

#include <cstdio>

namespace {

constexpr int LAST_COLUMN = 5;  // F

struct Formats {
    lxw_format* title;
    lxw_format* section;
    lxw_format* label;
    lxw_format* value;
    lxw_format* notes;
    lxw_format* footer;
};

lxw_format* base_format(lxw_workbook* book, double size = 10) {
    lxw_format* f = workbook_add_format(book);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, size);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    return f;
}

Formats make_formats(lxw_workbook* book) {
    Formats f{};
    f.title = base_format(book, 14);
    format_set_bold(f.title);
    format_set_align(f.title, LXW_ALIGN_CENTER);

    f.section = base_format(book, 10);
    format_set_bold(f.section);
    format_set_bg_color(f.section, 0xDDE8DA);
    format_set_bottom(f.section, LXW_BORDER_THIN);

    f.label = base_format(book);
    format_set_bold(f.label);
    format_set_align(f.label, LXW_ALIGN_RIGHT);

    // The cells the program fills: text, with a line to write on.
    f.value = base_format(book);
    format_set_num_format(f.value, "@");
    format_set_bottom(f.value, LXW_BORDER_THIN);
    format_set_align(f.value, LXW_ALIGN_LEFT);

    f.notes = base_format(book);
    format_set_num_format(f.notes, "@");
    format_set_border(f.notes, LXW_BORDER_THIN);
    format_set_text_wrap(f.notes);
    format_set_align(f.notes, LXW_ALIGN_LEFT);
    format_set_align(f.notes, LXW_ALIGN_VERTICAL_TOP);

    f.footer = base_format(book, 8);
    format_set_italic(f.footer);
    format_set_font_color(f.footer, 0x555555);
    return f;
}

void label(lxw_worksheet* ws, const char* cell, const char* text, const Formats& f) {
    worksheet_write_string(ws, lxw_name_to_row(cell), lxw_name_to_col(cell), text, f.label);
}

// A value cell alone, or the first cell of a merged run to the right.
void value(lxw_worksheet* ws, const char* range, const Formats& f) {
    const lxw_row_t row = lxw_name_to_row(range);
    const lxw_col_t first = lxw_name_to_col(range);
    const lxw_col_t last = lxw_name_to_col_2(range);
    if (last > first) {
        worksheet_merge_range(ws, row, first, row, last, "", f.value);
    } else {
        worksheet_write_blank(ws, row, first, f.value);
    }
}

void section(lxw_worksheet* ws, int row, const char* text, const Formats& f) {
    worksheet_merge_range(ws, row, 0, row, LAST_COLUMN, text, f.section);
    worksheet_set_row(ws, row, 18, nullptr);
}

// Rows 2 to 7: the breeder.
void write_breeder(lxw_worksheet* ws, const Formats& f) {
    label(ws, "A2", "Criador:", f);
    value(ws, "B2:F2", f);
    label(ws, "A3", "NIF:", f);
    value(ws, "B3", f);
    label(ws, "C3", "BI/CC:", f);
    value(ws, "D3", f);
    label(ws, "E3", "Telefone:", f);
    value(ws, "F3", f);
    label(ws, "A4", "Morada:", f);
    value(ws, "B4:F4", f);
    label(ws, "A5", "Código postal:", f);
    value(ws, "B5", f);
    label(ws, "C5", "Localidade:", f);
    value(ws, "D5", f);
    label(ws, "E5", "Distrito:", f);
    value(ws, "F5", f);
    label(ws, "A6", "Email:", f);
    value(ws, "B6:F6", f);
    label(ws, "A7", "N.º registo CITES:", f);
    value(ws, "B7:F7", f);
}

// Rows 9 to 19: the bird.
void write_bird(lxw_worksheet* ws, const Formats& f) {
    section(ws, 8, "Dados da ave", f);
    label(ws, "A10", "Nome:", f);
    value(ws, "B10", f);
    label(ws, "C10", "Anilha:", f);
    value(ws, "D10:F10", f);
    label(ws, "A11", "Espécie:", f);
    value(ws, "B11", f);
    label(ws, "C11", "Sexo:", f);
    value(ws, "D11", f);
    label(ws, "E11", "Estado:", f);
    value(ws, "F11", f);
    label(ws, "A12", "Mutação visual:", f);
    value(ws, "B12", f);
    label(ws, "C12", "Mutação genética:", f);
    value(ws, "D12:F12", f);
    label(ws, "A13", "Nascimento:", f);
    value(ws, "B13", f);
    label(ws, "C13", "Origem:", f);
    value(ws, "D13", f);
    label(ws, "E13", "Gaiola:", f);
    value(ws, "F13", f);
    label(ws, "A14", "Preço de compra:", f);
    value(ws, "B14", f);
    label(ws, "C14", "Data de compra:", f);
    value(ws, "D14", f);
    label(ws, "E14", "Preço de venda:", f);
    value(ws, "F14", f);
    label(ws, "A15", "Data de venda:", f);
    value(ws, "B15", f);
    label(ws, "A16", "Notas:", f);
    worksheet_merge_range(ws, 15, 1, 18, LAST_COLUMN, "", f.notes);
    for (int row = 1; row <= 14; ++row) {
        if (row != 8) {  // the section keeps its own height
            worksheet_set_row(ws, row, row == 7 ? 12 : 21, nullptr);
        }
    }
    for (int row = 15; row <= 18; ++row) {
        worksheet_set_row(ws, row, 18, nullptr);
    }
}

void set_up_page(lxw_worksheet* ws) {
    worksheet_set_paper(ws, 9);  // A4
    worksheet_set_portrait(ws);
    worksheet_set_margins(ws, 0.6, 0.6, 0.7, 0.7);
    worksheet_center_horizontally(ws);
    worksheet_fit_to_pages(ws, 1, 1);
    worksheet_print_area(ws, 0, 0, 21, LAST_COLUMN);
    worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    worksheet_set_footer(ws, "&C&8Ficha da ave");
    const double widths[] = {18, 22, 17, 18, 15, 16};
    for (int column = 0; column <= LAST_COLUMN; ++column) {
        worksheet_set_column(ws, column, column, widths[column], nullptr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s FICHEIRO.xlsx\n", argv[0]);
        return 2;
    }
    lxw_workbook* book = workbook_new(argv[1]);
    if (!book) {
        std::fprintf(stderr, "não foi possível criar %s\n", argv[1]);
        return 1;
    }
    // A fixed creation time keeps the file the same from one run to the next.
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>("Ficha da ave");
    properties.subject = const_cast<char*>("Ficha de uma ave do plantel");
    properties.author = const_cast<char*>("Plumaris");
    properties.created = 1704067200;  // 2024-01-01
    workbook_set_properties(book, &properties);

    lxw_worksheet* ws = workbook_add_worksheet(book, "FICHA DA AVE");
    const Formats f = make_formats(book);
    set_up_page(ws);
    worksheet_set_row(ws, 0, 24, nullptr);
    worksheet_merge_range(ws, 0, 0, 0, LAST_COLUMN, "FICHA DA AVE", f.title);
    write_breeder(ws, f);
    write_bird(ws, f);
    worksheet_merge_range(ws, 20, 0, 20, LAST_COLUMN,
                          "Ficha preenchida pelo Plumaris a partir do registo da ave.", f.footer);

    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        std::fprintf(stderr, "erro ao escrever %s: %s\n", argv[1], lxw_strerror(error));
        return 1;
    }
    return 0;
}
