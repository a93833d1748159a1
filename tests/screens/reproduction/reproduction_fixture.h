#pragma once

#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/reproduction/reproduction_controller.h"
#include "screens/reproduction/reproduction_view.h"
#include "store/database.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/statusbar.h"
#include "util/clock.h"

namespace plumaris::testing {

// The reproduction module over a production context frozen on 10 June 2025, with
// one species whose pairs and clutches are written through the services.
class ReproductionTest : public ContextTest {
  protected:
    static constexpr const char* TODAY = "2025-06-10";

    ReproductionTest() { species_ = add_species("Caturras"); }
    ~ReproductionTest() override {
        controller_.reset();
        window_.reset();
    }

    ui::ReproductionView& open() {
        window_ = std::make_unique<QWidget>();
        window_->resize(1400, 1000);
        auto* layout = new QVBoxLayout(window_.get());
        view_ = new ui::ReproductionView(window_.get());
        statusbar_ = new ui::StatusBar(window_.get());
        layout->addWidget(view_, 1);
        layout->addWidget(statusbar_);
        controller_ = std::make_unique<ui::ReproductionController>(*view_, ctx(), *statusbar_, ui_);
        window_->show();
        return *view_;
    }

    // A pair of two new birds named "M tag" and "F tag".
    std::int64_t new_pair(const std::string& tag, const std::string& start = "2025-01-01") {
        BirdService& birds = ctx().bird_service();
        const auto male = *birds.create_bird(bird_data("M " + tag, "M", "RM-" + tag)).id;
        const auto female = *birds.create_bird(bird_data("F " + tag, "F", "RF-" + tag)).id;
        return *ctx().pair_service().create_pair(pair_input(male, female, start)).id;
    }

    // A clutch laid `days_ago` days before today, with its eggs; closed when asked.
    std::int64_t add_clutch(std::int64_t pair_id, int days_ago, std::vector<EggInput> eggs,
                            bool closed = false) {
        ClutchInput input;
        input.pair_id = pair_id;
        input.lay_date = days_before_today(days_ago);
        input.incubation_days = "18";
        input.eggs = std::move(eggs);
        const auto id = *ctx().clutch_service().create_clutch(input).id;
        if (closed) {
            ctx().clutch_service().close_clutch(id);
        }
        return id;
    }
    // The same with `born` eggs hatched 18 days after the lay (today at the latest),
    // then `laid` eggs that only hold the clutch's lay date.
    std::int64_t add_clutch(std::int64_t pair_id, int days_ago, int born, int laid,
                            bool closed = false) {
        std::vector<EggInput> list;
        for (int i = 0; i < born; ++i) {
            list.push_back(EggInput{.hatch_date = days_before_today(std::max(days_ago - 18, 0)),
                                    .egg_status = "Fecundado"});
        }
        for (int i = 0; i < laid; ++i) {
            list.push_back(laid_egg());
        }
        return add_clutch(pair_id, days_ago, std::move(list), closed);
    }
    // An egg that holds nothing but a note: it takes the clutch's lay date.
    static EggInput laid_egg() { return EggInput{.notes = "posto"}; }

    static std::string days_before_today(int days_ago) {
        return clock::format_local(clock::now() - std::chrono::hours(24 * days_ago), "%Y-%m-%d");
    }

    QStringList column(int index) const {
        QStringList values;
        for (const auto& row : view_->model().rows()) {
            values << row.values.value(index);
        }
        return values;
    }
    std::vector<std::int64_t> pair_ids() const {
        std::vector<std::int64_t> ids;
        for (const auto& row : view_->model().rows()) {
            ids.push_back(row.id);
        }
        return ids;
    }

    clock::FrozenClock clock_{2025, 6, 10};
    std::int64_t species_ = 0;
    ScriptedInteraction ui_;
    std::unique_ptr<QWidget> window_;
    ui::ReproductionView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::ReproductionController> controller_;
};

}  // namespace plumaris::testing
