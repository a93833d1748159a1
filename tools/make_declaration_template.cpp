// Writes the default transfer declaration template, assets/templates/Declaracao_de_Cedencia.xlsx.
// Run it by hand after changing the layout and commit the file it writes:
//   plumaris_declaration_template assets/templates/Declaracao_de_Cedencia.xlsx
// The program fills the breeder's cells of the sheet "DECLARAÇÃO" (B5, B6, D6,
// G6, B7, C8, F8, B9, G9, D10), so those cells must stay where they are.
#include <xlsxwriter.h>

#include <cstdio>
#include <string>

namespace {

// Row and column numbers in this code count from 0, while cell names such as "B5" count rows from
// 1. Index 7 is therefore column H, and the first bird row, index 19, is row 20 in the sheet.
constexpr int LAST_COLUMN = 7;  // H
constexpr int FIRST_BIRD_ROW = 19;
constexpr int BIRD_ROWS = 10;

// The workbook owns these formats and frees them when it is closed; the pointers are good only
// until then.
struct Formats {
    lxw_format* title;
    lxw_format* subtitle;
    lxw_format* section;
    lxw_format* label;
    lxw_format* value;
    lxw_format* table_head;
    lxw_format* table_cell;
    lxw_format* table_number;
    lxw_format* paragraph;
    lxw_format* signature;
    lxw_format* note;
};

// What the formats share: Arial, centred vertically. Horizontal and vertical alignment are kept
// apart, so a later horizontal setting leaves the vertical one as it is.
lxw_format* base_format(lxw_workbook* book, double size = 10) {
    lxw_format* f = workbook_add_format(book);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, size);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    return f;
}

// Each format starts from base_format and adds its differences. The book must be open, as the
// formats are created inside it.
Formats make_formats(lxw_workbook* book) {
    Formats f{};
    f.title = base_format(book, 14);
    format_set_bold(f.title);
    format_set_align(f.title, LXW_ALIGN_CENTER);

    f.subtitle = base_format(book, 9);
    format_set_italic(f.subtitle);
    format_set_align(f.subtitle, LXW_ALIGN_CENTER);
    format_set_font_color(f.subtitle, 0x555555);

    f.section = base_format(book, 10);
    format_set_bold(f.section);
    format_set_bg_color(f.section, 0xDDE8DA);
    format_set_bottom(f.section, LXW_BORDER_THIN);

    f.label = base_format(book);
    format_set_bold(f.label);
    format_set_align(f.label, LXW_ALIGN_RIGHT);

    // The cells the breeder's data goes into: text, with a line to write on.
    f.value = base_format(book);
    // "@" marks the cell as text, so a typed number such as 0123 keeps its leading zero.
    format_set_num_format(f.value, "@");
    format_set_bottom(f.value, LXW_BORDER_THIN);
    format_set_align(f.value, LXW_ALIGN_LEFT);

    f.table_head = base_format(book, 9);
    format_set_bold(f.table_head);
    format_set_text_wrap(f.table_head);
    format_set_align(f.table_head, LXW_ALIGN_CENTER);
    format_set_bg_color(f.table_head, 0xEEEEEE);
    format_set_border(f.table_head, LXW_BORDER_THIN);

    f.table_cell = base_format(book, 9);
    // Text here too, so that ring numbers and dates stay as they are typed.
    format_set_num_format(f.table_cell, "@");
    format_set_border(f.table_cell, LXW_BORDER_THIN);

    f.table_number = base_format(book, 9);
    format_set_align(f.table_number, LXW_ALIGN_CENTER);
    format_set_border(f.table_number, LXW_BORDER_THIN);

    f.paragraph = base_format(book, 9);
    format_set_text_wrap(f.paragraph);
    // Replaces the vertical centring from base_format, so the paragraph starts at the top of its
    // merged block.
    format_set_align(f.paragraph, LXW_ALIGN_VERTICAL_TOP);
    format_set_align(f.paragraph, LXW_ALIGN_JUSTIFY);

    f.signature = base_format(book, 9);
    // The top border is the line to sign on; the caption sits right below it.
    format_set_top(f.signature, LXW_BORDER_THIN);
    format_set_align(f.signature, LXW_ALIGN_CENTER);
    format_set_align(f.signature, LXW_ALIGN_VERTICAL_TOP);

    f.note = base_format(book, 8);
    format_set_italic(f.note);
    format_set_text_wrap(f.note);
    format_set_font_color(f.note, 0x555555);
    return f;
}

// Takes a range by name: "B5:H5" becomes row 4, columns 1 to 7. The range must span at least two
// cells, since the library refuses to merge a single one. The format goes to each cell of the
// range, so with an empty text the bottom line still runs its full width.
void merge(lxw_worksheet* ws, const char* range, const char* text, lxw_format* format) {
    lxw_row_t r1, r2;
    lxw_col_t c1, c2;
    r1 = lxw_name_to_row(range);
    c1 = lxw_name_to_col(range);
    r2 = lxw_name_to_row_2(range);
    c2 = lxw_name_to_col_2(range);
    worksheet_merge_range(ws, r1, c1, r2, c2, text, format);
}

