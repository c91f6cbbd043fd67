#pragma once
// Puts the skins the providers hold on the table: the current ones at once, then every change
// (a skin chosen or loaded while the table shows). Frame loop only.

#include <memory>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "table/skins/skin_providers.h"
#include "table/views/table_skin_view.h"

namespace game {

class TableSkinPresenter final : public engine::IInitializable, public engine::IDisposable {
 public:
  TableSkinPresenter(std::shared_ptr<table::BoneSkinProvider> bones,
                     std::shared_ptr<table::DeskSkinProvider> desk,
                     std::shared_ptr<views::ITableSkinView> view)
      : bones_(std::move(bones)), desk_(std::move(desk)), view_(std::move(view)) {}

  void Initialize() override;
  void Dispose() override { subscriptions_.Dispose(); }

 private:
  std::shared_ptr<table::BoneSkinProvider> bones_;
  std::shared_ptr<table::DeskSkinProvider> desk_;
  std::shared_ptr<views::ITableSkinView> view_;
  engine::CompositeDisposable subscriptions_;
};

// Binds the presenter over `view` when the container (or a parent) holds the skin providers;
// without them the table keeps its own look.
void InstallTableSkins(engine::Container& container, std::shared_ptr<views::ITableSkinView> view);

}  // namespace game
