#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace plumaris {

struct AppContext;

// Returns the application context, or null when there is none.
using ContextGetter = std::function<AppContext*()>;

// Writes the program's data to files other programs read: CSV files of the
// current species and spreadsheets filled from templates.
class ExportService {
  public:
    static constexpr const char* DECLARATION_SHEET = "DECLARAÇÃO";
    static constexpr const char* DECLARATION_TEMPLATE = "Declaracao_de_Cedencia.xlsx";
    static constexpr const char* DECLARATION_OUTPUT = "Declaracao_de_Cedencia_preenchida.xlsx";

    explicit ExportService(ContextGetter context_getter);

    std::filesystem::path export_birds_csv(const std::filesystem::path& file_path);
    std::filesystem::path export_clutches_csv(const std::filesystem::path& file_path);
    // Without a year, or with 0, the current calendar year.
    std::filesystem::path export_finances_csv(const std::filesystem::path& file_path,
                                              std::optional<int> year = std::nullopt);

    // Fills the declaration with the breeder's data, saves it among the exports
    // and opens it; returns the saved path. When the saved file cannot be opened,
    // raises desktop::OpenError, whose path() is the saved file.
    std::filesystem::path fill_declaration_excel();
    // Fills the active sheet of the template with the breeder's data and the
    // bird of that ring, of any species.
    std::filesystem::path export_bird_template_by_ring(
        const std::string& ring_number, const std::filesystem::path& output_path,
        const std::optional<std::filesystem::path>& template_path = std::nullopt);

  private:
    AppContext& require_context() const;
    AppContext& require_species_context() const;

    ContextGetter context_getter_;
};

}  // namespace plumaris
