#include "ui/background_task.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "ui/application.h"
#include "ui/interaction.h"
#include "ui/theme.h"
#include "util/logging.h"

namespace plumaris::ui {

namespace {

constexpr int BAR_STEPS = 1000;
// The worker's reports reach the box at most this often (a stage change always).
constexpr std::chrono::milliseconds REPORT_EVERY{50};

}  // namespace

ProgressDialog::ProgressDialog(const QString& title, Progress& progress,
                               std::function<void()> start, QWidget* parent)
    : QDialog(parent), progress_(progress), start_(std::move(start)) {
    setObjectName(QStringLiteral("progress.dialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(10);
    auto* heading = new QLabel(title, this);
    set_role(heading, "card-title");
    stage_ = new QLabel(QStringLiteral("A começar…"), this);
    stage_->setObjectName(QStringLiteral("progress.stage"));
    set_role(stage_, "muted");
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progress.bar"));
    bar_->setRange(0, BAR_STEPS);
    bar_->setTextVisible(false);
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setObjectName(QStringLiteral("progress.cancel"));
    set_role(cancel_, "secondary");
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    layout->addWidget(heading);
    layout->addWidget(stage_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
}

void ProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The work starts once the box is there to show it and to stop it.
    if (auto start = std::exchange(start_, {})) {
        start();
    }
}

QString ProgressDialog::stage() const {
    return stage_->text();
}

void ProgressDialog::show_progress(double done, const QString& stage) {
    bar_->setValue(static_cast<int>(done * BAR_STEPS));
    if (!progress_.cancelled()) {
        stage_->setText(stage + QStringLiteral("…"));
    }
    // Past the point where it could still undo everything, the operation runs to
    // its end: the button says so by going grey.
    cancel_->setEnabled(progress_.cancellable() && !progress_.cancelled());
}

void ProgressDialog::finish() {
    finished_ = true;
    accept();
}

void ProgressDialog::reject() {
    if (finished_) {
        QDialog::reject();
        return;
    }
    progress_.cancel();
    if (progress_.cancelled()) {
        stage_->setText(QStringLiteral("A cancelar e a deixar tudo como estava…"));
        cancel_->setEnabled(false);
    }
}

bool run_with_progress(Interaction& ui, QWidget* parent, const QString& title,
                       const std::function<void(const Progress&)>& task) {
    // The worker's reports, thinned out, reach the box through its event loop.
    std::mutex reports_mutex;
    std::chrono::steady_clock::time_point last_report{};
    std::string last_stage;
    QPointer<ProgressDialog> box;
    Progress progress([&](double done, const std::string& stage) {
        const std::lock_guard<std::mutex> lock(reports_mutex);
        const auto now = std::chrono::steady_clock::now();
        if (stage == last_stage && now - last_report < REPORT_EVERY) {
            return;
        }
        last_report = now;
        last_stage = stage;
        QMetaObject::invokeMethod(
            box.data(),
            [box, done, text = QString::fromStdString(stage)] {
                if (box) {
                    box->show_progress(done, text);
                }
            },
            Qt::QueuedConnection);
    });
    std::atomic<bool> ended{false};
    std::exception_ptr failure;
    bool cancelled = false;
    std::thread worker;
    ProgressDialog dialog(
        title, progress,
        [&] {
            worker = std::thread([&] {
                try {
                    task(progress);
                } catch (const Cancelled&) {
                    cancelled = true;
                } catch (...) {
                    failure = std::current_exception();
                }
                ended = true;
                QMetaObject::invokeMethod(
                    box.data(),
                    [box] {
                        if (box) {
                            box->finish();
                        }
                    },
                    Qt::QueuedConnection);
            });
        },
        parent);
    box = &dialog;
    // However this function is left, the worker is stopped and waited for while
    // the box it reports to still exists.
    struct Joined {
        std::thread& worker;
        Progress& progress;
        ~Joined() {
            if (worker.joinable()) {
                progress.cancel();
                worker.join();
            }
        }
    } joined{worker, progress};
    ui.run_dialog(dialog);
    if (!worker.joinable()) {
        // Never shown (a scripted answer in a test that did not run it): nothing ran.
        return false;
    }
    if (!ended) {
        // Answered without waiting for the worker: stopped as a cancel stops it.
        progress.cancel();
    }
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (cancelled) {
        logging::get(logging::APP_SOURCE)->info("Cancelado: {}", title.toStdString());
    }
    return !cancelled;
}

bool run_here_with_progress(Interaction& ui, QWidget* parent, const QString& title,
                            const std::function<void(const Progress&)>& task) {
    QPointer<ProgressDialog> box;
    std::chrono::steady_clock::time_point last_report{};
    Progress progress([&](double done, const std::string& stage) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_report < REPORT_EVERY) {
            return;
        }
        last_report = now;
        if (box) {
            box->show_progress(done, QString::fromStdString(stage));
        }
        // The box's own events only: it is modal, so nothing else takes input.
        QCoreApplication::processEvents();
    });
    bool started = false;
    bool ended = false;
    bool cancelled = false;
    std::exception_ptr failure;
    ProgressDialog dialog(
        title, progress,
        [&] {
            started = true;
            // Inside the box's own event loop, not in the middle of its showing.
            later(0, box.data(), [&] {
                try {
                    task(progress);
                } catch (const Cancelled&) {
                    cancelled = true;
                } catch (...) {
                    failure = std::current_exception();
                }
                ended = true;
                if (box) {
                    box->finish();
                }
            });
        },
        parent);
    box = &dialog;
    ui.run_dialog(dialog);
    if (!started || !ended) {
        // Never shown, or answered before the operation ran (a scripted test): nothing ran.
        return false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (cancelled) {
        logging::get(logging::APP_SOURCE)->info("Cancelado: {}", title.toStdString());
    }
    return !cancelled;
}

}  // namespace plumaris::ui