// The name is turned into indexes, so "A5" is written at row 4, column 0.
void label(lxw_worksheet* ws, const char* cell, const char* text, const Formats& f) {
    worksheet_write_string(ws, lxw_name_to_row(cell), lxw_name_to_col(cell), text, f.label);
}

// A coloured bar from A to H. The row counts from 0: section(ws, 3, ...) fills A4:H4.
void section(lxw_worksheet* ws, int row, const char* text, const Formats& f) {
    worksheet_merge_range(ws, row, 0, row, LAST_COLUMN, text, f.section);
    worksheet_set_row(ws, row, 18, nullptr);
}

// Field rows are tall enough to be written on by hand as well.
void field_rows(lxw_worksheet* ws, int first, int last) {
    for (int row = first; row <= last; ++row) {
        worksheet_set_row(ws, row, 21, nullptr);
    }
}

// Rows 4 to 10: the breeder who transfers the birds. These are the cells the
// program fills.
void write_transferor(lxw_worksheet* ws, const Formats& f) {
    // Index 3 is row 4 in the sheet and the field rows 4 to 9 are rows 5 to 10; the names below
    // must fall within them to get the taller height.
    section(ws, 3, "1. Identificação do cedente (criador)", f);
    field_rows(ws, 4, 9);
    label(ws, "A5", "Nome:", f);
    merge(ws, "B5:H5", "", f.value);
    label(ws, "A6", "NIF:", f);
    // B6 is one cell and cannot go through merge(). Writing a blank with the format gives it the
    // same line as the merged fields.
    worksheet_write_blank(ws, 5, 1, f.value);
    label(ws, "C6", "BI/CC:", f);
    merge(ws, "D6:E6", "", f.value);
    label(ws, "F6", "Telefone:", f);
    merge(ws, "G6:H6", "", f.value);
    label(ws, "A7", "Morada:", f);
    merge(ws, "B7:H7", "", f.value);
    // This label is too long for column A alone, so it takes two columns and its field starts at
    // C.
    merge(ws, "A8:B8", "Código postal:", f.label);
    merge(ws, "C8:D8", "", f.value);
    label(ws, "E8", "Localidade:", f);
    merge(ws, "F8:H8", "", f.value);
    label(ws, "A9", "Email:", f);
    merge(ws, "B9:E9", "", f.value);
    label(ws, "F9", "Distrito:", f);
    merge(ws, "G9:H9", "", f.value);
    merge(ws, "A10:C10", "N.º de registo CITES:", f.label);
    merge(ws, "D10:H10", "", f.value);
}

// Rows 12 to 16: the person who receives them, written by hand.
void write_transferee(lxw_worksheet* ws, const Formats& f) {
    // The layout of the first section moved down eight rows, B5 to B13 and A8 to A16, without the
    // email and registration rows. Moving one block means moving its names, its section index and
    // its field rows together.
    section(ws, 11, "2. Identificação do cessionário (adquirente)", f);
    field_rows(ws, 12, 15);
    label(ws, "A13", "Nome:", f);
    merge(ws, "B13:H13", "", f.value);
    label(ws, "A14", "NIF:", f);
    worksheet_write_blank(ws, 13, 1, f.value);
    label(ws, "C14", "BI/CC:", f);
    merge(ws, "D14:E14", "", f.value);
    label(ws, "F14", "Telefone:", f);
    merge(ws, "G14:H14", "", f.value);
    label(ws, "A15", "Morada:", f);
    merge(ws, "B15:H15", "", f.value);
    merge(ws, "A16:B16", "Código postal:", f.label);
    merge(ws, "C16:D16", "", f.value);
    label(ws, "E16", "Localidade:", f);
    merge(ws, "F16:H16", "", f.value);
}

// Title in row 18, column heads in row 19 and ten numbered lines in rows 20 to 29, to be filled in
// later.
void write_birds_table(lxw_worksheet* ws, const Formats& f) {
    section(ws, 17, "3. Aves cedidas", f);
    int head = FIRST_BIRD_ROW - 1;
    worksheet_set_row(ws, head, 26, nullptr);
    worksheet_write_string(ws, head, 0, "N.º", f.table_head);
    // The species takes columns B and C. Each bird row below merges the same two, which is why its
    // loop over single cells starts at column 3.
    worksheet_merge_range(ws, head, 1, head, 2, "Espécie (nome científico)", f.table_head);
    worksheet_write_string(ws, head, 3, "Mutação", f.table_head);
    worksheet_write_string(ws, head, 4, "Anilha", f.table_head);
    worksheet_write_string(ws, head, 5, "Sexo", f.table_head);
    worksheet_write_string(ws, head, 6, "Data de nascimento", f.table_head);
    worksheet_write_string(ws, head, 7, "Observações", f.table_head);
    for (int i = 0; i < BIRD_ROWS; ++i) {
        int row = FIRST_BIRD_ROW + i;
        worksheet_set_row(ws, row, 21, nullptr);
        worksheet_write_number(ws, row, 0, i + 1, f.table_number);
        worksheet_merge_range(ws, row, 1, row, 2, "", f.table_cell);
        // Blanks are written for the sake of their format: without them the empty cells would have
        // no borders.
        for (int column = 3; column <= LAST_COLUMN; ++column) {
            worksheet_write_blank(ws, row, column, f.table_cell);
        }
    }
}

