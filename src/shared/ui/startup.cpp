/*
 * Composes and shows the messages for a failed start, for a second copy of the program and for an
 * unexpected error. A start-up failure becomes one text: advice for the step that failed, the
 * error's message, then the described exception. The start-up messages go to a message box when
 * one can be shown and to standard output otherwise. The unexpected-error box has no such fallback
 * and is skipped without an application object.
 */
#include "shared/ui/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <iostream>

#include "core/errors.h"
#include "core/logging.h"
#include "core/paths.h"
#include "shared/ui/path_text.h"

namespace plumaris::ui {

namespace {

// The error's message, and below it the database's own words when the message
// is the program's sentence for them: the technical detail a helper asks for.
QString message_of(const std::exception_ptr& error) {
    // Rethrowing is the way to reach the type behind an exception_ptr, which must not be null
    // here. Handlers are tried in order, so DatabaseError comes first to make its detail()
    // available.
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError& e) {
        const QString message = QString::fromUtf8(e.what());
        return e.detail() == e.what()
                   ? message
                   : message + QStringLiteral("\n\n") + QString::fromUtf8(e.detail().c_str());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

QString advice_for(StartupStep step, const AppPaths& paths) {
    switch (step) {
        case StartupStep::data_folder:
            return QStringLiteral(
                       "Não foi possível preparar a pasta de dados %1: confirma que podes escrever "
                       "nela, que há espaço livre no disco e que backups, logs e photos lá dentro "
                       "são pastas e não ficheiros, e volta a abrir o Plumaris.")
                .arg(to_qstring(paths.DATA_DIR));
        // The three paths go in with one arg call, so a folder name that happens to contain "%2"
        // is not taken for a placeholder.
        case StartupStep::database:
            return QStringLiteral(
                       "Não foi possível abrir a base de dados %1: os backups estão em %2, e para "
                       "repor um guarda noutro local o app.db atual (e o app.db-journal, se "
                       "existir), extrai o app.db do backup mais recente para %3 e volta a abrir "
                       "o Plumaris.")
                .arg(to_qstring(paths.DB_PATH), to_qstring(paths.BACKUP_DIR),
                     to_qstring(paths.DATA_DIR));
        // Shares the general advice below, which also serves any value without a case of its own.
        case StartupStep::window:
            break;
    }
    return QStringLiteral(
               "O Plumaris não conseguiu abrir a sua janela: volta a abrir o programa e, se o erro "
               "se repetir, envia o registo %1 a quem te dá apoio.")
        .arg(to_qstring(paths.LOG_DIR / "plumaris.log"));
}

void show_box_on_hidden_root(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QWidget root;  // never shown; destroyed with the box
    // Declared after root so that it is destroyed first; in the opposite order root would try to
    // delete a child that lives on the stack.
    QMessageBox box(icon, title, text, QMessageBox::Ok, &root);
    box.setTextFormat(Qt::PlainText);  // a trace names templates such as vector<int>
    box.exec();
}

// Tries the box first and falls back to printing, so the user gets the text even when the
// interface is what failed.
void show_or_print(QMessageBox::Icon icon, const QString& title, const QString& text,
                   bool can_show_box) {
    // Both conditions are needed: the caller must allow a box, and Qt cannot create a widget
    // without an application object.
    if (can_show_box && QApplication::instance()) {
        try {
            show_box_on_hidden_root(icon, title, text);
            // Leaves once the box has been closed, so the text is not printed as well.
            return;
        } catch (const std::exception&) {
            // Standard output below takes the text instead.
            logging::log_exception(logging::APP_SOURCE, "Falha ao mostrar o erro de arranque",
                                   std::current_exception());
        }
    }
    // std::endl flushes, so the text is out even if the program ends right after.
    std::cout << text.toStdString() << std::endl;
}

}  // namespace

// Puts what the user can do first and the technical part last, with a blank line between the
// parts. The error must not be null, as message_of rethrows it.
QString startup_error_text(const std::exception_ptr& error, StartupStep step,
                           const AppPaths& paths) {
    return advice_for(step, paths) + QStringLiteral("\n\n") + message_of(error) +
           QStringLiteral("\n\n") + QString::fromStdString(describe_exception_text(error));
}

void show_startup_error(const QString& text, bool can_show_box) {
    show_or_print(QMessageBox::Critical, QStringLiteral("Erro ao iniciar"), text, can_show_box);
}

QString already_running_text() {
    return QStringLiteral(
        "O Plumaris já está aberto.\n\nUsa a janela que já está aberta: só pode estar aberto um "
        "Plumaris de cada vez, para que um não grave por cima dos dados do outro.");
}

void show_already_running(bool can_show_box) {
    show_or_print(QMessageBox::Information, QStringLiteral("Plumaris"), already_running_text(),
                  can_show_box);
}

void show_unexpected_error_box() {
    // Without an application object no box can exist, so the call returns quietly.
    if (!QApplication::instance()) {
        return;
    }
    show_box_on_hidden_root(
        QMessageBox::Critical, QStringLiteral("Erro inesperado"),
        QStringLiteral(
            "Ocorreu um erro inesperado.\n\nFoi criado registo em data/logs/plumaris.log."));
}

}  // namespace plumaris::ui
