#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace plumaris {
struct AppContext;
}

// The program's lists saved as files from the screens that offer them: each
// as CSV, the form other programs read, and as an Excel workbook (.xlsx) whose
// amounts and dates a spreadsheet takes as figures. Each flow asks where to
// save (the save chooser of its format), writes the file for the current
// species, says so in the status bar and in the box "Exportação", and returns
// the path written, or nothing when the user cancelled or it was refused.
namespace plumaris::ui {

class Interaction;
class StatusBar;

enum class ListFormat { csv, xlsx };

// One list: the name proposed without its extension, the words of the status
// bar ("de aves", as in "CSV de aves exportado: aves.csv"), the box's sentence
// before the path, and the writer of each format.
struct ListExport {
    QString file_stem;
    QString what;
    QString done;
    std::function<std::filesystem::path(const std::filesystem::path&, ListFormat)> write;
};

std::optional<std::filesystem::path> save_list(Interaction& interaction, StatusBar& statusbar,
                                               QWidget* parent, const ListExport& list,
                                               ListFormat format);

// The lists of the current species.
ListExport birds_list(AppContext& context);
ListExport clutches_list(AppContext& context);
// The movements of the year.
ListExport finances_list(AppContext& context, int year);
// The movement book of the year ("Livro de registo").
ListExport movement_book_list(AppContext& context, int year);
// The yearly record of movements of every species for the authority
// ("Registo anual de movimentos"); its workbook has a sheet per year.
ListExport yearly_record_list(AppContext& context, int year);

// Asks for a year in the prompt titled `title`, proposing the one given (the
// current one without it);
// nothing when cancelled, and "Ano inválido." in the box "Erro" for anything
// but a year from 1 to 9999.
std::optional<int> ask_year(Interaction& interaction, QWidget* parent, const QString& title,
                            const QString& prompt, std::optional<int> proposed = std::nullopt);

}  // namespace plumaris::ui
