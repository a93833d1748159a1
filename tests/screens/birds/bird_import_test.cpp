#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <QTimer>

#include "birds_ui_fixture.h"
#include "screens/birds/dialogs/import_check_dialog.h"
#include "screens/birds/dialogs/import_mapping_dialog.h"
#include "ui/background_task.h"

// "Importar aves" through the birds page: the file chosen, its columns mapped,
// the check shown, the import behind its progress box and the report.
namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using Mode = ui::BirdsView::Mode;

// A breeder's own sheet: accents, a blank column, blanks in rows, a young
// before its father, a mother of the register and a mother found nowhere.
constexpr const char* BREEDER_FILE =
    "Anilha;Nome;Sexo;Nascimento;Cor;Gaiola;Apontamentos;Pai;Mãe\n"
    "PT-24-001;Açúcar;1.0;05/04/2024;Ágata;G1;;PT-20-900;REG-F\n"
    "PT-20-900;Patrício;Macho;2020-03-01;Verde;G2;o avô;;\n"
    ";Sem anilha;;;;;;;\n"
    "PT-24-002;Pérola;0.1;06/04/2024;Isabel;G1;;PT-20-900;PT-99-999\n";

class BirdImportTest : public BirdsUiTest {
  protected:
    BirdImportTest() {
        add_bird("Mãe registada", "F", "REG-F");
        std::ofstream(file_, std::ios::binary) << BREEDER_FILE;
    }

    QString file() const { return QString::fromStdString(file_.string()); }

