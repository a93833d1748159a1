/*
 * Turns a diagnosed fault into Portuguese advice that names the path concerned and the remedy. The
 * text is built from the diagnosis and the AppPaths alone. An empty result is a signal, not a
 * failure: the caller in startup.cpp then picks advice by other means.
 */
#include "ui/startup_advice.h"

#include "ui/path_text.h"
#include "util/paths.h"

namespace plumaris::ui {

namespace {

using file_faults::Fault;

// The leading space joins this to the sentence before it. Callers append it after arg() has run,
// so it takes no part in filling placeholders.
QString keep_the_database() {
    return QStringLiteral(
        " Os teus dados não foram alterados: não substituas o app.db por um backup.");
}

}  // namespace

QString fault_advice(const file_faults::Diagnosis& diagnosis, const AppPaths& paths) {
    const QString data = to_qstring(paths.DATA_DIR);
    // A diagnosis without a path falls back to the data folder, so the sentence still names a
    // place.
    const QString path = to_qstring(diagnosis.path.empty() ? paths.DATA_DIR : diagnosis.path);
    switch (diagnosis.fault) {
        case Fault::disk_full:
            return QStringLiteral(
                       "Não há espaço livre no disco da pasta de dados %1: liberta espaço (apaga "
                       "ficheiros de que não precisas e esvazia o lixo) e volta a abrir o "
                       "Plumaris.")
                       .arg(data) +
                   keep_the_database();
        // Both values go through one arg() call, which fills them in a single pass: a folder whose
        // name contains "%2" is not expanded again.
        case Fault::read_only_disk:
            return QStringLiteral(
                       "O disco da pasta de dados %1 só permite leitura, e o Plumaris precisa de "
                       "escrever em %2: torna esse disco gravável (volta a montá-lo com escrita, "
                       "ou desliga a proteção contra escrita do cartão ou da pen) e volta a abrir "
                       "o Plumaris.")
                       .arg(data, path) +
                   keep_the_database();
        // The immutable attribute that chattr -i clears blocks writes whatever the permission bits
        // say, so the advice for no_permission would not help here.
        case Fault::protected_file:
            return QStringLiteral(
                       "%1 tem uma proteção contra alterações, e o Plumaris precisa de escrever "
                       "lá: pede a quem gere o computador que retire essa proteção (chattr -i) e "
                       "volta a abrir o Plumaris.")
                       .arg(path) +
                   keep_the_database();
        case Fault::no_permission:
            return QStringLiteral(
                       "O teu utilizador não tem permissão para usar %1: pede a quem gere o "
                       "computador que te dê permissão de leitura e escrita nesse ficheiro ou "
                       "pasta e volta a abrir o Plumaris.")
                       .arg(path) +
                   keep_the_database();
        case Fault::folder_in_place:
            return QStringLiteral(
                       "Existe uma pasta em %1, onde o Plumaris precisa de um ficheiro: muda o "
                       "nome dessa pasta ou tira-a dali (vê primeiro o que tem dentro) e volta a "
                       "abrir o Plumaris.")
                .arg(path);
        case Fault::file_in_place:
            return QStringLiteral(
                       "Existe um ficheiro em %1, onde o Plumaris precisa de uma pasta: muda o "
                       "nome desse ficheiro ou tira-o dali e volta a abrir o Plumaris.")
                .arg(path);
        // Names DB_PATH whatever path the diagnosis carries, because the sentence is about the
        // database itself.
        case Fault::busy:
            return QStringLiteral(
                       "A base de dados %1 está a ser usada por outro programa: fecha-o (ou espera "
                       "que acabe) e volta a abrir o Plumaris.")
                       .arg(to_qstring(paths.DB_PATH)) +
                   keep_the_database();
        // The first path is where the fault was found; the second is the whole data folder, which
        // is what has to be copied.
        case Fault::disk_error:
            return QStringLiteral(
                       "O disco devolveu um erro ao ler ou gravar %1: confirma que está bem "
                       "ligado, copia a pasta de dados %2 para outro disco e volta a abrir o "
                       "Plumaris.")
                .arg(path, data);
        // Listed by name instead of under a default, so a compiler can warn when a new Fault has
        // no case here.
        case Fault::damaged:
        case Fault::other:
            break;
    }
    return {};
}

// With the cause unknown the file may well be intact, so the text asks for the log and warns
// against replacing app.db.
QString unknown_database_advice(const AppPaths& paths) {
    return QStringLiteral(
               "Não foi possível abrir a base de dados %1: volta a abrir o Plumaris e, se o erro "
               "se repetir, envia o registo %2 a quem te dá apoio. Não substituas o app.db por "
               "um backup sem saber porque falhou: perderias o que gravaste depois dele.")
        .arg(to_qstring(paths.DB_PATH), to_qstring(paths.LOG_DIR / "plumaris.log"));
}

}  // namespace plumaris::ui
