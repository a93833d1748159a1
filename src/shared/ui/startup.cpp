#include "shared/ui/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <iostream>

#include "core/errors.h"
#include "core/logging.h"

namespace plumaris::ui {

namespace {

QString message_of(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

void show_box_on_hidden_root(const QString& title, const QString& text) {
    QWidget root;  // never shown; destroyed with the box
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, &root);
    box.setTextFormat(Qt::PlainText);  // a trace names templates such as vector<int>
    box.exec();
}

}  // namespace

QString startup_error_text(const std::exception_ptr& error) {
    return message_of(error) + QStringLiteral("\n\n") +
           QString::fromStdString(describe_exception_text(error));
}

void show_startup_error(const QString& text, bool can_show_box) {
    if (can_show_box && QApplication::instance()) {
        try {
            show_box_on_hidden_root(QStringLiteral("Erro ao iniciar"), text);
            return;
        } catch (...) {
            // Standard output below takes the text instead.
            logging::log_exception(logging::APP_SOURCE, "Falha ao mostrar o erro de arranque",
                                   std::current_exception());
        }
    }
    std::cout << text.toStdString() << std::endl;
}

void show_unexpected_error_box() {
    if (!QApplication::instance()) {
        return;
    }
    show_box_on_hidden_root(
        QStringLiteral("Erro inesperado"),
        QStringLiteral(
            "Ocorreu um erro inesperado.\n\nFoi criado registo em data/logs/plumaris.log."));
}

}  // namespace plumaris::ui
