#include "ui/table_columns.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <optional>

#include "ui/row_table_model.h"
#include "ui/window_state.h"
#include "util/logging.h"
#include "util/paths.h"

namespace plumaris::ui {

namespace {

constexpr int SAVE_DELAY_MS = 300;
constexpr int MIN_SECTION = 24;
// The heading's padding (6 x 8 in the theme) and its border.
constexpr int HEADING_EXTRA = 2 * 8 + 2;
// The sort arrow beside the heading of the column the list is sorted by.
constexpr int ARROW_EXTRA = 14;
// An item's own margins and a little air after the text.
constexpr int CELL_EXTRA = 14;

// The memory of a list, or nothing when the program has no data folder (a list
// built outside the program, as in a test of a widget alone).
std::optional<std::filesystem::path> memory_file(const std::string& key) {
    if (key.empty() || app_paths().PROGRAM_DIR.empty()) {
        return std::nullopt;
    }
    return window_state_file();
}

class TableColumns final : public QObject {
  public:
    TableColumns(QTreeView* table, RowTableModel* model)
        : QObject(table), table_(table), model_(model) {
        save_timer_.setSingleShot(true);
        save_timer_.setInterval(SAVE_DELAY_MS);
        connect(&save_timer_, &QTimer::timeout, this, [this] { save(); });
        key_ = table->objectName().toStdString();
        QHeaderView* header = table->header();
        header->setSectionResizeMode(QHeaderView::Interactive);
        // The least a column's own heading needs is decided here, column by column.
        header->setMinimumSectionSize(MIN_SECTION);
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(-1, Qt::AscendingOrder);
        table->setSortingEnabled(true);
        restore();
        content_.assign(static_cast<std::size_t>(model->columnCount()), 0);
        // Measured when the list is next laid out in sight: a list refreshed out
        // of sight costs nothing here.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            content_dirty_ = true;
            fit();
        });
        connect(header, &QHeaderView::sectionResized, this,
                [this](int column, int, int width) { section_resized(column, width); });
        connect(header, &QHeaderView::sortIndicatorChanged, this,
                [this](int sorted, Qt::SortOrder order) {
                    if (sorted >= 0 && sorted < model_->columnCount()) {
                        memory_.sort_column = column(sorted).heading;
                        memory_.descending = order == Qt::DescendingOrder;
                    } else {
                        memory_.sort_column.clear();
                    }
                    if (!applying_) {
                        save_timer_.start();
                    }
                    fit();  // the sorted heading makes room for its arrow
                });
        header->viewport()->installEventFilter(this);
        table->viewport()->installEventFilter(this);
    }