    // The progress box, run to its end.
    void let_run() {
        ui_.answer_dialog([](QDialog& box) { return box.exec(); });
    }
    // The mapping dialog: `change` adjusts the lists before the check starts.
    void map(const std::function<void(ui::ImportMappingDialog&)>& change = {}) {
        ui_.answer_dialog([change](QDialog& box) {
            auto& dialog = dynamic_cast<ui::ImportMappingDialog&>(box);
            if (change) {
                change(dialog);
            }
            save(dialog);
            return QDialog::Accepted;
        });
    }
    static void choose(ui::ImportMappingDialog& dialog, std::size_t column, const QString& field) {
        QComboBox* list = dialog.column_choice(column);
        list->setCurrentIndex(list->findText(field));
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path file_ = dir_.path() / "plantel antigo.csv";
};

TEST_F(BirdImportTest, ABreedersSheetComesInWithItsRefusedLineSavedForCorrection) {
    open();
    ui_.answer_open_file(file());
    QStringList guessed;
    map([&](ui::ImportMappingDialog& dialog) {
        for (std::size_t c = 0; c < 9; ++c) {
            guessed.append(dialog.column_choice(c)->currentText());
        }
        // "Apontamentos" is not guessed: the breeder maps it to the notes.
        choose(dialog, 6, QStringLiteral("Notas"));
    });
    let_run();
    QString summary;
    QStringList reasons;
    ui_.answer_dialog([&](QDialog& box) {
        summary = box.findChild<QLabel*>(QStringLiteral("dialog.subtitle"))->text();
        auto* table = box.findChild<QTreeView*>(QStringLiteral("birds.import.refused"));
        for (const auto& row : static_cast<ui::RowTableModel*>(table->model())->rows()) {
            reasons.append(row.values.join(QStringLiteral(": ")));
        }
        QTest::mouseClick(dynamic_cast<ui::ImportCheckDialog&>(box).import_button(),
                          Qt::LeftButton);
        return box.result();
    });
    let_run();
    ui_.answer_yes_no(true);
    const fs::path refused = dir_.path() / "recusadas.csv";
    ui_.answer_save_file(QString::fromStdString(refused.string()));
    click("birds.import");

    EXPECT_EQ(guessed,
              (QStringList{"Anilha", "Nome", "Sexo", "Nascimento", "Mutação visual", "Nº gaiola",
                           "— não importar —", "Anilha do pai", "Anilha da mãe"}));
    EXPECT_EQ(summary, "3 linhas prontas a importar; 1 linha recusada");
    EXPECT_EQ(reasons, (QStringList{"5: A mãe, anilha PT-99-999, não está no ficheiro nem no "
                                    "registo."}));
    EXPECT_EQ(status(), "3 aves importadas; 1 linha recusada");
    EXPECT_EQ(ui_.boxes().back().text, "Linhas recusadas guardadas:\n" + qs(refused.string()));
    EXPECT_FALSE(ui_.answers_left());

    // The list shows them at once; the young has its father of the file and
    // its mother of the register.
    EXPECT_EQ(rows(Mode::active).rows().size(), 4u);
    const auto young = birds().find_ring_holder("PT-24-001");
    ASSERT_TRUE(young);
    EXPECT_EQ(young->name, "Açúcar");
    EXPECT_EQ(young->sex, "M");
    EXPECT_EQ(young->birth_date, "2024-04-05");
    EXPECT_EQ(young->mutation_visual, "Ágata");
    const auto parents = birds().get_parents(*young->id);
    ASSERT_TRUE(parents);
    EXPECT_EQ(parents->father_ring, "PT-20-900");
    EXPECT_EQ(parents->mother_ring, "REG-F");
    EXPECT_EQ(birds().find_ring_holder("PT-20-900")->notes, "o avô");
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE name = 'Sem anilha'"), 1);

    // The refused line, as the file held it, with its reason before it.
    const std::string saved = read(refused);
    EXPECT_NE(saved.find("Linha;Motivo;Anilha;Nome;Sexo;Nascimento;Cor;Gaiola;Apontamentos"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("5;A mãe, anilha PT-99-999, não está no ficheiro nem no registo.;"
                         "PT-24-002;Pérola;0.1"),
              std::string::npos)
        << saved;
}

TEST_F(BirdImportTest, CancellingTheImportLeavesTheRegisterAsItWas) {
    open();
    const std::int64_t before = count("SELECT COUNT(*) FROM birds");
    ui_.answer_open_file(file());
    map();
    let_run();
    ui_.answer_dialog([](QDialog& box) {
        box.accept();
        return QDialog::Accepted;
    });
    // "Cancelar" pressed as the import's box opens, before its first bird.
    ui_.answer_dialog([](QDialog& box) {
        QTimer::singleShot(0, &box, [&box] {
            QTest::mouseClick(&dynamic_cast<ui::ProgressDialog&>(box).cancel_button(),
                              Qt::LeftButton);
        });
        return box.exec();
    });
    click("birds.import");

    EXPECT_EQ(last_box(),
              "ℹ️ Informação — Importar aves | A importação foi cancelada: nenhuma "
              "ave foi gravada.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bird_parents"), 0);
    EXPECT_EQ(rows(Mode::active).rows().size(), 1u);
    EXPECT_FALSE(ui_.answers_left());
}

// Two columns for one field are refused and the lists open again as they were
// left; a file that cannot be read is said so and nothing opens.
TEST_F(BirdImportTest, AMappingOrAFileRefusedIsSaidSoAndNothingIsWritten) {
    open();
    ui_.answer_open_file(file());
    map([](ui::ImportMappingDialog& dialog) { choose(dialog, 1, QStringLiteral("Anilha")); });
    QString reopened_with;
    ui_.answer_dialog([&](QDialog& box) {
        reopened_with = dynamic_cast<ui::ImportMappingDialog&>(box).column_choice(1)->currentText();
        return QDialog::Rejected;
    });
    click("birds.import");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "O campo \"Anilha\" está associado a mais de uma coluna.");
    EXPECT_EQ(reopened_with, "Anilha");

    ui_.clear();
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << ";;\n";
    ui_.answer_open_file(file());
    click("birds.import");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].kind, Shown::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), 1);
    EXPECT_FALSE(ui_.answers_left());
}

}  // namespace
}  // namespace plumaris::testing
