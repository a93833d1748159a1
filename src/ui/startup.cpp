#include "ui/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>
#include <iostream>
#include <string>
#include <vector>

#include "ui/path_text.h"
#include "ui/startup_advice.h"
#include "util/errors.h"
#include "util/file_faults.h"
#include "util/logging.h"
#include "util/paths.h"
#include "util/platform.h"

namespace plumaris::ui {

namespace {

// The error's message, and below it the database's own words when the message
// is the program's sentence for them: the technical detail a helper asks for.
// The system's and SQLite's English ("Permission denied") gets a Portuguese
// sentence in front of it; the English stays in the trace below.
QString message_of(const std::exception_ptr& error, file_faults::Fault fault) {
    try {
        std::rethrow_exception(error);
    } catch (const std::filesystem::filesystem_error& e) {
        const std::string reason = platform::describe_system_error(e.code().value());
        if (reason.empty()) {
            return QString::fromUtf8(e.what());
        }
        const QString place = e.path1().empty() ? QString() : to_qstring(e.path1()) + ": ";
        return QStringLiteral("%1%2.").arg(place, QString::fromUtf8(reason.c_str()));
    } catch (const DatabaseError& e) {
        // SQLite's code names one cause for several ("unable to open database file"
        // for a folder in the file's place too); the diagnosis of the files has
        // the right one.
        const std::string reason = file_faults::describe(fault);
        const QString detail = QString::fromUtf8(e.detail().c_str());
        if (!reason.empty() && fault != file_faults::Fault::damaged) {
            return QStringLiteral("Não foi possível ler ou gravar os dados: %1.\n\n%2")
                .arg(QString::fromUtf8(reason.c_str()), detail);
        }
        if (fault == file_faults::Fault::damaged) {
            // The program's sentence sends the breeder to Definições, which no
            // window shows yet: the advice above says what to do instead.
            return QString::fromUtf8(e.detail().c_str());
        }
        const QString message = QString::fromUtf8(e.what());
        return e.detail() == e.what() ? message : message + QStringLiteral("\n\n") + detail;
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
        case StartupStep::database:
            return QStringLiteral(
                       "Não foi possível abrir a base de dados %1: os backups estão em %2, e para "
                       "repor um guarda noutro local o app.db atual (e o app.db-journal, se "
                       "existir), extrai o app.db do backup mais recente para %3 e volta a abrir "
                       "o Plumaris.")
                .arg(to_qstring(paths.DB_PATH), to_qstring(paths.BACKUP_DIR),
                     to_qstring(paths.DATA_DIR));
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
    QMessageBox box(icon, title, text, QMessageBox::Ok, &root);
    box.setTextFormat(Qt::PlainText);  // a trace names templates such as vector<int>
    box.exec();
}

void show_or_print(QMessageBox::Icon icon, const QString& title, const QString& text,
                   bool can_show_box) {
    if (can_show_box && QApplication::instance()) {
        try {
            show_box_on_hidden_root(icon, title, text);
            return;
        } catch (const std::exception&) {
            // Standard output below takes the text instead.
            logging::log_exception(logging::APP_SOURCE, "Falha ao mostrar o erro de arranque",
                                   std::current_exception());
        }
    }
    std::cout << text.toStdString() << std::endl;
}

// The trace; for a damaged database its first line names the error by the
// database's own words rather than by the sentence meant for a running program.
QString trace_of(const std::exception_ptr& error, file_faults::Fault fault) {
    std::vector<std::string> lines = describe_exception(error);
    if (fault == file_faults::Fault::damaged && !lines.empty()) {
        try {
            std::rethrow_exception(error);
        } catch (const DatabaseError& e) {
            const std::string message = e.what();
            std::string& head = lines.front();
            if (head.size() >= message.size() &&
                head.compare(head.size() - message.size(), message.size(), message) == 0) {
                head.replace(head.size() - message.size(), message.size(), e.detail());
            }
        } catch (const std::exception&) {
            // Not the database's error: its trace stays as it is.
        }
    }
    QStringList text;
    for (const auto& line : lines) {
        text.append(QString::fromStdString(line));
    }
    return text.join(QLatin1Char('\n'));
}

// The remedy of the fault first; a damaged database, and a fault of its folder
// nothing tells apart, get the advice of the step (or, where the box offers the
// backups, the way to them); a database that fails for a reason nothing tells
// apart is never said to be replaced.
QString advice_for(const file_faults::Diagnosis& diagnosis, StartupStep step, const AppPaths& paths,
                   bool restore_offered) {
    if (QString advice = fault_advice(diagnosis, paths); !advice.isEmpty()) {
        return advice;
    }
    if (restore_offered && diagnosis.fault == file_faults::Fault::damaged) {
        return QStringLiteral(
                   "A base de dados %1 está danificada e o Plumaris não a consegue abrir: "
                   "repõe um backup com «Repor backup…».")
            .arg(to_qstring(paths.DB_PATH));
    }
    if (step == StartupStep::database && diagnosis.fault == file_faults::Fault::other) {
        return unknown_database_advice(paths);
    }
    return advice_for(step, paths);
}

}  // namespace

QString startup_error_text(const std::exception_ptr& error, StartupStep step, const AppPaths& paths,
                           bool restore_offered) {
    const auto diagnosis = file_faults::diagnose(error, paths);
    return advice_for(diagnosis, step, paths, restore_offered) + QStringLiteral("\n\n") +
           message_of(error, diagnosis.fault) + QStringLiteral("\n\n") +
           trace_of(error, diagnosis.fault);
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
    if (!QApplication::instance()) {
        return;
    }
    show_box_on_hidden_root(
        QMessageBox::Critical, QStringLiteral("Erro inesperado"),
        QStringLiteral(
            "Ocorreu um erro inesperado.\n\nFoi criado registo em data/logs/plumaris.log."));
}

}  // namespace plumaris::ui
