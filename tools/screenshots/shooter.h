#pragma once

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <stdexcept>

// What every set of screenshots uses: waiting for delayed calls and saving a
// widget, or a modal box as it appears, as OUTDIR/<name>.png.
namespace plumaris::screenshots {

inline void wait(int msec) {
    QEventLoop loop;
    QTimer::singleShot(msec, &loop, &QEventLoop::quit);
    loop.exec();
}

class Shooter {
  public:
    explicit Shooter(const QDir& out) : out_(out) {}
    const QDir& folder() const { return out_; }

    void save(QWidget& widget, const QString& name) {
        wait(30);
        const QString path = out_.filePath(name + QStringLiteral(".png"));
        if (!widget.grab().save(path)) {
            throw std::runtime_error("Não foi possível gravar " + path.toStdString());
        }
        std::printf("%s\n", path.toLocal8Bit().constData());
        std::fflush(stdout);
    }

    // Shows a modal box through the real interaction and saves it as it appears.
    template <class Show>
    void save_modal(const QString& name, Show show) {
        QTimer::singleShot(150, [this, name] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                save(*modal, name);
                modal->close();
            }
        });
        show();
    }

  private:
    QDir out_;
};

}  // namespace plumaris::screenshots