void write_closing(lxw_worksheet* ws, const Formats& f) {
    // 19 + 10 + 1 = 30, which leaves one empty row after the table. The positions below are
    // counted from here, so a change in BIRD_ROWS moves the whole closing part.
    int row = FIRST_BIRD_ROW + BIRD_ROWS + 1;  // 31 in the sheet
    worksheet_merge_range(
        ws, row, 0, row + 2, LAST_COLUMN,
        "O cedente declara, sob compromisso de honra, que as aves acima identificadas "
        "nasceram em cativeiro ou foram legalmente adquiridas, que se encontram em bom estado "
        "sanitário e que os dados constantes desta declaração são verdadeiros. O cessionário "
        "declara ter recebido as aves nas condições descritas e assume, a partir desta data, "
        "a responsabilidade pela sua detenção e bem-estar.",
        f.paragraph);
    // Merged cells do not grow with their text, so these three rows, 48 points in all, are the
    // room the paragraph has. A longer text needs taller rows.
    worksheet_set_row(ws, row, 16, nullptr);
    worksheet_set_row(ws, row + 1, 16, nullptr);
    worksheet_set_row(ws, row + 2, 16, nullptr);

    // Index 34, row 35 in the sheet. label() takes a name that counts from 1, hence place + 1 and
    // "A35", while the merges use the index itself.
    int place = row + 4;
    label(ws, ("A" + std::to_string(place + 1)).c_str(), "Local:", f);
    worksheet_merge_range(ws, place, 1, place, 3, "", f.value);
    label(ws, ("E" + std::to_string(place + 1)).c_str(), "Data:", f);
    worksheet_merge_range(ws, place, 5, place, 6, "", f.value);

    int sign = place + 4;
    // The row above the captions is made taller to leave room for the signatures.
    worksheet_set_row(ws, sign - 1, 30, nullptr);
    worksheet_merge_range(ws, sign, 0, sign, 2, "Assinatura do cedente", f.signature);
    worksheet_merge_range(ws, sign, 5, sign, 7, "Assinatura do cessionário", f.signature);

    int note = sign + 2;
    worksheet_merge_range(
        ws, note, 0, note + 1, LAST_COLUMN,
        "Documento feito em duplicado, ficando um exemplar na posse de cada uma das partes. "
        "Para espécies abrangidas pela Convenção CITES, anexar cópia do certificado ou "
        "documento que acompanha cada exemplar.",
        f.note);
}

void set_up_page(lxw_worksheet* ws) {
    worksheet_set_paper(ws, 9);  // A4
    worksheet_set_portrait(ws);
    worksheet_set_margins(ws, 0.6, 0.6, 0.7, 0.7);
    worksheet_center_horizontally(ws);
    // All on one page: extra rows make the print smaller and do not spill onto a second page.
    worksheet_fit_to_pages(ws, 1, 1);
    // The last row is 19 + 10 + 12 = 41, the second row of the closing note. If write_closing
    // grows, the 12 must grow with it, or the end is not printed.
    worksheet_print_area(ws, 0, 0, FIRST_BIRD_ROW + BIRD_ROWS + 12, LAST_COLUMN);
    worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    // &C centres the footer and &8 sets its size to 8 points.
    worksheet_set_footer(ws, "&C&8Declaração de cedência de aves");
    // One width for each column from A to H. The loop reads LAST_COLUMN + 1 of them, so a new
    // column needs a new width here.
    const double widths[] = {13, 12, 11, 13, 11, 11, 13, 16};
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
    // The book is built up first and the finished file is written by workbook_close, so a path
    // that cannot be written shows up there.
    lxw_workbook* book = workbook_new(argv[1]);
    if (!book) {
        std::fprintf(stderr, "não foi possível criar %s\n", argv[1]);
        return 1;
    }
    // A fixed creation time keeps the file the same from one run to the next.
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>("Declaração de cedência");
    properties.subject = const_cast<char*>("Cedência de aves criadas em cativeiro");
    properties.author = const_cast<char*>("Plumaris");
    properties.created = 1704067200;  // 2024-01-01
    workbook_set_properties(book, &properties);

    lxw_worksheet* ws = workbook_add_worksheet(book, "DECLARAÇÃO");
    Formats f = make_formats(book);
    set_up_page(ws);
    worksheet_set_row(ws, 0, 24, nullptr);
    merge(ws, "A1:H1", "DECLARAÇÃO DE CEDÊNCIA DE AVES", f.title);
    merge(ws, "A2:H2", "Cedência de exemplares de aves criadas em cativeiro", f.subtitle);
    write_transferor(ws, f);
    write_transferee(ws, f);
    write_birds_table(ws, f);
    write_closing(ws, f);

    // Writes the file and frees the book with its sheet and formats, even when it fails. None of
    // those pointers may be used after this.
    lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        std::fprintf(stderr, "erro ao escrever %s: %s\n", argv[1], lxw_strerror(error));
        return 1;
    }
    return 0;
}
