/*
 * Takes pictures of the bird import dialogs, a bird's file gallery and the health page. The import
 * part writes a small spreadsheet to the temporary folder, runs it through the real reader, column
 * guess and check, and shows each result in its dialog. The dialogs are shown without blocking,
 * photographed and then rejected. The health page is taken in the main window, whose size is
 * restored at the end.
 */
#include "import_health_shots.h"

#include <QPushButton>
#include <QSize>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "app/app_context.h"
#include "domain/alerts/alert_filter.h"
#include "domain/birds/bird_service.h"
#include "domain/import/bird_file.h"
#include "domain/import/bird_import_service.h"
#include "screens/birds/dialogs/bird_files_controller.h"
#include "screens/birds/dialogs/bird_files_dialog.h"
#include "screens/birds/dialogs/import_check_dialog.h"
#include "screens/birds/dialogs/import_mapping_dialog.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "ui/main_window.h"
#include "ui/row_table_model.h"

namespace plumaris::screenshots {

namespace {

namespace fs = std::filesystem;

// A breeder's own sheet, as a spreadsheet program saves it: ";" separators,
// accents, blanks, a father on a later row and a mother found nowhere.
constexpr const char* SAMPLE =
    "Anilha;Nome;Sexo;Nascimento;Mutação;Portador de;Gaiola;Origem;Observações;Pai;Mãe\n"
    "PT-24-1101;Açúcar;1.0;05/04/2024;Ágata;canela;G12;Criação própria;;PT-20-0907;\n"
    "PT-24-1102;Pérola;0.1;06/04/2024;Isabel;;G12;Criação própria;olho vermelho;PT-20-0907;"
    "PT-19-0001\n"
    "PT-20-0907;Patrício;Macho;2020-03-01;Verde;;G3;Comprada;o avô da linha;;\n"
    "PT-23-0450;Estrela;Fêmea;12-05-23;Lutino;;G7;Feira de Santarém;;;\n"
    ";Sem anilha;;;;;;;;;\n";

void import_shots(Shooter& shots, ui::MainWindow& window, AppContext& context) {
    const fs::path sample = fs::temp_directory_path() / "plantel antigo (exemplo).csv";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before it is read back. Binary mode keeps the line ends exactly as written in the
    // sample.
    std::ofstream(sample, std::ios::binary) << SAMPLE;
    const bird_import::BirdFile file = bird_import::read_bird_file(sample);
    // The same guessed mapping feeds both the preview and the check, so the two pictures describe
    // one import.
    const bird_import::ColumnMapping mapping = bird_import::guess_mapping(file.table.header);
    {
        ui::ImportMappingDialog dialog(&window, file, QStringLiteral("plantel antigo.csv"), mapping,
                                       nullptr);
        dialog.show();
        dialog.resize(QSize(1100, 680));
        wait(150);
        shots.save(dialog, QStringLiteral("50_import_preview_1100x680"));
        dialog.reject();
    }
    // The check runs on the table already in memory. The father given on the first row,
    // PT-20-0907, is found only on the third, while PT-19-0001 has no row at all.
    const bird_import::ImportCheck check = context.bird_import().check(file.table, mapping);
    ui::ImportCheckDialog dialog(&window, check);
    dialog.show();
    dialog.resize(QSize(1100, 680));
    wait(150);
    shots.save(dialog, QStringLiteral("51_import_check_1100x680"));
    dialog.reject();
    // Both dialogs work from the parsed table, so the file can go once they are done.
    fs::remove(sample);
}

void gallery_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                   ui::Interaction& interaction) {
    const auto birds = context.bird_service().list_birds();
    // Without a bird there is no gallery to open, and the shot is left out.
    if (birds.empty()) {
        return;
    }
    ui::BirdFilesDialog dialog(&window);
    // The controller is built on the dialog and declared after it, so it is destroyed first. It
    // must exist before the model's rows are read below.
    ui::BirdFilesController controller(dialog, context, interaction, *birds.front().id);
    // A bird with no files is still photographed, just with nothing selected.
    if (!dialog.model().rows().empty()) {
        dialog.select(dialog.model().rows().front().id);
    }
    dialog.show();
    for (const QSize& size : {QSize(1100, 680), QSize(900, 560)}) {
        dialog.resize(size);
        wait(150);
        shots.save(dialog,
                   QStringLiteral("52_bird_gallery_%1x%2").arg(size.width()).arg(size.height()));
    }
    dialog.reject();
}

}  // namespace

void import_health_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                         ui::Interaction& interaction) {
    // The first species' tab (the "Geral" tab comes before it).
    window.species_tabs().setCurrentIndex(1);
    import_shots(shots, window, context);
    gallery_shots(shots, window, context, interaction);
    // Taken before the loop below, which resizes the shared window.
    const QSize before = window.size();
    window.show_module("health");
    for (const QSize& size : {QSize(1100, 680), QSize(1366, 740)}) {
        window.resize(size);
        wait(150);
        shots.save(window, QStringLiteral("53_health_%1x%2").arg(size.width()).arg(size.height()));
    }
    // As the dashboard's card "Tratamentos hoje" opens it.
    window.resize(QSize(1100, 680));
    // The filter travels as its text key, and the page on show reacts to the event as it would to
    // a click on the card.
    context.event_bus().emit(
        events::HEALTH_ALERT_FILTER_REQUESTED,
        std::string(alerts::filter_key(alerts::AlertFilter::treatments_today)));
    wait(150);
    shots.save(window, QStringLiteral("54_health_treatments_today"));
    // Lifts the filter again, so that the health page is not left narrowed for later shots. If the
    // button is absent, this step is skipped.
    if (auto* clear = window.findChild<QPushButton*>(QStringLiteral("health.clear_alert"))) {
        clear->click();
    }
    window.resize(before);
}

}  // namespace plumaris::screenshots
