/*
 * Builds the modal dialog for a bird's legal papers and turns its fields back into a PapersForm.
 * The constructor keeps the bird id and the contacts, then has build_form lay out the widgets and
 * fill them from the values it was given. Choices carry their stored value as item data, so the
 * visible text can differ from what is saved. save() reads the widgets into a new form, leaves it
 * in result_ and accepts; cancel() empties result_ and rejects. Nothing is written to storage
 * here.
 */
#include "screens/birds/dialogs/bird_papers_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "domain/paper/legal_codes.h"
#include "ui/application.h"
#include "ui/date_picker.h"
#include "ui/flat_widgets.h"
#include "ui/form_style.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/window_state.h"

namespace plumaris::ui {

namespace {

// The width is that of `chars` characters in the field's own font plus `padding` pixels. The combo
// boxes pass 36 instead of the default 14.
void set_width(QWidget* field, int chars, int padding = 14) {
    field->setFixedWidth(char_width(field, chars) + padding);
}

// A field holding only spaces comes out as an empty string, the same as one left blank.
std::string trimmed(const QLineEdit* entry) {
    return entry->text().trimmed().toStdString();
}

}  // namespace

// contacts_ has to be filled before build_form runs, because the seller and buyer lists are made
// from it. The bird id has no field on screen, so it is kept aside for save() to put back.
BirdPapersDialog::BirdPapersDialog(QWidget* parent, const QString& bird_label,
                                   const PapersForm& shown, std::vector<ContactChoice> contacts,
                                   Interaction& interaction)
    : QDialog(parent), bird_id_(shown.papers.bird_id), contacts_(std::move(contacts)) {
    setObjectName(QStringLiteral("birds.papers_dialog"));
    setWindowTitle(QStringLiteral("Dados legais"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(820, 600);
    attach_window_state(this, "bird_papers_dialog", {}, QStringLiteral("900x700"), false);

    DialogShell shell = create_dialog_shell(this, QStringLiteral("📄 Dados legais"), bird_label);
    build_form(create_scrollable_body(shell.body).inner, shown);
    QFrame* bar = create_button_bar(shell.card);
    add_action_buttons(
        bar, [this] { save(); }, [this] { cancel(); });
    // This must come after build_form, which creates document_; before that there is no entry to
    // pass. The question about discarding wraps only the cancel given here, while the button bar
    // calls cancel() directly.
    bind_dialog_shortcuts(
        this, [this] { save(); }, ask_before_discarding(this, interaction, [this] { cancel(); }),
        document_);
}

// Each contact's id travels as item data, and the leading dash has an invalid QVariant, which
// save() reads as no contact. When `chosen` is empty or its id is not among contacts_, the dash
// stays selected.
QComboBox* BirdPapersDialog::add_contact_choice(QWidget* body, int row, const QString& label,
                                                const char* name,
                                                const std::optional<std::int64_t>& chosen) {
    // The cast is unchecked, so `body` must already have its QGridLayout; build_form installs it
    // before the first call.
    auto* grid = static_cast<QGridLayout*>(body->layout());
    grid->addWidget(new QLabel(label, body), row, 0);
    auto* choice = new QComboBox(body);
    choice->setObjectName(QStringLiteral("birds.papers.%1").arg(QLatin1String(name)));
    choice->addItem(QStringLiteral("—"), QVariant());
    for (const ContactChoice& contact : contacts_) {
        choice->addItem(contact.label, QVariant::fromValue<qlonglong>(contact.id));
        if (chosen && *chosen == contact.id) {
            // The item just added is the last one: for the first contact the count is 2 with the
            // dash, which gives index 1.
            choice->setCurrentIndex(choice->count() - 1);
        }
    }
    set_width(choice, 40, 36);
    grid->addWidget(choice, row, 1, Qt::AlignLeft);
    return choice;
}

// With `date` set the entry is narrower, shows the expected format and gets a date picker. The
// text itself is not checked here or in save().
QLineEdit* BirdPapersDialog::add_entry(QWidget* body, int row, const QString& label,
                                       const char* name, const std::string& text, bool date) {
    auto* grid = static_cast<QGridLayout*>(body->layout());
    grid->addWidget(new QLabel(label, body), row, 0);
    auto* entry = new QLineEdit(qs(text), body);
    entry->setObjectName(QStringLiteral("birds.papers.%1").arg(QLatin1String(name)));
    set_width(entry, date ? 14 : 40);
    if (date) {
        entry->setPlaceholderText(QStringLiteral("AAAA-MM-DD"));
        bind_datepicker(entry, false);
    }
    grid->addWidget(entry, row, 1, Qt::AlignLeft);
    return entry;
}

// Row numbers are written by hand, so a row inserted in the middle means renumbering those below
// it, including the stretch row at the end.
void BirdPapersDialog::build_form(QWidget* body, const PapersForm& shown) {
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    configure_form_grid(grid, 220);
    const BirdPapers& papers = shown.papers;

    seller_ = add_contact_choice(body, 0, QStringLiteral("Vendedor / cedente"), "seller",
                                 papers.seller_contact_id);
    buyer_ = add_contact_choice(body, 1, QStringLiteral("Comprador / destinatário"), "buyer",
                                papers.buyer_contact_id);

    grid->addWidget(new QLabel(QStringLiteral("Código de origem"), body), 2, 0);
    origin_code_ = new QComboBox(body);
    origin_code_->setObjectName(QStringLiteral("birds.papers.origin_code"));
    origin_code_->addItem(QStringLiteral("—"), QString());
    for (const auto& origin : legal::ORIGIN_CODES) {
        // The length is passed explicitly because the code is read as a pointer and a size,
        // without relying on a terminating null.
        const QString code = QString::fromUtf8(origin.code.data(), qsizetype(origin.code.size()));
        origin_code_->addItem(qs(legal::origin_label(code.toStdString())), code);
    }
    // findData gives -1 for a code not in the list, and max turns that into 0, the dash. The
    // second entry of ORIGIN_CODES sits at index 2, since the dash takes 0.
    origin_code_->setCurrentIndex(std::max(0, origin_code_->findData(qs(papers.origin_code))));
    set_width(origin_code_, 52, 36);
    grid->addWidget(origin_code_, 2, 1, Qt::AlignLeft);

    document_ = add_entry(body, 3, QStringLiteral("N.º do documento (CITES/UE)"), "document",
                          papers.document_number);
    microchip_ = add_entry(body, 4, QStringLiteral("Microchip (15 algarismos)"), "microchip",
                           papers.microchip);
    entry_date_ = add_entry(body, 5, QStringLiteral("Data de entrada (cedida/emprestada)"),
                            "entry_date", papers.entry_date, true);
    exit_date_ = add_entry(body, 6, QStringLiteral("Data de saída (óbito, transferência, fuga)"),
                           "exit_date", papers.exit_date, true);
    destination_ =
        add_entry(body, 7, QStringLiteral("Destino"), "destination", papers.exit_destination);
    escaped_ = new QCheckBox(QStringLiteral("A ave fugiu (com o estado \"Transferida\")"), body);
    escaped_->setObjectName(QStringLiteral("birds.papers.escaped"));
    escaped_->setChecked(papers.escaped);
    grid->addWidget(escaped_, 8, 1);

    grid->addWidget(new QLabel(QStringLiteral("Anexo CITES/UE da espécie"), body), 9, 0);
    annex_ = new QComboBox(body);
    annex_->setObjectName(QStringLiteral("birds.papers.annex"));
    annex_->addItem(QStringLiteral("Nenhum"), QString());
    for (std::string_view annex : legal::ANNEXES) {
        const QString code = QString::fromUtf8(annex.data(), qsizetype(annex.size()));
        annex_->addItem(QStringLiteral("Anexo %1").arg(code), code);
    }
    // As with the origin code, an annex that is not found falls back to index 0, "Nenhum".
    annex_->setCurrentIndex(std::max(0, annex_->findData(qs(shown.species_annex))));
    set_width(annex_, 14, 36);
    grid->addWidget(annex_, 9, 1, Qt::AlignLeft);
    auto* note = new QLabel(
        QStringLiteral("O anexo vale para todas as aves da espécie, nas declarações e no registo "
                       "anual de movimentos."),
        body);
    note->setWordWrap(true);
    set_role(note, "muted");
    grid->addWidget(note, 10, 1);
    // The empty row after the last one takes the spare height, so the fields stay together at the
    // top when the dialog grows.
    grid->setRowStretch(11, 1);
}

void BirdPapersDialog::save() {
    PapersForm form;
    BirdPapers& papers = form.papers;
    papers.bird_id = bird_id_;
    const auto contact_of = [](const QComboBox* choice) -> std::optional<std::int64_t> {
        const QVariant id = choice->currentData();
        // Validity is tested first because toLongLong() on an invalid QVariant gives 0, which
        // would pass for a contact id.
        return id.isValid() ? std::optional<std::int64_t>(id.toLongLong()) : std::nullopt;
    };
    papers.seller_contact_id = contact_of(seller_);
    papers.buyer_contact_id = contact_of(buyer_);
    papers.origin_code = origin_code_->currentData().toString().toStdString();
    papers.document_number = trimmed(document_);
    papers.microchip = trimmed(microchip_);
    papers.entry_date = trimmed(entry_date_);
    papers.exit_date = trimmed(exit_date_);
    papers.exit_destination = trimmed(destination_);
    papers.escaped = escaped_->isChecked();
    // The annex is held beside the papers, not in them, because it applies to the whole species.
    form.species_annex = annex_->currentData().toString().toStdString();
    // The result is stored before accept(), so it is already there for whatever reacts to the
    // dialog closing.
    result_ = std::move(form);
    accept();
}

void BirdPapersDialog::cancel() {
    // Clearing first means a rejected dialog leaves no form behind.
    result_.reset();
    reject();
}

}  // namespace plumaris::ui
