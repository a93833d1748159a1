#include "ui/qt_interaction.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>

namespace plumaris::ui {

namespace {

QMessageBox::Icon box_icon(BoxKind kind) {
    switch (kind) {
        case BoxKind::Warning:
            return QMessageBox::Warning;
        case BoxKind::Error:
            return QMessageBox::Critical;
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

// A box is as wide as its message: a short one under a long title ("Informação —
// Aves criadas automaticamente") would have its title cut by the window frame,
// so the box is given the title's width and room for the frame's icon and
// buttons, never more than the screen holds (a title may carry a species name
// of any length). A spacer row in the box's own grid is what its layout honours.
void keep_title_whole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    int width = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 160;
    if (const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen()) {
        width = std::min(width, screen->availableGeometry().width() * 8 / 10);
    }
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// About two thirds of a large screen, never more than the screen holds.
QSize chooser_size(QWidget* parent) {
    QSize size(960, 620);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    return size;
}

// Wide enough for the prompt, the title and a name of some length.
int prompt_width(const QInputDialog& dialog, const QString& title, const QString& prompt) {
    const QFontMetrics metrics(dialog.font());
    return std::max({dialog.sizeHint().width(), 420, metrics.horizontalAdvance(prompt) + 60,
                     metrics.horizontalAdvance(title) + 160});
}

}  // namespace

QString file_type_filter(const QList<FileType>& types) {
    QStringList parts;
    for (const auto& type : types) {
        parts << QStringLiteral("%1 (%2)").arg(type.label, type.pattern);
    }
    return parts.join(QStringLiteral(";;"));
}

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
    keep_title_whole(box);
    box.exec();
}

bool QtInteraction::ask_yes_no(const QString& title, const QString& text, BoxIcon icon,
                               QWidget* parent, DefaultAnswer default_answer) {
    QMessageBox box(question_icon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.setDefaultButton(default_answer == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    keep_title_whole(box);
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
    box.setEscapeButton(QMessageBox::Cancel);
    keep_title_whole(box);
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
    dialog.resize(prompt_width(dialog, title, prompt), dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

std::optional<QString> QtInteraction::choose_open_file(const FileChooserOptions& options,
                                                       QWidget* parent) {
    return choose_file(options, parent, false);
}

std::optional<QString> QtInteraction::choose_save_file(const FileChooserOptions& options,
                                                       QWidget* parent) {
    auto path = choose_file(options, parent, true);
    if (!path) {
        return std::nullopt;
    }
    return with_default_extension(*path, options.default_extension);
}

std::optional<QString> QtInteraction::choose_file(const FileChooserOptions& options,
                                                  QWidget* parent, bool save) {
    const QString folder = options.initial_dir.isEmpty() ? default_folder() : options.initial_dir;
    QFileDialog dialog(parent, options.title, folder, file_type_filter(options.file_types));
#ifndef Q_OS_WIN
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && options.default_extension.size() > 1) {
        // So the question about replacing a file asks about the name that is written.
        dialog.setDefaultSuffix(options.default_extension.mid(1));
    }
    if (!options.initial_file.isEmpty()) {
        dialog.selectFile(options.initial_file);
    }
    dialog.resize(chooser_size(parent));
    // Qt's own chooser keeps its columns narrow whatever its size: the name takes
    // the room, the size, type and date what they need.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        details->header()->setStretchLastSection(false);
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    last_folder_ = QFileInfo(path).absolutePath();
    return path;
}

QString QtInteraction::default_folder() const {
    return last_folder_.isEmpty() ? documents_folder() : last_folder_;
}

QString documents_folder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

int QtInteraction::run_dialog(QDialog& dialog) {
    return dialog.exec();
}

}  // namespace plumaris::ui
