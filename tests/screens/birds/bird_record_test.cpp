/*
 * Exercises the bird record window: the texts, counts and tables it shows, moving between
 * relatives, pair, sale and death actions, photos, genealogy and inbreeding. Most tests build a
 * family in a database, open a record through open_record() and read its widgets by object name,
 * while ui_ supplies queued answers to prompts and dialogs and keeps the messages shown. Answers
 * must be queued before the click that needs them. Files that would be opened on the desktop are
 * captured in opened_. The last test uses the window alone, filled by hand, to check its
 * callbacks.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>

#include <QImage>
#include <QListWidget>
#include <fstream>

#include "birds_ui_fixture.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/genealogy_dialog.h"
#include "screens/birds/genealogy_canvas.h"
#include "screens/birds/photo_preview.h"
#include "ui/path_text.h"
#include "util/desktop.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

// A small family: a male with both parents, his partner in an active pair with
// a clutch, and two children.
class BirdRecordTest : public BirdsUiTest {
  protected:
    // Parents are created before their young because each bird refers to them by id. The sister
    // shares both of Kiwi's parents, which gives him one sibling, and the second child has neither
    // name nor ring, so it has to be counted and listed without them.
    BirdRecordTest() {
        grandfather_ = add_bird("Avô", "M", "GF-1");
        grandmother_ = add_bird("Avó", "F", "GM-1");
        BirdData data = bird_data("Kiwi", "M", "PT-1");
        data.father_bird_id = grandfather_;
        data.mother_bird_id = grandmother_;
        data.birth_date = "2022-04-02";
        data.origin = "Criada";
        data.purchase_price = "30";
        data.cage_no = "G4";
        data.purchase_date = "2022-06-01";
        kiwi_ = *birds().create_bird(data).id;
        sibling_ = add_child("Irmã", grandfather_, grandmother_, "S-1", "2023-01-01");
        luna_ = add_bird("Luna", "F", "PT-2");
        pair_ = add_pair(kiwi_, luna_, "2024-01-01");
        child_ = add_child("Pintainho", kiwi_, luna_, "C-1", "2024-05-05");
        add_child("", kiwi_, luna_, "", "");
        // The clutch goes straight into the table, tied to the pair. Its lay date, 2024-04-20, is
        // what the record later gives as the last activity.
        ctx().db().connect()->exec(
            "INSERT INTO clutches (collection_id, pair_id, lay_date) VALUES (" +
            std::to_string(species_) + ", " + std::to_string(pair_) + ", '2024-04-20')");
        statusbar_ = status_owner_.get();
        // Replaces the desktop's opener for the whole process, so no real program starts: paths
        // are kept in opened_, and fail_open_ turns the next openings into failures.
        desktop::set_opener([this](const fs::path& path) {
            if (fail_open_) {
                throw std::runtime_error("sem programa");
            }
            opened_.push_back(path);
        });
    }
    // The opener set in the constructor captures this fixture, so it has to be cleared before the
    // fixture is gone. The record goes first, while the opener and the status bar still exist.
    ~BirdRecordTest() override {
        record_.reset();
        desktop::set_opener({});
    }

    // One record exists at a time. The old one is destroyed before the new one is made, so a
    // reference returned by an earlier call is dead after the next; tests take the new reference
    // each time.
    ui::BirdDetailsDialog& open_record(std::int64_t bird_id) {
        record_.reset();
        record_ = ui::make_bird_record(nullptr, ctx(), ui_, bird_id, statusbar_);
        record_->show();
        return *record_;
    }
    // Takes the short key of a data field: "sex" reads the label named birds.record.value_sex.
    // Labels outside that group go through label() with their full name.
    QString value(const char* key) {
        return find<QLabel>((std::string("birds.record.value_") + key).c_str(), record_.get())
            ->text();
    }
    QString label(const char* name) { return find<QLabel>(name, record_.get())->text(); }
    bool enabled(const char* name) { return find<QPushButton>(name, record_.get())->isEnabled(); }
    QListWidget* list(const char* name) { return find<QListWidget>(name, record_.get()); }
    QStringList lines(const char* name) {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i) {
            out << list(name)->item(i)->text();
        }
        return out;
    }
    // Emits the list's own signal instead of simulating a double click or the Enter key, so the
    // result doesn't depend on focus, scrolling or the platform's activation style.
    void activate_line(const char* name, int row) {
        Q_EMIT list(name)->itemActivated(list(name)->item(row));
    }
    // Reads the model's row values rather than painted cells, so a row scrolled out of sight can
    // be checked as well. The cast relies on the record's tables using RowTableModel.
    QStringList table_row(const char* name, int row) {
        auto* table = find<QTreeView>(name, record_.get());
        return static_cast<ui::RowTableModel*>(table->model())->rows().at(row).values;
    }
    int table_rows(const char* name) {
        return find<QTreeView>(name, record_.get())->model()->rowCount();
    }
    // Writes a plain one-colour picture of an exact size, since the preview tests compare
    // dimensions and not content. The format is passed separately and isn't derived from the file
    // name.
    fs::path image(const std::string& name, int width, int height, const char* format) {
        const fs::path path = dir_.path() / name;
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        EXPECT_TRUE(picture.save(qs(path.string()), format));
        return path;
    }
    // Updates the bird's row directly, which lets a test record a path to a broken or missing
    // file. A record already open keeps what it has read, so the tests open it again afterwards.
    void set_photo(std::int64_t bird, const fs::path& path) {
        ctx().db().connect()->exec("UPDATE birds SET photo_original = '" + path.string() +
                                   "' WHERE id = " + std::to_string(bird));
    }

    // Declared before record_, so that it is destroyed after it: the record works with a plain
    // pointer to this bar.
    std::unique_ptr<ui::StatusBar> status_owner_ = std::make_unique<ui::StatusBar>(nullptr);
    std::int64_t grandfather_, grandmother_, kiwi_, sibling_, luna_, pair_, child_;
    std::unique_ptr<ui::BirdDetailsDialog> record_;
    std::vector<fs::path> opened_;
    bool fail_open_ = false;
};

TEST_F(BirdRecordTest, ShowsTheBirdsDataRelationsCountsAndHistory) {
    auto& record = open_record(kiwi_);
    EXPECT_EQ(record.windowTitle(), qs("Ficha da ave #" + std::to_string(kiwi_) + " • PT-1"));
    EXPECT_EQ(value("ring_number"), "PT-1");
    EXPECT_EQ(value("species"), "—");
    EXPECT_EQ(value("sex"), "Macho");
    EXPECT_EQ(value("purchase"), "€30.00 • 2022-06-01");
    EXPECT_EQ(value("sale"), "—");
    EXPECT_EQ(value("parents"), "Pai: Avô [GF-1] • Mãe: Avó [GM-1]");
    EXPECT_EQ(value("current_partner"), "Luna [PT-2] • ativo");
    // The latest date is the clutch's, although a child was born on 2024-05-05: births of young
    // don't count as activity here.
    EXPECT_EQ(value("last_activity"), "2024-04-20");
    EXPECT_EQ(value("birth_record"), "Sem registo direto da postura");
    EXPECT_EQ(label("birds.record.badge"), "EM REPRODUÇÃO");
    EXPECT_EQ(find<QLabel>("birds.record.badge", &record)->palette().color(QPalette::Window).name(),
              "#fef3c7");
    EXPECT_EQ(label("birds.record.count_children"), "2");
    EXPECT_EQ(label("birds.record.count_siblings"), "1");
    EXPECT_EQ(label("birds.record.count_partners"), "1");
    EXPECT_EQ(label("birds.record.count_clutches"), "1");
    EXPECT_EQ(label("birds.record.summary"),
              "Resumo: 1 parceiro(s) • 1 postura(s) • 2 filho(s) • última atividade 2024-04-20.");
    EXPECT_EQ(lines("birds.record.siblings"),
              QStringList{qs("#" + std::to_string(sibling_) + " • Irmã [S-1] • 2023-01-01")});
    EXPECT_EQ(lines("birds.record.partners"),
              QStringList{qs("Casal #" + std::to_string(pair_) + " • Luna [PT-2] • Ativo")});
    EXPECT_EQ(lines("birds.record.children").size(), 2);
    // One row per pair: its id, the partner, the period with a dash for an end that hasn't come,
    // and whether it is active. The 1 that follows matches the single clutch, and the last column
    // is that clutch's lay date.
    EXPECT_EQ(table_row("birds.record.history", 0),
              (QStringList{qs(std::to_string(pair_)), "Luna [PT-2]", "2024-01-01 → —", "Sim", "1",
                           "0", "0", "2024-04-20"}));
    EXPECT_EQ(statusbar_->text(), qs("Ficha aberta: ave #" + std::to_string(kiwi_) + " - Kiwi"));

    // In an active pair: a pair is opened, not created.
    EXPECT_FALSE(enabled("birds.record.create_pair"));
    EXPECT_TRUE(enabled("birds.record.open_pair"));
    EXPECT_TRUE(enabled("birds.record.new_clutch"));
    EXPECT_TRUE(enabled("birds.record.mark_sale"));

    // The timeline, in date order with the undated purchase last… here dated.
    EXPECT_EQ(table_row("birds.record.timeline", 0),
              (QStringList{"2022-04-02", "🟢 Nascimento", "Kiwi nasceu com anilha PT-1."}));
    EXPECT_EQ(
        table_row("birds.record.timeline", 1),
        (QStringList{"2022-06-01", "🟢 Compra", "Entrada por compra • €30.00 • origem: Criada"}));
}

// The current partner is the partner of the active pair: once the pair has ended
// it is a former partner, listed but no longer current.
TEST_F(BirdRecordTest, AnEndedPairsBirdIsAFormerPartnerNotTheCurrentOne) {
    ctx().pair_service().terminate_pair(pair_, "2024-06-01");
    open_record(kiwi_);
    EXPECT_EQ(value("current_partner"), "Sem parceiro registado");
    // The count covers ended pairs too, so it stays at 1 while the current partner falls back to
    // its placeholder and the breeding badge goes away.
    EXPECT_EQ(label("birds.record.count_partners"), "1");
    EXPECT_NE(label("birds.record.badge"), "EM REPRODUÇÃO");
}

TEST_F(BirdRecordTest, ABirdWithoutRelationsShowsItsPlaceholders) {
    const auto alone = add_bird("", "U");
    auto& record = open_record(alone);
    EXPECT_EQ(record.windowTitle(), qs("Ficha da ave #" + std::to_string(alone) + " • Sem anilha"));
    EXPECT_EQ(value("parents"), "Sem pais associados");
    EXPECT_EQ(value("current_partner"), "Sem parceiro registado");
    EXPECT_EQ(value("sex"), "Indefinido");
    EXPECT_EQ(label("birds.record.badge"), "ATIVA NO PLANTEL");
    // The placeholder is itself a row of the list. That is why row 0 can be activated further
    // down, and why the record must recognise that no bird stands behind it.
    EXPECT_EQ(lines("birds.record.children"), QStringList{"Sem registos."});
    EXPECT_EQ(table_row("birds.record.history", 0),
              (QStringList{"—", "Sem histórico reprodutivo", "", "", "", "", "", ""}));
    EXPECT_EQ(table_row("birds.record.timeline", 0),
              (QStringList{"—", "Sem eventos", "Ainda não há histórico suficiente desta ave."}));
    EXPECT_FALSE(enabled("birds.record.create_pair"));  // sex undetermined
    EXPECT_FALSE(enabled("birds.record.open_photo"));
    EXPECT_EQ(label("birds.record.photo_preview"), "Sem foto");
    EXPECT_EQ(label("birds.record.photo_path"), "");  // said once, in the preview

    // Nothing to open: the same bird stays.
    activate_line("birds.record.children", 0);
    click("birds.record.open_father", &record);
    click("birds.record.open_partner", &record);
    EXPECT_EQ(record.bird_id(), alone);
    // Pressing a relative's button when there is no such relative is silent: no message box and no
    // dialog.
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(BirdRecordTest, RelativesOpenInTheSameWindow) {
    // The reference stays valid throughout, because moving to a relative reloads this same window
    // instead of making another. The path is Kiwi, his sister, their mother, back to Kiwi as her
    // child, his partner Luna, and Kiwi again through Luna's list of partners.
    auto& record = open_record(kiwi_);
    activate_line("birds.record.siblings", 0);
    EXPECT_EQ(record.bird_id(), sibling_);
    EXPECT_EQ(value("ring_number"), "S-1");
    click("birds.record.open_mother", &record);
    EXPECT_EQ(record.bird_id(), grandmother_);
    click("birds.record.open_partner", &record);  // she has no pair
    EXPECT_EQ(record.bird_id(), grandmother_);
    activate_line("birds.record.children", 0);
    EXPECT_EQ(record.bird_id(), kiwi_);  // her first child
    click("birds.record.open_partner", &record);
    EXPECT_EQ(record.bird_id(), luna_);
    activate_line("birds.record.partners", 0);
    EXPECT_EQ(record.bird_id(), kiwi_);
    EXPECT_TRUE(record.isVisible());
}

TEST_F(BirdRecordTest, ABirdDeletedWhileShownClosesTheRecord) {
    const auto alone = add_bird("Só", "F", "S-9");
    auto& record = open_record(alone);
    // Deleted behind the window's back, so the record finds out on its next read. Refresh then
    // reports the bird as not found and closes the window, as there is nothing left to show.
    birds().delete_bird(alone);
    click("birds.record.refresh", &record);
    EXPECT_EQ(last_box(), "❌ Erro | Ave não encontrada.");
    EXPECT_FALSE(record.isVisible());

    auto& again = open_record(kiwi_);
    // Kiwi is still referred to by a pair and by his children, so foreign key checks are switched
    // off on this connection to let the row go without them.
    ctx().db().connect()->exec("PRAGMA foreign_keys = OFF; DELETE FROM birds WHERE id = " +
                               std::to_string(kiwi_));
    click("birds.record.mark_sale", &again);  // reads the bird again first
    EXPECT_FALSE(again.isVisible());
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(BirdRecordTest, PairActionsCloseTheRecordAndAskForTheirModulesInOrder) {
    // Starts listening before the first click. Names and payloads are kept in step, so index 0 of
    // one belongs to index 0 of the other. The order matters: the births module is asked for
    // first, and only then is it told which pair to open.
    EventRecorder events(ctx().event_bus(),
                         {events::SHOW_MODULE_REQUESTED, events::OPEN_BIRTHS_FOR_PAIR});
    auto& record = open_record(kiwi_);
    click("birds.record.open_pair", &record);
    EXPECT_FALSE(record.isVisible());
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{"show_module_requested", "open_births_for_pair"}));
    EXPECT_EQ(events.payloads()[0], EventPayload(std::string("births")));
    EXPECT_EQ(events.payloads()[1], EventPayload(pair_));
    EXPECT_EQ(statusbar_->text(),
              qs("A abrir reprodução do casal #" + std::to_string(pair_) + "."));

    events.clear();
    // Opening the pair closed the record, so a new one is needed for the next action.
    auto& again = open_record(kiwi_);
    again.on_create_pair();  // disabled on screen; the rule itself still answers
    EXPECT_EQ(
        last_box(),
        "ℹ️ Informação — Casal ativo | Esta ave já está num casal ativo. Vou abrir o "
        "módulo "
        "Casais.");
    EXPECT_EQ(statusbar_->text(), qs("Ave #" + std::to_string(kiwi_) + " já está no casal #" +
                                     std::to_string(pair_) + "."));
    // One request, for the pairs module. The active pair isn't announced through the births event,
    // as this path only leads the user to the place where pairs are handled.
    EXPECT_EQ(events.names(), std::vector<std::string>{"show_module_requested"});
    EXPECT_EQ(events.payloads()[0], EventPayload(std::string("pairs")));

    events.clear();
    const auto single = add_bird("Solteiro", "M", "S-2");
    auto& lone = open_record(single);
    EXPECT_TRUE(enabled("birds.record.create_pair"));
    EXPECT_FALSE(enabled("birds.record.new_clutch"));
    // Called directly because the button is disabled without an active pair. The answer is an
    // explanation and a move to the pairs module, not a clutch without a pair.
    lone.on_new_clutch();
    EXPECT_EQ(
        last_box(),
        "ℹ️ Informação — Sem casal ativo | Esta ave não está num casal ativo. Cria ou "
        "reativa "
        "um casal primeiro.");
    EXPECT_EQ(statusbar_->text(), "Sem casal ativo para esta ave. Abri o módulo Casais.");
    auto& lone_again = open_record(single);
    click("birds.record.create_pair", &lone_again);
    EXPECT_EQ(statusbar_->text(),
              "A abrir o módulo Casais para criares um novo casal com esta ave.");
    // Both requests date from the last clear(): one from the refused clutch, the other from
    // creating a pair. The clutch total below is still the single one that the fixture inserted.
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{"show_module_requested", "show_module_requested"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 1);  // no clutch is made here
}

TEST_F(BirdRecordTest, SaleAndDeathAskThenReloadTheRecord) {
    auto& record = open_record(kiwi_);
    // Answers are taken in the order of the prompts, price before date. The decimal comma is
    // accepted, so "120,5" becomes €120.50, and "1/3" is read as day then month, giving
    // 2025-03-01.
    ui_.answer_text(QStringLiteral("120,5"));
    ui_.answer_text(QStringLiteral("1/3"));  // a quick date, as a date field takes it
    click("birds.record.mark_sale", &record);
    EXPECT_EQ(ui_.shown()[0].title, "Marcar venda");
    EXPECT_EQ(ui_.shown()[1].text, "Data da venda (AAAA-MM-DD):");
    EXPECT_EQ(label("birds.record.badge"), "VENDIDA");  // the sale ended the pair
    EXPECT_EQ(value("sale"), "€120.50 • 2025-03-01");
    // Once sold, the bird can't be sold again, marked dead, paired or given a clutch; the reloaded
    // record disables all four buttons.
    EXPECT_FALSE(enabled("birds.record.mark_sale"));
    EXPECT_FALSE(enabled("birds.record.mark_death"));
    EXPECT_FALSE(enabled("birds.record.create_pair"));
    EXPECT_FALSE(enabled("birds.record.new_clutch"));
    EXPECT_EQ(statusbar_->text(),
              qs("Ave #" + std::to_string(kiwi_) + " marcada como vendida. O casal #" +
                 std::to_string(pair_) + " foi terminado."));
    bool sale_shown = false;
    // Searches every row for the sale, so the check doesn't depend on how many dated events come
    // before it.
    for (int row = 0; row < table_rows("birds.record.timeline"); ++row) {
        sale_shown |=
            table_row("birds.record.timeline", row) ==
            QStringList{"2025-03-01", "🔵 Saída", "Saída / venda • €120.50 • estado: Vendida"};
    }
    EXPECT_TRUE(sale_shown);

    auto& other = open_record(luna_);
    ui_.answer_text(QStringLiteral("abc"));
    ui_.answer_text(QStringLiteral(""));
    click("birds.record.mark_sale", &other);
    // "abc" isn't a price, so the sale ends in an error box and Luna's status in the database
    // stays as it was. The same open record is then used for her death.
    EXPECT_EQ(ui_.boxes().back().kind, Shown::Error);
    EXPECT_EQ(stored(luna_).status, "Ativa");
    ui_.answer_yes_no(true);
    click("birds.record.mark_death", &other);
    EXPECT_EQ(label("birds.record.badge"), "FALECIDA");
    EXPECT_EQ(statusbar_->text(), qs("Ave #" + std::to_string(luna_) + " marcada como falecida."));
}

TEST_F(BirdRecordTest, EditingFromTheRecordRunsTheFormOverItAndReloads) {
    auto& record = open_record(kiwi_);
    ui_.answer_dialog([&](QDialog& dialog) {
        // The form must belong to the record's window, so that it appears over the record and not
        // over the main window.
        EXPECT_EQ(dialog.parentWidget(), &record);
        fill(dialog, "birds.form.species", QStringLiteral("Serinus canaria"));
        save(dialog);
        return dialog.result();
    });
    click("birds.record.edit", &record);
    // The new species is read from the record, which proves the reload, while the stored name
    // proves that saving one field left the other alone. The status bar is back to the opening
    // message for the same reason: reloading writes it again.
    EXPECT_EQ(value("species"), "Serinus canaria");
    EXPECT_EQ(stored(kiwi_).name, "Kiwi");
    EXPECT_EQ(statusbar_->text(), qs("Ficha aberta: ave #" + std::to_string(kiwi_) + " - Kiwi"));
}

TEST_F(BirdRecordTest, ItsListsAndTimelineShowTheRowsAskedForAndALaptopScreenHoldsItWhole) {
    auto& record = open_record(kiwi_);
    // Whole rows that fit in the visible area. Integer division drops a partly shown row: a height
    // of 200 with rows of 18 gives 11. It needs a first row to measure, which Kiwi's family
    // provides in each list.
    const auto rows_shown = [](QAbstractItemView* view) {
        return view->viewport()->height() / view->sizeHintForRow(0);
    };
    auto* timeline = find<QTreeView>("birds.record.timeline", &record);
    struct Case {
        QSize size;
        int list_lines;     // at least, in each of the three lists
        int timeline_rows;  // at least
        bool whole;         // both columns without scrolling
    };
    for (const Case& c : {Case{{1600, 1000}, 11, 10, true}, Case{{1366, 740}, 3, 3, true}}) {
        // A maximised window wouldn't keep the size asked for, so it is first put back to normal.
        // Pending events are then processed, because the layout hasn't settled until they are and
        // the heights measured would be the old ones.
        record.showNormal();
        record.resize(c.size);
        QApplication::processEvents();
        for (const char* name :
             {"birds.record.children", "birds.record.siblings", "birds.record.partners"}) {
            EXPECT_GE(rows_shown(list(name)), c.list_lines) << name << " at " << c.size.width();
        }
        EXPECT_GE(rows_shown(timeline), c.timeline_rows) << c.size.width();
        for (const char* column : {"birds.record.left", "birds.record.right"}) {
            // A scroll bar whose maximum is 0 has nowhere to go, meaning the column's content fits
            // completely.
            EXPECT_EQ(find<QScrollArea>(column, &record)->verticalScrollBar()->maximum(), 0)
                << column << " at " << c.size.width();
        }
        auto* father = find<QPushButton>("birds.record.open_father", &record);
        // The visible part equals the whole button, so no neighbour or window edge cuts it off.
        EXPECT_EQ(father->visibleRegion().boundingRect(), father->rect()) << c.size.width();
    }
}

TEST_F(BirdRecordTest, PhotosArePreviewedInEveryFormatTheFormOffers) {
    struct Case {
        std::string file;
        int width;
        int height;
        const char* format;
        QSize shown;
    };
    // The expected sizes fit a box of 360 by 240 with proportions kept. 1000x500 is limited by its
    // width, a factor of 0.36, giving 360x180; 300x600 by its height, a factor of 0.4, giving
    // 120x240. 100x50 already fits and isn't enlarged.
    std::vector<Case> cases{{"larga.png", 1000, 500, "PNG", {360, 180}},
                            {"alta.jpg", 300, 600, "JPEG", {120, 240}},
                            {"pequena.bmp", 100, 50, "BMP", {100, 50}}};
    // Whether WebP can be decoded depends on the Qt image plugins installed, so the case is added
    // only where the preview claims to support it.
    if (ui::PhotoPreview::previewable_extensions().contains("webp")) {
        cases.push_back({"foto.webp", 720, 480, "WEBP", {360, 240}});
    }
    for (const auto& c : cases) {
        set_photo(kiwi_, image(c.file, c.width, c.height, c.format));
        auto& record = open_record(kiwi_);
        const QPixmap shown = find<QLabel>("birds.record.photo_preview", &record)->pixmap();
        EXPECT_EQ(shown.size(), c.shown) << c.file;
        EXPECT_EQ(label("birds.record.photo_path"), qs((dir_.path() / c.file).string()));
        EXPECT_TRUE(enabled("birds.record.open_photo"));
    }

    // Three failures with three different texts. An existing file of a format without preview is
    // reported as registered, a .png whose content can't be decoded as not previewable, and a path
    // with no file behind it as not found.
    const fs::path heic = dir_.path() / "foto.heic";
    std::ofstream(heic) << "not decoded here";
    set_photo(kiwi_, heic);
    open_record(kiwi_);
    EXPECT_EQ(label("birds.record.photo_preview"),
              "Foto registada.\nEste formato não tem pré-visualização aqui.\nUsa \"Abrir foto "
              "original\".");

    const fs::path broken = dir_.path() / "estragada.png";
    std::ofstream(broken) << "not a png";
    set_photo(kiwi_, broken);
    open_record(kiwi_);
    EXPECT_EQ(label("birds.record.photo_preview"), "Não foi possível pré-visualizar esta foto");

    set_photo(kiwi_, dir_.path() / "sumiu.png");
    auto& record = open_record(kiwi_);
    EXPECT_EQ(label("birds.record.photo_preview"), "Ficheiro da foto não encontrado");
    // The button hands the path to the desktop even though the file is missing. When the opener
    // throws, the user gets a box naming the file, without the exception's own text.
    click("birds.record.open_photo", &record);
    EXPECT_EQ(opened_, std::vector<fs::path>{dir_.path() / "sumiu.png"});
    fail_open_ = true;
    click("birds.record.open_photo", &record);
    EXPECT_EQ(last_box(), "❌ Erro | Não foi possível abrir a foto.\n\nNão foi possível abrir " +
                              ui::to_qstring(dir_.path() / "sumiu.png") +
                              " com a aplicação predefinida.");
}

TEST_F(BirdRecordTest, AClickOnABoxOfTheGenealogyLoadsThatBird) {
    auto& record = open_record(kiwi_);
    // This runs while the genealogy is open, during the click further down. The dialog gets a real
    // size before the boxes are read, since their positions have to match the canvas that receives
    // the mouse click.
    ui_.answer_dialog([&](QDialog& dialog) {
        auto& genealogy = static_cast<ui::GenealogyDialog&>(dialog);
        genealogy.showNormal();
        genealogy.resize(1300, 800);
        auto& canvas = genealogy.canvas();
        // The mother's box: the second parent slot.
        const auto& boxes = canvas.drawing().hit_boxes;
        const auto mother = std::find_if(boxes.begin(), boxes.end(), [&](const auto& hit) {
            return hit.bird_id == grandmother_;
        });
        EXPECT_NE(mother, boxes.end());
        // Hit boxes are in the canvas's own coordinates, so a point 5 pixels in from the left and
        // bottom edges lands inside: left 400 and bottom 300 give (405, 295). The click closes the
        // genealogy by itself, and the record then loads the bird.
        QTest::mouseClick(&canvas, Qt::LeftButton, {},
                          QPoint(int(mother->rect.left + 5), int(mother->rect.bottom - 5)));
        EXPECT_FALSE(genealogy.isVisible());
        return dialog.result();
    });
    click("birds.record.genealogy", &record);
    EXPECT_EQ(record.bird_id(), grandmother_);
    EXPECT_TRUE(record.isVisible());
}

// The young of a father and his daughter are inbred by a quarter: the record's
// data and the genealogy's summary say so, and the certificate carries it.
TEST_F(BirdRecordTest, TheRecordAndTheGenealogyGiveTheInbreedingCoefficient) {
    // Kiwi is both father and maternal grandfather. The one loop runs through him and his
    // daughter, two birds, so the coefficient is 0.5 x 0.5 = 0.25, as Kiwi himself isn't inbred.
    const auto inbred = add_child("Consanguíneo", kiwi_, child_, "IN-1", "2025-05-05");
    open_record(inbred);
    EXPECT_EQ(value("coi"), "25.00 %");
    open_record(kiwi_);
    EXPECT_EQ(value("coi"), "0.00 %");  // its parents are known, and unrelated
    open_record(grandfather_);          // nothing is known of its parents: 0 would say nothing
    EXPECT_EQ(value("coi"), "sem antepassados registados");

    QString summary;
    ui_.answer_dialog([&](QDialog& dialog) {
        // The text is copied out while the dialog exists; after the click there may be no label
        // left to read.
        summary = find<QLabel>("birds.genealogy.coi", &dialog)->text();
        return int(QDialog::Rejected);
    });
    auto& again = open_record(inbred);
    click("birds.record.genealogy", &again);
    EXPECT_EQ(summary, "Consanguinidade (COI): 25.00 % (3 gerações analisadas)");

    const fs::path pdf = dir_.path() / "pedigree.pdf";
    // The certificate is written to the path given here and then passed to the desktop opener,
    // which the fixture replaced, so opened_ holds exactly that file.
    ui_.answer_save_file(ui::to_qstring(pdf));
    click("birds.record.pedigree", &again);
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_EQ(opened_, std::vector<fs::path>{pdf});
}

// The record's window alone, without a register: it shows what it is given and
// hands every button and every relative to the callback of its own.
TEST(BirdRecordViewTest, EachButtonAndRelativeReachesItsOwnCallback) {
    ui::BirdDetailsDialog view(nullptr);
    std::vector<std::string> called;
    // Pairs the end of each button's object name with a pointer to the callback member it should
    // reach. The same table first wires the callbacks and later finds and clicks the buttons, so a
    // new button needs one line here.
    const std::pair<const char*, std::function<void()> ui::BirdDetailsDialog::*> buttons[] = {
        {"edit", &ui::BirdDetailsDialog::on_edit},
        {"genealogy", &ui::BirdDetailsDialog::on_genealogy},
        {"pedigree", &ui::BirdDetailsDialog::on_pedigree},
        {"create_pair", &ui::BirdDetailsDialog::on_create_pair},
        {"open_pair", &ui::BirdDetailsDialog::on_open_pair},
        {"new_clutch", &ui::BirdDetailsDialog::on_new_clutch},
        {"mark_sale", &ui::BirdDetailsDialog::on_mark_sale},
        {"mark_death", &ui::BirdDetailsDialog::on_mark_death},
        {"refresh", &ui::BirdDetailsDialog::on_refresh},
        {"open_father", &ui::BirdDetailsDialog::on_open_father},
        {"open_mother", &ui::BirdDetailsDialog::on_open_mother},
        {"open_partner", &ui::BirdDetailsDialog::on_open_partner},
        {"open_photo", &ui::BirdDetailsDialog::on_open_photo},
    };
    for (const auto& [name, callback] : buttons) {
        // Each callback keeps its own copy of the name and adds it to the shared list, which shows
        // afterwards which one ran.
        view.*callback = [&called, name = std::string(name)] { called.push_back(name); };
    }
    std::vector<std::int64_t> relatives;
    view.on_open_relative = [&](std::int64_t id) { relatives.push_back(id); };

    // Filled by hand, with no service or database involved. The window counts as loaded only after
    // show_record(), which also gives it the bird's id and title.
    birds::BirdRecord record;
    record.bird.id = 12;
    record.bird.name = "Kiwi";
    record.bird.ring_number = "PT-1";
    record.bird.photo_original = "kiwi.png";
    RelativeRow child;
    child.id = 31;
    child.name = "Pintainho";
    record.children.push_back(child);
    EXPECT_FALSE(view.loaded());
    view.show_record(record);
    EXPECT_TRUE(view.loaded());
    EXPECT_EQ(view.bird_id(), 12);
    EXPECT_EQ(view.windowTitle(), QString::fromStdString(birds::record_window_title(record.bird)));
    auto* ring = view.findChild<QLabel*>(QStringLiteral("birds.record.value_ring_number"));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->text(), "PT-1");

    // A disabled Qt button ignores click(), and this record has no parents or pair, so each button
    // is enabled first. Checking the last name after every click catches two buttons wired to each
    // other's callbacks.
    for (const auto& [name, callback] : buttons) {
        auto* button =
            view.findChild<QPushButton*>(QStringLiteral("birds.record.") + QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->setEnabled(true);  // whether it may be pressed is the record's rule
        button->click();
        ASSERT_FALSE(called.empty()) << name;
        EXPECT_EQ(called.back(), name);
    }
    // As many calls as buttons: no click ran a second callback besides its own.
    EXPECT_EQ(called.size(), std::size(buttons));
    auto* children = view.findChild<QListWidget*>(QStringLiteral("birds.record.children"));
    ASSERT_NE(children, nullptr);
    // Relatives share one callback and are told apart by id, so activating the only child's row
    // has to deliver 31, not the row number.
    Q_EMIT children->itemActivated(children->item(0));
    EXPECT_EQ(relatives, std::vector<std::int64_t>{31});
}

}  // namespace
}  // namespace plumaris::testing