    ~TableColumns() override {
        if (save_timer_.isActive()) {
            save();
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == table_->viewport()) {
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
                fit();
            }
        } else if (event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::MouseButtonDblClick) {
            // The first width that changes now is the breeder's choice; the last
            // column stretching to make up for it is not.
            dragging_ = true;
            dragged_ = -1;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging_ = false;
        }
        return false;
    }

  private:
    const TableColumn& column(int index) const { return model_->columns()[index]; }

    QFontMetrics heading_metrics() const {
        QHeaderView* header = table_->header();
        header->ensurePolished();
        QFont font = header->font();
        font.setBold(true);  // the theme's headings
        return QFontMetrics(font);
    }

    int extra(int index) const {
        return HEADING_EXTRA + (model_->sort_column() == index ? ARROW_EXTRA : 0);
    }

    // The heading on one line, or the narrowest break of it over two lines
    // (at a space); `broken` gets the text broken there.
    static int heading_lines(const QFontMetrics& metrics, const QString& heading, QString* broken) {
        int narrowest = metrics.horizontalAdvance(heading);
        for (qsizetype at = heading.indexOf(u' '); at > 0; at = heading.indexOf(u' ', at + 1)) {
            const int width = std::max(metrics.horizontalAdvance(heading.left(at)),
                                       metrics.horizontalAdvance(heading.mid(at + 1)));
            if (width < narrowest) {
                narrowest = width;
                *broken = heading.left(at) + u'\n' + heading.mid(at + 1);
            }
        }
        return narrowest;
    }

    // Thousands of rows: only texts as long as the longest are measured, a few
    // dozen of them (a ring of a list has one shape: one character fewer is
    // never wider than the room the cell keeps around the text).
    void measure_content() {
        content_dirty_ = false;
        table_->ensurePolished();
        const QFontMetrics metrics(table_->font());
        constexpr int MEASURED = 48;
        for (int index = 0; index < model_->columnCount(); ++index) {
            if (!column(index).fits_content) {
                continue;
            }
            qsizetype longest = 0;
            for (const TableRow& row : model_->rows()) {
                if (index < row.values.size()) {
                    longest = std::max(longest, row.values[index].size());
                }
            }
            int widest = 0;
            int measured = 0;
            for (const TableRow& row : model_->rows()) {
                if (index < row.values.size() && row.values[index].size() == longest) {
                    widest = std::max(widest, metrics.horizontalAdvance(row.values[index]));
                    if (++measured == MEASURED) {
                        break;
                    }
                }
            }
            content_[static_cast<std::size_t>(index)] = widest + CELL_EXTRA;
        }
    }

    int held_width(const QString& text) const {
        return text.isEmpty() ? 0 : table_->fontMetrics().horizontalAdvance(text) + CELL_EXTRA;
    }

    std::optional<int> chosen_width(int index) const {
        for (const auto& [heading, width] : memory_.widths) {
            if (heading == column(index).heading) {
                return width;
            }
        }
        return std::nullopt;
    }

    void fit() {
        const int count = model_->columnCount();
        if (count == 0 || !table_->viewport()->isVisible()) {
            return;
        }
        if (content_dirty_) {
            measure_content();
        }
        const QFontMetrics metrics = heading_metrics();
        std::vector<ColumnSpace> spaces;
        std::vector<int> one_line;
        QStringList broken;
        for (int index = 0; index < count; ++index) {
            const QString& text = column(index).heading;
            broken.append(QString());
            one_line.push_back(metrics.horizontalAdvance(text) + extra(index));
            const int heading = heading_lines(metrics, text, &broken.last()) + extra(index);
            if (const auto chosen = chosen_width(index)) {
                spaces.push_back({*chosen, *chosen, true});
            } else if (column(index).fits_content) {
                const int width = std::max(heading, content_[static_cast<std::size_t>(index)]);
                spaces.push_back({width, width, true});
            } else {
                const int least = std::max(heading, held_width(column(index).always_holds));
                spaces.push_back({std::max(least, column(index).width), least, false});
            }
        }
        const std::vector<int> widths = share_width(spaces, table_->viewport()->width());
        applying_ = true;
        for (int index = 0; index < count; ++index) {
            const int width = widths[static_cast<std::size_t>(index)];
            // A heading its column cannot hold on one line takes two, never cut.
            model_->set_shown_heading(index, width < one_line[static_cast<std::size_t>(index)]
                                                 ? broken[index]
                                                 : QString());
            if (table_->header()->sectionSize(index) != width) {
                table_->header()->resizeSection(index, width);
            }
        }
        applying_ = false;
    }

    void section_resized(int index, int width) {
        if (applying_ || !dragging_ || index < 0 || index >= model_->columnCount()) {
            return;
        }
        if (dragged_ < 0) {
            dragged_ = index;
        } else if (dragged_ != index) {
            return;
        }
        const QString& heading = column(index).heading;
        for (auto& [name, remembered] : memory_.widths) {
            if (name == heading) {
                remembered = width;
                save_timer_.start();
                return;
            }
        }
        memory_.widths.append({heading, width});
        save_timer_.start();
    }

    void restore() {
        const auto file = memory_file(key_);
        if (!file) {
            return;
        }
        try {
            const TableMemory memory = read_table_memory(*file, "table:" + key_);
            memory_ = memory;
            for (int index = 0; index < model_->columnCount(); ++index) {
                if (column(index).heading == memory.sort_column) {
                    applying_ = true;
                    table_->sortByColumn(
                        index, memory.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
                    applying_ = false;
                }
            }
        } catch (...) {
            // Without memory the list starts with its own widths and order.
            logging::log_exception(logging::UI_SOURCE, "Falha ao ler as colunas de uma lista",
                                   std::current_exception());
        }
    }

    void save() {
        save_timer_.stop();
        const auto file = memory_file(key_);
        if (!file) {
            return;
        }
        try {
            write_table_memory(*file, "table:" + key_, memory_);
        } catch (...) {
            // The program goes on; the list opens with its own widths next time.
            logging::log_exception(logging::UI_SOURCE, "Falha ao guardar as colunas de uma lista",
                                   std::current_exception());
        }
    }

    QTreeView* table_;
    QPointer<RowTableModel> model_;  // may go first when both close with their window
    std::vector<int> content_;
    bool content_dirty_ = true;
    std::string key_;
    TableMemory memory_;  // what the breeder chose: kept whole, so it is saved as is
    QTimer save_timer_;
    bool applying_ = false;
    bool dragging_ = false;
    int dragged_ = -1;
};

}  // namespace

std::vector<int> share_width(const std::vector<ColumnSpace>& columns, int available) {
    std::vector<int> widths;
    int wanted = 0;
    int fixed = 0;
    int minimum = 0;
    for (const ColumnSpace& space : columns) {
        widths.push_back(space.wanted);
        wanted += space.wanted;
        if (space.fixed) {
            fixed += space.wanted;
        } else {
            minimum += space.minimum;
        }
    }
    if (wanted <= available) {
        return widths;
    }
    const int flexible = wanted - fixed - minimum;  // what the others may give up
    const int room = std::max(0, available - fixed - minimum);
    if (flexible <= 0) {
        return widths;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnSpace& space = columns[i];
        if (!space.fixed) {
            const long long spare = space.wanted - space.minimum;
            widths[i] = space.minimum + static_cast<int>(spare * room / flexible);
        }
    }
    return widths;
}

void manage_table_columns(QTreeView* table, RowTableModel* model) {
    new TableColumns(table, model);
}

}  // namespace plumaris::ui
