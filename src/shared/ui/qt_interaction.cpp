/*
 * Puts the program's questions to the user through modal Qt boxes and dialogs and turns each
 * outcome into a plain return value. A call blocks until the user has answered, and nothing is
 * kept between calls. The free functions at the top translate the program's own enums and chooser
 * options into what Qt expects. A dismissed text prompt or file chooser comes back as an absent
 * value, so callers must test for it before using the result.
 */
#include "shared/ui/qt_interaction.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace plumaris::ui {

namespace {

QMessageBox::Icon box_icon(BoxKind kind) {
    switch (kind) {
        case BoxKind::Warning:
            return QMessageBox::Warning;
        case BoxKind::Error:
            return QMessageBox::Critical;
        // Information leaves the switch for the return below it, which also covers a value outside
        // the enumerators.
        case BoxKind::Information:
            break;
    }
    return QMessageBox::Information;
}

QMessageBox::Icon question_icon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Information:
            return QMessageBox::Information;
        case BoxIcon::Warning:
            return QMessageBox::Warning;
        case BoxIcon::Error:
            return QMessageBox::Critical;
        case BoxIcon::Question:
            return QMessageBox::Question;
        case BoxIcon::Default:
            break;
    }
    return QMessageBox::NoIcon;
}

// Gives the chooser its starting place: the folder alone, the file name alone, or both joined, so
// "dados" and "aves.csv" give "dados/aves.csv". With both empty the result is empty and Qt picks
// the folder.
QString start_path(const FileChooserOptions& options) {
    if (options.initial_file.isEmpty()) {
        return options.initial_dir;
    }
    if (options.initial_dir.isEmpty()) {
        return options.initial_file;
    }
    // QDir::filePath returns an absolute initial_file unchanged, so such a name wins over
    // initial_dir.
    return QDir(options.initial_dir).filePath(options.initial_file);
}

}  // namespace

QString file_type_filter(const QList<FileType>& types) {
    QStringList parts;
    for (const auto& type : types) {
        parts << QStringLiteral("%1 (%2)").arg(type.label, type.pattern);
    }
    return parts.join(QStringLiteral(";;"));
}

// The extension must bring its own dot, because it is appended as it stands: "aves" with ".csv"
// becomes "aves.csv", while "aves.txt" keeps the suffix it already has.
QString with_default_extension(const QString& path, const QString& extension) {
    if (path.isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + extension;
}

void QtInteraction::show_message(BoxKind kind, const QString& title, const QString& text,
                                 QWidget* parent) {
    QMessageBox box(box_icon(kind), title, text, QMessageBox::Ok, parent);
    // A message may hold the breeder's own texts (a species, a ring): one that
    // looks like markup must not turn the whole message into formatted text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtInteraction::ask_yes_no(const QString& title, const QString& text, BoxIcon icon,
                               QWidget* parent, DefaultAnswer default_answer) {
    QMessageBox box(question_icon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.setDefaultButton(default_answer == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    // Escape or closing the window counts as No, since Qt takes the only button with the No role
    // as the escape button.
    return box.exec() == QMessageBox::Yes;
}

Reply QtInteraction::ask_yes_no_cancel(const QString& title, const QString& text, BoxIcon icon,
                                       QWidget* parent) {
    QMessageBox box(question_icon(icon), title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and closing the window must mean Cancel, so that leaving the question is never read
    // as a No.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Reply::Yes;
        case QMessageBox::No:
            return Reply::No;
        default:
            return Reply::Cancel;
    }
}

std::optional<QString> QtInteraction::ask_text(const QString& title, const QString& prompt,
                                               const QString& initial, QWidget* parent) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Accepting an empty field returns an empty string, which differs from the absent value of a
    // cancelled prompt; the text is not trimmed.
    return dialog.textValue();
}

std::optional<QString> QtInteraction::choose_open_file(const FileChooserOptions& options,
                                                       QWidget* parent) {
    QString path = QFileDialog::getOpenFileName(parent, options.title, start_path(options),
                                                file_type_filter(options.file_types));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> QtInteraction::choose_save_file(const FileChooserOptions& options,
                                                       QWidget* parent) {
    QString path = QFileDialog::getSaveFileName(parent, options.title, start_path(options),
                                                file_type_filter(options.file_types));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return with_default_extension(path, options.default_extension);
}

int QtInteraction::run_dialog(QDialog& dialog) {
    return dialog.exec();
}

}  // namespace plumaris::ui
